// Low-precision sun and moon formulas (after Meeus, Astronomical Algorithms,
// and the Astronomy Answers pages of aa.quae.nl), in radians and days since J2000.
//
// Each formula is written in the order of evaluation that fixes its last
// bits: products and sums grouped from the left, the decimal constants as
// the nearest doubles, the host's libm for sin, cos, tan, asin, acos, atan2.
// The constants rad (radians per degree) and the obliquity are parameters
// because the class may rebind them.
#pragma once
#include "core/angle.h"
#include "core/hostmath.h"

#include <cmath>

namespace astronomy::astro {

using core::kPi;
constexpr long kJ2000 = 2451545;       // Julian day of 2000-01-01 12:00 UTC
constexpr long kSunDistanceKm = 149598000;

// asin and acos whose argument is exact in theory but may round one step
// past +-1 (a body in the zenith): clamped, NaN kept.
inline double clamp_unit(double x) { return x > 1.0 ? 1.0 : (x < -1.0 ? -1.0 : x); }
inline double asin_clamped(double x) { return core::hm::asin(clamp_unit(x)); }
inline double acos_clamped(double x) { return core::hm::acos(clamp_unit(x)); }

// ---- the sun ---------------------------------------------------------------

inline double solar_mean_anomaly(double d, double rad) { return rad * (357.5291 + 0.98560028 * d); }

// Mean anomaly plus the equation of centre, the perihelion and half a turn.
inline double ecliptic_longitude(double M, double rad) {
    double C = rad * (1.9148 * core::hm::sin(M) + 0.02 * core::hm::sin(2 * M) + 0.0003 * core::hm::sin(3 * M));
    double P = rad * 102.9372;
    return M + C + P + kPi;
}

// Ecliptic (l, b) to equatorial coordinates, obliquity e.
inline double declination(double l, double b, double e) {
    return asin_clamped(core::hm::sin(b) * core::hm::cos(e) + core::hm::cos(b) * core::hm::sin(e) * core::hm::sin(l));
}
inline double right_ascension(double l, double b, double e) {
    return core::hm::atan2(core::hm::sin(l) * core::hm::cos(e) - core::hm::tan(b) * core::hm::sin(e), core::hm::cos(l));
}

// Local sidereal angle; lw is the longitude counted positive westward.
inline double sidereal_time(double d, double lw, double rad) { return rad * (280.16 + 360.9856235 * d) - lw; }

// Horizontal coordinates from hour angle H, latitude phi, declination dec;
// the azimuth counts from south towards west.
inline double azimuth(double H, double phi, double dec) {
    return core::hm::atan2(core::hm::sin(H), core::hm::cos(H) * core::hm::sin(phi) - core::hm::tan(dec) * core::hm::cos(phi));
}
inline double altitude(double H, double phi, double dec) {
    return asin_clamped(core::hm::sin(phi) * core::hm::sin(dec) + core::hm::cos(phi) * core::hm::cos(dec) * core::hm::cos(H));
}

// ---- the sun's day -----------------------------------------------------------

// Dip of the horizon in degrees for an observer `height` metres up. Below
// the reference surface the horizon is not lowered: no dip.
inline double horizon_dip(double height) {
    if (!(height > 0)) return 0.0;
    return -2.076 * core::hm::sqrt(height) / 60;
}

// The solar cycle whose transit lies nearest to d, rounded half to even as
// the host's round() does.
inline double julian_cycle(double d, double lw) { return std::nearbyint(d - 0.0009 - lw / (2 * kPi)); }

inline double approx_transit(double Ht, double lw, double n) { return 0.0009 + (Ht + lw) / (2 * kPi) + n; }

// Julian day of the transit, corrected by the equation of time.
inline double solar_transit_j(double ds, double M, double L, double j2000) {
    return j2000 + ds + 0.0053 * core::hm::sin(M) - 0.0069 * core::hm::sin(2 * L);
}

// Cosine of the hour angle at which the sun stands at altitude h; outside
// [-1, 1] the sun never reaches h that day.
inline double hour_angle_cosine(double h, double phi, double dec) {
    return (core::hm::sin(h) - core::hm::sin(phi) * core::hm::sin(dec)) / (core::hm::cos(phi) * core::hm::cos(dec));
}

// Julian day at which the sun sinks to the altitude whose hour-angle cosine is c.
inline double set_j(double c, double lw, double n, double M, double L, double j2000) {
    double w = core::hm::acos(c);
    return solar_transit_j(approx_transit(w, lw, n), M, L, j2000);
}

// ---- the moon ----------------------------------------------------------------

struct MoonEcliptic {
    double l, b, dist;  // ecliptic longitude and latitude (radians), distance (km)
};

// One periodic term each in longitude, latitude and distance.
inline MoonEcliptic moon_ecliptic(double d, double rad) {
    double L = rad * (218.316 + 13.176396 * d);
    double M = rad * (134.963 + 13.064993 * d);
    double F = rad * (93.272 + 13.22935 * d);
    double l = L + (rad * 6.289) * core::hm::sin(M);
    double b = (rad * 5.128) * core::hm::sin(F);
    double dist = 385001 - 20905 * core::hm::cos(M);
    return {l, b, dist};
}

// Refraction (radians) for a geometric altitude h (radians), Saemundsson's
// formula; below the horizon the horizon's own value.
inline double astro_refraction(double h) {
    if (h < 0) h = 0;
    return 0.0002967 / core::hm::tan(h + 0.00312536 / (h + 0.08901179));
}

inline double parallactic_angle(double H, double phi, double dec) {
    return core::hm::atan2(core::hm::sin(H), core::hm::tan(phi) * core::hm::cos(dec) - core::hm::sin(dec) * core::hm::cos(H));
}

struct Illumination {
    double fraction;  // lit part of the disc, 0 new to 1 full
    double angle;     // position angle of the bright limb, radians
    int phase;        // whole degrees, 0 new, 180 full, 360 new again
};

// From the moon's (ra, dec, distance) and the sun's (dec, ra), one instant.
inline Illumination moon_illumination(double mra, double mdec, double mdist, double sdec, double sra) {
    const double sdist = kSunDistanceKm;
    double phi = acos_clamped(core::hm::sin(sdec) * core::hm::sin(mdec) + (core::hm::cos(sdec) * core::hm::cos(mdec)) * core::hm::cos(sra - mra));
    double inc = core::hm::atan2(sdist * core::hm::sin(phi), mdist - sdist * core::hm::cos(phi));
    double angle = core::hm::atan2(core::hm::cos(sdec) * core::hm::sin(sra - mra),
                             core::hm::sin(sdec) * core::hm::cos(mdec) - (core::hm::cos(sdec) * core::hm::sin(mdec)) * core::hm::cos(sra - mra));
    double fraction = (1 + core::hm::cos(inc)) / 2;
    double s = angle < 0 ? -1 : 1;
    double p = 0.5 + ((0.5 * inc) * s) / kPi;
    return {fraction, angle, static_cast<int>(p * 360 + 0.5)};
}

// The name of a phase in whole degrees: the first bound it lies below.
const char* phase_name(int phase);

}  // namespace astronomy::astro
