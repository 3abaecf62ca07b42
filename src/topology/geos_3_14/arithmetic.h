// The engine's own geometric primitives, reproduced operation for operation
// as GEOS 3.14.1 (the library shapely 2.2.0 bundles) computes them, for the
// code that must tell before a call what the engine will make of a geometry:
// the relate guard, which predicts where the engine faults, and the proofs
// that pass over an engine call only where every decision they rely on is
// one the engine makes alike. Another version of the engine may decide
// otherwise (3.13's orientation filter has another bound, for one), so this
// code stands for the engine only while mirrors_loaded_engine() holds.
//
// On finite input these are the engine's robust predicates. On input holding
// an infinite or NaN ordinate their answers are artefacts of IEEE arithmetic
// rather than geometry, but they decide whether the engine raises an error,
// answers or faults, so they are reproduced as they are: every comparison in
// the engine's order and sense (a NaN compares false), every sum and product
// in its order. Where the engine raises an error, these throw Raise.
#pragma once
#include "core/xy.h"

#include <span>

namespace topology::geos_3_14 {

// Whether the engine shapely's geometries live in is the one this code
// mirrors: GEOS 3.14.1, as its C interface tells its version at start-up.
bool mirrors_loaded_engine();

// The engine raises an error here (its own IllegalArgumentException).
struct Raise {};

// The engine's test of equal points: x and y compared with ==.
inline bool same(core::XY a, core::XY b) { return !(a.x != b.x) && !(a.y != b.y); }

// The engine's orientation index of q against the line from p1 to p2: 1
// counter-clockwise (left), -1 clockwise (right), 0 collinear. A fast
// floating-point filter first, double-double arithmetic where the filter
// cannot tell. Raise where q has an ordinate that is not finite (the engine
// checks q alone).
int orientation(core::XY p1, core::XY p2, core::XY q);

// The quadrant of the direction (dx, dy): 0 north-east, 1 north-west, 2
// south-west, 3 south-east, by dx >= 0 and dy >= 0 (a NaN falls west or
// south). Raise for the zero direction.
int quadrant(double dx, double dy);

// The order of the directions from `origin` to p and to q, counter-clockwise
// from the east: 1 when p comes after q, -1 before, 0 when the orientation
// test finds them collinear.
int compare_angle(core::XY origin, core::XY p, core::XY q);

// The engine's orientation of a closed ring (its last vertex repeating its
// first): counter-clockwise or not, found at the ring's highest vertex.
// Rings of fewer than four vertices, and flat ones, are not.
bool counter_clockwise(std::span<const core::XY> ring);

}  // namespace topology::geos_3_14
