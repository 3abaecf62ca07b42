// What the line and ring checks share; see check_support.h.
#include "topology/check/check_support.h"

#include "core/interrupt.h"
#include "geometry/bodies.h"  // Geometry bodies this file calls or tests for
#include "geometry/shapely_bridge.h"
#include "geometry/vertex_key.h"
#include "geometry/walker.h"
#include "runtime/foreign_stack.h"
#include "runtime/globals.h"
#include "runtime/list_items.h"
#include "runtime/own_method.h"
#include "topology/bodies.h"
#include "topology/host_ops.h"
#include "topology/names.h"
#include "topology/plain_numbers.h"
#include "topology/spatial/spatial_frame.h"

#include <cmath>
#include <cstring>

namespace topology::checking {

namespace {

bool same_text(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Two ordinates of one place: equal values (0.0 and -0.0 alike), or both
// NaN, which the keys hold alike.
bool same_value(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Two keys whose every ordinate agrees by `same`.
template <class Same>
bool keys_agree(const VertexKey& a, const VertexKey& b, Same same) {
    if (a.n != b.n || a.extra.size() != b.extra.size()) return false;
    for (std::size_t i = 0; i < a.n && i < 2; ++i)
        if (!same(a.v[i], b.v[i])) return false;
    for (std::size_t i = 0; i < a.extra.size(); ++i)
        if (!same(a.extra[i], b.extra[i])) return false;
    return true;
}

// Every line an exact list of at least two plain [x, y] vertices: their
// ordinates in `xy` and the line of each vertex in `line_of`.
bool plain_lines(PyObject* lines, std::vector<double>& xy, std::vector<long long>& line_of) {
    if (!PyList_CheckExact(lines)) return false;
    runtime::ListItems each_line(lines);
    while (PyObject* line = each_line.next()) {
        if (!PyList_CheckExact(line) || PyList_GET_SIZE(line) < 2) return false;
        const long long k = each_line.index();
        const bool plain = runtime::all_in_blocks(line, [&](PyObject* v, Py_ssize_t) {
            double x, y;
            if (!plain_vertex(v, x, y)) return false;
            xy.push_back(x);
            xy.push_back(y);
            line_of.push_back(k);
            return true;
        });
        if (!plain) return false;
    }
    return true;
}

// What cls.intersections gives for the lines' {"type": "LineString"}
// dictionaries, made without a dictionary per line when the conversion and
// the reduction are the module's own and every line is plain: shapely
// makes the same lines from the same doubles in one call, or they were made
// already (`made`). An empty Ref when that is not the case.
Ref plain_intersection(PyObject* cls, PyObject* lines, PyObject* made) {
    if (!reaches_own(cls, names::intersections, &topology::intersections) ||
        !reaches_own(cls, names::toShapely, &geometry::toShapely))
        return Ref();
    Ref members = Ref::newref(made);
    if (!made) {
        std::vector<double> xy;
        std::vector<long long> line_of;
        if (!plain_lines(lines, xy, line_of)) return Ref();
        Ref pairs = host::coordinate_array(xy);
        Ref indices = host::index_array(line_of);
        Ref linestrings = host::attr(runtime::global(names::shapely).get(), names::linestrings);
        PyObject* args[] = {pairs.get(), indices.get()};
        Ref shapes = take(PyObject_Vectorcall(linestrings.get(), args, 1, consts::indices_keyword));
        members = take(PyObject_CallMethodNoArgs(shapes.get(), names::tolist));
    }
    PyObject* call_args[] = {members.get()};
    Ref result = spatial::call(names::intersection_all, call_args, 1);
    if (spatial::is_empty(result.get())) return Ref::newref(Py_None);
    return result;
}

// Counter(items), its keys measured first: CPython's hash of a nested
// tuple recurses without a count of its own. When one key would not fit,
// the keys before it are counted first, so that what CPython raises for
// them comes before the RecursionError, as it would.
Ref counter_of(PyObject* items) {
    Ref counter = Ref::newref(consts::counter_type);
    require_room_in_turn(items, Compared::keys, [&](PyObject* before) {
        take(PyObject_CallOneArg(counter.get(), before));
    });
    return take(PyObject_CallOneArg(counter.get(), items));
}

}  // namespace

VertexKey VertexKey::of(PyObject* vertex) {
    VertexKey k;
    if (PyList_CheckExact(vertex)) {
        Py_ssize_t n = PyList_GET_SIZE(vertex) < 2 ? PyList_GET_SIZE(vertex) : 2;
        bool plain = true;
        for (Py_ssize_t i = 0; i < n; ++i) plain = plain && PyFloat_CheckExact(PyList_GET_ITEM(vertex, i));
        if (plain) {
            for (Py_ssize_t i = 0; i < n; ++i) k.v[i] = PyFloat_AS_DOUBLE(PyList_GET_ITEM(vertex, i));
            k.n = static_cast<std::size_t>(n);
            return k;
        }
    }
    std::vector<double> values = host::floats_of(geometry::first_two(vertex).get());
    k.n = values.size();
    for (std::size_t i = 0; i < values.size() && i < 2; ++i) k.v[i] = values[i];
    for (std::size_t i = 2; i < values.size(); ++i) k.extra.push_back(values[i]);
    return k;
}

bool VertexKey::operator==(const VertexKey& o) const { return keys_agree(*this, o, same_text); }

bool VertexKey::same_place(const VertexKey& o) const { return keys_agree(*this, o, same_value); }

VertexKey key_at(PyObject* line, Py_ssize_t index) {
    Ref vertex = geometry::walk::item(line, index);
    return VertexKey::of(vertex.get());
}

namespace {

// The repeats of an exact list whose every vertex is an exact list that
// starts with two exact floats, whose keys are their bits (NaNs all alike):
// compared in place, no Python code runs but the signal handlers at the
// step before each block of vertices. False, with `repeats` left as it may
// be, at the first other vertex.
bool plain_repeats(PyObject* line, std::vector<Py_ssize_t>& repeats) {
    if (!PyList_CheckExact(line)) return false;
    double px = 0, py = 0;
    return runtime::all_in_blocks(line, [&](PyObject* v, Py_ssize_t i) {
        if (!PyList_CheckExact(v) || PyList_GET_SIZE(v) < 2) return false;
        PyObject* ox = PyList_GET_ITEM(v, 0);
        PyObject* oy = PyList_GET_ITEM(v, 1);
        if (!PyFloat_CheckExact(ox) || !PyFloat_CheckExact(oy)) return false;
        const double x = PyFloat_AS_DOUBLE(ox), y = PyFloat_AS_DOUBLE(oy);
        if (i > 0 && same_text(x, px) && same_text(y, py)) {
            repeats.push_back(i);
        } else {
            px = x;
            py = y;
        }
        return true;
    });
}

}  // namespace

std::vector<Py_ssize_t> repeated_vertices(PyObject* line) {
    std::vector<Py_ssize_t> plain;
    if (plain_repeats(line, plain)) return plain;
    Py_ssize_t n = PyObject_Length(line);
    if (n < 0) throw PyErrorSet{};
    std::vector<Py_ssize_t> repeats;
    VertexKey previous;
    bool have_previous = false;  // preVertex starts as None, equal to no key
    for (Py_ssize_t i = 0; i < n; ++i) {
        core::step();  // key_at reads line[i] anew, with CPython's IndexError past the end
        VertexKey key = key_at(line, i);
        if (have_previous && key == previous) {
            repeats.push_back(i);
        } else {
            previous = std::move(key);
            have_previous = true;
        }
    }
    return repeats;
}

void collect_repeats(PyObject* line, PyObject* out, const std::vector<Py_ssize_t>* read) {
    const std::vector<Py_ssize_t> found = read ? std::vector<Py_ssize_t>{} : repeated_vertices(line);
    for (Py_ssize_t i : read ? *read : found) {
        core::step();  // line[i] is read anew, with CPython's IndexError past the end
        append(out, geometry::walk::item(line, i).get());
    }
}

Ref coordinate_tuples(Context& c, PyObject* geometry) {
    Ref json = geometry::from_shapely(c.cls, geometry);
    return host::get_xy_through(c.cls, json.get());
}

Ref common_points(Context& c, PyObject* lines, PyObject* made) {
    Ref common = plain_intersection(c.cls, lines, made);
    if (!common) common = intersections_of_dicts(c, lines);
    if (common.get() == Py_None) return Ref();
    Ref tuples = coordinate_tuples(c, common.get());
    Ref points = take(PyList_New(0));
    geometry::walk::for_each(tuples.get(), [&](PyObject* tuple) { append(points.get(), as_list(tuple).get()); });
    return points;
}

Ref intersections_of_dicts(Context& c, PyObject* lines) {
    Ref dicts = take(PyList_New(0));
    geometry::walk::for_each(lines, [&](PyObject* line) {
        append(dicts.get(), host::dict_of({{names::type, names::LineString}, {names::coordinates, line}}).get());
    });
    return host::intersections_through(c.cls, dicts.get());
}

std::vector<std::pair<Ref, long long>> counted(PyObject* items) {
    Ref counts = counter_of(items);
    Ref pairs = take(PySequence_List(take(PyObject_CallMethodNoArgs(counts.get(), names::items)).get()));
    std::vector<std::pair<Ref, long long>> out;
    runtime::ListItems each_pair(pairs.get());
    while (PyObject* pair = each_pair.next()) {
        Ref key = Ref::newref(PyTuple_GET_ITEM(pair, 0));
        long long n = require_ll(PyLong_AsLongLong(PyTuple_GET_ITEM(pair, 1)));
        out.emplace_back(std::move(key), n);
    }
    return out;
}

Ref as_list(PyObject* tuple) { return take(PySequence_List(tuple)); }

Ref record(const char* flag, PyObject* points) {
    Ref flag_text = take(PyUnicode_FromString(flag));
    Py_ssize_t n = PyList_GET_SIZE(points);
    Ref coords = n < 2 ? geometry::walk::item(points, 0) : Ref::newref(points);
    PyObject* type = n < 2 ? names::Point : names::MultiPoint;
    return host::dict_of({{names::flag, flag_text.get()}, {names::type, type}, {names::coordinates, coords.get()}});
}

PyObject* records_under(Context& c, PyObject* key) {
    PyObject* list = PyDict_GetItemWithError(c.result.get(), key);
    if (list) return list;
    if (PyErr_Occurred()) throw PyErrorSet{};
    Ref fresh = take(PyList_New(0));
    require(PyDict_SetItem(c.result.get(), key, fresh.get()));
    return fresh.get();  // held by the result dictionary
}

void append_record(PyObject* list, const char* flag, PyObject* points) {
    if (!non_empty(points)) return;
    append(list, record(flag, points).get());
}

void append(PyObject* list, PyObject* item) { require(PyList_Append(list, item)); }

bool non_empty(PyObject* list) { return PyList_GET_SIZE(list) != 0; }

}  // namespace topology::checking
