// How the engine places a point that is not finite in one polygonal part
// (SimplePointInAreaLocator, or IndexedPointInAreaLocator where the
// geometry is prepared), step by step: a point that is not finite is never
// inside, so it lands on the boundary, outside, or makes the engine raise.
#pragma once
#include "core/xy.h"
#include "topology/geos_3_14/arithmetic.h"

#include <span>

namespace topology::geos_3_14 {

enum class Location : unsigned char { exterior, boundary };

// A bounding box with the engine's handling of NaN: a ring's box takes the
// least and greatest of its ordinates by < (a NaN ordinate left out, and a
// ring of NaN alone spanning everything); a multi-polygon's grows by the
// boxes of its polygons. None of its bounds is NaN.
struct Box {
    double minx, maxx, miny, maxy;

    static Box of(std::span<const core::XY> ring);
    void grow(const Box& o);
    bool holds(core::XY q) const;
};

// One segment's part in counting the crossings of a ray from q to the east
// (RayCrossingCounter::countSegment), in three tests:
// - the segment lies west of q, and is passed over;
inline bool west_of(core::XY q, core::XY p1, core::XY p2) { return p1.x < q.x && p2.x < q.x; }
// - it straddles q's y, and is counted after the orientation test of q,
//   which raises for a q that is not finite;
inline bool straddles(core::XY q, core::XY p1, core::XY p2) {
    return (p1.y > q.y && p2.y <= q.y) || (p2.y > q.y && p1.y <= q.y);
}
// - and, between those two, the tests that find q on it.
// True where q lies on the segment; throws Raise where the engine raises.
bool on_segment(core::XY q, core::XY p1, core::XY p2);

// Whether the index of a prepared part hands the segment to the count for q:
// its span of y meets q's.
bool spans(core::XY q, core::XY p1, core::XY p2);

// The simple locator in one ring: segment by segment, stopping at the first
// that q lies on. Throws Raise.
Location in_ring(core::XY q, std::span<const core::XY> ring);

}  // namespace topology::geos_3_14
