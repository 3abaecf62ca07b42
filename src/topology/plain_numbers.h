// Vertices that the decoding and the geometry package read without running
// any Python code: exact lists of exactly two plain ordinates.
#pragma once
#include "geometry/plain_shape.h"

namespace topology {

// An exact list [x, y] of two plain ordinates (geometry::plain_ordinate).
// Ints count only while compact: the decoding's repeat test reads two ints
// again by their compact values (check/check_support.cpp).
inline bool plain_vertex(PyObject* v, double& x, double& y) {
    using geometry::PlainInts;
    return PyList_CheckExact(v) && PyList_GET_SIZE(v) == 2 &&
           geometry::plain_ordinate(PyList_GET_ITEM(v, 0), x, PlainInts::compact) &&
           geometry::plain_ordinate(PyList_GET_ITEM(v, 1), y, PlainInts::compact);
}

}  // namespace topology
