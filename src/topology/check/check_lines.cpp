// Topology.check of the line layer: repeated vertices, self-intersections,
// the points common to all lines, then dangles and pseudo nodes among the
// end points of all lines.
#include "core/interrupt.h"
#include "geometry/bodies.h"  // Geometry bodies this file tests for
#include "geometry/walker.h"
#include "runtime/own_method.h"
#include "topology/check/check_support.h"
#include "topology/check/self_nodes.h"
#include "topology/host_ops.h"
#include "topology/names.h"

namespace topology::checking {
namespace {

bool intersected(Context& c, PyObject* polylines) {
    return PyList_GET_SIZE(polylines) >= 2 && c.on(Bit::intersection);
}

// The repeated vertices and self-intersections of every line; the shapely
// lines made on the way, when they serve the intersection of all lines.
Ref check_vertices(Context& c, PyObject* polylines) {
    Ref overlaps = take(PyList_New(0)), crossings = take(PyList_New(0));
    SelfNodes nodes(c, crossings.get());
    if (intersected(c, polylines)) nodes.keep_lines();
    geometry::walk::for_each(polylines, [&](PyObject* line) {
        nodes.before(line);
        if (c.on(Bit::overlap)) collect_repeats(line, overlaps.get(), nodes.repeats_read(line));
        if (c.on(Bit::self_intersection)) nodes.add(line);
    });
    nodes.finish();
    Ref made = nodes.made_lines();
    if (!non_empty(overlaps.get()) && !non_empty(crossings.get())) return made;
    Ref records = take(PyList_New(0));
    require(PyDict_SetItem(c.result.get(), names::line, records.get()));
    append_record(records.get(), "Overlap", overlaps.get());
    append_record(records.get(), "SelfIntersection", crossings.get());
    return made;
}

void check_crossings(Context& c, PyObject* polylines, PyObject* made) {
    if (!intersected(c, polylines)) return;
    Ref points = common_points(c, polylines, made);
    if (!points) return;
    append(records_under(c, names::line), record("Intersection", points.get()).get());
}

// tuple(v) as getXY takes a vertex: an exact tuple is itself.
Ref as_tuple(PyObject* v) { return PyTuple_CheckExact(v) ? Ref::newref(v) : take(PyList_AsTuple(v)); }

// What the module's own getXY gives for {"type": "LineString",
// "coordinates": line}, tuple(line[0]) and tuple(line[-1]), appended to
// `ends` without the dictionary, where reading them runs no Python code: an
// exact list whose end vertices are exact lists or tuples. False, with
// nothing appended, for any other line.
bool append_plain_ends(PyObject* cls, PyObject* line, PyObject* ends) {
    if (!PyList_CheckExact(line) || PyList_GET_SIZE(line) == 0) return false;
    Ref first = Ref::newref(PyList_GET_ITEM(line, 0));
    Ref last = Ref::newref(PyList_GET_ITEM(line, PyList_GET_SIZE(line) - 1));
    for (PyObject* v : {first.get(), last.get()})
        if (!PyList_CheckExact(v) && !PyTuple_CheckExact(v)) return false;
    if (!reaches_own(cls, names::getXY, &geometry::getXY)) return false;
    Ref a = as_tuple(first.get()), b = as_tuple(last.get());
    append(ends, a.get());
    append(ends, b.get());
    return true;
}

// The first and last vertex of every line, counted together whatever the
// mask: once is a dangle, twice a pseudo node.
void check_nodes(Context& c, PyObject* polylines) {
    Ref ends = take(PyList_New(0));
    geometry::walk::for_each(polylines, [&](PyObject* line) {
        if (append_plain_ends(c.cls, line, ends.get())) return;
        Ref d = host::dict_of({{names::type, names::LineString}, {names::coordinates, line}});
        Ref tuples = host::get_xy_through(c.cls, d.get());
        geometry::walk::for_each(tuples.get(), [&](PyObject* end) { append(ends.get(), end); });
    });
    Ref dangles = take(PyList_New(0)), pseudos = take(PyList_New(0));
    for (auto& [tuple, count] : counted(ends.get())) {
        core::step();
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
    Ref made = check_vertices(c, polylines);
    check_crossings(c, polylines, made.get());
    check_nodes(c, polylines);
}

}  // namespace topology::checking
