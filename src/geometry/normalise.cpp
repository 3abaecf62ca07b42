// The normalisation of Geometry.loads: family test of the code, removal of
// repeated vertices, vertex counts, ring closing and float x and y, all in
// the coordinate array that is handed in (for list and dict input that is
// the caller's own list, and the caller sees every change). Vertex keys are
// those of vertex_key.h.
#include "core/interrupt.h"
#include "geometry/decoding.h"
#include "geometry/names.h"
#include "geometry/vertex_key.h"
#include "geometry/walker.h"
#include "runtime/foreign_stack.h"
#include "runtime/list_items.h"
#include "runtime/messages.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace geometry::decoding {
namespace {


// repr(a) != repr(b), the ring-closing test over whole vertices. `pure`
// becomes false when CPython's repr had to run.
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
    Ref ta = checked_repr(a);
    Ref tb = checked_repr(b);
    return !text_equal(ta.get(), tb.get());
}

// A vertex on which the vertex pass has nothing to do.
bool is_final(PyObject* v) {
    return PyList_CheckExact(v) && PyList_GET_SIZE(v) >= 2 && PyFloat_CheckExact(PyList_GET_ITEM(v, 0)) &&
           PyFloat_CheckExact(PyList_GET_ITEM(v, 1));
}

// After a step of the interruption count that ran CPython's check (signal
// handlers, which may change the list): the length and the last kept key
// read again from the list. False when the scan cannot go on in place
// (vertex `i` or the kept one is gone, or the kept one is no longer plain).
bool reread(PyObject* list, Py_ssize_t i, Py_ssize_t kept, Py_ssize_t* n, PlainKey* previous) {
    *n = PyList_GET_SIZE(list);
    if (i >= *n || kept >= *n) return false;
    return kept < 0 || PlainKey::of(PyList_GET_ITEM(list, kept), previous);
}

// The repeats of an exact list found while every key is plain: no Python
// code runs but at the steps of the interruption count, so the list is read
// in place. Returns the index of the first vertex whose key is not plain (n
// when there is none), or where the scan must go on by the keyed road;
// `kept` is the index of the last vertex kept, -1 before the first. `final`
// stays true while every vertex is final and every repeat frees quietly
// (looked at here, while it is at hand).
Py_ssize_t plain_repeats(PyObject* list, std::vector<Py_ssize_t>* overlays, Py_ssize_t* kept, bool* final) {
    Py_ssize_t n = PyList_GET_SIZE(list);
    PlainKey previous, key;
    for (Py_ssize_t i = 0; i < n; ++i) {
        if (core::asked_at_step() && !reread(list, i, *kept, &n, &previous)) return i;
        PyObject* vertex = PyList_GET_ITEM(list, i);
        if (!PlainKey::of(vertex, &key)) return i;
        *final = *final && is_final(vertex);
        if (*kept >= 0 && previous == key) {
            *final = *final && frees_quietly(vertex);
            overlays->push_back(i);
        } else {
            previous = key;
            *kept = i;
        }
    }
    return n;
}

// The repeats from index `from` on, the key of vertex `kept` (when not -1)
// being the last kept key. Keys here may run CPython's repr, which may
// change the sequence: every item is held, and read through its index.
void keyed_repeats(PyObject* seq, Py_ssize_t from, Py_ssize_t n, Py_ssize_t kept, std::vector<Py_ssize_t>* overlays) {
    VertexKey previous;
    if (kept >= 0) previous = VertexKey::of(walk::item(seq, kept).get());
    for (Py_ssize_t i = from; i < n; ++i) {
        core::step();
        Ref item = walk::item(seq, i);
        VertexKey key = VertexKey::of(item.get());
        if (kept >= 0 && previous == key) {
            overlays->push_back(i);
        } else {
            previous = std::move(key);
            kept = i;
        }
    }
}

// In every run of vertices with equal keys only the first stays. True when
// no Python code ran and every vertex that stays is final, so that the
// vertex pass over the sequence would change nothing: every key was plain,
// no step ran signal handlers, and the deletion was the list's own, of items
// whose freeing runs no code.
bool drop_repeats(PyObject* seq) {
    const std::uint64_t asked = core::times_asked;
    Py_ssize_t n = walk::length(seq), from = 0, kept = -1;
    bool final = PyList_CheckExact(seq);
    std::vector<Py_ssize_t> overlays;
    if (final) from = plain_repeats(seq, &overlays, &kept, &final);
    if (from < n) {
        final = false;
        keyed_repeats(seq, from, n, kept, &overlays);
    }
    final = final && core::times_asked == asked;
    if (overlays.empty()) return final;
    return delete_indexes(seq, overlays) && final;
}

