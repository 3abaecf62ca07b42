// Where shapely answers a predicate from the geometries' boxes alone.
//
// GEOS ends several predicates at a test of the two boxes, which it keeps
// for every geometry, before it locates a point or nodes an edge
// (geos_3_14/envelope_tests.h tells which, and how). Where that test ends
// the call, nothing the relate guard stands against can happen, and the
// guard need not read the geometries' parts: shapely gets them as they
// are. This holds only where the call reaches the GEOS build geos_3_14
// mirrors (engine_tie.h) through shapely's own function and its compiled
// one (runtime/own_function.h): a function put in their place gets what the
// guard makes of the geometries, as ever. An empty geometry, whose box GEOS
// does not hand out, and anything but a shapely geometry, never end here.
#pragma once
#include "topology/spatial/spatial_frame.h"

namespace topology::spatial {

// The call of a two-geometry predicate (parameters param::ab) ends at the
// boxes: intersects, touches, crosses, overlaps, contains, covers.
bool answered_by_boxes(const Call& call);

// The call of a point predicate (param::geometryPoint: containsPoint,
// intersectsPoint) ends at the boxes, the point's being its longitude and
// latitude.
bool answered_by_point_box(const Call& call);

}  // namespace topology::spatial
