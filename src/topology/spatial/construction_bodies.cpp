// Constructive operations: a new geometry built from one geometry (snap:
// from two) by one step of the package, and the Delaunay triangulation and
// Voronoi diagram of a geometry's vertices, returned as lists of their parts.
#include "geometry/encoding.h"
#include "geometry/shapely_bridge.h"
#include "runtime/messages.h"
#include "runtime/pytext.h"
#include "topology/bodies.h"
#include "topology/names.h"
#include "topology/spatial/buffer_shortcut.h"
#include "topology/spatial/spatial_frame.h"
#include "topology/spatial/wkb_copy.h"

namespace topology {

using spatial::Operation;
using spatial::Via;

// buffer and simplify prepare their geometry (their package functions read
// nothing of it: only a caller's own geometry needs it); the later
// parameters follow the geometry, the buffer's options after its distance
// and the simplifier's switch after its tolerance by keyword (see
// spatial_frame.h), or the buffer's plain options straight to the package's
// universal function (buffer_shortcut.h). Guards: the convex hull and the minimum rectangle refuse
// geometries whose squares overflow, the simplifier those and what its
// quadtree cannot hold, the repair those and areas with a NaN ordinate, the
// buffer segments that have no finite end, the clip a NaN bound; the snap
// leaves out the empty parts of a measured geometry.
namespace rows {
namespace {
PyObject* const* const buffer_options[] = {&names::quad_segs,   &names::cap_style,    &names::join_style,
                                           &names::mitre_limit, &names::single_sided, nullptr};
PyObject* const* const simplify_options[] = {&names::preserve_topology, nullptr};
}  // namespace
const Operation buffer{&names::buffer,  Via::function, 1, true, nullptr, spatial::guard_buffer, -1, buffer_options,
                       true,           spatial::buffer_shortcut};
const Operation clip{&names::clip_by_rect, Via::function, 1, false, nullptr, spatial::guard_clip};
const Operation convexHull{&names::convex_hull, Via::attribute, 1, false, nullptr, spatial::guard_squares};
const Operation rectangle{&names::minimum_rotated_rectangle, Via::attribute, 1, false, nullptr,
                          spatial::guard_squares};
const Operation repair{&names::make_valid, Via::function, 1, false, nullptr, spatial::guard_repair};
const Operation simplify{&names::simplify, Via::function, 1, true, nullptr, spatial::guard_simplify, -1,
                         simplify_options, true};
const Operation snap{&names::snap, Via::function, 2, false, nullptr, spatial::guard_snap};
}  // namespace rows

namespace {

// The diagram of a geometry's vertices that shapely.<name> makes (the
// Delaunay triangles or the Voronoi polygons): shapely.<name>(geometry,
// tolerance=<a new float>, [extend_to=envelope,] only_edges=edges);
// `envelope` nullptr leaves extend_to out.
Ref vertex_diagram(PyObject* name, PyObject* geometry, double tolerance, PyObject* envelope, PyObject* edges) {
    Ref t = float_obj(tolerance);
    if (!envelope) {
        PyObject* args[] = {geometry, t.get(), edges};
        Ref kw = take(PyTuple_Pack(2, names::tolerance, names::only_edges));
        return spatial::call(name, args, 3, kw.get());
    }
    PyObject* args[] = {geometry, t.get(), envelope, edges};
    Ref kw = take(PyTuple_Pack(3, names::tolerance, names::extend_to, names::only_edges));
    return spatial::call(name, args, 4, kw.get());
}

// Restates an engine error of the Voronoi step as ValueError caused by it;
// any other error is set again unchanged.
[[noreturn]] void restate_voronoi_error(double tolerance) {
    Ref err = Ref::steal(PyErr_GetRaisedException());
    if (!spatial::engine_error(err.get())) {
        PyErr_SetRaisedException(err.release());
        throw PyErrorSet{};
    }
    msg::voronoi_failed(std::move(err), tolerance != 0);  // NaN counts as not zero
}

}  // namespace

PyObject* construct(Args& a) { return spatial::apply(a, spatial::row_of(a)); }

PyObject* triangulate(Args& a) {
    namespace P = param::triangulate;
    Ref geometry = spatial::linear_form(geometry::to_shapely(a.self, a.obj[P::geometry], Py_None).get(), "geometry");
    Ref collection =
        vertex_diagram(names::delaunay_triangles, geometry.get(), a.num[P::tolerance], nullptr, a.obj[P::edges]);
    return spatial::parts(collection.get()).release();
}

// The conversion and the linear forms stand outside the guarded step: their
// errors pass unchanged.
PyObject* voronoiDiagram(Args& a) {
    namespace P = param::voronoiDiagram;
    Ref geometry = spatial::linear_form(geometry::to_shapely(a.self, a.obj[P::geometry], Py_None).get(), "geometry");
    Ref envelope = spatial::linear_form(a.obj[P::envelope], P::table[P::envelope].name);
    Ref result;
    try {
        result = vertex_diagram(names::voronoi_polygons, geometry.get(), a.num[P::tolerance], envelope.get(),
                                a.obj[P::edges]);
    } catch (const PyErrorSet&) {
        restate_voronoi_error(a.num[P::tolerance]);
    }
    if (result.get() == Py_None) return result.release();
    return spatial::parts(result.get()).release();
}

}  // namespace topology