// x and y become floats in place; the length is taken once at the start.
void set_point(PyObject* vertex) {
    Py_ssize_t n = std::min<Py_ssize_t>(PyList_GET_SIZE(vertex), 2);
    for (Py_ssize_t i = 0; i < n; ++i) {
        if (i >= PyList_GET_SIZE(vertex)) msg::index_out_of_range();
        PyObject* item = PyList_GET_ITEM(vertex, i);
        if (PyFloat_CheckExact(item)) continue;
        double plain;
        if (plain_float(item, &plain)) {  // no call into Python: swapped at once
            PyObject* converted = require(PyFloat_FromDouble(plain));
            Ref replaced = Ref::steal(item);
            PyList_SET_ITEM(vertex, i, converted);
            continue;
        }
        Ref value = Ref::newref(item);
        Ref converted = take(PyFloat_FromDouble(float_of(value.get())));
        if (i >= PyList_GET_SIZE(vertex)) msg::index_out_of_range(true);
        require(PyList_SetItem(vertex, i, converted.release()));
    }
}

void check_vertex(PyObject* vertex) {
    if (!PyList_CheckExact(vertex)) msg::short_vertex();
    set_point(vertex);
    if (PyList_GET_SIZE(vertex) < 2) msg::short_vertex();
}

void vertex_pass(PyObject* seq) { walk::for_each(seq, check_vertex); }

// Whether x and y of `v` become floats without a call into Python: an exact
// list of at least two items, each an exact float or a small exact int.
bool converts_quietly(PyObject* v) {
    double x, y;
    return PyList_CheckExact(v) && PyList_GET_SIZE(v) >= 2 && plain_float(PyList_GET_ITEM(v, 0), &x) &&
           plain_float(PyList_GET_ITEM(v, 1), &y);
}

// The vertex pass over a closed ring. Its first vertex, once made floats,
// and its last, which printed alike before, are kept alike wherever signal
// handlers may run (a step that asks CPython): the last vertex is made
// floats just before such a step, where that runs no Python code. A call
// stopped there leaves the ring closed, so that the next call sees it as
// this one did.
void ring_vertex_pass(PyObject* ring) {
    if (!PyList_CheckExact(ring)) return vertex_pass(ring);
    runtime::ListItems items(ring);
    while (true) {
        const Py_ssize_t n = PyList_GET_SIZE(ring);
        if (items.index() >= 0 && n > 0 && core::next_step_asks()) {
            PyObject* last = PyList_GET_ITEM(ring, n - 1);
            if (converts_quietly(last)) set_point(last);
        }
        PyObject* v = items.next();
        if (!v) break;
        check_vertex(v);
    }
}

// Appends the first vertex itself when the ring is open. False when
// CPython's repr ran.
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
    if (!(final && pure)) ring_vertex_pass(ring);
}

enum class Family : long { point = 0, line = 1, polygon = 2 };

void family_test(PyObject* code, Family f) {
    if (code == Py_None || code_is(code, -1) || code_is(code, static_cast<long>(f))) return;
    static const char* const sets[] = {"-1,0", "-1,1", "-1,2"};
    code_error(code, sets[static_cast<long>(f)]);
}

void normalise_point(PyObject* coords) {
    if (!PyList_CheckExact(coords))
        msg::expected("list", coords);
    set_point(coords);
    if (PyList_GET_SIZE(coords) < 2) msg::short_vertex();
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
    switch (walk::coordinate_type_of(type)) {
    case walk::Type::point:
        family_test(code, Family::point);
        normalise_point(coords);
        break;
    case walk::Type::multi_point:
        family_test(code, Family::point);
        vertex_pass(coords);
        break;
    case walk::Type::line:
        family_test(code, Family::line);
        line_part(coords);
        break;
    case walk::Type::multi_line:
        family_test(code, Family::line);
        walk::for_each(coords, line_part);
        break;
    case walk::Type::polygon:
        family_test(code, Family::polygon);
        walk::for_each(coords, ring_part);
        break;
    case walk::Type::multi_polygon:
        family_test(code, Family::polygon);
        normalise_multipolygon(coords);
        break;
    default: msg::invalid();
    }
    Ref result = take(PyDict_New());
    require(PyDict_SetItem(result.get(), names::type, type));
    require(PyDict_SetItem(result.get(), names::coordinates, coords));
    return result;
}

}  // namespace geometry::decoding
