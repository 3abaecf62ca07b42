// What the multi-line and multipolygon branches of Topology.build share:
// one measurement per member, the union box, the totals and the greatest
// member, all with the host's own sum, min, max and pair comparison.
#include "geometry/walker.h"
#include "runtime/foreign_stack.h"
#include "topology/host_ops.h"
#include "topology/label/build_branches.h"
#include "topology/names.h"

namespace topology {
namespace members {
namespace {

// builtins.<fn>(values). min and max compare the values, which a subclass's
// measures may make anything: measured first, as the host's comparison of
// nested containers can outrun a small thread's stack before its count
// trips. Where one would not fit, the values before it go first, so that
// what the host raises for them comes before the RecursionError.
Ref applied(PyObject* fn, PyObject* values) {
    if (fn != names::sum) {
        // min([]) would raise ValueError of its own: nothing goes first then.
        require_room_in_turn(values, Compared::ranked, [fn](PyObject* before) {
            if (PyList_GET_SIZE(before) > 0) host::builtin(fn, before);
        });
    }
    return host::builtin(fn, values);
}

// [result[key] for result in results], then builtins.<fn> of it.
Ref reduce(const std::vector<Ref>& results, PyObject* key, PyObject* fn) {
    Ref values = take(PyList_New(0));
    for (const Ref& r : results) require(PyList_Append(values.get(), geometry::walk::field(r.get(), key).get()));
    return applied(fn, values.get());
}

}  // namespace

std::vector<Ref> measure_each(PyObject* cls, PyObject* measure, PyObject* list) {
    std::vector<Ref> results;
    geometry::walk::for_each(list, [&](PyObject* member) { results.push_back(host::call_measure(cls, measure, member)); });
    return results;
}

Ref union_box(const std::vector<Ref>& results) {
    std::vector<Ref> boxes;
    for (const Ref& r : results) boxes.push_back(geometry::walk::field(r.get(), names::boundary));
    Ref west = reduce(boxes, names::west, names::min);
    Ref south = reduce(boxes, names::south, names::min);
    Ref east = reduce(boxes, names::east, names::max);
    Ref north = reduce(boxes, names::north, names::max);
    return host::dict_of({{names::west, west.get()}, {names::south, south.get()}, {names::east, east.get()},
                          {names::north, north.get()}});
}

Ref total(const std::vector<Ref>& results, PyObject* key) { return reduce(results, key, names::sum); }

Ref greatest(const std::vector<Ref>& results, PyObject* key) {
    Ref pairs = take(PyList_New(0));
    for (std::size_t k = 0; k < results.size(); ++k) {
        Ref index = take(PyLong_FromSize_t(k));
        Ref pair = take(PyTuple_Pack(2, geometry::walk::field(results[k].get(), key).get(), index.get()));
        require(PyList_Append(pairs.get(), pair.get()));
    }
    return applied(names::max, pairs.get());
}

}  // namespace members

Ref xy_dict(PyObject* x, PyObject* y) { return host::dict_of({{names::x, x}, {names::y, y}}); }

}  // namespace topology
