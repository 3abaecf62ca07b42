// The glue between a polygon dictionary and the label search: the polygon
// is made by the geometry package, which also gives its bounds, centroid,
// length and area; the signed distance of each examined centre is computed
// natively when the polygon's and the centre's coordinates are finite (and
// the centre not far beyond the polygon), and by the package (contains, then
// distance to each ring) otherwise, so that NaN and infinite values behave
// exactly as the package makes them behave.
#include "topology/label/polygon_label.h"

#include "core/interrupt.h"
#include "geometry/foreign_depth.h"
#include "geometry/vertex_key.h"
#include "runtime/globals.h"
#include "runtime/pytext.h"
#include "runtime/unpack.h"
#include "topology/host_ops.h"
#include "topology/label/label_search.h"
#include "topology/label/polygon_distance.h"
#include "topology/names.h"
#include "topology/plain_numbers.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace topology {
namespace {

using geometry::float_of;
using host::attr;

constexpr double kTolerance = 1.0;

// The search's tolerance: 1, except for a polygon reaching beyond
// kPlainMagnitude (about 3e150), near where the package's own arithmetic
// overflows, whose distances are measured in scaled coordinates. There 1
// lies far below the resolution of the coordinates, and squares would be
// split into quarters that repeat their own centre until the budget of
// squares is spent; the search stops instead at 8 units in the last place
// of the largest bound, where the quarters of every square it splits still
// have centres of their own.
double search_tolerance(const label::Bounds& box) {
    double reach = std::max({std::fabs(box.west), std::fabs(box.east), std::fabs(box.south), std::fabs(box.north)});
    if (!(reach > label::kPlainMagnitude) || !std::isfinite(reach)) return kTolerance;
    return std::ldexp(8.0, std::ilogb(reach) - 52);
}

// Steps of the interruption count for `items` read or passed over at a few
// nanoseconds each: one for every 64, at least one.
std::uint32_t weight_of(std::size_t items) {
    return static_cast<std::uint32_t>(std::min<std::size_t>(items / 64 + 1, core::kSteps));
}

// The runs of segments a native distance passes over or scans.
std::size_t runs_of(const std::vector<label::Ring>& rings) {
    std::size_t runs = 0;
    for (const label::Ring& r : rings) runs += r.runs.size();
    return runs;
}

// Coordinates of one ring, read from the package's (n, 2) float array.
bool read_ring(PyObject* shapely, PyObject* ring, std::vector<label::Ring>& out) {
    Ref array = call_method(shapely, names::get_coordinates, ring);
    Py_buffer view;
    require(PyObject_GetBuffer(array.get(), &view, PyBUF_C_CONTIGUOUS | PyBUF_FORMAT));
    bool usable = view.ndim == 2 && view.shape[1] == 2 && view.format && std::string(view.format) == "d" && view.shape[0] >= 4;
    std::vector<label::XY> points;
    if (usable) {
        const double* v = static_cast<const double*>(view.buf);
        points.reserve(static_cast<std::size_t>(view.shape[0]));
        for (Py_ssize_t i = 0; i < view.shape[0] && usable; ++i) {
            double x = v[2 * i], y = v[2 * i + 1];
            usable = std::isfinite(x) && std::isfinite(y);
            points.push_back({x, y});
        }
    }
    PyBuffer_Release(&view);
    core::step(weight_of(points.size()));  // counted once the array is let go
    if (usable) out.push_back(label::make_ring(std::move(points)));
    return usable;
}

// The polygon's rings for native measuring; false when any ring is not a
// plain closed ring of finite coordinates.
bool native_rings(PyObject* shapely, PyObject* exterior, PyObject* interiors, std::vector<label::Ring>& rings) {
    if (!read_ring(shapely, exterior, rings)) return false;
    Py_ssize_t n = PyList_GET_SIZE(interiors);
    for (Py_ssize_t i = 0; i < n; ++i)
        if (!read_ring(shapely, PyList_GET_ITEM(interiors, i), rings)) return false;
    return true;
}

// The rings of `coords` when every ring is an exact list of plain [x, y]
// vertices, closed the way the package closes a ring (the first vertex
// appended when the last differs from it in value) and at least four
// vertices long; false otherwise.
bool plain_rings(PyObject* coords, std::vector<std::vector<label::XY>>& rings) {
    if (!PyList_CheckExact(coords) || PyList_GET_SIZE(coords) == 0) return false;
    for (Py_ssize_t r = 0; r < PyList_GET_SIZE(coords); ++r) {
        // Held: a signal handler at a step may take the ring out of coords.
        Ref held = Ref::newref(PyList_GET_ITEM(coords, r));
        PyObject* ring = held.get();
        if (!PyList_CheckExact(ring)) return false;
        std::vector<label::XY> points;
        for (Py_ssize_t i = 0; i < PyList_GET_SIZE(ring); ++i) {
            if (core::step() && i >= PyList_GET_SIZE(ring)) break;
            label::XY p;
            if (!plain_vertex(PyList_GET_ITEM(ring, i), p.x, p.y)) return false;
            points.push_back(p);
        }
        if (!points.empty() && (points.front().x != points.back().x || points.front().y != points.back().y))
            points.push_back(points.front());
        if (points.size() < 4) return false;
        rings.push_back(std::move(points));
    }
    return true;
}

// shapely.linearrings of one ring's points.
Ref linear_ring(PyObject* shapely, const std::vector<label::XY>& points) {
    std::vector<double> xy;
    xy.reserve(points.size() * 2);
    for (label::XY p : points) xy.push_back(p.x), xy.push_back(p.y);
    return call_method(shapely, names::linearrings, host::coordinate_array(xy).get());
}

// The polygon the package makes of the dictionary, and its rings for native
// measuring when they are plain. Plain rings are handed to the package as
// arrays of their doubles, which gives the same polygon as the dictionary
// would without converting every vertex list on the way.
Ref polygon_shape(PyObject* shapely, PyObject* geometry, PyObject* polygon, std::vector<label::Ring>& native,
                  bool& have_native) {
    std::vector<std::vector<label::XY>> plain;
    Ref coords = take(PyObject_GetItem(polygon, names::coordinates));
    if (!plain_rings(coords.get(), plain)) {
        // The package's builder recurses over the caller's nesting.
        geometry::require_builder_room(polygon);
        Ref shape = call_method(geometry, names::shape, polygon);
        Ref exterior = attr(shape.get(), names::exterior);
        Ref interiors = take(PySequence_List(attr(shape.get(), names::interiors).get()));
        have_native = native_rings(shapely, exterior.get(), interiors.get(), native);
        return shape;
    }
    Ref shell = linear_ring(shapely, plain[0]);
    Ref holes = take(PyList_New(0));
    for (std::size_t r = 1; r < plain.size(); ++r) require(PyList_Append(holes.get(), linear_ring(shapely, plain[r]).get()));
    Ref polygons = attr(shapely, names::polygons);
    PyObject* args[] = {shell.get(), holes.get()};
    Ref kwnames = take(PyTuple_Pack(1, names::holes));
    bool with_holes = plain.size() > 1;
    Ref shape = take(PyObject_Vectorcall(polygons.get(), args, 1, with_holes ? kwnames.get() : nullptr));
    for (auto& points : plain) native.push_back(label::make_ring(std::move(points)));
    have_native = true;
    return shape;
}

// The package's signed distance of (x, y): contains (any Exception raised
// by the test counts as inside), the distance to the exterior, replaced by
// that to a hole when strictly less; negated outside.
class PackageDistance {
public:
    PackageDistance(PyObject* shape, PyObject* point_type, PyObject* exterior, PyObject* interiors)
        : shape_(shape), point_type_(point_type), exterior_(exterior), interiors_(interiors) {}

