/*
 * Helpers shared by Topology.check's layers: vertex keys compared bit for bit, the scan for
 * repeated neighbouring vertices, the nodes where a line meets itself, the points a polygon's
 * rings share, and the record dictionaries filed by layer in the context's result. Self nodes and
 * common points go through the host class in a fixed order: unions or intersections first, then
 * fromShapely, then getXY, which turns the geometry into coordinate tuples. Python errors surface
 * as PyErrorSet, thrown here, by require or by take. A record's points are lists, turned from the
 * host's tuples by as_list.
 */
#include "topology/check_support.h"

#include "module/names.h"
#include "topology/host_ops.h"

#include <cmath>
#include <cstring>

namespace topology::checking {

namespace {

// Two ordinates are the same when their bit patterns match, so 0.0 and -0.0 differ. Any NaN equals
// any other NaN, whatever its payload, because bitwise comparison alone would treat NaNs with
// different payloads as different.
bool same_text(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// collections.Counter is looked up on the first call only and then held for the rest of the
// process. Each call hands out a new reference, so the caller's Ref can release it without losing
// the cached pointer.
Ref counter_type() {
    static PyObject* counter = nullptr;  // kept for the life of the process
    if (!counter) {
        Ref collections = take(PyImport_ImportModule("collections"));
        counter = require(PyObject_GetAttrString(collections.get(), "Counter"));
    }
    return Ref::newref(counter);
}

}  // namespace

// The fast path covers only an exact list whose first one or two items are exact floats; n then
// counts those items, and items after the second are ignored. Any other vertex goes through
// host::floats_of. In that case n counts every value returned, and values after the second are
// kept in extra.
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
    std::vector<double> values = host::floats_of(host::first_two(vertex).get());
    k.n = values.size();
    for (std::size_t i = 0; i < values.size() && i < 2; ++i) k.v[i] = values[i];
    for (std::size_t i = 2; i < values.size(); ++i) k.extra.push_back(values[i]);
    return k;
}

// Keys with equal n also have extras of equal length: the fast path leaves extra empty with n of
// at most 2, and the host path stores n - 2 extras. Only the first min(n, 2) slots of v are
// compared.
bool VertexKey::operator==(const VertexKey& o) const {
    if (n != o.n) return false;
    for (std::size_t i = 0; i < n && i < 2; ++i)
        if (!same_text(v[i], o.v[i])) return false;
    for (std::size_t i = 0; i < extra.size(); ++i)
        if (!same_text(extra[i], o.extra[i])) return false;
    return true;
}

VertexKey key_at(PyObject* line, Py_ssize_t index) {
    Ref vertex = take(PySequence_GetItem(line, index));
    return VertexKey::of(vertex.get());
}

// previous advances only on a vertex that differs from it, so each run of equal vertices reports
// every member but its first. For example, vertices A A A B give indices 1 and 2.
std::vector<Py_ssize_t> repeated_vertices(PyObject* line) {
    Py_ssize_t n = PyObject_Length(line);
    if (n < 0) throw PyErrorSet{};
    std::vector<Py_ssize_t> repeats;
    VertexKey previous;
    bool have_previous = false;  // preVertex starts as None, equal to no key
    for (Py_ssize_t i = 0; i < n; ++i) {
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

void collect_repeats(PyObject* line, PyObject* out) {
    for (Py_ssize_t i : repeated_vertices(line)) append(out, take(PySequence_GetItem(line, i)).get());
}

Ref coordinate_tuples(Context& c, PyObject* geometry) {
    Ref json = host::from_shapely_through(c.cls, geometry);
    return host::get_xy_through(c.cls, json.get());
}

// The line's union is split at its nodes, so an end point shared by two or more parts is a node.
// The line's first vertex is dropped, because a closed ring's union has parts that start and end
// there. When the union comes back as None, nothing is added.
void collect_self_nodes(Context& c, PyObject* line, PyObject* out) {
    Ref members = take(PyList_New(1));
    PyList_SET_ITEM(members.get(), 0, Py_NewRef(line));
    Ref united = host::unions_through(c.cls, members.get());
    if (united.get() == Py_None) return;
    Ref tuples = coordinate_tuples(c, united.get());
    std::vector<Ref> nodes;
    for (auto& [tuple, count] : counted(tuples.get()))
        if (count > 1) nodes.push_back(as_list(tuple.get()));
    for (const Ref& node : nodes) {
        VertexKey first = key_at(line, 0);
        if (!(first == VertexKey::of(node.get()))) append(out, node.get());
    }
}

// Each member becomes a LineString dictionary, and the host intersects them all. When that result
// is None, the empty Ref tells the caller there is nothing to record.
Ref common_points(Context& c, PyObject* lines) {
    Ref dicts = take(PyList_New(0));
    Ref it = take(PyObject_GetIter(lines));
    while (PyObject* raw = PyIter_Next(it.get())) {
        Ref line = Ref::steal(raw);
        Ref d = host::dict_of({{names::type, names::LineString}, {names::coordinates, line.get()}});
        append(dicts.get(), d.get());
    }
    if (PyErr_Occurred()) throw PyErrorSet{};
    Ref common = host::intersections_through(c.cls, dicts.get());
    if (common.get() == Py_None) return Ref();
    Ref tuples = coordinate_tuples(c, common.get());
    Ref points = take(PyList_New(0));
    Ref each = take(PyObject_GetIter(tuples.get()));
    while (PyObject* raw = PyIter_Next(each.get())) {
        Ref tuple = Ref::steal(raw);
        append(points.get(), as_list(tuple.get()).get());
    }
    if (PyErr_Occurred()) throw PyErrorSet{};
    return points;
}

// The pairs come in the Counter's order, which is the order in which each key was first seen.
std::vector<std::pair<Ref, long long>> counted(PyObject* items) {
    Ref counter = counter_type();
    Ref counts = take(PyObject_CallOneArg(counter.get(), items));
    Ref pairs = take(PySequence_List(take(PyObject_CallMethod(counts.get(), "items", nullptr)).get()));
    std::vector<std::pair<Ref, long long>> out;
    for (Py_ssize_t i = 0; i < PyList_GET_SIZE(pairs.get()); ++i) {
        PyObject* pair = PyList_GET_ITEM(pairs.get(), i);
        Ref key = Ref::newref(PyTuple_GET_ITEM(pair, 0));
        long long n = require_ll(PyLong_AsLongLong(PyTuple_GET_ITEM(pair, 1)));
        out.emplace_back(std::move(key), n);
    }
    return out;
}

Ref as_list(PyObject* tuple) { return take(PySequence_List(tuple)); }

// A list of one point gives a Point whose coordinates are that point. Any longer list gives a
// MultiPoint of the whole list.
Ref record(const char* flag, PyObject* points) {
    Ref flag_text = take(PyUnicode_FromString(flag));
    Py_ssize_t n = PyList_GET_SIZE(points);
    Ref coords = n < 2 ? take(PySequence_GetItem(points, 0)) : Ref::newref(points);
    PyObject* type = n < 2 ? names::Point : names::MultiPoint;
    return host::dict_of({{TOPOLOGY_TEXT("flag"), flag_text.get()}, {names::type, type}, {names::coordinates, coords.get()}});
}

// The list returned is borrowed from the result dictionary. On the first request for a key, a new
// list is stored under it. That list stays alive as long as the dictionary holds it.
PyObject* records_under(Context& c, PyObject* key) {
    PyObject* list = PyDict_GetItemWithError(c.result.get(), key);
    if (list) return list;
    if (PyErr_Occurred()) throw PyErrorSet{};
    Ref fresh = take(PyList_New(0));
    require(PyDict_SetItem(c.result.get(), key, fresh.get()));
    return fresh.get();  // held by the result dictionary
}

// An empty list of points adds no record.
void append_record(PyObject* list, const char* flag, PyObject* points) {
    if (!non_empty(points)) return;
    append(list, record(flag, points).get());
}

void append(PyObject* list, PyObject* item) { require(PyList_Append(list, item)); }

bool non_empty(PyObject* list) { return PyList_GET_SIZE(list) != 0; }

}  // namespace topology::checking
