// Geometry.loads on GeoJSON text: a geometry object or a bare coordinate
// array written as JSON, read by the host's json.loads. Under code -1 the
// decoded value goes back through cls.loads wherever the structured reading
// does the work; under a family code the value is typed within the family.
#include "geometry/decoding.h"
#include "geometry/names.h"
#include "geometry/walker.h"
#include "runtime/messages.h"

namespace geometry::decoding {
namespace {

PyObject* member(PyObject* dict, PyObject* key) {
    int has = require(PyDict_Contains(dict, key));
    if (!has) return nullptr;
    PyObject* v = PyDict_GetItemWithError(dict, key);
    if (!v && !PyErr_Occurred()) PyErr_SetObject(PyExc_KeyError, key);
    return require(v);
}

// The "coordinates" member, which must be exactly a list; nullptr when absent.
PyObject* coordinates_member(PyObject* object) {
    PyObject* coords = member(object, names::coordinates);
    if (coords && !PyList_CheckExact(coords)) msg::invalid("coordinates");
    return coords;
}

Ref read_object(PyObject* cls, PyObject* object, PyObject* code) {
    PyObject* type = member(object, names::type);
    Ref type_ref = Ref::newref(type ? type : Py_None);
    Ref coords = Ref::newref(coordinates_member(object));
    if (!coords && member(object, names::geometries)) return call_loads(cls, object);
    if (type_ref.get() == Py_None && coords) return call_loads(cls, coords.get());
    return normalise(type_ref.get(), coords ? coords.get() : Py_None, code);
}

// Item 0 of a decoded value, with the host's errors for None and [].
Ref first_of(PyObject* value) {
    Ref zero = take(PyLong_FromLong(0));
    return take(PyObject_GetItem(value, zero.get()));
}

// The family type that the nesting of `c` indicates, or None.
PyObject* nested_type(PyObject* c, int branch) {
    Ref level = first_of(c);
    if (branch == 0) return PyList_CheckExact(level.get()) ? names::MultiPoint : names::Point;
    if (PyDict_CheckExact(level.get())) return branch == 1 ? names::MultiLineString : names::MultiPolygon;
    // List levels below c: the type for a value found at depth 1, 2, 3, 4.
    PyObject* const line[] = {Py_None, names::LineString, names::MultiLineString, Py_None};
    PyObject* const polygon[] = {Py_None, Py_None, names::Polygon, names::MultiPolygon};
    PyObject* const* types = branch == 1 ? line : polygon;
    int limit = branch == 1 ? 3 : 4;
    for (int depth = 0;; ++depth) {
        if (!PyList_CheckExact(level.get())) return types[depth];
        if (depth + 1 == limit) return Py_None;
        level = first_of(level.get());
    }
}

// The "type" values a family code accepts, compared by equality with the
// family's three names only, in this order (not walk::type_of's seven: a
// text subclass's __eq__ sees just these comparisons).
bool in_family(PyObject* type, int branch) {
    using walk::Type;
    static constexpr Type rows[3][3] = {{Type::point, Type::multi_point, Type::collection},
                                        {Type::line, Type::multi_line, Type::collection},
                                        {Type::polygon, Type::multi_polygon, Type::collection}};
    for (Type t : rows[branch])
        if (walk::is_type(type, t)) return true;
    return false;
}

Ref read_in_family(PyObject* cls, PyObject* value, PyObject* code, int branch) {
    if (!PyDict_CheckExact(value)) {
        PyObject* coords = PyList_CheckExact(value) ? value : Py_None;
        return normalise(nested_type(coords, branch), coords, code);
    }
    PyObject* type = member(value, names::type);
    Ref type_ref = Ref::newref(type);
    if (type && !in_family(type, branch)) msg::invalid("code");
    Ref coords = Ref::newref(coordinates_member(value));
    if (!coords && member(value, names::geometries)) return call_loads(cls, value);
    PyObject* c = coords ? coords.get() : Py_None;
    if (type_ref) return normalise(type_ref.get(), c, code);
    return normalise(nested_type(c, branch), c, code);
}

}  // namespace

Ref geojson_text(PyObject* cls, PyObject* text, PyObject* code, int branch) {
    Ref value = json_loads(text);
    if (branch != -1) return read_in_family(cls, value.get(), code, branch);
    if (PyDict_CheckExact(value.get())) return read_object(cls, value.get(), code);
    if (PyList_CheckExact(value.get())) return call_loads(cls, value.get());
    return normalise(Py_None, Py_None, code);
}

}  // namespace geometry::decoding
