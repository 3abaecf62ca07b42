// How GEOS places a point that is not finite in a polygonal part; see
// point_in_area.h.
#include "topology/geos_3_14/point_in_area.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace topology::geos_3_14 {

using core::XY;

// Ordinates are compared by <, so a NaN never becomes a bound; where no ordinate is taken (a ring
// of NaN alone, or an empty ring), the untouched INFINITY and -INFINITY are swapped below into
// -INFINITY to INFINITY.
Box Box::of(std::span<const XY> ring) {
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const XY& p : ring) {
        x0 = p.x < x0 ? p.x : x0;
        x1 = x1 < p.x ? p.x : x1;
        y0 = p.y < y0 ? p.y : y0;
        y1 = y1 < p.y ? p.y : y1;
    }
    Box b;
    b.minx = x0 < x1 ? x0 : x1;
    b.maxx = x0 < x1 ? x1 : x0;
    b.miny = y0 < y1 ? y0 : y1;
    b.maxy = y0 < y1 ? y1 : y0;
    return b;
}

void Box::grow(const Box& o) {
    // A NaN maxx is taken as an unset box, which o replaces whole.
    if (std::isnan(maxx)) {
        *this = o;
        return;
    }
    // The quiet comparisons are false against NaN, so a NaN bound of o leaves this one as it is.
    if (std::isless(o.minx, minx)) minx = o.minx;
    if (std::isgreater(o.maxx, maxx)) maxx = o.maxx;
    if (std::isless(o.miny, miny)) miny = o.miny;
    if (std::isgreater(o.maxy, maxy)) maxy = o.maxy;
}

bool Box::holds(XY q) const {
    return std::islessequal(q.x, maxx) && std::isgreaterequal(q.x, minx) && std::islessequal(q.y, maxy) &&
           std::isgreaterequal(q.y, miny);
}

bool on_segment(XY q, XY p1, XY p2) {
    RayCrossingCounter counter(q);
    counter.count_segment(p1, p2);
    return counter.on_segment();
}

bool spans(XY q, XY p1, XY p2) {
    // Both ends are inclusive, and a NaN q.y is handed every segment, since neither comparison
    // holds.
    const auto [lo, hi] = p2.y < p1.y ? std::pair{p2.y, p1.y} : std::pair{p1.y, p2.y};
    return !(q.y > hi || q.y < lo);
}

Location in_ring(XY q, std::span<const XY> ring) {
    // Crossings are never read here; the first segment that finds q on it ends the walk, so later
    // segments, and any Raise they would throw, are not reached.
    for (std::size_t i = 1; i < ring.size(); ++i)
        if (on_segment(q, ring[i - 1], ring[i])) return Location::boundary;
    return Location::exterior;
}

}  // namespace topology::geos_3_14
