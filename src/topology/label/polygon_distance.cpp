// Signed distance from a point to a polygon's outline; see polygon_distance.h.
#include "topology/label/polygon_distance.h"

#include "topology/geos_3_14/distance.h"
#include "topology/geos_3_14/engine_tie.h"
#include "topology/geos_3_14/ray_crossings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace topology::label {
namespace {

using geos_3_14::Location;
using geos_3_14::RayCrossingCounter;

bool in_box(const Bounds& b, double x, double y) { return x >= b.west && x <= b.east && y >= b.south && y <= b.north; }

constexpr std::size_t kRunLength = 16;

// GEOS's location of p in the ring, by its ray crossing count
// (geos::algorithm::PointLocation::locateInRing), run by run: a run is
// passed over where no segment of it can count, and counted in bulk where
// every segment lies east of p.
Location locate(const Ring& ring, XY p) {
    if (!in_box(ring.box, p.x, p.y)) return Location::exterior;
    RayCrossingCounter counter(p);
    const auto& pts = ring.points;
    const bool coarse = ring.coarse && geos_3_14::coarse(p.x) && geos_3_14::coarse(p.y);
    for (const SegmentRun& run : ring.runs) {
        // No segment of the run spans p.y, or all lie west of p: none counts.
        if (p.y < run.box.south || p.y > run.box.north || run.box.east < p.x) continue;
        if (run.box.west > p.x) {
            counter.count_east(pts.data(), run.first, run.last, coarse);
        } else {
            for (std::size_t i = run.first; i < run.last && !counter.on_segment(); ++i)
                counter.count_segment(pts[i], pts[i + 1]);
        }
        if (counter.on_segment()) return Location::boundary;
    }
    return counter.location();
}

// The squared distance from p to a box.
double box_distance2(const Bounds& b, XY p) {
    double dx = b.west > p.x ? b.west - p.x : (p.x > b.east ? p.x - b.east : 0.0);
    double dy = b.south > p.y ? b.south - p.y : (p.y > b.north ? p.y - b.north : 0.0);
    return dx * dx + dy * dy;
}

// A run is passed over when its box lies farther than the least distance
// found plus a margin that covers the rounding of the segment formula (of
// the order of the coordinates' magnitude times the unit roundoff): no
// segment in it could then give a smaller computed distance.
double margin_at(const Ring& ring, XY p) { return 1e-12 * (std::fabs(p.x) + std::fabs(p.y) + ring.magnitude); }

bool beyond(double distance2, double least, double margin) {
    double reach = least + margin;
    return distance2 > reach * reach;
}

// Whether segment a-b surely lies farther from p than least + margin, by
// the squared distance estimated without division or root (the margin
// covers the difference to the computed distance).
bool segment_beyond(XY p, XY a, XY b, double least, double margin) {
    double abx = b.x - a.x, aby = b.y - a.y, apx = p.x - a.x, apy = p.y - a.y;
    double reach = least + margin, reach2 = reach * reach;
    double dot = apx * abx + apy * aby;
    if (dot <= 0.0) return apx * apx + apy * apy > reach2;
    double len2 = abx * abx + aby * aby;
    if (dot >= len2) {
        double bpx = p.x - b.x, bpy = p.y - b.y;
        return bpx * bpx + bpy * bpy > reach2;
    }
    double cross = apx * aby - apy * abx;
    return cross * cross > reach2 * len2;
}

// Each segment is estimated first, the same way.
void scan_run(const Ring& ring, const SegmentRun& run, XY p, double margin, double& least) {
    const auto& pts = ring.points;
    for (std::size_t i = run.first; i < run.last; ++i) {
        XY a = pts[i], b = pts[i + 1];
        if (segment_beyond(p, a, b, least, margin)) continue;
        double d = geos_3_14::point_to_segment(p, a, b);
        if (d < least) least = d;
    }
}

double ring_distance(const Ring& ring, XY p) {
    double least = std::numeric_limits<double>::max();
    // The run nearest by its box first, so that the others are mostly passed over.
    if (ring.runs.empty()) return least;
    double margin = margin_at(ring, p);
    thread_local std::vector<double> box2;  // the squared box distance of every run
    box2.resize(ring.runs.size());
    std::size_t nearest = 0;
    for (std::size_t r = 0; r < ring.runs.size(); ++r) {
        box2[r] = box_distance2(ring.runs[r].box, p);
        if (box2[r] < box2[nearest]) nearest = r;
    }
    scan_run(ring, ring.runs[nearest], p, margin, least);
    for (std::size_t r = 0; r < ring.runs.size(); ++r)
        if (r != nearest && !beyond(box2[r], least, margin)) scan_run(ring, ring.runs[r], p, margin, least);
    return least;
}

}  // namespace

