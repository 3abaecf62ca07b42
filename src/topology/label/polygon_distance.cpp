// Signed distance from a point to a polygon's outline; see polygon_distance.h.
#include "topology/label/polygon_distance.h"

#include "topology/geos_3_14/arithmetic.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace topology::label {
namespace {

enum class Location { interior, boundary, exterior };

// The engine's counting of crossings of the ray from `p` towards +x, with
// its rules for vertices and horizontal segments.
class RayCrossings {
public:
    explicit RayCrossings(XY p) : p_(p) {}

    void count(XY p1, XY p2) {
        if (p1.x < p_.x && p2.x < p_.x) return;
        if (p_.x == p2.x && p_.y == p2.y) {
            on_segment_ = true;
            return;
        }
        if (p1.y == p_.y && p2.y == p_.y) {
            double lo = p1.x < p2.x ? p1.x : p2.x, hi = p1.x < p2.x ? p2.x : p1.x;
            if (p_.x >= lo && p_.x <= hi) on_segment_ = true;
            return;
        }
        if ((p1.y > p_.y && p2.y <= p_.y) || (p2.y > p_.y && p1.y <= p_.y)) {
            int orient = geos_3_14::orientation(p1, p2, p_);
            if (orient == 0) {
                on_segment_ = true;
                return;
            }
            if (p2.y < p1.y) orient = -orient;
            if (orient > 0) ++crossings_;
        }
    }

    // Segments wholly right of the point: each that spans its y crosses the
    // ray. The engine's filter finds the point on its left at once there, as
    // the two products it compares have opposite signs; only where both
    // underflow to zero does it find the point on the segment, which the
    // full count then tells.
    void count_right_of(const XY* pts, std::size_t first, std::size_t last) {
        long n = 0;
        for (std::size_t i = first; i < last; ++i) {
            const XY a = pts[i], b = pts[i + 1];
            if ((a.y > p_.y) == (b.y > p_.y)) continue;
            if ((a.x - p_.x) * (b.y - p_.y) == 0.0 && (a.y - p_.y) * (b.x - p_.x) == 0.0) {
                count(a, b);
                if (on_segment_) return;
                continue;
            }
            ++n;
        }
        crossings_ += n;
    }

    bool on_segment() const { return on_segment_; }

    Location location() const {
        if (on_segment_) return Location::boundary;
        return (crossings_ % 2) == 1 ? Location::interior : Location::exterior;
    }

private:
    XY p_;
    long crossings_ = 0;
    bool on_segment_ = false;
};

bool in_box(const Bounds& b, double x, double y) { return x >= b.west && x <= b.east && y >= b.south && y <= b.north; }

constexpr std::size_t kRunLength = 16;

Location locate(const Ring& ring, XY p) {
    if (!in_box(ring.box, p.x, p.y)) return Location::exterior;
    RayCrossings counter(p);
    const auto& pts = ring.points;
    for (const SegmentRun& run : ring.runs) {
        // No segment of the run spans p.y, or all lie left of p: none counts.
        if (p.y < run.box.south || p.y > run.box.north || run.box.east < p.x) continue;
        if (run.box.west > p.x) {
            counter.count_right_of(pts.data(), run.first, run.last);
            continue;
        }
        for (std::size_t i = run.first; i < run.last; ++i) {
            counter.count(pts[i], pts[i + 1]);
            if (counter.on_segment()) return Location::boundary;
        }
    }
    return counter.location();
}

double point_distance(XY p, XY a) {
    double dx = p.x - a.x;
    double dy = p.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

// The engine's point-to-segment distance, term for term.
double segment_distance(XY p, XY a, XY b) {
    if (a.x == b.x && a.y == b.y) return point_distance(p, a);
    double len2 = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
    double r = ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / len2;
    if (r <= 0.0) return point_distance(p, a);
    if (r >= 1.0) return point_distance(p, b);
    double s = ((a.y - p.y) * (b.x - a.x) - (a.x - p.x) * (b.y - a.y)) / len2;
    return std::fabs(s) * std::sqrt(len2);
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
        double d = segment_distance(p, a, b);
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
