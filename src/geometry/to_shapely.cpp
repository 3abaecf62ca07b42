// Geometry.toShapely: any geometry input as a shapely geometry, stamped with
// an SRID on request, None for an empty one. Dictionaries go to shapely's
// shape builder untouched; lists and text are decoded (and normalised)
// through cls.loads first; an object whose class bears a geometry type name
// is taken as it is.
#include "geometry/decoding.h"
#include "geometry/encoding.h"
#include "module/bodies.h"
#include "module/globals.h"
#include "module/names.h"
#include "module/own_method.h"

namespace geometry {
namespace encoding {
namespace {

Ref shape(PyObject* dict) {
    Ref builder = take(PyObject_GetAttr(package_attr(names::shapely, names::geometry).get(), names::shape));
    return take(PyObject_CallOneArg(builder.get(), dict));
}

Ref shapely_call(PyObject* function, PyObject* const* args, std::size_t n) {
    Ref f = package_attr(names::shapely, function);
    return take(PyObject_Vectorcall(f.get(), args, n, nullptr));
}

Ref converted(PyObject* cls, PyObject* geometry) {
    if (PyDict_CheckExact(geometry)) return shape(geometry);
    if (PyList_CheckExact(geometry) || PyUnicode_CheckExact(geometry)) {
        Ref dict = decoding::call_loads(cls, geometry);
        return shape(dict.get());
    }
    Ref name = take(PyType_GetName(Py_TYPE(geometry)));
    if (!decoding::is_geometry_type_name(name.get()))
        raise_exception("[%U] is not a valid type in [geometry] parameter.", name.get());
    return Ref::newref(geometry);
}

}  // namespace

Ref package_attr(PyObject* package, PyObject* name) {
    Ref p = module::global(package);
    return take(PyObject_GetAttr(p.get(), name));
}

Ref to_shapely(PyObject* cls, PyObject* geometry, PyObject* srid) {
    Ref result = converted(cls, geometry);
    if (srid != Py_None) {
        PyObject* args[] = {result.get(), srid};
        result = shapely_call(names::set_srid, args, 2);
    }
    if (result.get() == Py_None) return result;
    PyObject* args[] = {result.get()};
    Ref empty = shapely_call(names::is_empty, args, 1);
    if (require(PyObject_IsTrue(empty.get()))) return Ref::newref(Py_None);
    return result;
}

Ref call_to_shapely(PyObject* cls, PyObject* geometry, PyObject* srid) {
    if (reaches_own(cls, names::toShapely, &geometry::toShapely))
        return to_shapely(cls, geometry, srid);
    PyObject* args[] = {cls, geometry, srid};
    return take(PyObject_VectorcallMethod(names::toShapely, args, 3 | PY_VECTORCALL_ARGUMENTS_OFFSET, nullptr));
}

Ref input_dict(PyObject* cls, PyObject* geometry) {
    if (PyDict_CheckExact(geometry)) return Ref::newref(geometry);
    return decoding::call_loads(cls, geometry);
}

}  // namespace encoding

PyObject* toShapely(Args& a) { return encoding::to_shapely(a.self, a.obj[0], a.obj[1]).release(); }

}  // namespace geometry
