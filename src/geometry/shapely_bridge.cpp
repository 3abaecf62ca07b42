// The bridge between geometry dictionaries and shapely geometries; see shapely_bridge.h.
#include "geometry/shapely_bridge.h"

#include "geometry/bodies.h"
#include "geometry/encoding.h"
#include "geometry/foreign_depth.h"
#include "geometry/geos_reader.h"
#include "geometry/names.h"
#include "runtime/messages.h"
#include "runtime/own_method.h"

#include <cstring>
#include <vector>

namespace geometry {

// Whatever cls.toShapely gives is handed to GEOS next; a redefined
// toShapely may give a collection nested deeper than the stack holds.
Ref to_shapely(PyObject* cls, PyObject* geometry, PyObject* srid) {
    Ref shape = call_through(cls, names::toShapely, &geometry::toShapely, {geometry, srid});
    require_shapely_room(shape.get(), cost::geos_operations);
    return shape;
}

// While cls reaches the module's own toShapely, its body runs here as the
// method object would run it (the call's two arguments bind without a test,
// and its result is not tested), so that it can hand back what it read.
Ref to_shapely_fresh(PyObject* cls, PyObject* geometry, std::vector<double>& xy, CurvesSeen& curves) {
    xy.clear();
    Ref shape;
    if (reaches_own(cls, names::toShapely, &geometry::toShapely)) {
        if (stack_nearly_full()) raise_stack_exhausted(" while calling a Python object");
        shape = encoding::as_shapely(cls, geometry, Py_None, &xy);
    } else {
        shape = call_through(cls, names::toShapely, &geometry::toShapely, {geometry, Py_None});
    }
    curves = require_shapely_room_seeing_curves(shape.get(), cost::geos_operations);
    return shape;
}

Ref from_shapely(PyObject* cls, PyObject* shape) {
    return call_through(cls, names::fromShapely, &geometry::fromShapely, {shape});
}

namespace {

// The seven names in walk::Type order.
const char* const kTypeNames[] = {"Point",   "MultiPoint",   "LineString",        "MultiLineString",
                                  "Polygon", "MultiPolygon", "GeometryCollection"};

// Whether the name PyType_GetName gives of `type` is `text` (ASCII): a heap
// type's __name__ (a str, or a str subclass compared by its characters), a
// static type's name after its last dot.
bool class_name_is(PyTypeObject* type, const char* text) {
    if (type->tp_flags & Py_TPFLAGS_HEAPTYPE)
        return PyUnicode_CompareWithASCIIString(reinterpret_cast<PyHeapTypeObject*>(type)->ht_name, text) == 0;
    const char* dot = std::strrchr(type->tp_name, '.');
    return std::strcmp(dot ? dot + 1 : type->tp_name, text) == 0;
}

}  // namespace

walk::Type class_geometry_type(PyObject* obj) {
    for (int i = 0; i <= static_cast<int>(walk::Type::collection); ++i)
        if (class_name_is(Py_TYPE(obj), kTypeNames[i])) return static_cast<walk::Type>(i);
    return walk::Type::other;
}

void require_geometry_class_name(PyObject* obj, const char* parameter) {
    if (class_geometry_type(obj) != walk::Type::other) return;
    Ref name = take(PyType_GetName(Py_TYPE(obj)));
    msg::not_a_type(name.get(), parameter);
}

bool is_shapely_geometry(PyObject* obj) { return geos::geometry_of(obj) != nullptr; }

bool is_shapely_geometry_of(PyObject* obj, TypeSet types) {
    bool named = false;
    for (int i = 0; i <= static_cast<int>(walk::Type::collection) && !named; ++i)
        named = types.has(static_cast<walk::Type>(i)) && class_name_is(Py_TYPE(obj), kTypeNames[i]);
    return named && is_shapely_geometry(obj);
}

}  // namespace geometry
