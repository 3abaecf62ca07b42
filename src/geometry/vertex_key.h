// Vertex keys and the list edits that follow from them, shared by the
// normalisation of Geometry.loads and the measuring of Topology.
//
// Two vertices repeat each other when the repr texts of their first two
// ordinates are equal, so [1, 2] and [1.0, 2.0] differ, -0.0 and 0.0 differ
// and every NaN agrees. Keys made only of exact floats and ints are compared
// without building the text: two floats print alike exactly when their bits
// are equal or both are NaN, two ints when their values are equal, and an
// int never prints like a float. Anything else is compared as text.
#pragma once
#include "runtime/compat.h"
#include "runtime/ref.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace geometry {

inline bool is_plain_number(PyObject* o) { return PyFloat_CheckExact(o) || PyLong_CheckExact(o); }

// Two str objects compare equal.
bool text_equal(PyObject* a, PyObject* b);

// a == b for exact ints beyond one digit.
bool same_wide_int_text(PyObject* a, PyObject* b);

// repr(a) == repr(b) for exact floats and ints. Inline: the scans of long
// lines compare a key per vertex.
inline bool same_number_text(PyObject* a, PyObject* b) {
    if (a == b) return true;
    if (PyFloat_CheckExact(a) && PyFloat_CheckExact(b)) {
        double x = PyFloat_AS_DOUBLE(a), y = PyFloat_AS_DOUBLE(b);
        if (std::isnan(x) || std::isnan(y)) return std::isnan(x) && std::isnan(y);
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    if (PyLong_CheckExact(a) && PyLong_CheckExact(b)) {
        if (compat::long_is_compact(a) && compat::long_is_compact(b))
            return compat::long_compact_value(a) == compat::long_compact_value(b);
        return same_wide_int_text(a, b);
    }
    return false;
}

// item[:2] as CPython evaluates it: the item's own subscript receives
// slice(None, 2, None), so a mapping reports that very key as missing.
Ref first_two(PyObject* item);
// first_two of a vertex as the normalisation and the measures slice it: an
// item without a subscript is TypeError "'X' object is unsliceable" there.
Ref vertex_first_two(PyObject* item);

// float(item) for an exact float or an exact int of one digit, which needs
// no call; false for anything else.
inline bool plain_float(PyObject* item, double* value) {
    if (PyFloat_CheckExact(item)) {
        *value = PyFloat_AS_DOUBLE(item);
        return true;
    }
    if (!PyLong_CheckExact(item) || !compat::long_is_compact(item)) return false;
    *value = static_cast<double>(compat::long_compact_value(item));
    return true;
}

// float(item): exact floats and small ints without a call, the rest by CPython.
double float_of(PyObject* item);

// `del seq[i]` for each index of the ascending list, largest first. True
// when the list's own deletion did it, so that no Python code ran but what
// freeing the deleted items may set off; false after a subclass's own
// deletion (or CPython's error for an index beyond the end).
bool delete_indexes(PyObject* seq, const std::vector<Py_ssize_t>& ascending);

// Whether freeing `o` runs no Python code: an exact list of exact numbers
// frees only itself and numbers, none of which has a finaliser or can be
// weakly referenced.
bool frees_quietly(PyObject* o);

// A vertex key made of exact numbers, borrowed from an exact list: for a
// scan that runs no Python code between two steps of the interruption
// count, and reads its keys again after a step that ran signal handlers,
// so that nothing changes the list or frees the items while a key is in use.
struct PlainKey {
    // The key of `vertex`, or false when it is not an exact list whose first
    // two items (as many as it has) are exact floats or ints.
    static bool of(PyObject* vertex, PlainKey* key);
    bool operator==(const PlainKey& o) const {
        if (count != o.count) return false;
        for (Py_ssize_t i = 0; i < count; ++i)
            if (!same_number_text(items[i], o.items[i])) return false;
        return true;
    }

    Py_ssize_t count = 0;
    PyObject* items[2] = {};
};

// The text form of a vertex's first two items, a snapshot: exact numbers are
// immutable, so holding them is as good as holding their text.
class VertexKey {
public:
    static VertexKey of(PyObject* item);
    // The key of a slice already taken with first_two.
    static VertexKey of_slice(PyObject* slice);

    bool operator==(const VertexKey& o) const;

    // Whether comparing with this key may have run Python code (repr).
    bool is_text() const { return static_cast<bool>(text_); }

private:
    Ref text() const;
    PlainKey plain() const;

    Py_ssize_t count_ = 0;
    Ref items_[2];
    Ref text_;  // set when the key is not made of exact numbers
};

}  // namespace geometry
