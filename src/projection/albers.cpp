// Albers equal-area conic forward and inverse on the sphere; see albers.h.
// Snyder, Map Projections: A Working Manual (1987), chapter 14, spherical
// form, with the radii in units of the sphere's radius.
#include "projection/albers.h"

#include "core/hostmath.h"

#include <limits>

namespace projection::albers_conic {
namespace {

// sqrt(C - 2n sin(phi)). For latitudes and parallels within +-90 degrees the
// difference is 1 + s1 s2 - s (s1 + s2) (s1, s2, s: sines of the parallels and
// the latitude), which lies between (1 - s1)(1 - s2) and (1 + s1)(1 + s2) and
// so is never negative: a negative result is the rounding of terms no larger
// than 2 where the difference is zero (at a pole on a standard parallel), and
// is taken as zero. Anything further below zero keeps the host's domain error.
double radius_root(double C, double two_n_sin) {
    double d = C - two_n_sin;
    if (d < 0 && d >= -4 * std::numeric_limits<double>::epsilon()) d = 0.0;
    return core::hm::sqrt(d);
}

}  // namespace

Cone cone(double originLatitude, double parallel1, double parallel2) {
    const double phi1 = core::hm::radians(parallel1);
    const double phi2 = core::hm::radians(parallel2);
    const double n = 0.5 * (core::hm::sin(phi1) + core::hm::sin(phi2));
    const double C = core::hm::pow(core::hm::cos(phi1), 2) + 2 * n * core::hm::sin(phi1);
    const double rho0 = core::hm::div(radius_root(C, 2 * n * core::hm::sin(core::hm::radians(originLatitude))), n);
    return {n, C, rho0};
}

Pair forward(const Cone& k, double a, double centralMeridian, double longitude, double latitude) {
    const double theta = k.n * (core::hm::radians(longitude) - core::hm::radians(centralMeridian));
    const double rho = core::hm::div(radius_root(k.C, 2 * k.n * core::hm::sin(core::hm::radians(latitude))), k.n);
    return {(rho * core::hm::sin(theta)) * a, (k.rho0 - rho * core::hm::cos(theta)) * a};
}

Pair inverse(const Cone& k, double a, double centralMeridian, double x, double y) {
    const double xs = core::hm::div(x, a);
    const double ys = core::hm::div(y, a);
    // With n < 0 the cone opens the other way: negate both arguments.
    const double theta = k.n > 0 ? core::hm::atan2(xs, k.rho0 - ys) : core::hm::atan2(-xs, -(k.rho0 - ys));
    const double longitude = core::hm::degrees(core::hm::radians(centralMeridian) + core::hm::div(theta, k.n));
    const double rho = core::hm::sqrt(xs * xs + (k.rho0 - ys) * (k.rho0 - ys));
    const double latitude =
        core::hm::degrees(core::hm::asin(core::hm::div(k.C - core::hm::pow(rho, 2) * k.n * k.n, 2 * k.n)));
    return {longitude, latitude};
}

}  // namespace projection::albers_conic
