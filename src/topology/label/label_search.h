// Pole-of-inaccessibility search: the label point of one polygon.
//
// Method: the grid-based best-first search of V. Agafonkin, "A new algorithm
// for finding a visual center of a polygon" (Mapbox, 2016), the "polylabel"
// algorithm; accuracy: the label's distance to the outline is within the
// tolerance of the greatest such distance. Best-first branch and bound over
// square cells. A grid of squares covers
// the bounding box; a priority queue always hands out the square whose
// upper bound (centre distance plus half diagonal) is greatest; a square is
// split into four quarters while its bound beats the best centre found so
// far by more than the tolerance. Distances are planar, in the coordinates'
// own units, signed: positive inside the polygon, negative (or -0.0) outside
// and on the outline.
//
// The label point must be the one the host's heap functions (heapq) would
// pick on the same sequence of pushes and pops: among squares of equal
// bound the heap order decides, and on symmetric shapes that decides which
// of several equally good centres wins. So the queue reproduces heapq's
// sift steps exactly rather than using std::priority_queue.
//
// Plain C++ (no Python.h). The signed distance of a centre is supplied by
// the caller, which may compute it natively or ask the geometry package.
#pragma once
#include "core/xy.h"

#include <functional>

namespace topology::label {

struct Bounds {
    double west, south, east, north;
};

using XY = core::XY;

// Signed distance from (x, y) to the polygon's outline. May throw.
using SignedDistance = std::function<double(double x, double y)>;

// Above this many squares the first grid uses larger squares, so that a
// bounding box of extreme aspect ratio (or one whose square side is lost in
// the rounding of its coordinates) cannot exhaust memory or loop forever.
constexpr double kMaxGridCells = 1.0e6;
// At most this many squares are made by splitting; the search then keeps
// the best centre examined. A search that needs more (a box thousands of
// times longer than the tolerance in both directions, such as 10^9 by 10^3)
// would otherwise run until memory is exhausted.
constexpr double kMaxSplitCells = 1.0e7;

// The label point: the examined centre of greatest signed distance. Seeds
// are the centroid and the centre of the bounding box (the centroid wins
// ties). With a square side of 0 or not finite there is no grid and the
// better seed is the answer. A square is split only while
// max_distance - best > tolerance, so a NaN bound stops splitting.
// Whenever the first grid holds at most kMaxGridCells squares and splitting
// makes at most kMaxSplitCells, the result is that of the unbounded search.
XY search(const Bounds& box, XY centroid, double tolerance, const SignedDistance& distance);

}  // namespace topology::label
