// The glue between a polygon dictionary and the label search: the polygon
// is made as shapely.geometry.shape makes it (the builder in place, or the
// direct road of a plain dictionary while that builder is shapely's
// own), and the geometry package gives its bounds, centroid, length and
// area; the signed distance of each examined centre is computed natively
// when the polygon's rings, read in GEOS, and the centre's coordinates are
// finite (and the centre not far beyond the polygon), and by shapely
// (contains, then distance to each ring) otherwise, so that NaN and
// infinite values behave exactly as shapely makes them behave.
#include "topology/label/polygon_label.h"

#include "core/interrupt.h"
#include "geometry/encoding.h"
#include "geometry/geos_reader.h"
#include "geometry/wkb_reader.h"
#include "geometry/vertex_key.h"
#include "runtime/globals.h"
#include "runtime/pytext.h"
#include "runtime/unpack.h"
#include "topology/host_ops.h"
#include "topology/label/label_search.h"
#include "topology/label/polygon_distance.h"
#include "topology/names.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace topology {
namespace {

using geometry::float_of;
using host::attr;

constexpr double kTolerance = 1.0;

// The search's tolerance: 1, except for a polygon reaching beyond
// kPlainMagnitude (about 3e150), near where shapely's own arithmetic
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

// The rings of a shapely polygon as GEOS holds them, for native measuring,
// read without calling shapely: usable only where the geometry is a
// polygon and every ring has at least four vertices, all finite.
class RingsReader final : public geometry::GeosReader {
public:
    RingsReader() : GeosReader(Reads::everything) {}
    std::vector<label::Ring> rings;
    bool usable = true;

    bool geometry(const geometry::GeosGeometry& g) override {
        usable = usable && g.depth == 0 && g.type == geometry::wkb::kPolygon && !g.empty;
        return usable;
    }
    void vertices(geometry::GeosRun& run, std::uint32_t) override {
        const std::size_t n = run.empty() ? 0 : run.size();
        usable = usable && n >= 4;
        if (!usable) return;
        const double* xy = run.xy();
        std::vector<label::XY> points(n);
        for (std::size_t i = 0; i < n && usable; ++i) {
            points[i] = {xy[2 * i], xy[2 * i + 1]};
            usable = std::isfinite(points[i].x) && std::isfinite(points[i].y);
        }
        core::step(weight_of(n));
        if (usable) rings.push_back(label::make_ring(std::move(points)));
    }
};

// The polygon's rings for native measuring; false when `shape` is no
// shapely polygon or a ring is not a plain ring of finite coordinates.
bool native_rings(PyObject* shape, std::vector<label::Ring>& rings) {
    RingsReader reader;
    if (!geometry::read_shapely(shape, reader) || !reader.usable) return false;
    rings = std::move(reader.rings);
    return true;
}

// shapely's signed distance of (x, y): contains (any Exception raised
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
        // shapely's Python code runs at each distance: the list is read as a for-loop reads it.
        for (Py_ssize_t i = 0; i < PyList_GET_SIZE(interiors_); ++i) {
            Ref interior = Ref::newref(PyList_GET_ITEM(interiors_, i));
            double d = float_of(call_method(point.get(), names::distance, interior.get()).get());
            if (d < distance) distance = d;
        }
        return inside ? distance : -distance;
    }

    // The label point's coordinates as shapely reads them back.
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
    // shapely.geometry.shape(polygon), as the shape builder in place makes it.
    bool direct = false;
    Ref shape = geometry::encoding::shape_of(polygon, direct);
    std::vector<label::Ring> rings;
    const bool native = native_rings(shape.get(), rings);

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
