// The normalisation of Geometry.loads: family test of the code, removal of
// repeated vertices, vertex counts, ring closing and float x and y, all in
// the coordinate array that is handed in (for list and dict input that is
// the caller's own list, and the caller sees every change). Vertex keys are
// those of vertex_key.h.
#include "geometry/decoding.h"
#include "geometry/names.h"
#include "geometry/vertex_key.h"
#include "geometry/walker.h"
#include "runtime/foreign_stack.h"
#include "runtime/messages.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace geometry::decoding {
namespace {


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
    Ref ta = checked_repr(a);
    Ref tb = checked_repr(b);
    return !text_equal(ta.get(), tb.get());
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
