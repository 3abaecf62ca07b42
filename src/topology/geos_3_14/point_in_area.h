// How GEOS places a point that is not finite in one polygonal part
// (geos::algorithm::locate::SimplePointInAreaLocator, or
// IndexedPointInAreaLocator where the geometry is prepared), step by step: a
// point that is not finite is never inside, so it lands on the boundary,
// outside, or makes GEOS raise.
#pragma once
#include "core/xy.h"
#include "topology/geos_3_14/arithmetic.h"
#include "topology/geos_3_14/ray_crossings.h"

#include <span>

namespace topology::geos_3_14 {

// A bounding box with GEOS's handling of NaN (geos::geom::Envelope): a
// ring's box takes the least and greatest of its ordinates by < (a NaN
// ordinate left out, and a ring of NaN alone spanning everything); a
// multi-polygon's grows by the boxes of its polygons. None of its bounds is
// NaN.
struct Box {
    double minx, maxx, miny, maxy;

    static Box of(std::span<const core::XY> ring);
    void grow(const Box& o);
    bool holds(core::XY q) const;
};

// Whether q lies on the segment from p1 to p2, as the count of crossings
// finds it (RayCrossingCounter::countSegment); throws Raise where GEOS
// raises.
bool on_segment(core::XY q, core::XY p1, core::XY p2);

// Whether the index of a prepared part (IndexedPointInAreaLocator's index of
// segments by their intervals of y) hands the segment to the count for q:
// its span of y meets q's.
bool spans(core::XY q, core::XY p1, core::XY p2);

// The simple locator in one ring (RayCrossingCounter::locatePointInRing):
// segment by segment, stopping at the first that q lies on. Throws Raise.
Location in_ring(core::XY q, std::span<const core::XY> ring);

}  // namespace topology::geos_3_14
