// Coordinates that the decoding and the geometry package read without
// running any Python code: exact lists of exactly two exact numbers.
#pragma once
#include "runtime/ref.h"

#include <cmath>

namespace topology {

// A finite float, or an int that a double holds exactly, as that double.
inline bool plain_ordinate(PyObject* o, double& v) {
    if (PyFloat_CheckExact(o)) {
        v = PyFloat_AS_DOUBLE(o);
        return std::isfinite(v);
    }
    if (!PyLong_CheckExact(o) || !PyUnstable_Long_IsCompact(reinterpret_cast<PyLongObject*>(o))) return false;
    Py_ssize_t i = PyUnstable_Long_CompactValue(reinterpret_cast<PyLongObject*>(o));
    if (i > (Py_ssize_t{1} << 53) || i < -(Py_ssize_t{1} << 53)) return false;
    v = static_cast<double>(i);
    return true;
}

// An exact list [x, y] of two plain ordinates.
inline bool plain_vertex(PyObject* v, double& x, double& y) {
    return PyList_CheckExact(v) && PyList_GET_SIZE(v) == 2 && plain_ordinate(PyList_GET_ITEM(v, 0), x) &&
           plain_ordinate(PyList_GET_ITEM(v, 1), y);
}

}  // namespace topology
