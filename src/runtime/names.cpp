// The objects the module keeps for the life of the process; see names.h.
#include "runtime/names.h"

#include "runtime/globals.h"

namespace consts {

PyObject* integer(long long value) { return PyLong_FromLongLong(value); }

PyObject* slice_to(long stop) {
    // PySlice_New holds its own reference to the bound, so releasing `bound` on return leaves the
    // slice intact; slice_from below works the same way.
    Ref bound = take(PyLong_FromLong(stop));
    return PySlice_New(Py_None, bound.get(), Py_None);
}

PyObject* slice_from(long start) {
    Ref bound = take(PyLong_FromLong(start));
    return PySlice_New(bound.get(), Py_None, Py_None);
}

PyObject* global_attribute(PyObject* global, PyObject* attribute) {
    Ref owner = runtime::global(global);
    return PyObject_GetAttr(owner.get(), attribute);
}

PyObject* imported_attribute(PyObject* module, PyObject* attribute) {
    // The module is imported by name each time this runs, whereas global_attribute reads the owner
    // from a module global.
    Ref owner = take(PyImport_Import(module));
    return PyObject_GetAttr(owner.get(), attribute);
}

}  // namespace consts

// These are the storage and init() for the shared lists, which the module's start-up runs before
// any subsystem's own.
DEFINE_NAMES(names, ELLIPSOID_NAMES)
DEFINE_CONSTANTS(consts, ELLIPSOID_CONSTANTS)
