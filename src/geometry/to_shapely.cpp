// Geometry.toShapely: any geometry input as a shapely geometry, stamped with
// an SRID on request, None for an empty one. Dictionaries go to shapely's
// shape builder untouched; lists and text are decoded (and normalised)
// through cls.loads first; an object whose class bears a geometry type name
// is taken as it is.
#include "geometry/decoding.h"
#include "geometry/encoding.h"
#include "module/bodies.h"
#include "module/globals.h"
#include "module/messages.h"
#include "module/names.h"

#include <vector>

namespace geometry {
namespace encoding {
namespace {

Ref shape(PyObject* dict) {
    Ref builder = take(PyObject_GetAttr(package_attr(names::shapely, names::geometry).get(), names::shape));
    return take(PyObject_CallOneArg(builder.get(), dict));
}


Ref converted(PyObject* cls, PyObject* geometry) {
    if (PyDict_CheckExact(geometry)) return shape(geometry);
    if (PyList_CheckExact(geometry) || PyUnicode_CheckExact(geometry)) {
        Ref dict = decoding::call_loads(cls, geometry);
        return shape(dict.get());
    }
    Ref name = take(PyType_GetName(Py_TYPE(geometry)));
    if (!decoding::is_geometry_type_name(name.get()))
        msg::not_a_valid_type(name.get(), "geometry");
    return Ref::newref(geometry);
}

}  // namespace

Ref package_attr(PyObject* package, PyObject* name) {
    Ref p = module::global(package);
    return take(PyObject_GetAttr(p.get(), name));
}

Ref as_shapely(PyObject* cls, PyObject* geometry, PyObject* srid) {
    Ref result = converted(cls, geometry);
    if (srid != Py_None) result = call(package_attr(names::shapely, names::set_srid).get(), {result.get(), srid});
    if (result.get() == Py_None) return result;
    Ref empty = call(package_attr(names::shapely, names::is_empty).get(), {result.get()});
    if (require(PyObject_IsTrue(empty.get()))) return Ref::newref(Py_None);
    return result;
}

Ref call(PyObject* f, PyObject* const* args, std::size_t npositional, PyObject* const* keywords,
         std::size_t nkeywords) {
    Ref kwnames;
    if (nkeywords) {
        kwnames = take(PyTuple_New(static_cast<Py_ssize_t>(nkeywords)));
        for (std::size_t k = 0; k < nkeywords; ++k) PyTuple_SET_ITEM(kwnames.get(), k, Py_NewRef(keywords[k]));
    }
    return take(PyObject_Vectorcall(f, args, npositional, kwnames.get()));
}

Ref call(PyObject* f, std::initializer_list<PyObject*> positional, std::initializer_list<Keyword> keywords) {
    std::vector<PyObject*> args(positional);
    std::vector<PyObject*> kwnames;
    for (const Keyword& kw : keywords) {
        kwnames.push_back(kw.first);
        args.push_back(kw.second);
    }
    return call(f, args.data(), positional.size(), kwnames.data(), kwnames.size());
}

Ref input_dict(PyObject* cls, PyObject* geometry) {
    if (PyDict_CheckExact(geometry)) return Ref::newref(geometry);
    return decoding::call_loads(cls, geometry);
}

}  // namespace encoding

PyObject* toShapely(Args& a) {
    namespace P = param::geometrySrid;
    return encoding::as_shapely(a.self, a.obj[P::geometry], a.obj[P::srid]).release();
}

}  // namespace geometry
