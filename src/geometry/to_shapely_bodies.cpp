// Geometry.toShapely: any geometry input as a shapely geometry, stamped with
// an SRID on request, None for an empty one. Dictionaries go to shapely's
// shape builder untouched; lists and text are decoded (and normalised)
// through cls.loads first; an object whose class bears a geometry type name
// is taken as it is.
#include "geometry/bodies.h"
#include "geometry/decoding.h"
#include "geometry/encoding.h"
#include "geometry/foreign_depth.h"
#include "geometry/geos_reader.h"
#include "geometry/names.h"
#include "geometry/plain_shape.h"
#include "geometry/shapely_bridge.h"
#include "runtime/own_function.h"

namespace geometry {
namespace encoding {

// `value` is the caller's dictionary or whatever cls.loads returned, which a
// subclass may make anything at all.
Ref shape_of(PyObject* value, bool& direct, std::vector<double>* xy) {
    Ref builder = take(PyObject_GetAttr(package_attr(names::shapely, names::geometry).get(), names::shape));
    if (Ref made = plain_shape(builder.get(), value, xy)) {
        direct = true;
        return made;
    }
    require_builder_room(value);
    return take(PyObject_CallOneArg(builder.get(), value));
}

namespace {

Ref converted(PyObject* cls, PyObject* geometry, bool& direct, std::vector<double>* xy) {
    if (PyDict_CheckExact(geometry)) return shape_of(geometry, direct, xy);
    if (PyList_CheckExact(geometry) || PyUnicode_CheckExact(geometry)) {
        Ref decoded = decoding::call_loads(cls, geometry);
        return shape_of(decoded.get(), direct, xy);
    }
    require_geometry_class_name(geometry, "geometry");
    return Ref::newref(geometry);
}

}  // namespace

Ref as_shapely(PyObject* cls, PyObject* geometry, PyObject* srid, std::vector<double>* xy) {
    bool direct = false;
    Ref result = converted(cls, geometry, direct, xy);
    require_shapely_room(result.get(), cost::geos_copies);
    if (srid != Py_None) result = call(package_attr(names::shapely, names::set_srid).get(), {result.get(), srid});
    if (result.get() == Py_None) return result;
    Ref is_empty = package_attr(names::shapely, names::is_empty);
    // The direct road makes no empty geometry, so shapely's own test, asked
    // of the geometry as the road made it, could only answer False.
    const bool own_test = own::is(own::Fn::is_empty, is_empty.get()) && own::reaches_compiled(own::Fn::is_empty);
    if (direct && srid == Py_None && own_test) return result;
    // shapely's own test asks GEOS of the geometry it keeps; asked here, it
    // spares a call through NumPy's universal-function machinery that costs
    // several times what the spatial predicates' box answers do. Where GEOS
    // fails, shapely's call raises its own error.
    const void* g = own_test ? geos::geometry_of(result.get()) : nullptr;
    if (const int known = g ? geos::is_empty(g) : -1; known >= 0) return known ? Ref::newref(Py_None) : result;
    Ref empty = call(is_empty.get(), {result.get()});
    if (require(PyObject_IsTrue(empty.get()))) return Ref::newref(Py_None);
    return result;
}

}  // namespace encoding

PyObject* toShapely(Args& a) {
    namespace P = param::geometrySrid;
    return encoding::as_shapely(a.self, a.obj[P::geometry], a.obj[P::srid]).release();
}

}  // namespace geometry
