// GEOS's distances from a point, term for term, for the label search, whose
// distance of a centre to a polygon's rings must be shapely's to the last
// bit (GEOS's distance of a point to a ring is the least of these over its
// segments). Inline, as the search asks them of every segment it cannot pass
// over.
#pragma once
#include "core/xy.h"

#include <cmath>

namespace topology::geos_3_14 {

// geos::geom::CoordinateXY::distance
inline double point_distance(core::XY p, core::XY q) {
    const double dx = p.x - q.x;
    const double dy = p.y - q.y;
    return std::sqrt(dx * dx + dy * dy);
}

// geos::algorithm::Distance::pointToSegment: the distance from p to the
// segment from a to b.
inline double point_to_segment(core::XY p, core::XY a, core::XY b) {
    if (a.x == b.x && a.y == b.y) return point_distance(p, a);
    const double len2 = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
    const double r = ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / len2;
    if (r <= 0.0) return point_distance(p, a);
    if (r >= 1.0) return point_distance(p, b);
    const double s = ((a.y - p.y) * (b.x - a.x) - (a.x - p.x) * (b.y - a.y)) / len2;
    return std::fabs(s) * std::sqrt(len2);
}

}  // namespace topology::geos_3_14
