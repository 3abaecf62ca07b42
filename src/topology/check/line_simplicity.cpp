// Whether a line's union may be passed over; see line_simplicity.h.
#include "topology/check/line_simplicity.h"

#include "geometry/geos_reader.h"
#include "topology/check/simple_line.h"
#include "topology/geos_3_14/engine_tie.h"


namespace topology::checking {
namespace {

// GEOS's simplicity test finds the points where segments meet with the
// very intersector its union nodes the line with, so where it finds none the
// union is the line itself. That holds while its arithmetic neither
// overflows nor underflows, which would send the union on to other means:
// so only coordinates of moderate magnitudes go to it.
bool simple_by_the_engine(const std::vector<core::XY>& points) {
    if (exceptions_within(points) != 0) return false;
    std::vector<double> xy;
    xy.reserve(2 * points.size());
    for (const core::XY& q : points) {
        xy.push_back(q.x);
        xy.push_back(q.y);
    }
    return geometry::geos::line_is_simple(xy) == 1;
}

}  // namespace

int exceptions_within(const std::vector<core::XY>& points) {
    int raised = 0;
    for (const core::XY& q : points) raised |= exceptions_at(q.x) | exceptions_at(q.y);
    return raised;
}

// GEOS's own arithmetic, and its own test where the proof gives up, only on
// the build of GEOS this module reproduces (geos_3_14/engine_tie.h); on any
// other, what every GEOS agrees on, and the union where that does not tell.
bool known_simple(const std::vector<core::XY>& points) {
    const bool mirrored = geos_3_14::mirrors_loaded_engine();
    const Simplicity proof = shown_simple(points, mirrored ? Arithmetic::engine : Arithmetic::settled);
    return proof == Simplicity::simple || (mirrored && proof == Simplicity::too_costly && simple_by_the_engine(points));
}

}  // namespace topology::checking
