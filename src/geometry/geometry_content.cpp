// Type names and dictionary reading of the writers and vertex operations.
#include "geometry/geometry_content.h"
#include "geometry/names.h"
#include "geometry/walker.h"

namespace geometry::encoding {

Shape shape_of(PyObject* type) {
    PyObject* const names_in_order[] = {names::Point,           names::MultiPoint, names::LineString,
                                        names::MultiLineString, names::Polygon,    names::MultiPolygon};
    for (int i = 0; i < 6; ++i) {
        PyObject* name = names_in_order[i];
        if (type == name || require(PyObject_RichCompareBool(type, name, Py_EQ)) == 1) return static_cast<Shape>(i);
    }
    return Shape::other;
}

bool has_key(PyObject* d, PyObject* key) {
    if (PyDict_CheckExact(d)) return require(PyDict_Contains(d, key)) == 1;
    return require(PySequence_Contains(d, key)) == 1;
}

Content content_of(PyObject* g) {
    Content c{Content::false_type, walk::field(g, names::type), Ref()};
    if (!truth(c.type.get())) return c;
    if (has_key(g, names::coordinates)) {
        c.kind = Content::coordinates;
        c.value = walk::field(g, names::coordinates);
        return c;
    }
    if (!has_key(g, names::geometries)) {
        c.kind = Content::neither;
        return c;
    }
    c.value = walk::field(g, names::geometries);
    bool walkable = walk::is_collection(c.type.get()) && PyList_CheckExact(c.value.get());
    c.kind = walkable ? Content::collection : Content::not_a_collection;
    return c;
}

}  // namespace geometry::encoding
