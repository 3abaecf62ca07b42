// Access to the module namespace; see globals.h.
#include "runtime/globals.h"

#include "runtime/messages.h"

namespace runtime {

PyObject* g_module = nullptr;  // set by the exec slot (init.cpp)

PyObject* dict() { return PyModule_GetDict(g_module); }

Ref global(PyObject* name) {
    PyObject* v = PyDict_GetItemWithError(dict(), name);
    if (!v) {
        if (PyErr_Occurred()) throw PyErrorSet{};
        v = PyDict_GetItemWithError(PyEval_GetBuiltins(), name);
        if (!v) {
            if (PyErr_Occurred()) throw PyErrorSet{};
            msg::not_defined(name);
        }
    }
    return Ref::newref(v);
}

}  // namespace runtime
