// Geometry.toShapely: any geometry input as a shapely geometry, stamped with
// an SRID on request, None for an empty one. Dictionaries go to shapely's
// shape builder untouched; lists and text are decoded (and normalised)
// through cls.loads first; an object whose class bears a geometry type name
// is taken as it is.
#include "geometry/bodies.h"
#include "geometry/decoding.h"
#include "geometry/encoding.h"
#include "geometry/foreign_depth.h"
#include "geometry/names.h"
#include "geometry/plain_shape.h"
#include "module/messages.h"

namespace geometry {
namespace encoding {
namespace {

// shapely.geometry.shape(value). `value` is the caller's dictionary or
// whatever cls.loads returned, which a subclass may make anything at all.
Ref shape(PyObject* value) {
    Ref builder = take(PyObject_GetAttr(package_attr(names::shapely, names::geometry).get(), names::shape));
    if (Ref direct = plain_shape(builder.get(), value)) return direct;
    require_builder_room(value);
    return take(PyObject_CallOneArg(builder.get(), value));
}

Ref converted(PyObject* cls, PyObject* geometry) {
    if (PyDict_CheckExact(geometry)) return shape(geometry);
    if (PyList_CheckExact(geometry) || PyUnicode_CheckExact(geometry)) {
        Ref decoded = decoding::call_loads(cls, geometry);
        return shape(decoded.get());
    }
    Ref name = take(PyType_GetName(Py_TYPE(geometry)));
    if (!decoding::is_geometry_type_name(name.get()))
        msg::not_a_type(name.get(), "geometry");
    return Ref::newref(geometry);
}

}  // namespace

Ref as_shapely(PyObject* cls, PyObject* geometry, PyObject* srid) {
    Ref result = converted(cls, geometry);
    require_shapely_room(result.get(), cost::geos_copies);
    if (srid != Py_None) result = call(package_attr(names::shapely, names::set_srid).get(), {result.get(), srid});
    if (result.get() == Py_None) return result;
    Ref empty = call(package_attr(names::shapely, names::is_empty).get(), {result.get()});
    if (require(PyObject_IsTrue(empty.get()))) return Ref::newref(Py_None);
    return result;
}

}  // namespace encoding

PyObject* toShapely(Args& a) {
    namespace P = param::geometrySrid;
    return encoding::as_shapely(a.self, a.obj[P::geometry], a.obj[P::srid]).release();
}

}  // namespace geometry
