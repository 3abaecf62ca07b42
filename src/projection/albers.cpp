// Albers equal-area conic forward and inverse on the sphere; see albers.h.
// Snyder, Map Projections: A Working Manual (1987), eqs. 14-1 to 14-8 and
// 14-10, with the radii in units of the sphere's radius.
#include "projection/albers.h"

#include "module/hostmath.h"

namespace albers {

Cone cone(double originLatitude, double parallel1, double parallel2) {
    const double phi1 = hm::radians(parallel1);
    const double phi2 = hm::radians(parallel2);
    const double n = 0.5 * (hm::sin(phi1) + hm::sin(phi2));                     // (14-14)
    const double C = hm::pow(hm::cos(phi1), 2) + 2 * n * hm::sin(phi1);          // (14-13)
    const double rho0 = hm::div(hm::sqrt(C - 2 * n * hm::sin(hm::radians(originLatitude))), n);  // (14-12a)
    return {n, C, rho0};
}

Pair forward(const Cone& k, double a, double centralMeridian, double longitude, double latitude) {
    const double theta = k.n * (hm::radians(longitude) - hm::radians(centralMeridian));  // (14-4)
    const double rho = hm::div(hm::sqrt(k.C - 2 * k.n * hm::sin(hm::radians(latitude))), k.n);  // (14-3a)
    return {(rho * hm::sin(theta)) * a, (k.rho0 - rho * hm::cos(theta)) * a};  // (14-1), (14-2)
}

Pair inverse(const Cone& k, double a, double centralMeridian, double x, double y) {
    const double xs = hm::div(x, a);
    const double ys = hm::div(y, a);
    // With n < 0 the cone opens the other way: negate both arguments (14-11).
    const double theta = k.n > 0 ? hm::atan2(xs, k.rho0 - ys) : hm::atan2(-xs, -(k.rho0 - ys));
    const double longitude = hm::degrees(hm::radians(centralMeridian) + hm::div(theta, k.n));  // (14-9)
    const double rho = hm::sqrt(xs * xs + (k.rho0 - ys) * (k.rho0 - ys));                   // (14-10)
    const double latitude =
        hm::degrees(hm::asin(hm::div(k.C - hm::pow(rho, 2) * k.n * k.n, 2 * k.n)));          // (14-8)
    return {longitude, latitude};
}

}  // namespace albers
