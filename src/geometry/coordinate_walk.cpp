// Type names and dictionary access of the geometry walk.
#include "geometry/coordinate_walk.h"
#include "module/names.h"

namespace geometry::encoding {
namespace {

// Identity settles the common case at once. An exact str is compared by code points without
// calling __eq__. Any other value goes through the host's ==, so a str subclass or an object with
// its own __eq__ decides the answer, and a failed comparison is passed to require.
bool equals(PyObject* a, PyObject* b) {
    if (a == b) return true;
    if (PyUnicode_CheckExact(a)) return PyUnicode_Compare(a, b) == 0;
    return require(PyObject_RichCompareBool(a, b, Py_EQ)) == 1;
}

}  // namespace

// The array must stay in the order of the Shape enumerators, because the index found is cast
// straight to Shape. For example, "LineString" at index 2 becomes Shape::line, and a value that
// equals none of the six names gives Shape::other.
Shape shape_of(PyObject* type) {
    PyObject* const names_in_order[] = {names::Point,           names::MultiPoint, names::LineString,
                                        names::MultiLineString, names::Polygon,    names::MultiPolygon};
    for (int i = 0; i < 6; ++i)
        if (equals(type, names_in_order[i])) return static_cast<Shape>(i);
    return Shape::other;
}

// Shape::other has no case of its own and falls into the default, so it gets 3, the same as a
// multipolygon.
int vertex_depth(Shape s) {
    switch (s) {
    case Shape::point: return 0;
    case Shape::multi_point:
    case Shape::line: return 1;
    case Shape::multi_line:
    case Shape::polygon: return 2;
    default: return 3;
    }
}

bool is_collection_name(PyObject* type) { return equals(type, names::GeometryCollection); }

// For an exact dict, PyDict_GetItemWithError returns a borrowed item or nullptr. A missing key
// gets KeyError(key) set before require sees the nullptr, and the item is newref'd so it outlives
// a later change to the dict. Any other mapping goes through PyObject_GetItem, so its own
// __getitem__ runs.
Ref item_of(PyObject* d, PyObject* key) {
    if (PyDict_CheckExact(d)) {
        PyObject* v = PyDict_GetItemWithError(d, key);
        if (!v && !PyErr_Occurred()) PyErr_SetObject(PyExc_KeyError, key);
        return Ref::newref(require(v));
    }
    return take(PyObject_GetItem(d, key));
}

// A non-dict goes through PySequence_Contains, which is the host's `in` and runs the object's own
// __contains__ or iteration.
bool has_key(PyObject* d, PyObject* key) {
    if (PyDict_CheckExact(d)) return require(PyDict_Contains(d, key)) == 1;
    return require(PySequence_Contains(d, key)) == 1;
}

// For an exact list, a negative index counts from the end as the host does. With 3 items, i = -1
// gives k = 2, and i = -4 gives k = -1, which raises IndexError. Other sequences get a boxed int
// and their own __getitem__.
Ref item_at(PyObject* seq, int i) {
    if (PyList_CheckExact(seq)) {
        Py_ssize_t n = PyList_GET_SIZE(seq);
        Py_ssize_t k = i < 0 ? n + i : i;
        if (k < 0 || k >= n) raise(PyExc_IndexError, "list index out of range");
        return Ref::newref(PyList_GET_ITEM(seq, k));
    }
    Ref index = take(PyLong_FromLong(i));
    return take(PyObject_GetItem(seq, index.get()));
}

// "coordinates" is checked before "geometries", so a dictionary holding both is read as
// coordinates. A false type returns with value empty. Members under any type other than
// GeometryCollection, or members that are not an exact list, still come back in value, marked
// not_a_collection.
Content content_of(PyObject* g) {
    Content c{Content::false_type, item_of(g, names::type), Ref()};
    if (!truth(c.type.get())) return c;
    if (has_key(g, names::coordinates)) {
        c.kind = Content::coordinates;
        c.value = item_of(g, names::coordinates);
        return c;
    }
    if (!has_key(g, names::geometries)) {
        c.kind = Content::neither;
        return c;
    }
    c.value = item_of(g, names::geometries);
    bool walkable = is_collection_name(c.type.get()) && PyList_CheckExact(c.value.get());
    c.kind = walkable ? Content::collection : Content::not_a_collection;
    return c;
}

}  // namespace geometry::encoding
