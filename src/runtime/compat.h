// The internals the module relies on, in one place: CPython's private
// functions and fields and its unstable interface, the one reading of the
// GDAL bindings' internals (the C++ object behind a SWIG wrapper) and the
// one reading of NumPy's (the context variable of its error state), and the
// one record of a compiled module's objects as its init made them.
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

// The handlers of the signals that came since the last check, run as
// PyErr_CheckSignals runs them (in the main thread of the main interpreter
// only; elsewhere nothing runs), but without the collection that
// PyErr_CheckSignals also runs whenever one is due. The module's long loops
// check for signals every few thousand steps while they build lists and
// dictionaries by the million; a collection at each check would walk the
// young objects again and again, where the host's own loops leave the
// collection owed until the interpreter next runs Python code. -1 with the
// error set when a handler raised.
inline int run_signal_handlers() { return _PyOS_IsMainThread() ? _PyErr_CheckSignals() : 0; }

// The levels the host's recursion counts still allow the running thread:
// Python frames before sys.getrecursionlimit() trips, and C-level recursion
// (the json modules, repr of containers) before its fixed limit does. Fields
// of the thread state with no public accessor; the stack-room measures
// (depth_limit) need them to tell whether the host's count stops a foreign
// walk before the stack runs out.
inline Py_ssize_t python_frames_left() { return PyThreadState_Get()->py_recursion_remaining; }
inline Py_ssize_t c_recursion_left() { return PyThreadState_Get()->c_recursion_remaining; }

// A Python function called from C enters the interpreter anew, and 3.12
// counts that entry as two levels of the C-level count (its
// PY_EVAL_C_STACK_UNITS), which the same call made from Python code does
// not take (the interpreter runs the callee's frame in its own). Held around
// such a call, this gives the callee those levels back, so that a step the
// module takes in place of the caller's Python code has the depth that code
// would have. The count is set back as the holder goes.
class PythonCallDepth {
public:
    static constexpr int kEntryLevels = 2;
    PythonCallDepth() : state_(PyThreadState_Get()) { state_->c_recursion_remaining += kEntryLevels; }
    ~PythonCallDepth() { state_->c_recursion_remaining -= kEntryLevels; }
    PythonCallDepth(const PythonCallDepth&) = delete;
    PythonCallDepth& operator=(const PythonCallDepth&) = delete;

private:
    PyThreadState* state_;
};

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

// The namespace a single-phase extension module's init left, as the
// interpreter keeps it in the module's definition (m_base.m_copy, a copy it
// makes the module from again for another interpreter): the objects as the
// module's own C code made them, whatever has been put in their place in the
// module since, before this module's start-up or after. The one record of
// what a compiled package function is (runtime/own_function.h). Borrowed;
// null for a module of any other kind (written in Python, or initialised in
// phases, which keeps no such copy).
inline PyObject* module_as_initialised(PyObject* module) {
    if (!PyModule_CheckExact(module)) return nullptr;
    PyModuleDef* def = PyModule_GetDef(module);
    PyObject* copy = def && def->m_size == -1 ? def->m_base.m_copy : nullptr;
    return copy && PyDict_CheckExact(copy) ? copy : nullptr;
}

// NumPy 2 keeps its floating-point error state in a context variable
// (_extobj_contextvar), which numpy.errstate sets to a state that
// _make_extobj(**options) makes from its options and the state in force, and
// sets back on leaving; numpy.geterr reads the state through
// _get_extobj_dict(). No public interface lends them. runtime/numpy_errstate.h
// enters a state with them as numpy.errstate does, so that leaving runs no
// Python code and cannot fail. Read from the module where numpy.errstate
// finds them, at start-up; empty, with no error set, where this NumPy keeps
// its state elsewhere or in another form (a module or a name missing); any
// other error is thrown on.
struct NumpyErrorState {
    Ref variable, make, read;
};
inline NumpyErrorState numpy_error_state() {
    NumpyErrorState state;
    try {
        Ref config = take(PyImport_ImportModule("numpy._core._ufunc_config"));
        state.variable = attribute(config.get(), "_extobj_contextvar");
        state.make = attribute(config.get(), "_make_extobj");
        state.read = attribute(config.get(), "_get_extobj_dict");
    } catch (const PyErrorSet&) {
        clear_expected({PyExc_ImportError, PyExc_AttributeError});
        return {};
    }
    const bool known = PyContextVar_CheckExact(state.variable.get()) && PyCFunction_Check(state.make.get()) &&
                       PyCFunction_Check(state.read.get());
    return known ? state : NumpyErrorState{};
}

}  // namespace compat
