// Topology.check of the polygon layer: per ring, an unclosed ring, repeated
// vertices and self-intersections; per polygon of several rings, the points
// all its rings share.
#include "geometry/walker.h"
#include "topology/check/check_support.h"
#include "topology/check/self_nodes.h"
#include "topology/host_ops.h"
#include "topology/names.h"

namespace topology::checking {
namespace {

struct RingFindings {
    explicit RingFindings(Context& c) : nodes(c, crossings.get()) {}
    Ref overlaps = take(PyList_New(0));
    Ref crossings = take(PyList_New(0));
    Ref dangles = take(PyList_New(0));
    SelfNodes nodes;
};

void check_ring(Context& c, PyObject* ring, RingFindings& f) {
    f.nodes.before(ring);
    if (c.on(Bit::dangle) && !(key_at(ring, 0) == key_at(ring, -1))) {
        append(f.dangles.get(), geometry::walk::item(ring, 0).get());
        append(f.dangles.get(), geometry::walk::item(ring, -1).get());
    }
    if (c.on(Bit::overlap)) collect_repeats(ring, f.overlaps.get(), f.nodes.repeats_read(ring));
    if (c.on(Bit::self_intersection)) f.nodes.add(ring);
}

// The unions of the rings waiting are finished before anything of the
// polygon's own may run Python code: each step of the walk through a
// polygon that is no exact list, and the intersection of its rings.
void check_polygon(Context& c, PyObject* polygon, RingFindings& f) {
    const bool quiet_walk = PyList_CheckExact(polygon);
    if (!quiet_walk) f.nodes.finish();
    geometry::walk::for_each(polygon, [&](PyObject* ring) {
        check_ring(c, ring, f);
        if (!quiet_walk) f.nodes.finish();
    });
    Py_ssize_t rings = PyObject_Length(polygon);
    if (rings < 0) throw PyErrorSet{};
    if (rings < 2 || !c.on(Bit::intersection)) return;
    f.nodes.finish();
    Ref points = common_points(c, polygon);
    if (!points) return;
    append(records_under(c, names::polygon), record("Intersection", points.get()).get());
}

}  // namespace

void check_polygons(Context& c, PyObject* polygons) {
    RingFindings f(c);
    geometry::walk::for_each(polygons, [&](PyObject* polygon) { check_polygon(c, polygon, f); });
    f.nodes.finish();
    if (!non_empty(f.overlaps.get()) && !non_empty(f.crossings.get()) && !non_empty(f.dangles.get())) return;
    PyObject* records = records_under(c, names::polygon);
    append_record(records, "Overlap", f.overlaps.get());
    append_record(records, "SelfIntersection", f.crossings.get());
    append_record(records, "DangleNode", f.dangles.get());
}

}  // namespace topology::checking
