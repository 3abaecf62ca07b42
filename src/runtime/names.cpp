#include "runtime/names.h"

namespace consts {

PyObject* integer(long long value) { return PyLong_FromLongLong(value); }

PyObject* slice_to(long stop) {
    Ref bound = take(PyLong_FromLong(stop));
    return PySlice_New(Py_None, bound.get(), Py_None);
}

PyObject* slice_from(long start) {
    Ref bound = take(PyLong_FromLong(start));
    return PySlice_New(bound.get(), Py_None, Py_None);
}

}  // namespace consts

DEFINE_NAMES(names, ELLIPSOID_NAMES)
DEFINE_CONSTANTS(consts, ELLIPSOID_CONSTANTS)
