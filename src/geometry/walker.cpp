#include "geometry/walker.h"

#include "geometry/names.h"
#include "module/messages.h"

namespace geometry::walk {

namespace {

bool same(PyObject* type, PyObject* name) {
    if (type == name) return true;
    return require(PyObject_RichCompareBool(type, name, Py_EQ)) == 1;
}

}  // namespace

int depth_of(PyObject* type) {
    struct Entry {
        PyObject* const* name;
        int depth;
    };
    static const Entry table[] = {
        {&names::Point, 0},      {&names::MultiPoint, 1}, {&names::LineString, 1},
        {&names::MultiLineString, 2}, {&names::Polygon, 2},   {&names::MultiPolygon, 3},
    };
    for (const Entry& e : table)  // interned names: identity answers the common case
        if (type == *e.name) return e.depth;
    for (const Entry& e : table)
        if (same(type, *e.name)) return e.depth;
    return -1;
}

bool is_collection(PyObject* type) { return same(type, names::GeometryCollection); }

Py_ssize_t length(PyObject* seq) {
    Py_ssize_t n = PyObject_Length(seq);
    if (n < 0) throw PyErrorSet{};
    return n;
}

Ref item(PyObject* seq, Py_ssize_t i) {
    if (PyList_CheckExact(seq)) {
        if (i < 0) i += PyList_GET_SIZE(seq);
        if (i < 0 || i >= PyList_GET_SIZE(seq)) msg::index_out_of_range();
        return Ref::newref(PyList_GET_ITEM(seq, i));
    }
    Ref index = take(PyLong_FromSsize_t(i));
    return take(PyObject_GetItem(seq, index.get()));
}

Ref field(PyObject* geometry, PyObject* key) { return take(PyObject_GetItem(geometry, key)); }

}  // namespace geometry::walk
