// The one walk of the coordinate arrays of geometry dictionaries; see walker.h.
#include "geometry/walker.h"

#include "geometry/names.h"
#include "runtime/messages.h"

namespace geometry::walk {

namespace {

PyObject* const* const kNames[] = {&names::Point,           &names::MultiPoint, &names::LineString,
                                   &names::MultiLineString, &names::Polygon,    &names::MultiPolygon,
                                   &names::GeometryCollection};

// The value is held while the comparisons run: a text subclass's __eq__ may
// remove it from the dictionary it was read from.
Type first_match(PyObject* type, Type last) {
    Ref held = Ref::newref(type);
    for (int i = 0; i <= static_cast<int>(last); ++i)
        if (is_type(held.get(), static_cast<Type>(i))) return static_cast<Type>(i);
    return Type::other;
}

}  // namespace

PyObject* name_of(Type t) { return *kNames[static_cast<int>(t)]; }

PyObject* type_index_table() {
    Ref table = Ref::steal(PyDict_New());
    if (!table) return nullptr;
    for (int i = 0; i <= static_cast<int>(Type::collection); ++i) {
        Ref index = Ref::steal(PyLong_FromLong(i));
        if (!index || PyDict_SetItem(table.get(), name_of(static_cast<Type>(i)), index.get()) < 0) return nullptr;
    }
    return table.release();
}

// The host's == answers identity at once, so interned names cost no text
// comparison.
bool is_type(PyObject* type, Type t) { return require(PyObject_RichCompareBool(type, name_of(t), Py_EQ)) == 1; }

Type type_of(PyObject* type) { return first_match(type, Type::collection); }

Type coordinate_type_of(PyObject* type) { return first_match(type, Type::multi_polygon); }

int depth_of(Type t) {
    static const int depths[] = {0, 1, 1, 2, 2, 3, -1, -1};
    return depths[static_cast<int>(t)];
}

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

bool has_key(PyObject* geometry, PyObject* key) {
    if (PyDict_CheckExact(geometry)) return require(PyDict_Contains(geometry, key)) == 1;
    return require(PySequence_Contains(geometry, key)) == 1;
}

}  // namespace geometry::walk
