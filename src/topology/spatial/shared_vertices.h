// Where the engine's relate machinery faults on a collection of areas: at a
// vertex with an infinite ordinate that a ring repeats.
//
// To place a point that lies on the boundaries of two or more of a
// collection's polygonal parts, the engine gathers, from every ring of every
// polygon of the collection, the sections of ring that pass through the
// point, and sorts their edges around it. A ring that comes back to the point
// at once (a vertex repeated) hands it a section one of whose edges has no
// length. At a finite point the engine then raises ("Cannot compute the
// quadrant"); at a point with an infinite ordinate the difference of the
// point with itself is NaN, nothing raises, the edge is dropped, and the
// engine may then read before the start of its list of edges and crash. The
// same point always meets the same fate, so whether it crashes is a matter
// of the collection alone: the engine locates it by the same steps from
// every road (the nodes of crossing edges, where a hint could shortcut them,
// cannot form at a point that is not finite without the engine raising
// first).
//
// crashing_vertices reproduces those steps (geos_3_14/arithmetic.h) and names
// the points at which they crash; a copy of the collection without the
// repeats of exactly those points (shape::without_repeats_of) reaches the
// engine instead. The copy differs from the collection only in what the
// engine sees when it locates one of those points, and every such location
// of the collection itself would crash; so every call the engine answers on
// the collection keeps its answer on the copy.
#pragma once
#include "core/xy.h"
#include "topology/geos_3_14/arithmetic.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace topology::shape {

// The polygons of a collection as the engine's relate machinery takes them:
// every ring of every polygon, in the order of the collection (a polygon's
// exterior ring first), and the polygonal parts it locates points in one by
// one (a polygon, or a multi-polygon as a whole).
struct Areas {
    std::vector<std::vector<core::XY>> rings;
    std::vector<bool> exterior;  // of each ring
    struct Polygon {
        std::size_t first, rings;  // its rings: rings[first] to rings[first + rings - 1]
    };
    std::vector<Polygon> polygons;
    struct Part {
        std::size_t first, polygons;  // its polygons
        bool multi;                   // a multi-polygon (one polygon otherwise)
    };
    std::vector<Part> parts;
};

// Whether a ring that passes `before`, `v` and `after` in turn hands the
// engine a section without length at v: v has an infinite ordinate and no
// NaN (a NaN is never the same point as anything), `before` is v again
// and `after` is not (a ring's closing vertex stands for its first).
inline bool repeats_infinite(core::XY before, core::XY v, core::XY after) {
    if (!(std::isinf(v.x) || std::isinf(v.y)) || std::isnan(v.x) || std::isnan(v.y)) return false;
    return geos_3_14::same(before, v) && !geos_3_14::same(after, v);
}

// The points at which the engine's relate machinery crashes when it locates
// them in the collection whose polygons are `areas`: vertices with an
// infinite ordinate (and no NaN) that some ring repeats. `indexed`: the
// collection is prepared for the call, so that the engine locates points in
// its parts through an index of their segments.
std::vector<core::XY> crashing_vertices(const Areas& areas, bool indexed);

// The WKB of the same geometry with every ring of every polygon rid of the
// repeats of `vertices`: of consecutive vertices at one of those points only
// the first is kept, and a ring's last vertices before its closing one go
// where they repeat its first. A ring made of one point alone is kept whole
// (it hands the engine no section). Everything else is copied byte for
// byte, Z and M of the kept vertices too. Empty when `wkb` cannot be read so
// (it holds a type none of the seven is).
std::string without_repeats_of(const unsigned char* wkb, std::size_t size, const std::vector<core::XY>& vertices);

}  // namespace topology::shape
