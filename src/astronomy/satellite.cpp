// Look angles from a ground point to a geostationary satellite; see satellite.h.
#include "astronomy/satellite.h"

#include "astronomy/celestial.h"
#include "core/datum.h"

#include <cmath>

namespace astronomy::astro {

namespace {

// The WGS 84 ellipsoid.
constexpr double kA = core::kWgs84.a;          // semi-major axis
constexpr double kB = core::kWgs84.b();        // semi-minor axis, a (1 - f)
constexpr double kHeight = 42145059.0;         // orbit radius
constexpr double kK = kB / kA;
constexpr double kInvK = kA / kB;
static_assert(kB == 6356752.314245179 && kK == 0.9966471893352525 && kInvK == 1.0033640898209764);

// The horizontal angle at the observer between south and the satellite's
// vertical plane, from T's offset across the meridian to the line GS. When
// GS points back towards the axis (angle OGS under a right angle: the
// satellite beyond the horizon) that line meets T's side on the far side,
// so the angle is the supplement. On the equator the normal lies in the
// satellite's plane: the satellite is due east or west.
double angle_from_south(double gt, double et, double angleOgs, bool on_equator) {
    if (on_equator) return kPi / 2;
    double t = core::hm::atan2(gt * core::hm::tan(kPi - angleOgs), et);
    return angleOgs < kPi / 2 ? kPi + t : t;
}

// The longitude difference within (-pi, pi]: its sign says which side of
// the meridian the satellite stands on.
int side(double lambda, double lambdaS) {
    double number = lambda - lambdaS;
    if (number > kPi) number -= 2 * kPi;
    if (number <= -kPi) number += 2 * kPi;
    return number > 0 ? 1 : (number < 0 ? -1 : 0);
}

}  // namespace

LookAngles geostationary_look(double longitude, double latitude, double elevation, double satelliteLongitude,
                              double rad) {
    // The powers of the constants, as the host's pow() rounds them.
    static const double k2 = core::hm::pow(kK, 2), k4 = core::hm::pow(kK, 4), invK2 = core::hm::pow(kInvK, 2),
                        h2 = core::hm::pow(kHeight, 2);
    // South of the equator the figure is the mirror image of the northern one.
    bool south = latitude < 0;
    double lambda = rad * longitude;
    double phi = rad * std::fabs(latitude);
    double lambdaS = rad * satelliteLongitude;
    double sinPhi = core::hm::sin(phi), cosPhi = core::hm::cos(phi), tanPhi = core::hm::tan(phi);
    double normal = core::hm::atan2(k2, tanPhi);  // angle between the normal at E and the axis

    double r = 1 / core::hm::sqrt(core::hm::pow(cosPhi / kA, 2) + core::hm::pow(sinPhi / kB, 2));
    double tan2 = core::hm::pow(tanPhi, 2);
    double sinEgt1 = tan2 == 0 ? INFINITY : core::hm::sqrt(1 + k4 / tan2);
    bool on_equator = std::isinf(sinEgt1) || std::isnan(sinEgt1);
    double eg = kA, og = 0;
    if (!on_equator) {
        eg = r * sinPhi * sinEgt1;
        og = r * core::hm::cos(phi + normal) * sinEgt1;
    }
    double et = eg * tanPhi * invK2;
    double gt = eg / core::hm::sin(normal);
    double cosDelta = core::hm::cos(lambda - lambdaS);
    double gs = core::hm::sqrt(core::hm::pow(og, 2) + h2 - 2 * og * kHeight * cosDelta);

    // Angle at G between the normal and GS: scalar product over lengths.
    double n = r * kHeight * cosPhi * cosDelta - r * og * cosPhi - og * kHeight * cosDelta + og * og;
    double f1 = h2 + og * og - 2 * og * kHeight * cosDelta;
    double f2 = r * r + og * og - 2 * r * og * cosPhi;
    double anglePgs = acos_clamped(n / core::hm::sqrt(f1 * f2));

    // Triangle P, G, S: the range by the law of cosines, the angle at S by
    // the law of sines.
    double pg = eg + elevation;
    double ps = core::hm::sqrt(core::hm::pow(pg, 2) + gs * gs - 2 * gs * pg * core::hm::cos(anglePgs));
    double delta = asin_clamped(pg * core::hm::sin(anglePgs) / ps);
    double slope = kPi / 2 - anglePgs - delta;

    double divisor = 2 * og * gs;
    double angleOgs = kPi;
    if (divisor != 0) {
        angleOgs = acos_clamped((og * og + gs * gs - h2) / divisor);
        if (!std::isfinite(angleOgs)) angleOgs = kPi;
    }
    double azimuth = kPi + side(lambda, lambdaS) * angle_from_south(gt, et, angleOgs, on_equator);
    if (south) {
        azimuth = kPi - azimuth;
        if (azimuth < 0) azimuth += 2 * kPi;
    }
    return {azimuth, slope, ps};
}

}  // namespace astronomy::astro
