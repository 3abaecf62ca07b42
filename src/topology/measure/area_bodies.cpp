// Topology.area: area, perimeter and bounds of a polygon or a multipolygon,
// each ring measured in the plane that suits its own extent (ring_terms.h).
// The caller's lists are rewritten in place: rings closed (with the first
// vertex object itself) and without repeated vertices, the outer ring (the
// first ring of largest area) swapped with the first ring, and each ring
// that turns the wrong way replaced by a reversed copy, so that the outer
// ring turns counter-clockwise and the others clockwise.
#include "core/fsum.h"
#include "geometry/vertex_key.h"
#include "geometry/walker.h"
#include "runtime/messages.h"
#include "runtime/pytext.h"
#include "topology/bodies.h"
#include "topology/measure/measure_input.h"
#include "topology/names.h"

namespace topology {

namespace {

using measure::Bounds;

struct Polygon {
    double area, perimeter;
    Bounds boundary;
};

// Appends the first vertex itself when its key differs from the last one's.
void close_ring(PyObject* ring) {
    Ref first = geometry::walk::item(ring, 0);
    Ref last = geometry::walk::item(ring, -1);
    if (geometry::VertexKey::of(first.get()) == geometry::VertexKey::of(last.get())) return;
    if (PyList_CheckExact(ring)) {
        require(PyList_Append(ring, first.get()));
    } else {
        Ref r = take(PyObject_CallMethodOneArg(ring, names::append, first.get()));
    }
}

struct Ring {
    measure::RingSums sums;
    Bounds boundary;
};

Ring measure_ring(PyObject* ring, const measure::Datum* datum) {
    if (geometry::walk::length(ring) < 3) msg::too_few_vertices(3, "coordinates");
    close_ring(ring);
    measuring::Vertices v = measuring::scan_vertices(ring);
    const measure::RingPlane plane = measure::ring_plane(datum, v.bounds);
    if (!PyList_CheckExact(ring)) msg::expected("list", ring);
    if (!v.settled) measuring::reread_vertices(ring, v);
    const measure::RingSums sums = measure::ring_sums(datum, plane, v.bounds, v.x.data(), v.y.data(), v.x.size());
    return {sums, v.bounds};
}

// The first ring of largest area, as areaList.index(max(areaList)) finds it.
std::size_t outer_index(const std::vector<Ring>& rings) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < rings.size(); ++i)
        if (rings[i].sums.area > rings[best].sums.area) best = i;
    const double top = rings[best].sums.area;
    for (std::size_t i = 0; i < best; ++i)
        if (rings[i].sums.area == top) return i;
    return best;
}

void swap_rings(PyObject* polygon, std::size_t k) {
    Ref outer = geometry::walk::item(polygon, static_cast<Py_ssize_t>(k));
    Ref first = geometry::walk::item(polygon, 0);
    require(PySequence_SetItem(polygon, 0, outer.get()));
    require(PySequence_SetItem(polygon, static_cast<Py_ssize_t>(k), first.get()));
}

// polygon[i] becomes a new list of the same vertices in reverse order.
void reverse_ring(PyObject* polygon, Py_ssize_t i) {
    Ref ring = geometry::walk::item(polygon, i);
    Ref reversed = take(PySequence_List(ring.get()));
    require(PyList_Reverse(reversed.get()));
    require(PySequence_SetItem(polygon, i, reversed.get()));
}

// Outer ring first, turned counter-clockwise; the others clockwise.
void turn_rings(PyObject* polygon, std::vector<int> signs, std::size_t outer) {
    if (outer != 0) {
        swap_rings(polygon, outer);
        std::swap(signs[0], signs[outer]);
    }
    for (std::size_t i = 0; i < signs.size(); ++i) {
        if (signs[i] == 0) msg::invalid_in("geometric shape", "coordinates");
        const int target = i == 0 ? -1 : 1;
        if (signs[i] != target) reverse_ring(polygon, static_cast<Py_ssize_t>(i));
    }
}

// One polygon (a list of rings): the outer ring less all the others.
Polygon measure_polygon(PyObject* polygon, const measure::Datum* datum) {
    std::vector<Ring> rings;
    geometry::walk::for_each(polygon, [&](PyObject* ring) { rings.push_back(measure_ring(ring, datum)); });
    if (rings.empty()) msg::invalid_in("polygon", "coordinates");
    const std::size_t outer = outer_index(rings);
    double area = rings[outer].sums.area;
    std::vector<int> signs;
    for (std::size_t i = 0; i < rings.size(); ++i) {
        if (i != outer) area -= rings[i].sums.area;
        signs.push_back(rings[i].sums.sign);
    }
    turn_rings(polygon, std::move(signs), outer);
    return {area, rings[outer].sums.perimeter, rings[outer].boundary};
}

PyObject* one_polygon(PyObject* polygon, const measure::Datum* datum) {
    const Polygon p = measure_polygon(polygon, datum);
    Ref result = take(PyDict_New());
    measuring::set_item(result.get(), names::area, float_obj(p.area));
    measuring::set_item(result.get(), names::perimeter, float_obj(p.perimeter));
    measuring::set_item(result.get(), names::boundary, measuring::boundary_dict(p.boundary));
    measuring::set_item(result.get(), names::type, Ref::newref(names::Polygon));
    return result.release();
}

// Every member is measured before anything is totalled.
PyObject* several_polygons(PyObject* polygons, const measure::Datum* datum) {
    core::FloatSum area, perimeter;
    std::vector<Bounds> boxes;
    measuring::for_each_member(polygons, [&](PyObject* member) {
        const Polygon p = measure_polygon(member, datum);
        area.add(p.area);
        perimeter.add(p.perimeter);
        boxes.push_back(p.boundary);
    });
    Ref result = take(PyDict_New());
    measuring::set_item(result.get(), names::type, Ref::newref(names::MultiPolygon));
    measuring::set_item(result.get(), names::area, float_obj(area.total()));
    measuring::set_item(result.get(), names::perimeter, float_obj(perimeter.total()));
    measuring::set_item(result.get(), names::boundary, measuring::boundary_dict(measuring::joined(boxes)));
    return result.release();
}

}  // namespace

PyObject* area(Args& a) {
    namespace P = param::measure;
    Ref array = measuring::coordinate_array(a.self, a.obj[P::coordinates], "[\"coordinates\" key-name not found]");
    if (!PyList_CheckExact(array.get()) || PyList_GET_SIZE(array.get()) == 0)
        msg::invalid("coordinates");
    const measure::Datum* datum = measuring::datum_of_code(a.obj[P::crs]);
    // The nesting is read from the first items only: a bare ring is wrapped
    // in a list of its own (not the caller's), three list levels make several polygons.
    Ref first = geometry::walk::item(array.get(), 0);
    Ref vertex = geometry::walk::item(first.get(), 0);
    if (!PyList_CheckExact(vertex.get())) {
        Ref wrapped = take(PyList_New(1));
        PyList_SET_ITEM(wrapped.get(), 0, array.release());
        array = wrapped;
        first = geometry::walk::item(array.get(), 0);
        vertex = geometry::walk::item(first.get(), 0);
    }
    Ref ordinate = geometry::walk::item(vertex.get(), 0);
    if (PyList_CheckExact(ordinate.get())) return several_polygons(array.get(), datum);
    return one_polygon(array.get(), datum);
}

}  // namespace topology