    double operator()(double x, double y) const {
        Ref px = float_obj(x), py = float_obj(y);
        Ref point = take(PyObject_CallFunctionObjArgs(point_type_, px.get(), py.get(), nullptr));
        bool inside = contains(point.get());
        double distance = float_of(call_method(point.get(), names::distance, exterior_).get());
        Py_ssize_t n = PyList_GET_SIZE(interiors_);
        for (Py_ssize_t i = 0; i < n; ++i) {
            double d = float_of(call_method(point.get(), names::distance, PyList_GET_ITEM(interiors_, i)).get());
            if (d < distance) distance = d;
        }
        return inside ? distance : -distance;
    }

    // The label point's coordinates as the package reads them back.
    std::pair<Ref, Ref> coordinates(double x, double y) const {
        Ref px = float_obj(x), py = float_obj(y);
        Ref point = take(PyObject_CallFunctionObjArgs(point_type_, px.get(), py.get(), nullptr));
        Ref xy = attr(point.get(), names::xy);
        Ref xs = take(PySequence_GetItem(xy.get(), 0)), ys = take(PySequence_GetItem(xy.get(), 1));
        return {take(PySequence_GetItem(xs.get(), 0)), take(PySequence_GetItem(ys.get(), 0))};
    }

private:
    bool contains(PyObject* point) const {
        PyObject* answer = PyObject_CallMethodOneArg(shape_, names::contains, point);
        int truth = answer ? PyObject_IsTrue(answer) : -1;
        Py_XDECREF(answer);
        if (truth >= 0) return truth == 1;
        if (!PyErr_ExceptionMatches(PyExc_Exception)) throw PyErrorSet{};
        PyErr_Clear();
        return true;
    }

