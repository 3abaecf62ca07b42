// Interpreter internals the module relies on, in one place.
//
// Each of these is a private function or field of CPython 3.12 (the only
// interpreter the build accepts; see CMakeLists.txt). A new interpreter
// version must be checked against each entry below before the guard is
// widened: the private functions may change their signature or meaning.
#pragma once
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#if PY_VERSION_HEX < 0x030C0000 || PY_VERSION_HEX >= 0x030D0000
#error "models.ellipsoid relies on CPython 3.12 internals (module/compat.h)"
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

}  // namespace compat
