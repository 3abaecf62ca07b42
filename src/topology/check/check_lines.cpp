// Topology.check of the line layer: repeated vertices, self-intersections,
// the points common to all lines, then dangles and pseudo nodes among the
// end points of all lines.
#include "geometry/walker.h"
#include "topology/check/check_support.h"
#include "topology/host_ops.h"
#include "topology/names.h"

namespace topology::checking {
namespace {

void check_vertices(Context& c, PyObject* polylines) {
    Ref overlaps = take(PyList_New(0)), crossings = take(PyList_New(0));
    geometry::walk::for_each(polylines, [&](PyObject* line) {
        if (c.on(Bit::overlap)) collect_repeats(line, overlaps.get());
        if (c.on(Bit::self_intersection)) collect_self_nodes(c, line, crossings.get());
    });
    if (!non_empty(overlaps.get()) && !non_empty(crossings.get())) return;
    Ref records = take(PyList_New(0));
    require(PyDict_SetItem(c.result.get(), names::line, records.get()));
    append_record(records.get(), "Overlap", overlaps.get());
    append_record(records.get(), "SelfIntersection", crossings.get());
}

void check_crossings(Context& c, PyObject* polylines) {
    if (PyList_GET_SIZE(polylines) < 2 || !c.on(Bit::intersection)) return;
    Ref points = common_points(c, polylines);
    if (!points) return;
    append(records_under(c, names::line), record("Intersection", points.get()).get());
}

// The first and last vertex of every line, counted together whatever the
// mask: once is a dangle, twice a pseudo node.
void check_nodes(Context& c, PyObject* polylines) {
    Ref ends = take(PyList_New(0));
    geometry::walk::for_each(polylines, [&](PyObject* line) {
        Ref d = host::dict_of({{names::type, names::LineString}, {names::coordinates, line}});
        Ref tuples = host::get_xy_through(c.cls, d.get());
        geometry::walk::for_each(tuples.get(), [&](PyObject* end) { append(ends.get(), end); });
    });
    Ref dangles = take(PyList_New(0)), pseudos = take(PyList_New(0));
    for (auto& [tuple, count] : counted(ends.get())) {
        if (count == 1 && c.on(Bit::dangle)) append(dangles.get(), as_list(tuple.get()).get());
        if (count == 2 && c.on(Bit::pseudo)) append(pseudos.get(), as_list(tuple.get()).get());
    }
    if (!non_empty(dangles.get()) && !non_empty(pseudos.get())) return;
    PyObject* records = records_under(c, names::line);
    append_record(records, "DangleNode", dangles.get());
    append_record(records, "PseudoNode", pseudos.get());
}

}  // namespace

void check_lines(Context& c, PyObject* polylines) {
    check_vertices(c, polylines);
    check_crossings(c, polylines);
    check_nodes(c, polylines);
}

}  // namespace topology::checking
