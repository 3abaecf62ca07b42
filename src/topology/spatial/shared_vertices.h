// Where the engine's relate machinery faults on a collection of areas: at a
// vertex with an infinite ordinate that a ring repeats.
//
// A ring that comes back to such a vertex at once hands the engine, where it
// locates the vertex on the boundaries of two or more of the collection's
// polygonal parts, a section with an edge of no length, and the engine may
// then crash (geos_3_14/adjacent_edges.h). The same point always meets the
// same fate, so whether it crashes is a matter of the collection alone: the
// engine locates it by the same steps from every road (the nodes of
// crossing edges, where a hint could shortcut them, cannot form at a point
// that is not finite without the engine raising first).
//
// crashing_vertices looks at exactly those vertices, and has the engine's
// steps (geos_3_14/infinite_points.h) tell which of them crash; a copy of the
// collection without the repeats of exactly those points
// (without_repeats_of) reaches the engine instead. The copy differs from the
// collection only in what the engine sees when it locates one of those
// points, and every such location of the collection itself would crash; so
// every call the engine answers on the collection keeps its answer on the
// copy.
#pragma once
#include "core/xy.h"
#include "topology/geos_3_14/arithmetic.h"
#include "topology/geos_3_14/areas.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace topology::shape {

// Whether a ring that passes `before`, `v` and `after` in turn hands the
// engine a section without length at v: v has an infinite ordinate and no
// NaN (a NaN is never the same point as anything), `before` is v again
// and `after` is not (a ring's closing vertex stands for its first).
inline bool repeats_infinite(core::XY before, core::XY v, core::XY after) {
    if (!(std::isinf(v.x) || std::isinf(v.y)) || std::isnan(v.x) || std::isnan(v.y)) return false;
    return geos_3_14::same(before, v) && !geos_3_14::same(after, v);
}

struct Repeats {
    // The points at which the engine's relate machinery crashes when it
    // locates them.
    std::vector<core::XY> crashing;
    // Some such point where the engine's own sort of the sections would read
    // outside them: what the engine does there cannot be told.
    bool untold = false;
};

// The vertices with an infinite ordinate (and no NaN) that some ring of
// `areas` repeats, and where locating them crashes the engine. `indexed`:
// the collection is prepared for the call, so that the engine locates points
// in its parts through an index of their segments.
Repeats crashing_vertices(const geos_3_14::Areas& areas, bool indexed);

// The WKB of the same geometry with every ring of every polygon rid of the
// repeats of `vertices`: of consecutive vertices at one of those points only
// the first is kept, and a ring's last vertices before its closing one go
// where they repeat its first. A ring made of one point alone is kept whole
// (it hands the engine no section). Everything else is copied byte for
// byte, Z and M of the kept vertices too. Empty when `wkb` cannot be read so
// (it holds a type none of the seven is).
std::string without_repeats_of(const unsigned char* wkb, std::size_t size, const std::vector<core::XY>& vertices);

}  // namespace topology::shape
