// The internals the module relies on, in one place: CPython's private
// functions and fields and its unstable interface, the one reading of the
// GDAL bindings' internals (the C++ object behind a SWIG wrapper) and the
// one reading of NumPy's (the context variable of its error state).
//
// Each interpreter entry is a private function or field, or an unstable
// function, of CPython 3.12 (the only interpreter the build accepts; see
// CMakeLists.txt). A new interpreter version must be checked against each
// entry below before the guard is widened: they may change their signature
// or meaning in any release. The bindings' entry depends on how SWIG wraps
// a pointer, checked as it is read.
#pragma once
#include "runtime/ref.h"

#include <cstring>

#if PY_VERSION_HEX < 0x030C0000 || PY_VERSION_HEX >= 0x030D0000
#error "models.ellipsoid relies on CPython 3.12 internals (runtime/compat.h)"
#endif

namespace compat {

// The attribute `name` as the class's method resolution order finds it,
// borrowed, without calling descriptors, __getattr__ or metaclass hooks: the
// only way to ask whether `cls.<name>` still reaches the module's own method
// without running the caller's Python code on every call.
inline PyObject* type_lookup(PyTypeObject* type, PyObject* name) { return _PyType_Lookup(type, name); }

// The class's version tag, 0 when it has none. The interpreter gives a class
// a new tag whenever it or a base changes and never reuses one, so an answer
// cached under a tag stays true while the class keeps it.
inline unsigned int type_version(PyTypeObject* type) {
    return PyType_HasFeature(type, Py_TPFLAGS_VALID_VERSION_TAG) ? type->tp_version_tag : 0;
}

// A dictionary sized for `n` keys up front: the astronomy results are built
// by the thousand in a loop, and growing each one twice shows in their time.
inline PyObject* dict_presized(Py_ssize_t n) { return _PyDict_NewPresized(n); }

// Adds a frame "function" in file:line to the traceback of the error being
// raised, so a failed start-up names the module's initialisation.
inline void traceback_add(const char* function, const char* file, int line) {
    _PyTraceback_Add(function, file, line);
}

// The next entry of a set or frozenset (or of a subclass) from its storage,
// borrowed, advancing `pos` (0 at the start); false after the last. The
// nesting measures (runtime/foreign_stack.h) read containers without running
// Python code: an iterator would reach a subclass's __iter__, and the public
// interface offers no other way through a set.
inline bool set_next(PyObject* set, Py_ssize_t* pos, PyObject** key) {
    Py_hash_t hash;
    return _PySet_NextEntry(set, pos, key, &hash) != 0;
}

// The levels the host's recursion counts still allow the running thread:
// Python frames before sys.getrecursionlimit() trips, and C-level recursion
// (the json modules, repr of containers) before its fixed limit does. Fields
// of the thread state with no public accessor; the stack-room measures
// (depth_limit) need them to tell whether the host's count stops a foreign
// walk before the stack runs out.
inline Py_ssize_t python_frames_left() { return PyThreadState_Get()->py_recursion_remaining; }
inline Py_ssize_t c_recursion_left() { return PyThreadState_Get()->c_recursion_remaining; }

// Whether an exact int is stored in one digit (under 2^30 in magnitude), and
// its value then, read straight from the object: the loops that compare and
// convert ordinates by the million read them without the overflow checks of
// PyLong_AsLongLong. CPython's unstable interface.
inline bool long_is_compact(PyObject* n) { return PyUnstable_Long_IsCompact(reinterpret_cast<PyLongObject*>(n)); }
inline Py_ssize_t long_compact_value(PyObject* n) {
    return PyUnstable_Long_CompactValue(reinterpret_cast<PyLongObject*>(n));
}

// The address of a list's array of items, for a prefetch of the array itself
// before its items are read (the public macros give an item, never the
// array's address). Only the address is taken; nothing is read through it.
inline PyObject* const* list_items(PyObject* list) { return reinterpret_cast<PyListObject*>(list)->ob_item; }

// GDAL's Python bindings, made with SWIG, keep the C++ object behind a
// wrapper in its `this`, a SwigPyObject whose text names the pointer's type
// ("<Swig Object of type 'T' at 0x...>") and whose integer value is the
// address. The bindings offer no other way to reach the object, which
// ProjectionHelper.project needs to hand GDAL whole arrays of points. The
// type name is checked so that no other pointer is taken; the caller then
// checks that the object was made by the GDAL library the module links
// (projection/gdal_batch.h, same_library). Null when `pointer` is not such an
// object; raises PyErrorSet when reading it fails.
inline void* swig_pointer(PyObject* pointer, const char* type) {
    if (std::strcmp(Py_TYPE(pointer)->tp_name, "SwigPyObject") != 0) return nullptr;
    Ref text = take(PyObject_Repr(pointer));
    const char* s = PyUnicode_AsUTF8(text.get());
    if (!s) throw PyErrorSet{};
    constexpr const char* kPrefix = "<Swig Object of type '";
    const std::size_t prefix = std::strlen(kPrefix), length = std::strlen(type);
    if (std::strncmp(s, kPrefix, prefix) != 0 || std::strncmp(s + prefix, type, length) != 0 ||
        std::strncmp(s + prefix + length, "' at ", 5) != 0)
        return nullptr;
    Ref address = take(PyNumber_Long(pointer));
    void* handle = PyLong_AsVoidPtr(address.get());
    if (!handle && PyErr_Occurred()) throw PyErrorSet{};
    return handle;
}

// NumPy's floating-point error state, as numpy.errstate sets it, lives in a
// context variable of NumPy 2 (numpy._core._ufunc_config._extobj_contextvar),
// which no public interface lends. The buffer shortcut
// (topology/spatial/buffer_shortcut.h) sets it for its own call and sets it
// back, so that a caller's numpy.errstate is honoured as the package's own
// function honours it. A null Ref, with no error set, where this NumPy keeps
// it elsewhere or in another form: the shortcut is then never taken, and
// every buffer goes to the package's function.
inline Ref numpy_errstate_variable() {
    Ref config = Ref::steal(PyImport_ImportModule("numpy._core._ufunc_config"));
    Ref variable = config ? Ref::steal(PyObject_GetAttrString(config.get(), "_extobj_contextvar")) : Ref();
    if (variable && PyContextVar_CheckExact(variable.get())) return variable;
    PyErr_Clear();
    return Ref();
}

}  // namespace compat
