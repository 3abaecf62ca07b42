// Reading a geometry dictionary as the writers and the vertex operations
// read it: whether it holds coordinates, a collection or neither. The type
// names and the coordinate arrays are read with geometry/walker.h.
#pragma once
#include "geometry/walker.h"
#include "runtime/foreign_stack.h"
#include "runtime/ref.h"

namespace geometry::encoding {

// The coordinate types (walk::coordinate_type_of names them; `other` for
// any other value, GeometryCollection included).
using Shape = walk::Type;

// Truth of `o` by the host's test. A shapely geometry's (whether it is
// empty) walks its nested collections in GEOS, which are measured first.
inline bool truth(PyObject* o) {
    if (PyUnicode_CheckExact(o)) return PyUnicode_GET_LENGTH(o) != 0;
    return checked_truth(o);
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
