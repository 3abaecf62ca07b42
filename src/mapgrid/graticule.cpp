// The graticule of a map view; see graticule.h.
#include "mapgrid/graticule.h"

#include "core/hostmath.h"
#include "core/range.h"

#include <cmath>

namespace mapgrid::graticule {

namespace {
// Zoom 16 down to 6, then everything below.
const Steps kSteps[] = {
    {500, 0.0026041666666666665, 0.001736111111111111}, {1000, 0.005208333333333333, 0.003472222222222222},
    {2000, 0.010416666666666666, 0.006944444444444444}, {5000, 0.03125, 0.020833333333333332},
    {10000, 0.0625, 0.041666666666666664},              {25000, 0.125, 0.08333333333333333},
    {50000, 0.25, 0.16666666666666666},                 {100000, 0.5, 0.3333333333333333},
    {200000, 1.0, 0.6666666666666666},                  {250000, 1.5, 1.0},
    {500000, 3.0, 2.0},                                 {1000000, 6.0, 4.0},
};

}  // namespace

// Zoom 16 is index 0, and each level below it is one index further on. For example, zoom 10 gives
// kSteps[6], which is 1:50,000 with steps of 0.25° by 1/6°. Any zoom of 5 or less, including
// negative ones, falls to the 1:1,000,000 entry.
Steps steps_of(long long zoom) {
    if (zoom >= 16) return kSteps[0];
    if (zoom >= 6) return kSteps[16 - zoom];
    return kSteps[11];
}

// Tests run in a fixed order and the first failing one is reported, so latitude faults hide
// longitude faults. Equal edges pass, because only south > north or west > east is rejected.
Fault check(const Window& w) {
    if (!core::within(w.north, 90)) return Fault::north;
    if (!core::within(w.south, 90)) return Fault::south;
    if (w.south > w.north) return Fault::order_ns;
    if (!core::within(w.west, 180)) return Fault::west;
    if (!core::within(w.east, 180)) return Fault::east;
    if (w.west > w.east) return Fault::order_we;
    return Fault::none;
}

// Rounds outward. For example, at a 4° latitude step a north edge of 40.1 gives ceil(10.025) = 11,
// so the grid edge is 44°. A south edge of 39.9 gives floor(9.975) = 9, so the grid edge is 36°.
Plan plan(const Window& w, long long zoom) {
    Plan p;
    p.window = w;
    p.steps = steps_of(zoom);
    p.i_north = static_cast<long long>(std::ceil(w.north / p.steps.lat));
    p.i_south = static_cast<long long>(std::floor(w.south / p.steps.lat));
    p.i_west = static_cast<long long>(std::floor(w.west / p.steps.lng));
    p.i_east = static_cast<long long>(std::ceil(w.east / p.steps.lng));
    return p;
}

// Takes whichever of the window edge and the grid edge lies further inside.
double Plan::line_south() const { return window.south > south_grid() ? window.south : south_grid(); }
double Plan::line_north() const { return window.north < north_grid() ? window.north : north_grid(); }
double Plan::line_west() const { return window.west > west_grid() ? window.west : west_grid(); }
double Plan::line_east() const { return window.east < east_grid() ? window.east : east_grid(); }

// For example, a grid from 36° to 44° at a 4° step gives floordiv(8, 4) + 1 = 3 lines.
long long meridian_count(const Plan& p) {
    return static_cast<long long>(core::hm::floordiv(p.east_grid() - p.west_grid(), p.steps.lng)) + 1;
}

long long parallel_count(const Plan& p) {
    return static_cast<long long>(core::hm::floordiv(p.north_grid() - p.south_grid(), p.steps.lat)) + 1;
}

}  // namespace mapgrid::graticule
