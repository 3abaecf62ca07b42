// GEOS's own geometric primitives, reproduced operation for operation as
// GEOS 3.14.1 (the library shapely 2.2.0 bundles) computes them, for the
// code that must tell before a call what GEOS will make of a geometry: the
// relate guard, which predicts where GEOS faults, the proofs that pass over
// a GEOS call only where every decision they rely on is one GEOS makes
// alike, and the label search, whose distances must be shapely's to the last
// bit. Another build of GEOS may decide otherwise (3.13's orientation filter
// has another bound, for one), so this code stands for GEOS only while
// mirrors_loaded_engine() holds (engine_tie.h).
//
// On finite input these are GEOS's robust predicates. On input holding an
// infinite or NaN ordinate their answers are artefacts of IEEE arithmetic
// rather than geometry, but they decide whether GEOS raises an error,
// answers or faults, so they are reproduced as they are: every comparison in
// GEOS's order and sense (a NaN compares false), every sum and product in
// its order. Where GEOS raises an error, these throw Raise.
#pragma once
#include "core/xy.h"

#include <cmath>
#include <span>

namespace topology::geos_3_14 {

// GEOS raises an error here (its own IllegalArgumentException).
struct Raise {};

// GEOS's test of equal points (geos::geom::CoordinateXY::equals2D): x and y
// compared with ==.
inline bool same(core::XY a, core::XY b) { return !(a.x != b.x) && !(a.y != b.y); }

// The sign of the orientation determinant in double-double arithmetic, for
// where the filter below cannot tell.
int orientation_in_double_double(core::XY p1, core::XY p2, core::XY q);

// GEOS's orientation index of q against the line from p1 to p2
// (geos::algorithm::Orientation::index, which is
// geos::algorithm::CGAlgorithmsDD::orientationIndex): 1 counter-clockwise
// (left), -1 clockwise (right), 0 collinear. Raise where q has an ordinate
// that is not finite (GEOS checks q alone). Inline, as the label search asks
// it of every segment a ray crosses.
inline int orientation(core::XY p1, core::XY p2, core::XY q) {
    if (!std::isfinite(q.x) || !std::isfinite(q.y)) throw Raise{};
    // geos::algorithm::CGAlgorithmsDD::orientationIndexFilter: the sign of
    // the determinant where it exceeds a bound on its rounding error,
    // |left + right| times 3.33e-16 (both terms infinite with opposite signs
    // make the bound NaN, so the double-double computation decides, and
    // answers 0).
    const double left = (p1.x - q.x) * (p2.y - q.y);
    const double right = (p1.y - q.y) * (p2.x - q.x);
    const double det = left - right;
    const double bound = std::fabs(left + right) * 3.3306690621773724e-16;
    if (std::fabs(det) >= bound) return det < 0 ? -1 : det > 0 ? 1 : 0;
    return orientation_in_double_double(p1, p2, q);
}

// The quadrant of the direction (dx, dy) (geos::geom::Quadrant::quadrant):
// 0 north-east, 1 north-west, 2 south-west, 3 south-east, by dx >= 0 and
// dy >= 0 (a NaN falls west or south). Raise for the zero direction.
int quadrant(double dx, double dy);

// The order of the directions from `origin` to p and to q, counter-clockwise
// from the east (geos::algorithm::PolygonNodeTopology::compareAngle): 1
// when p comes after q, -1 before, 0 when the orientation test finds them
// collinear.
int compare_angle(core::XY origin, core::XY p, core::XY q);

// GEOS's orientation of a closed ring (its last vertex repeating its first)
// (geos::algorithm::Orientation::isCCW): counter-clockwise or not, found at
// the ring's highest vertex. Rings of fewer than four vertices, and flat
// ones, are not.
bool counter_clockwise(std::span<const core::XY> ring);

}  // namespace topology::geos_3_14
