// Web Mercator forward and inverse; see web_mercator.h.
#include "projection/web_mercator.h"

#include "core/angle.h"
#include "core/hostmath.h"

namespace projection::webmerc {

using core::kPi;

Pair forward(double a, double longitude, double latitude) {
    const double easting = core::hm::radians(longitude) * a;
    // y = ln(tan(pi/4 + phi/2)), written as the tangent of half of 90 + latitude.
    const double northing = core::hm::log(core::hm::tan(core::hm::radians(90 + latitude) / 2)) * a;
    return {easting, northing};
}

Pair inverse(double a, double x, double y) {
    const double longitude = core::hm::degrees(core::hm::div(x, a));
    const double latitude = core::hm::degrees(2 * core::hm::atan(core::hm::exp(core::hm::div(y, a))) - kPi / 2);
    return {longitude, latitude};
}

}  // namespace projection::webmerc
