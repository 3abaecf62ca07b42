// Lambert conformal conic forward and inverse on the ellipsoid; see lambert.h.
#include "projection/lambert.h"

#include "core/angle.h"
#include "core/hostmath.h"

namespace projection::lambert_conic {


namespace {
using core::kPi;
constexpr double kRad = core::kRadPerDeg;
// The false easting and northing are zero; they stay in the formulas so that
// their signed zeros combine exactly as the published form does.
constexpr double kFalseEast = 0.0;
constexpr double kFalseNorth = 0.0;
// solve_phi stops once two successive latitudes differ by no more than this.
constexpr double kTolerance = 1e-09;  // radians
// This caps the loop. When the cap is hit, the last iterate is returned with no error.
constexpr int kMaxSteps = 10;
}  // namespace

// m = cos φ / sqrt(1 − e² sin² φ). At φ = 0 this gives m = 1.
double calc_m(double phi, double es) {
    return core::hm::div(core::hm::cos(phi), core::hm::sqrt(1 - es * core::hm::pow(core::hm::sin(phi), 2)));
}

// t = tan(π/4 − φ/2) / ((1 − e sin φ)/(1 + e sin φ))^(e/2). At φ = 0 both parts are 1, so t = 1.
double calc_t(double phi, double e) {
    const double esinphi = e * core::hm::sin(phi);
    return core::hm::div(core::hm::tan(kPi / 4 - phi * 0.5), core::hm::pow(core::hm::div(1 - esinphi, 1 + esinphi), e * 0.5));
}

double calc_r(double a, double F, double t, double n) { return (a * F) * core::hm::pow(t, n); }

// This is one fixed-point step: a new latitude from t and the previous latitude φ.
double calc_phi(double t_i, double e, double phi) {
    const double esinphi = e * core::hm::sin(phi);
    return kPi / 2 - 2 * core::hm::atan(t_i * core::hm::pow(core::hm::div(1 - esinphi, 1 + esinphi), e * 0.5));
}

// The function returns newphi, the latest evaluation, rather than phi.
double solve_phi(double t_i, double e, double init) {
    int i = 0;
    double phi = init;
    double newphi = calc_phi(t_i, e, phi);
    while (core::hm::fabs(newphi - phi) > kTolerance && i < kMaxSteps) {
        i = i + 1;
        phi = newphi;
        newphi = calc_phi(t_i, e, phi);
    }
    return newphi;
}

// n = ln(m1/m2) / ln(t1/t2). F = m1/(n·t1ⁿ), and rF is the radius of the origin latitude's
// parallel.
Cone cone(double a, double f, double originLatitude, double parallel1, double parallel2) {
    const double phi1 = parallel1 * kRad;
    const double phi2 = parallel2 * kRad;
    // es is the squared eccentricity, 2f − f². With f = 0, e is 0 and calc_t reduces to tan(π/4 −
    // φ/2).
    const double es = 2 * f - f * f;
    const double e = core::hm::sqrt(es);
    const double m1 = calc_m(phi1, es);
    const double m2 = calc_m(phi2, es);
    const double tF = calc_t(core::hm::radians(originLatitude), e);
    const double t1 = calc_t(phi1, e);
    const double t2 = calc_t(phi2, e);
    const double n = core::hm::div(core::hm::log(core::hm::div(m1, m2)), core::hm::log(core::hm::div(t1, t2)));
    const double F = core::hm::div(m1, n * core::hm::pow(t1, n));
    const double rF = calc_r(a, F, tF, n);
    return {a, e, n, F, rF};
}

// With θ = n(λ − λ0), the easting is r·sin θ and the northing is rF − r·cos θ. At the origin
// latitude on the central meridian, t = tF, r = rF and θ = 0, giving (0, 0).
Pair forward(const Cone& k, double centralMeridian, double longitude, double latitude) {
    const double t = calc_t(core::hm::radians(latitude), k.e);
    const double r = calc_r(k.a, k.F, t, k.n);
    const double theta = k.n * (core::hm::radians(longitude) - core::hm::radians(centralMeridian));
    return {kFalseEast + r * core::hm::sin(theta), (kFalseNorth + k.rF) - r * core::hm::cos(theta)};
}

Pair inverse(const Cone& k, double centralMeridian, double x, double y) {
    x = x - kFalseEast;
    y = y - kFalseNorth;
    const double theta = core::hm::atan(core::hm::div(x, k.rF - y));
    // r takes the sign of n. When n < 0, F and so a·F are negative too, which keeps the base of
    // pow positive.
    const double sign = k.n > 0 ? 1 : -1;
    const double r = sign * core::hm::sqrt(x * x + (k.rF - y) * (k.rF - y));
    const double t = core::hm::pow(core::hm::div(r, k.a * k.F), core::hm::div(1.0, k.n));
    // The longitude is not wrapped into ±180.
    const double longitude = core::hm::degrees(core::hm::div(theta, k.n) + core::hm::radians(centralMeridian));
    // The iteration starts from latitude 0. Tracing from (0, 0) with n > 0 gives θ = 0, r = rF and
    // t = tF, which maps back to the origin latitude.
    const double latitude = core::hm::degrees(solve_phi(t, k.e, 0.0));
    return {longitude, latitude};
}

}  // namespace projection::lambert_conic