    PyObject* shape_;
    PyObject* point_type_;
    PyObject* exterior_;
    PyObject* interiors_;
};

}  // namespace

Ref polygon_label(PyObject* polygon) {
    Ref shapely = runtime::global(names::shapely);
    Ref geometry = attr(shapely.get(), names::geometry);
    std::vector<label::Ring> rings;
    bool native = false;
    Ref shape = polygon_shape(shapely.get(), geometry.get(), polygon, rings, native);

    Ref bounds[4];
    unpack(attr(shape.get(), names::bounds).get(), bounds, 4);
    label::Bounds box{float_of(bounds[0].get()), float_of(bounds[1].get()), float_of(bounds[2].get()),
                      float_of(bounds[3].get())};
    Ref centroid = attr(shape.get(), names::centroid);
    Ref centroid_coords = attr(centroid.get(), names::coords);
    Ref first[2];
    unpack(take(PySequence_GetItem(centroid_coords.get(), 0)).get(), first, 2);
    label::XY seed{float_of(first[0].get()), float_of(first[1].get())};

    Ref point_type = attr(geometry.get(), names::Point);
    Ref exterior = attr(shape.get(), names::exterior);
    Ref interiors = take(PySequence_List(attr(shape.get(), names::interiors).get()));
    PackageDistance package(shape.get(), point_type.get(), exterior.get(), interiors.get());

    // Each distance is a step of the interruption count, a native one
    // weighted by the runs of segments it passes over or scans.
    const std::uint32_t weight = weight_of(runs_of(rings));
    label::PolygonDistance rings_distance(std::move(rings));
    label::SignedDistance distance = [&](double x, double y) {
        if (native && rings_distance.measures(x, y)) {
            core::step(weight);
            return rings_distance.signed_distance(x, y);
        }
        core::step();
        return package(x, y);
    };
    label::XY best = label::search(box, seed, search_tolerance(box), distance);

    Ref x, y;
    if (std::isfinite(best.x) && std::isfinite(best.y)) {
        x = float_obj(best.x);
        y = float_obj(best.y);
    } else {
        std::tie(x, y) = package.coordinates(best.x, best.y);
    }
    Ref perimeter = attr(shape.get(), names::length);
    Ref area = attr(shape.get(), names::area);
    Ref label_point = host::dict_of({{names::x, x.get()}, {names::y, y.get()}});
    Ref boundary = host::dict_of({{names::west, bounds[0].get()},
                                  {names::south, bounds[1].get()},
                                  {names::east, bounds[2].get()},
                                  {names::north, bounds[3].get()}});
    return host::dict_of({{names::centroid, label_point.get()},
                          {names::perimeter, perimeter.get()},
                          {names::area, area.get()},
                          {names::boundary, boundary.get()}});
}

}  // namespace topology