Bounds box_of(const std::vector<XY>& points, std::size_t first, std::size_t last) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    Bounds b{inf, inf, -inf, -inf};
    for (std::size_t i = first; i < last; ++i) {
        XY p = points[i];
        if (p.x < b.west) b.west = p.x;
        if (p.x > b.east) b.east = p.x;
        if (p.y < b.south) b.south = p.y;
        if (p.y > b.north) b.north = p.y;
    }
    return b;
}

Ring make_ring(std::vector<XY> points) {
    Ring ring;
    ring.box = box_of(points, 0, points.size());
    std::size_t segments = points.empty() ? 0 : points.size() - 1;
    for (std::size_t first = 0; first < segments; first += kRunLength) {
        std::size_t last = first + kRunLength < segments ? first + kRunLength : segments;
        ring.runs.push_back(SegmentRun{first, last, box_of(points, first, last + 1)});
    }
    ring.magnitude = std::max(std::fabs(ring.box.west), std::fabs(ring.box.east)) +
                     std::max(std::fabs(ring.box.south), std::fabs(ring.box.north));
    ring.coarse = std::all_of(points.begin(), points.end(),
                              [](XY q) { return geos_3_14::coarse(q.x) && geos_3_14::coarse(q.y); });
    ring.points = std::move(points);
    return ring;
}

PolygonDistance::PolygonDistance(std::vector<Ring> rings) : rings_(std::move(rings)) {
    double reach = 0.0;
    for (const Ring& r : rings_)
        reach = std::max({reach, std::fabs(r.box.west), std::fabs(r.box.east), std::fabs(r.box.south),
                          std::fabs(r.box.north)});
    if (!(reach > kPlainMagnitude) || !std::isfinite(reach)) return;
    scale_ = std::ilogb(reach) - 499;  // the scaled polygon lies within 2^500
    for (Ring& r : rings_) {
        std::vector<XY> points = std::move(r.points);
        for (XY& q : points) q = XY{std::ldexp(q.x, -scale_), std::ldexp(q.y, -scale_)};
        r = make_ring(std::move(points));
    }
}

XY PolygonDistance::framed(double x, double y) const {
    if (scale_ == 0) return XY{x, y};
    return XY{std::ldexp(x, -scale_), std::ldexp(y, -scale_)};
}

bool PolygonDistance::measures(double x, double y) const {
    if (!geos_3_14::mirrors_loaded_engine()) return false;
    constexpr double reach = kPlainMagnitude * 0x1p8;
    XY p = framed(x, y);
    return std::fabs(p.x) <= reach && std::fabs(p.y) <= reach;
}

bool PolygonDistance::contains(double x, double y) const { return contains_framed(framed(x, y)); }

bool PolygonDistance::contains_framed(XY p) const {
    if (locate(rings_[0], p) != Location::interior) return false;
    for (std::size_t i = 1; i < rings_.size(); ++i)
        if (locate(rings_[i], p) != Location::exterior) return false;
    return true;
}

double PolygonDistance::signed_distance(double x, double y) const {
    XY p = framed(x, y);
    bool inside = contains_framed(p);
    double distance = ring_distance(rings_[0], p);
    for (std::size_t i = 1; i < rings_.size(); ++i) {
        double d = ring_distance(rings_[i], p);
        if (d < distance) distance = d;
    }
    double signed_distance = inside ? distance : -distance;
    return scale_ == 0 ? signed_distance : std::ldexp(signed_distance, scale_);
}

}  // namespace topology::label
