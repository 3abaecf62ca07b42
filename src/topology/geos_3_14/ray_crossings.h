// GEOS's count of the crossings of a ray from a point towards +x with the
// segments of a ring (geos::algorithm::RayCrossingCounter), by which it
// locates a point in a ring (geos::algorithm::PointLocation::locateInRing):
// for the label search, whose containment test must be shapely's, and, step
// by step, for the relate guard's location of points that are not finite
// (point_in_area.h).
#pragma once
#include "core/xy.h"
#include "topology/geos_3_14/arithmetic.h"

#include <cmath>
#include <cstddef>

namespace topology::geos_3_14 {

enum class Location : unsigned char { interior, boundary, exterior };

// Whether an ordinate is 0 or at least 2^-484 in magnitude, a whole multiple
// of 2^-536 then: between such ordinates every difference is 0 or at least
// 2^-536, and no product of two nonzero differences underflows to 0.
inline bool coarse(double v) {
    const double m = std::fabs(v);
    return m == 0.0 || m >= 0x1p-484;
}

class RayCrossingCounter {
public:
    explicit RayCrossingCounter(core::XY p) : p_(p) {}

    // RayCrossingCounter::countSegment: the segment from p1 to p2 is passed
    // over where it lies west of the point, finds the point on it where it
    // ends there or runs level through it, and, where it straddles the
    // point's y, crosses the ray unless the orientation test finds the point
    // on it. Throws Raise where GEOS raises (a point that is not finite,
    // straddled).
    void count_segment(core::XY p1, core::XY p2) {
        if (west_of(p1, p2)) return;
        if (p_.x == p2.x && p_.y == p2.y) {
            on_segment_ = true;
            return;
        }
        if (p1.y == p_.y && p2.y == p_.y) {
            double minx = p1.x, maxx = p2.x;
            if (minx > maxx) minx = p2.x, maxx = p1.x;
            if (p_.x >= minx && p_.x <= maxx) on_segment_ = true;
            return;
        }
        if (straddles(p1, p2)) {
            int orient = orientation(p1, p2, p_);
            if (orient == 0) {
                on_segment_ = true;
                return;
            }
            if (p2.y < p1.y) orient = -orient;
            if (orient > 0) ++crossings_;
        }
    }

    // count_segment over segments first to last - 1 of `points` (segment i
    // joins points i and i + 1), every one of whose ends lies east of the
    // point, for a finite point. Each that straddles the point's y crosses
    // the ray: the two products of the orientation filter differ in sign
    // there (one may be 0), and it decides at once, unless both are 0, when
    // it finds the point on the segment. That takes an underflow, which the
    // caller rules out by telling that every ordinate, the point's too, is
    // coarse(); otherwise each product is looked at.
    void count_east(const core::XY* points, std::size_t first, std::size_t last, bool all_coarse) {
        if (!all_coarse) return count_east_one_by_one(points, first, last);
        long n = 0;
        for (std::size_t i = first; i < last; ++i) n += (points[i].y > p_.y) != (points[i + 1].y > p_.y);
        crossings_ += n;
    }

    // RayCrossingCounter::isOnSegment
    bool on_segment() const { return on_segment_; }

    // RayCrossingCounter::getLocation
    Location location() const {
        if (on_segment_) return Location::boundary;
        return crossings_ % 2 == 1 ? Location::interior : Location::exterior;
    }

    // The first two tests of countSegment: the segment lies west of the
    // point, and is passed over; it straddles the point's y, and is counted
    // after the orientation test.
    static bool west_of(core::XY q, core::XY p1, core::XY p2) { return p1.x < q.x && p2.x < q.x; }
    static bool straddles(core::XY q, core::XY p1, core::XY p2) {
        return (p1.y > q.y && p2.y <= q.y) || (p2.y > q.y && p1.y <= q.y);
    }

private:
    core::XY p_;
    long crossings_ = 0;
    bool on_segment_ = false;

    void count_east_one_by_one(const core::XY* points, std::size_t first, std::size_t last);
    bool west_of(core::XY p1, core::XY p2) const { return west_of(p_, p1, p2); }
    bool straddles(core::XY p1, core::XY p2) const { return straddles(p_, p1, p2); }
};

}  // namespace topology::geos_3_14
