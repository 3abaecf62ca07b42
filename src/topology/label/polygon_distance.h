// Signed distance from a point to a polygon's outline, computed natively
// with the formulas of GEOS 3.14.1 (the GEOS of the pinned shapely 2.2.0,
// reproduced in geos_3_14/), so that every value equals the one shapely
// gives (contains, then distance to each ring); tests/test_build_label.py
// checks labels against shapely to the last bit. Only while the GEOS loaded
// is the very build reproduced (`measures`, geos_3_14/engine_tie.h):
// another may compute otherwise.
//
//  * containment: the point must lie in the interior of the shell (GEOS's
//    ray crossing count, geos_3_14/ray_crossings.h, with its own orientation
//    test, its floating-point filter and double-double arithmetic, which may
//    find a point on a segment that lies a hair off it; a point on a ring is
//    on the boundary) and in the interior or boundary of no hole; each
//    ring's box is tested first;
//  * distance to a ring: the least point-to-segment distance over its
//    segments, each by GEOS's formula (geos_3_14/distance.h);
//  * the result: the distance to the exterior, replaced by that to a hole
//    when strictly less, positive when contained, negated otherwise (so a
//    point on the outline gets -0.0).
//
// A polygon whose coordinates reach beyond kPlainMagnitude is measured in
// coordinates scaled by a power of two, so that no square or product
// overflows: comparisons are those of the polygon as given, and each sign
// and distance the one the formulas give without overflow, scaled back
// (only a coordinate below 2^-1500 times the largest may be rounded on the
// way), where GEOS's own products would overflow. Up to that
// magnitude nothing is scaled.
//
// Plain C++ (no Python.h). Only for finite coordinates and points that
// `measures` accepts: the caller sends a polygon or a point with NaN or
// infinite coordinates, or a point far beyond the polygon, to shapely.
#pragma once
#include "topology/label/label_search.h"

#include <vector>

namespace topology::label {

// A run of consecutive segments of a ring and the box of their vertices.
// Whole runs are passed over when they cannot matter: the containment test
// needs only segments that span the point's y, the distance only segments
// that could be nearer than the nearest found so far. The least distance
// and the crossing count do not depend on the order of the segments, so
// the values are those of the full scan.
struct SegmentRun {
    std::size_t first, last;  // segments first .. last-1 (segment i joins points i and i+1)
    Bounds box;
};

// One closed ring: its vertices, the last equal to the first.
struct Ring {
    std::vector<XY> points;
    Bounds box;
    std::vector<SegmentRun> runs;
    double magnitude = 0.0;  // |x| + |y| bound of every vertex, for rounding margins
    bool coarse = false;     // every ordinate geos_3_14::coarse()
};

Ring make_ring(std::vector<XY> points);

// Magnitudes of coordinates up to which polygons are measured without
// scaling: those up to which no product of the orientation test or of the
// distance formulas overflows, for points within 2^8 times as far.
constexpr double kPlainMagnitude = 0x1p500;

class PolygonDistance {
public:
    // rings[0] is the shell, the others the holes, each closed.
    explicit PolygonDistance(std::vector<Ring> rings);

    // Whether (x, y) is finite and near enough to be measured here: within
    // 2^8 times kPlainMagnitude in the measuring frame, where no difference
    // to the polygon's vertices, nor a square or product of such
    // differences, can overflow; and whether the GEOS loaded is the build
    // whose formulas these are.
    bool measures(double x, double y) const;
    double signed_distance(double x, double y) const;
    bool contains(double x, double y) const;

private:
    XY framed(double x, double y) const;
    bool contains_framed(XY p) const;

    std::vector<Ring> rings_;  // the polygon's coordinates times 2^-scale_
    int scale_ = 0;
};

}  // namespace topology::label
