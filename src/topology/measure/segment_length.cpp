// The length of one segment on a datum; see segment_length.h. The iteration
// evaluates its equations left to right as written, without contraction, so
// a settled result equals the same equations evaluated in Python to the bit.
#include "topology/measure/segment_length.h"

#include "core/angle.h"
#include "core/hostmath.h"
#include "projection/zones.h"

#include <GeographicLib/Geodesic.hpp>

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <vector>

namespace topology::measure {

namespace {

constexpr double kWindow = 6.0;         // degrees of longitude measured in one plane
constexpr double kConverged = 1e-12;    // radians, on the change of lambda
constexpr double kCoincident = 1e-15;   // on sin(sigma)
constexpr int kBudget = 20;             // at most 19 passes

bool same_bits(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

// The common meridian of a segment: the zone's own when both ends lie in
// one zone, the middle of the two longitudes when they are at most 6 degrees
// apart; `found` is false otherwise.
struct Meridian {
    bool found;
    double value;
};
Meridian segment_meridian(double lon1, double lon2) {
    const double cm1 = zone_meridian(lon1);
    const double cm2 = zone_meridian(lon2);
    if (std::fabs(cm1 - cm2) < DBL_EPSILON) return {true, cm1};
    if (std::fabs(lon1 - lon2) <= kWindow) return {true, (lon1 + lon2) / 2};
    return {false, 0.0};
}

// The iteration's state after its passes.
struct Sphere {
    double sinU1, cosU1, sinU2, cosU2;
};

}  // namespace

double zone_meridian(double longitude) {
    check_range("longitude", longitude, 180);
    return projection::zones::meridian6(projection::zones::zone6(longitude));
}

PlanePoint gauss_plane(const Datum& d, double centralMeridian, double longitude, double latitude) {
    if (std::isinf(longitude)) core::hm::fail(core::hm::MathErrc::int_infinity);
    const double zone = projection::gk::forward_zone(longitude);
    check_range("longitude", longitude, 180);
    check_range("latitude", latitude, 90);
    const core::Pair p = projection::gk::forward(*d.series, d.a, centralMeridian, longitude, latitude, zone);  // (easting, northing)
    // The easting without its zone prefix: the integer part of easting / 1e6.
    const double k = std::trunc(p.first / 1000000.0);
    return {p.first - k * 1000000.0, p.second};
}

Iteration vincenty(double a, double f, double lon1, double lat1, double lon2, double lat2) {
    const double b = a * (1 - f);
    const double U1 = core::hm::atan((1 - f) * core::hm::tan(core::hm::radians(lat1)));
    const double U2 = core::hm::atan((1 - f) * core::hm::tan(core::hm::radians(lat2)));
    const Sphere s{core::hm::sin(U1), core::hm::cos(U1), core::hm::sin(U2), core::hm::cos(U2)};
    const double radLen = core::hm::radians(lon2) - core::hm::radians(lon1);
    double la = radLen, lp = 2 * core::kPi;
    int iterLimit = kBudget;
    double cosSqAlpha = 0.0, sigma = 0.0, sinSigma = 0.0, cos2SigmaM = 0.0, cosSigma = 0.0;
    while (core::hm::fabs(la - lp) > kConverged && --iterLimit > 0) {
        const double sinla = core::hm::sin(la), cosla = core::hm::cos(la);
        const double p = s.cosU2 * sinla;
        const double q = s.cosU1 * s.sinU2 - s.sinU1 * s.cosU2 * cosla;
        sinSigma = core::hm::sqrt(p * p + q * q);
        cosSigma = s.sinU1 * s.sinU2 + s.cosU1 * s.cosU2 * cosla;
        if (sinSigma < kCoincident) {
            // Coincident ends measure 0; antipodal ends have no settled azimuth.
            if (cosSigma > 0) return {true, 0.0};
            return {false, 0.0};
        }
        sigma = core::hm::atan2(sinSigma, cosSigma);
        // Rounding may carry the quotient just beyond +-1.
        const double sinAlpha = std::clamp(core::hm::div(s.cosU1 * s.cosU2 * sinla, sinSigma), -1.0, 1.0);
        const double alpha = core::hm::asin(sinAlpha);
        cosSqAlpha = core::hm::cos(alpha) * core::hm::cos(alpha);
        cos2SigmaM = cosSigma - core::hm::div(2 * s.sinU1 * s.sinU2, cosSqAlpha);
        const double C = f / 16 * cosSqAlpha * (4 + f * (4 - 3 * cosSqAlpha));
        lp = la;
        la = radLen + (1 - C) * f * core::hm::sin(alpha) *
                          (sigma + C * sinSigma * (cos2SigmaM + C * cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM)));
    }
    if (iterLimit == 0) return {false, 0.0};
    const double uSq = core::hm::div(cosSqAlpha * (a * a - b * b), b * b);
    const double A = 1 + uSq / 16384 * (4096 + uSq * (-768 + uSq * (320 - 175 * uSq)));
    const double B = uSq / 1024 * (256 + uSq * (-128 + uSq * (74 - 47 * uSq)));
    const double deltaSigma =
        B * sinSigma *
        (cos2SigmaM + B / 4 *
                          (cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM) -
                           B / 6 * cos2SigmaM * (-3 + 4 * sinSigma * sinSigma) * (-3 + 4 * cos2SigmaM * cos2SigmaM)));
    return {true, b * A * (sigma - deltaSigma)};
}

double geodesic_inverse(double a, double f, double lon1, double lat1, double lon2, double lat2) {
    // One solver per ellipsoid, kept: setting one up computes its series.
    struct Cached {
        double a, f;
        GeographicLib::Geodesic g;
    };
    static std::vector<Cached> solvers;
    auto it = std::find_if(solvers.begin(), solvers.end(),
                           [&](const Cached& c) { return same_bits(c.a, a) && same_bits(c.f, f); });
    if (it == solvers.end()) it = solvers.insert(solvers.end(), Cached{a, f, GeographicLib::Geodesic(a, f)});
    double s12 = 0.0;
    it->g.Inverse(lat1, lon1, lat2, lon2, s12);
    return s12;
}

double ellipsoid_distance(const Datum& d, double lon1, double lat1, double lon2, double lat2) {
    const Iteration it = vincenty(d.a, d.f, lon1, lat1, lon2, lat2);
    if (it.settled) return it.distance;
    return geodesic_inverse(d.a, d.f, lon1, lat1, lon2, lat2);
}

PlanePoint SegmentMeter::project(double cm, double lon, double lat) {
    if (have_last_ && same_bits(cm, last_cm_) && same_bits(lon, last_lon_) && same_bits(lat, last_lat_))
        return last_;
    return gauss_plane(d_, cm, lon, lat);
}

double SegmentMeter::operator()(double lon1, double lat1, double lon2, double lat2) {
    const Meridian cm = segment_meridian(lon1, lon2);
    if (!cm.found) {
        have_last_ = false;
        // The geodesic would take any latitude and answer a length or NaN;
        // the ends are held to the range the plane branch holds them to.
        check_range("latitude", lat1, 90);
        check_range("latitude", lat2, 90);
        return ellipsoid_distance(d_, lon1, lat1, lon2, lat2);
    }
    const PlanePoint p1 = project(cm.value, lon1, lat1);
    have_last_ = false;
    const PlanePoint p2 = gauss_plane(d_, cm.value, lon2, lat2);
    have_last_ = true;
    last_cm_ = cm.value, last_lon_ = lon2, last_lat_ = lat2, last_ = p2;
    return core::hm::plane_distance(p2.x - p1.x, p2.y - p1.y);
}

}  // namespace topology::measure
