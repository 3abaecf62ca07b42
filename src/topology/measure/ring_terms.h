// The edge terms of a ring: each ring is projected into the plane that suits
// its own extent, and its cross terms (whose sum is twice its signed area)
// and edge lengths are summed there. Plain C++, no Python.
//
// Planes, chosen from the crs code and the ring's bounds:
//  * Gauss-Krüger about one central meridian (that of the one zone both
//    bounds lie in, else the middle of the bounds) when the ring lies in one
//    6-degree zone or is at most 6 degrees wide; eastings without their zone
//    prefix, so that the whole ring lies in one plane;
//  * no projection for a crs code that is not a datum code;
//  * Albers equal-area conic when the ring lies in one hemisphere, a
//    southern ring measured as its mirror image north of the equator, with
//    standard parallels at 2/7 and 5/7 of the latitude range above its
//    lesser absolute latitude;
//  * otherwise (the ring crosses the equator) the cylindrical equal-area
//    plane x = a lambda, y = a sin(phi) on the sphere of the 1984 datum's
//    semi-major axis for the area, and the sum of the segment distances for
//    the perimeter.
// In every plane x points east and y north: the cross terms of a
// counter-clockwise ring sum to a negative number.
#pragma once
#include "topology/measure/measure_core.h"

#include <cstddef>

namespace topology::measure {

struct Bounds {
    double west, south, east, north;
};

enum class PlaneKind { gauss, cartesian, albers, cylinder };

struct RingPlane {
    PlaneKind kind;
    double centralMeridian;
    double origin, range, parallel1, parallel2;  // Albers only: latitudes (absolute)
};

// The plane of a ring. With a datum the 6-degree zones of the west and then
// the east bound are looked up first (core::RangeFault "longitude" for a
// bound outside -180..180); `datum` nullptr means the Cartesian case.
RingPlane ring_plane(const Datum* datum, const Bounds& b);

// The summary of one ring: area (half the absolute sum of the cross terms),
// perimeter, and orientation sign (+1 clockwise, -1 counter-clockwise, 0 for
// a zero or NaN sum) in longitude and latitude.
struct RingSums {
    double area, perimeter;
    int sign;
};

// Projects each vertex once (in the order 0, n - 1, 1, ..., n - 2 in which
// the edges first meet them, so that the first refused vertex is reported)
// and sums the edge terms, edge i joining vertex i - 1 (the last vertex for
// i = 0) to vertex i. `x` and `y` hold the ring's n vertices.
RingSums ring_sums(const Datum* datum, const RingPlane& plane, const Bounds& b, const double* x, const double* y,
                   std::size_t n);

}  // namespace topology::measure
