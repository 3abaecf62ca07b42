// Walking a geometry dictionary as the writers and the vertex operations do:
// the type value selects how deep the vertices lie in "coordinates", and
// every level is walked with the host's iteration (lists, tuples and other
// iterables alike). Items are held by strong references while the caller's
// code runs, and list lengths are re-read at each step, since a call back
// into Python (str(), an override) may change the very lists being walked.
#pragma once
#include "module/ref.h"

namespace geometry::encoding {

// The coordinate types, in the order their names are compared.
enum class Shape { point, multi_point, line, multi_line, polygon, multi_polygon, other };

// The shape that a type value names, compared with the host's == against
// "Point", "MultiPoint", "LineString", "MultiLineString", "Polygon" and
// "MultiPolygon" in this order; `other` for any other value.
Shape shape_of(PyObject* type);

// How many list levels lie above a vertex: 0 for a point, 3 for a
// multipolygon.
int vertex_depth(Shape s);

// `type == "GeometryCollection"` by the host's comparison.
bool is_collection_name(PyObject* type);

// d[key], with the host's KeyError for a missing key; `d` is any mapping.
Ref item_of(PyObject* d, PyObject* key);

// seq[i] with the host's errors, for a small index such as 0 or -1.
Ref item_at(PyObject* seq, int i);

// `key in d`.
bool has_key(PyObject* d, PyObject* key);

// What a geometry dictionary holds, read in the order the walk reads it:
// "type" (KeyError when absent), its truth, then "coordinates", then
// "geometries" with the test that the type names a collection and the
// members are exactly a list.
struct Content {
    enum Kind { false_type, coordinates, collection, neither, not_a_collection } kind;
    Ref type;
    Ref value;  // the coordinates, or the member list
};
Content content_of(PyObject* g);

// Truth of `o` by the host's test.
inline bool truth(PyObject* o) {
    if (o == Py_True) return true;
    if (o == Py_False || o == Py_None) return false;
    return require(PyObject_IsTrue(o)) == 1;
}

// `for item in seq: f(item)`. An exact list or tuple is indexed directly,
// the list's length re-read at every step; anything else is iterated.
template <class F>
void for_each_item(PyObject* seq, F&& f) {
    if (PyList_CheckExact(seq)) {
        for (Py_ssize_t i = 0; i < PyList_GET_SIZE(seq); ++i) {
            Ref item = Ref::newref(PyList_GET_ITEM(seq, i));
            f(item.get());
        }
        return;
    }
    if (PyTuple_CheckExact(seq)) {
        for (Py_ssize_t i = 0; i < PyTuple_GET_SIZE(seq); ++i) f(PyTuple_GET_ITEM(seq, i));
        return;
    }
    Ref it = take(PyObject_GetIter(seq));
    while (PyObject* raw = PyIter_Next(it.get())) {
        Ref item = Ref::steal(raw);
        f(item.get());
    }
    if (PyErr_Occurred()) throw PyErrorSet{};
}

// Calls f(part) for every innermost vertex sequence of the coordinates `c`
// of a geometry of shape `s` (not a point): `c` itself for a multipoint or a
// line, each line or ring otherwise.
template <class F>
void for_each_part(PyObject* c, Shape s, F&& f) {
    switch (vertex_depth(s)) {
    case 1:
        f(c);
        return;
    case 2:
        for_each_item(c, f);
        return;
    default:
        for_each_item(c, [&](PyObject* polygon) { for_each_item(polygon, f); });
    }
}

}  // namespace geometry::encoding
