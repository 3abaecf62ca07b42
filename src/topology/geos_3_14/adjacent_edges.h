// The engine's location of a point on the boundaries of two or more of a
// collection's polygonal parts (AdjacentEdgeLocator): the sections of ring
// that pass through the point, gathered from every ring of every polygon,
// sorted, and added as edges to a node at the point, whose sides tell.
//
// A ring that comes back to the point at once (a vertex repeated) hands it a
// section one of whose edges has no length. At a finite point the engine then
// raises ("Cannot compute the quadrant"); at a point with an infinite
// ordinate the difference of the point with itself is NaN, nothing raises,
// the edge is dropped, and the engine may then index before the start of its
// list of edges and crash. Its sorts of the sections compare NaN and infinite
// differences, and may read outside the list (library_sort.h).
#pragma once
#include "core/xy.h"
#include "topology/geos_3_14/areas.h"

#include <vector>

namespace topology::geos_3_14 {

// What becomes of the engine where it locates a point.
enum class Fate : unsigned char {
    answers,    // it places the point, or raises its error
    crashes,    // it indexes before its list of the node's edges
    undefined,  // its sort of the node's sections reads outside them
};

// Each ring as the locator keeps it: exterior rings clockwise, interior ones
// counter-clockwise; true for a ring it reverses. Throws Raise where the
// engine raises orienting one (it then raises at every such location).
std::vector<bool> reversed_rings(const Areas& a);

// The box the locator tests a segment from p0 to p1 against, to find a
// point within it (where it asks the orientation test, which raises for a
// point that is not finite).
struct SegmentBox {
    double minx, maxx, miny, maxy;  // a NaN ordinate of p1 makes both bounds NaN, one of p0 neither
    static SegmentBox of(core::XY p0, core::XY p1);
    bool holds(core::XY q) const;
};

// A ring's pass through the node: the vertices before and after it.
struct Section {
    core::XY before, after;
};

// The fate of the location at q whose sections are `sections`, in the order
// the rings give them: sorted, sorted again by angle and made unique (every
// section counting as an exterior ring of one polygon), then added to the
// node in that order. The sections are left sorted.
Fate node_fate(core::XY q, std::vector<Section>& sections);

}  // namespace topology::geos_3_14
