// What becomes of the engine's relate machinery when it locates points with
// an infinite ordinate in a collection's areas (RelatePointLocator's
// locateOnPolygons): each polygonal part locates the point (point_in_area.h),
// and where it lies on the boundaries of more than one, the adjacent-edge
// location decides (adjacent_edges.h).
//
// Every step is the engine's, but they are not taken point by point over the
// whole collection, which would cost the number of points times the
// collection's size. The steps are read first for what they can give a point
// that is not finite, and what they give is then looked up:
// - a part can place the point on its boundary only at a segment that ends
//   there, unless the adjacent-edge location raises first (at a segment whose
//   box holds the point and which does not end there); so only the parts
//   with a ring through the point (an index of where each point occurs
//   reaches them) can, and a point on fewer than two such parts is done;
// - elsewhere a part can only raise: at a segment that straddles the point
//   and does not lie west of it. Such segments, and those whose boxes hold
//   the point, are counted for all points at once, in one pass over the
//   segments, as intervals of the points' finite ordinate (stabbing.h);
//   where the order of a ring or a part decides, the first is looked up;
// - the sections at the node are the rings' passes through the point.
// Reading the collection so costs n log n, and a point the log of that times
// the number of its passes; the node itself costs what the engine's own
// costs there.
#pragma once
#include "topology/geos_3_14/adjacent_edges.h"
#include "topology/geos_3_14/areas.h"
#include "topology/geos_3_14/point_set.h"

#include <vector>

namespace topology::geos_3_14 {

// The fate of locating each of `points` (each with an infinite ordinate), in
// the order of points.points(), in the collection whose polygons are
// `areas`.
// indexed: the collection is prepared for the call, so that the engine
// locates points in its parts through an index of their segments.
std::vector<Fate> fates_of(const Areas& areas, bool indexed, const PointSet& points);

}  // namespace topology::geos_3_14
