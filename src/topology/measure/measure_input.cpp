// The Python side shared by Topology.area and Topology.length; see
// measure_input.h.
#include "topology/measure/measure_input.h"

#include "core/interrupt.h"
#include "geometry/decoding.h"
#include "geometry/vertex_key.h"
#include "geometry/walker.h"
#include "runtime/messages.h"
#include "runtime/pytext.h"
#include "topology/names.h"


namespace topology::measuring {

namespace {

// got counts the items read, at most three, so more than two means the unpack had too many values.
// For example, [1, 2, 3] reports too many, and [1] reports too few with 1.
[[noreturn]] void unpack_error(Py_ssize_t got) {
    if (got > 2) msg::too_many(2);
    msg::too_few(2, got);
}

// `x, y = map(float, xy)` over the slice of a vertex's first two items.
void unpack_floats(PyObject* xy, double* x, double* y) {
    double out[2] = {0, 0};
    Py_ssize_t got = 0;
    // An exact list or tuple is read by index. Reading stops after a third item, which already
    // proves the unpack fails. float still runs on that third item, since unpacking fetches one
    // more value before it reports too many.
    if (PyList_CheckExact(xy) || PyTuple_CheckExact(xy)) {
        const Py_ssize_t n = PySequence_Fast_GET_SIZE(xy);
        // A fresh slice: no code but ours can reach it while float runs.
        for (; got < n && got < 3; ++got) {
            const double v = geometry::float_of(PySequence_Fast_GET_ITEM(xy, got));
            if (got < 2) out[got] = v;
        }
    } else {
        // Any other iterable is read with next until it is exhausted or has yielded three items.
        // An error raised by the iterator propagates instead of being read as exhaustion.
        Ref it = take(PyObject_GetIter(xy));
        while (got < 3) {
            Ref item = Ref::steal(PyIter_Next(it.get()));
            if (!item) {
                if (PyErr_Occurred()) throw PyErrorSet{};
                break;
            }
            const double v = geometry::float_of(item.get());
            if (got < 2) out[got] = v;
            ++got;
        }
    }
    if (got != 2) unpack_error(got);
    *x = out[0];
    *y = out[1];
}

// A vertex whose key and coordinates can be read without running Python code.
bool is_plain_vertex(PyObject* v) {
    // Such a vertex is read directly by index, and its key comes from the vertex itself rather
    // than from a slice.
    return PyList_CheckExact(v) && PyList_GET_SIZE(v) >= 2 && geometry::is_plain_number(PyList_GET_ITEM(v, 0)) &&
           geometry::is_plain_number(PyList_GET_ITEM(v, 1));
}

// The comparisons are strict, so NaN never moves a bound. The bounds start at +inf and -inf, so
// the first finite vertex sets all four.
void widen(measure::Bounds& b, double x, double y) {
    if (x < b.west) b.west = x;
    if (x > b.east) b.east = x;
    if (y < b.south) b.south = y;
    if (y > b.north) b.north = y;
}

// A vertex that is not plain goes through vertex_first_two and unpack_floats, the same path
// scan_vertices takes for it.
void read_vertex(PyObject* vertex, double* x, double* y) {
    if (is_plain_vertex(vertex)) {
        *x = geometry::float_of(PyList_GET_ITEM(vertex, 0));
        *y = geometry::float_of(PyList_GET_ITEM(vertex, 1));
        return;
    }
    Ref xy = geometry::vertex_first_two(vertex);
    unpack_floats(xy.get(), x, y);
}

}  // namespace

// An exact list is returned as that same object, so later in-place edits reach the caller's list.
Ref coordinate_array(PyObject* cls, PyObject* coordinates, const char* missing) {
    if (PyList_CheckExact(coordinates)) return Ref::newref(coordinates);
    if (PyDict_CheckExact(coordinates)) {
        PyObject* found = PyDict_GetItemWithError(coordinates, names::coordinates);
        // A failed lookup is told apart from a missing key by whether an error is set.
        if (!found) {
            if (PyErr_Occurred()) throw PyErrorSet{};
            msg::invalid("coordinates", missing);
        }
        return Ref::newref(found);
    }
    Ref geometry = geometry::decoding::call_loads(cls, coordinates);
    return take(PyObject_GetItem(geometry.get(), names::coordinates));
}

const measure::Datum* datum_of_code(PyObject* crs) {
    // A code beyond the range of long long sets overflow and gets no datum, so it is measured in
    // the plane.
    int overflow = 0;
    const long long code = require_ll(PyLong_AsLongLongAndOverflow(crs, &overflow));
    return overflow ? nullptr : measure::datum_of(code);
}

// settled starts true only for an exact list. The interruption count is recorded so that a signal
// handler running at a step also unsettles the result.
Vertices scan_vertices(PyObject* seq) {
    constexpr double inf = HUGE_VAL;
    Vertices v{{inf, inf, -inf, -inf}, {}, {}, PyList_CheckExact(seq) != 0};
    const std::uint64_t asked = core::times_asked;
    const Py_ssize_t n = geometry::walk::length(seq);
    v.x.reserve(n);
    v.y.reserve(n);
    std::vector<Py_ssize_t> overlays;
    geometry::VertexKey previous;
    for (Py_ssize_t i = 0; i < n; ++i) {
        core::step();
        Ref vertex = geometry::walk::item(seq, i);
        const bool plain = is_plain_vertex(vertex.get());
        Ref xy = plain ? Ref() : geometry::vertex_first_two(vertex.get());
        geometry::VertexKey key = plain ? geometry::VertexKey::of(vertex.get()) : geometry::VertexKey::of_slice(xy.get());
        v.settled = v.settled && plain;
        // Keys are compared with the last retained vertex, not the last one read. For example, A,
        // A, A marks indexes 1 and 2.
        if (i > 0 && key == previous) {
            overlays.push_back(i);
            continue;
        }
        previous = std::move(key);
        double x, y;
        if (plain) {
            read_vertex(vertex.get(), &x, &y);
        } else {
            unpack_floats(xy.get(), &x, &y);
        }
        widen(v.bounds, x, y);
        v.x.push_back(x);
        v.y.push_back(y);
    }
    // Deletion waits until the walk ends, so the indexes used during the walk stay valid.
    if (!overlays.empty()) geometry::delete_indexes(seq, overlays);
    v.settled = v.settled && core::times_asked == asked;  // no signal handler ran at a step either
    return v;
}

// The length is the sequence's own claim: room is reserved for it (a claim
// beyond memory is MemoryError), but only vertices read are written.
void reread_vertices(PyObject* seq, Vertices& v) {
    // Repeated vertices were already deleted by scan_vertices, so every vertex is read here
    // without keys.
    const Py_ssize_t n = geometry::walk::length(seq);
    v.x.clear();
    v.y.clear();
    v.x.reserve(n);
    v.y.reserve(n);
    for (Py_ssize_t i = 0; i < n; ++i) {
        core::step();
        Ref vertex = geometry::walk::item(seq, i);
        double x, y;
        read_vertex(vertex.get(), &x, &y);
        v.x.push_back(x);
        v.y.push_back(y);
    }
}

Ref boundary_dict(const measure::Bounds& b) {
    Ref d = take(PyDict_New());
    const std::pair<PyObject*, double> items[] = {
        {names::west, b.west}, {names::south, b.south}, {names::east, b.east}, {names::north, b.north}};
    for (const auto& [key, value] : items) require(PyDict_SetItem(d.get(), key, float_obj(value).get()));
    return d;
}

measure::Bounds joined(const std::vector<measure::Bounds>& boxes) {
    // boxes must hold at least one box. Comparing the first box with itself changes nothing.
    measure::Bounds j = boxes.front();
    for (const measure::Bounds& b : boxes) {
        if (b.west < j.west) j.west = b.west;
        if (b.south < j.south) j.south = b.south;
        if (b.east > j.east) j.east = b.east;
        if (b.north > j.north) j.north = b.north;
    }
    return j;
}

}  // namespace topology::measuring
