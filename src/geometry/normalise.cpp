// The normalisation of Geometry.loads: family test of the code, removal of
// repeated vertices, vertex counts, ring closing and float x and y, all in
// the coordinate array that is handed in (for list and dict input that is
// the caller's own list, and the caller sees every change).
//
// Two vertices repeat each other when the repr texts of their first two
// ordinates are equal, so [1, 2] and [1.0, 2.0] differ, -0.0 and 0.0 differ
// and every NaN agrees. Keys made only of exact floats and ints are compared
// without building the text: two floats print alike exactly when their bits
// are equal or both are NaN, two ints when their values are equal, and an
// int never prints like a float. Anything else is compared as text.
#include "geometry/decoding.h"
#include "geometry/walker.h"
#include "module/messages.h"
#include "module/names.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace geometry::decoding {
namespace {


bool is_plain_number(PyObject* o) { return PyFloat_CheckExact(o) || PyLong_CheckExact(o); }

// repr(a) == repr(b) for exact floats and ints.
bool same_number_text(PyObject* a, PyObject* b) {
    if (a == b) return true;
    if (PyFloat_CheckExact(a) && PyFloat_CheckExact(b)) {
        double x = PyFloat_AS_DOUBLE(a), y = PyFloat_AS_DOUBLE(b);
        if (std::isnan(x) || std::isnan(y)) return std::isnan(x) && std::isnan(y);
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    if (PyLong_CheckExact(a) && PyLong_CheckExact(b)) {
        auto* x = reinterpret_cast<PyLongObject*>(a);
        auto* y = reinterpret_cast<PyLongObject*>(b);
        if (PyUnstable_Long_IsCompact(x) && PyUnstable_Long_IsCompact(y))
            return PyUnstable_Long_CompactValue(x) == PyUnstable_Long_CompactValue(y);
        return require(PyObject_RichCompareBool(a, b, Py_EQ)) == 1;
    }
    return false;
}

// float(item): small ints are converted here (exactly, as the host does),
// everything else by the host.
Ref as_float(PyObject* item) {
    if (PyLong_CheckExact(item)) {
        auto* v = reinterpret_cast<PyLongObject*>(item);
        if (PyUnstable_Long_IsCompact(v)) return take(PyFloat_FromDouble(static_cast<double>(PyUnstable_Long_CompactValue(v))));
    }
    return take(PyNumber_Float(item));
}

bool text_equal(PyObject* a, PyObject* b) {
    int r = PyUnicode_Compare(a, b);
    if (r == -1 && PyErr_Occurred()) throw PyErrorSet{};
    return r == 0;
}

// item[:2] as the host evaluates it: the item's own subscript receives
// slice(None, 2, None), so a mapping reports that very key as missing.
Ref first_two(PyObject* item) {
    PyMappingMethods* m = Py_TYPE(item)->tp_as_mapping;
    if (!m || !m->mp_subscript) raise(PyExc_TypeError, "'%.200s' object is unsliceable", Py_TYPE(item)->tp_name);
    static PyObject* up_to_two = nullptr;  // kept for the life of the process
    if (!up_to_two) up_to_two = require(PySlice_New(Py_None, PyLong_FromLong(2), Py_None));  // 2 is immortal
    return take(PyObject_GetItem(item, up_to_two));
}

// The text form of a list slice, a snapshot: exact numbers are immutable, so
// holding them is as good as holding their text.
class VertexKey {
public:
    static VertexKey of(PyObject* item) {
        VertexKey k;
        if (PyList_CheckExact(item)) {
            Py_ssize_t n = std::min<Py_ssize_t>(PyList_GET_SIZE(item), 2);
            bool plain = true;
            for (Py_ssize_t i = 0; i < n && plain; ++i) plain = is_plain_number(PyList_GET_ITEM(item, i));
            if (plain) {
                k.count_ = n;
                for (Py_ssize_t i = 0; i < n; ++i) k.items_[i] = Ref::newref(PyList_GET_ITEM(item, i));
                return k;
            }
        }
        Ref slice = first_two(item);
        k.text_ = take(PyObject_Repr(slice.get()));
        return k;
    }

    bool operator==(const VertexKey& o) const {
        if (!text_ && !o.text_) {
            if (count_ != o.count_) return false;
            for (Py_ssize_t i = 0; i < count_; ++i)
                if (!same_number_text(items_[i].get(), o.items_[i].get())) return false;
            return true;
        }
        return text_equal(text().get(), o.text().get());
    }

    // Whether comparing with this key may have run Python code (repr).
    bool is_text() const { return static_cast<bool>(text_); }

private:
    Ref text() const {
        if (text_) return text_;
        Ref list = take(PyList_New(count_));
        for (Py_ssize_t i = 0; i < count_; ++i) PyList_SET_ITEM(list.get(), i, Ref(items_[i]).release());
        return take(PyObject_Repr(list.get()));
    }

    Py_ssize_t count_ = 0;
    Ref items_[2];
    Ref text_;  // set when the key is not made of exact numbers
};

// repr(a) != repr(b), the ring-closing test over whole vertices. `pure`
// becomes false when the host's repr had to run.
bool vertex_text_differs(PyObject* a, PyObject* b, bool* pure) {
    if (PyList_CheckExact(a) && PyList_CheckExact(b) && PyList_GET_SIZE(a) == PyList_GET_SIZE(b)) {
        bool plain = true;
        for (Py_ssize_t i = 0; i < PyList_GET_SIZE(a) && plain; ++i)
            plain = is_plain_number(PyList_GET_ITEM(a, i)) && is_plain_number(PyList_GET_ITEM(b, i));
        if (plain) {
            for (Py_ssize_t i = 0; i < PyList_GET_SIZE(a); ++i)
                if (!same_number_text(PyList_GET_ITEM(a, i), PyList_GET_ITEM(b, i))) return true;
            return false;
        }
    }
    *pure = false;
    Ref ta = take(PyObject_Repr(a));
    Ref tb = take(PyObject_Repr(b));
    return !text_equal(ta.get(), tb.get());
}

// `del seq[i]` for each index, largest first.
void delete_one_by_one(PyObject* seq, const std::vector<Py_ssize_t>& ascending) {
    for (auto it = ascending.rbegin(); it != ascending.rend(); ++it) {
        Ref index = take(PyLong_FromSsize_t(*it));
        require(PyObject_DelItem(seq, index.get()));
    }
}

void delete_indexes(PyObject* seq, const std::vector<Py_ssize_t>& ascending) {
    if (!PyList_CheckExact(seq)) return delete_one_by_one(seq, ascending);
    Py_ssize_t n = PyList_GET_SIZE(seq);
    Ref kept = take(PyList_New(n - std::min<Py_ssize_t>(n, static_cast<Py_ssize_t>(ascending.size()))));
    // Making the list may run a collection, and a finaliser may change seq.
    if (ascending.back() >= n || PyList_GET_SIZE(seq) != n) return delete_one_by_one(seq, ascending);
    // One compacting pass gives the same list as deleting one by one.
    Py_ssize_t out = 0;
    std::size_t skip = 0;
    for (Py_ssize_t i = 0; i < n; ++i) {
        if (skip < ascending.size() && ascending[skip] == i) {
            ++skip;
            continue;
        }
        PyList_SET_ITEM(kept.get(), out++, Py_NewRef(PyList_GET_ITEM(seq, i)));
    }
    require(PyList_SetSlice(seq, 0, n, kept.get()));
}

// A vertex on which the vertex pass has nothing to do.
bool is_final(PyObject* v) {
    return PyList_CheckExact(v) && PyList_GET_SIZE(v) >= 2 && PyFloat_CheckExact(PyList_GET_ITEM(v, 0)) &&
           PyFloat_CheckExact(PyList_GET_ITEM(v, 1));
}

// In every run of vertices with equal keys only the first stays. True when
// no Python code ran, nothing was deleted and every vertex is final, so
// that the vertex pass over the sequence would change nothing.
bool drop_repeats(PyObject* seq) {
    Py_ssize_t n = walk::length(seq);
    bool final = PyList_CheckExact(seq);
    std::vector<Py_ssize_t> overlays;
    VertexKey previous;
    bool have_previous = false;
    for (Py_ssize_t i = 0; i < n; ++i) {
        Ref item = walk::item(seq, i);
        VertexKey key = VertexKey::of(item.get());
        final = final && !key.is_text() && is_final(item.get());
        if (have_previous && previous == key) {
            overlays.push_back(i);
        } else {
            previous = std::move(key);
            have_previous = true;
        }
    }
    if (overlays.empty()) return final;
    delete_indexes(seq, overlays);
    return false;
}

// x and y become floats in place; the length is taken once at the start.
void set_point(PyObject* vertex) {
    Py_ssize_t n = std::min<Py_ssize_t>(PyList_GET_SIZE(vertex), 2);
    for (Py_ssize_t i = 0; i < n; ++i) {
        if (i >= PyList_GET_SIZE(vertex)) msg::index_out_of_range();
        PyObject* item = PyList_GET_ITEM(vertex, i);
        if (PyFloat_CheckExact(item)) continue;
        Ref value = Ref::newref(item);
        Ref converted = as_float(value.get());
        if (i >= PyList_GET_SIZE(vertex)) msg::index_out_of_range(true);
        require(PyList_SetItem(vertex, i, converted.release()));
    }
}

void check_vertex(PyObject* vertex) {
    if (!PyList_CheckExact(vertex)) msg::invalid("coordinates", "Dimension should be greater than 1.");
    set_point(vertex);
    if (PyList_GET_SIZE(vertex) < 2) msg::invalid("coordinates", "Dimension should be greater than 1.");
}

void vertex_pass(PyObject* seq) { walk::for_each(seq, check_vertex); }

// Appends the first vertex itself when the ring is open. False when the
// host's repr ran.
bool close_ring(PyObject* ring) {
    Ref first = walk::item(ring, 0);
    Ref last = walk::item(ring, -1);
    bool pure = true;
    if (!vertex_text_differs(first.get(), last.get(), &pure)) return pure;
    if (PyList_CheckExact(ring)) {
        require(PyList_Append(ring, first.get()));
    } else {
        Ref r = take(PyObject_CallMethodOneArg(ring, names::append, first.get()));
    }
    return pure;
}

void line_part(PyObject* line) {
    bool final = drop_repeats(line);
    if (walk::length(line) < 2) msg::invalid("coordinates", "The number of vertices should be greater than 1.");
    if (!final) vertex_pass(line);
}

void ring_part(PyObject* ring) {
    bool final = drop_repeats(ring);
    if (walk::length(ring) < 3) msg::invalid("coordinates", "The number of vertices should be greater than 2.");
    bool pure = close_ring(ring);
    if (!(final && pure)) vertex_pass(ring);
}

enum class Family : long { point = 0, line = 1, polygon = 2 };

void family_test(PyObject* code, Family f) {
    if (code == Py_None || code_is(code, -1) || code_is(code, static_cast<long>(f))) return;
    static const char* const sets[] = {"-1,0", "-1,1", "-1,2"};
    code_error(code, sets[static_cast<long>(f)]);
}

// geometryType == name, as the host compares.
bool is_name(PyObject* type, PyObject* name) { return require(PyObject_RichCompareBool(type, name, Py_EQ)) == 1; }

void normalise_point(PyObject* coords) {
    if (!PyList_CheckExact(coords))
        msg::expected("list", coords);
    set_point(coords);
    if (PyList_GET_SIZE(coords) < 2) msg::invalid("coordinates", "Dimension should be greater than 1.");
}

void normalise_multipolygon(PyObject* coords) {
    walk::for_each(coords, [](PyObject* polygon) {
        if (!PyList_CheckExact(polygon)) msg::invalid_type("coordinates", "list");
        walk::for_each(polygon, [](PyObject* ring) {
            if (!PyList_CheckExact(ring)) msg::invalid_type("coordinates", "list");
            ring_part(ring);
        });
    });
}

}  // namespace

Ref normalise(PyObject* type, PyObject* coords, PyObject* code) {
    if (is_name(type, names::Point)) {
        family_test(code, Family::point);
        normalise_point(coords);
    } else if (is_name(type, names::MultiPoint)) {
        family_test(code, Family::point);
        vertex_pass(coords);
    } else if (is_name(type, names::LineString)) {
        family_test(code, Family::line);
        line_part(coords);
    } else if (is_name(type, names::MultiLineString)) {
        family_test(code, Family::line);
        walk::for_each(coords, line_part);
    } else if (is_name(type, names::Polygon)) {
        family_test(code, Family::polygon);
        walk::for_each(coords, ring_part);
    } else if (is_name(type, names::MultiPolygon)) {
        family_test(code, Family::polygon);
        normalise_multipolygon(coords);
    } else {
        msg::invalid();
    }
    Ref result = take(PyDict_New());
    require(PyDict_SetItem(result.get(), names::type, type));
    require(PyDict_SetItem(result.get(), names::coordinates, coords));
    return result;
}

}  // namespace geometry::decoding
