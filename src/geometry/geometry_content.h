// Reading a geometry dictionary as the writers and the vertex operations
// read it: which of the six coordinate types its "type" names, and whether
// it holds coordinates, a collection or neither. The coordinate arrays
// themselves are walked with geometry/walker.h.
#pragma once
#include "module/ref.h"

namespace geometry::encoding {

// The coordinate types, in the order their names are compared.
enum class Shape { point, multi_point, line, multi_line, polygon, multi_polygon, other };

// The shape that a type value names, compared with the host's == against
// "Point", "MultiPoint", "LineString", "MultiLineString", "Polygon" and
// "MultiPolygon" in this order; `other` for any other value.
Shape shape_of(PyObject* type);

// How many list levels lie above a vertex (the depth geometry/walker.h
// takes): 0 for a point, 3 for a multipolygon.
inline int depth_of(Shape s) {
    static const int depths[] = {0, 1, 1, 2, 2, 3};
    return depths[static_cast<int>(s)];
}

// `key in d`.
bool has_key(PyObject* d, PyObject* key);

// Truth of `o` by the host's test.
inline bool truth(PyObject* o) {
    if (o == Py_True) return true;
    if (o == Py_False || o == Py_None) return false;
    return require(PyObject_IsTrue(o)) == 1;
}

// What a geometry dictionary holds, read in the order the host reads it:
// "type" (KeyError when absent), its truth, then "coordinates", then
// "geometries" with the tests that the type names a collection and that the
// members are exactly a list.
struct Content {
    enum Kind { false_type, coordinates, collection, neither, not_a_collection } kind;
    Ref type;
    Ref value;  // the coordinates, or the member list
};
Content content_of(PyObject* g);

}  // namespace geometry::encoding
