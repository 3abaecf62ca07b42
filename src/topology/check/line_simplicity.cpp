// Whether a line's union may be passed over; see line_simplicity.h.
#include "topology/check/line_simplicity.h"

#include "geometry/geos_reader.h"
#include "topology/check/simple_line.h"

#include <cmath>

namespace topology::checking {
namespace {

// The engine's test finds the points where segments meet with the very
// intersector its union nodes the line with, so where it finds none the
// union is the line itself. That holds while its arithmetic neither
// overflows nor underflows, which would send the union on to other means:
// so only coordinates of 0 or magnitudes from 2^-200 to 2^200 go to it.
bool moderate(double v) {
    const double m = std::fabs(v);
    return m == 0.0 || (m >= 0x1p-200 && m <= 0x1p200);
}

bool simple_by_the_engine(const std::vector<core::XY>& points) {
    std::vector<double> xy;
    xy.reserve(2 * points.size());
    for (const core::XY& q : points) {
        if (!moderate(q.x) || !moderate(q.y)) return false;
        xy.push_back(q.x);
        xy.push_back(q.y);
    }
    return geometry::geos::line_is_simple(xy) == 1;
}

}  // namespace

bool known_simple(const std::vector<core::XY>& points) {
    const Simplicity proof = shown_simple(points);
    return proof == Simplicity::simple || (proof == Simplicity::too_costly && simple_by_the_engine(points));
}

}  // namespace topology::checking
