// Topology.check of the polygon layer: per ring, an unclosed ring, repeated
// vertices and self-intersections; per polygon of several rings, the points
// all its rings share.
#include "topology/check_support.h"
#include "topology/host_ops.h"

namespace topology::checking {
namespace {

// The three lists gather findings across every ring of every polygon in the layer. check_polygons
// then appends at most one record of each flag for the whole layer, rather than one per ring.
struct RingFindings {
    Ref overlaps = take(PyList_New(0));
    Ref crossings = take(PyList_New(0));
    Ref dangles = take(PyList_New(0));
};

// A ring whose first and last keys differ is unclosed, and both of its ends go to the dangle list.
// Keys compare bit for bit, so a ring that ends at -0.0 where it began at 0.0 counts as unclosed.
void check_ring(Context& c, PyObject* ring, RingFindings& f) {
    if (c.on(Bit::dangle) && !(key_at(ring, 0) == key_at(ring, -1))) {
        append(f.dangles.get(), take(PySequence_GetItem(ring, 0)).get());
        append(f.dangles.get(), take(PySequence_GetItem(ring, -1)).get());
    }
    if (c.on(Bit::overlap)) collect_repeats(ring, f.overlaps.get());
    if (c.on(Bit::self_intersection)) collect_self_nodes(c, ring, f.crossings.get());
}

// Unlike the per-ring findings, the Intersection record is appended per polygon, as soon as the
// polygon is done. It is added only for a polygon of two or more rings whose rings share some
// point.
void check_polygon(Context& c, PyObject* polygon, RingFindings& f) {
    Ref it = take(PyObject_GetIter(polygon));
    while (PyObject* raw = PyIter_Next(it.get())) {
        Ref ring = Ref::steal(raw);
        check_ring(c, ring.get(), f);
    }
    // PyIter_Next returns null both at the end of the iteration and on an error; only a pending
    // error tells the two apart.
    if (PyErr_Occurred()) throw PyErrorSet{};
    Py_ssize_t rings = PyObject_Length(polygon);
    if (rings < 0) throw PyErrorSet{};
    if (rings < 2 || !c.on(Bit::intersection)) return;
    Ref points = common_points(c, polygon);
    if (!points) return;
    append(records_under(c, TOPOLOGY_TEXT("polygon")), record("Intersection", points.get()).get());
}

}  // namespace

void check_polygons(Context& c, PyObject* polygons) {
    RingFindings f;
    for (Py_ssize_t i = 0; i < PyList_GET_SIZE(polygons); ++i) {
        Ref polygon = Ref::newref(PyList_GET_ITEM(polygons, i));
        check_polygon(c, polygon.get(), f);
    }
    // Returning early keeps records_under from adding an empty polygon list to the result when no
    // ring had a finding.
    if (!non_empty(f.overlaps.get()) && !non_empty(f.crossings.get()) && !non_empty(f.dangles.get())) return;
    PyObject* records = records_under(c, TOPOLOGY_TEXT("polygon"));
    append_record(records, "Overlap", f.overlaps.get());
    append_record(records, "SelfIntersection", f.crossings.get());
    append_record(records, "DangleNode", f.dangles.get());
}

}  // namespace topology::checking
