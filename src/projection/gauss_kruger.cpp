// Gauss-Krüger forward and inverse; see gauss_kruger.h. The formulas are
// evaluated left to right with the grouping written, in double precision
// without contraction into fused multiply-adds (the build forbids it), so the
// same expressions give the same doubles in Python to the last digit.
#include "projection/gauss_kruger.h"

#include "core/angle.h"
#include "core/datum.h"
#include "core/hostmath.h"

#include <cmath>

namespace projection::gk {


namespace {

using core::kPi;

// One row per ellipsoid of core::kDatums, in its order: crs 1954 (Krassowsky
// 1940), 1980 (IAG 1975), 1984 (WGS 84), 2000 (GRS 1980).
// e12 and e22 are the first and second eccentricity squared, (a^2 - b^2)/a^2
// and (a^2 - b^2)/b^2; the WGS 84 row takes b = 6356752.314245323 m, 0.14 mm
// from a (1 - f), which moves coordinates by less than a micrometre, and the
// worked values of the tests are computed with it. a1..g1 are the
// coefficients of the meridian arc expanded in powers of e^2 up to e^12,
//   S(B) = a (1 - e^2) (A B - B/2 sin 2B + C/4 sin 4B - D/6 sin 6B
//                       + E/8 sin 8B - F/10 sin 10B + G/12 sin 12B),
//   A = 1 + 3/4 e^2 + 45/64 e^4 + 175/256 e^6 + 11025/16384 e^8 + ...,
//   B = 3/4 e^2 + 15/16 e^4 + ..., C = 15/64 e^4 + ..., D = 35/512 e^6 + ...,
//   E = 315/16384 e^8 + ..., F = 693/131072 e^10 + ..., G = 1001/1048576 e^12,
// rounded to 15 digits: a1 = A, b1 = B/2, ..., f1 = F/10, and g1 = G/8 where
// the expansion gives G/12; the whole term is below 1e-10 m, and the worked
// values of the tests are computed with G/8.
constexpr Series kSeries[] = {
    {0.006693421622965863, 0.006738525414683408, 1.00505177390264, 0.00253118883004163, 2.65613240640923e-06,
     3.46857013689054e-09, 4.91369956981997e-12, 7.25789039272222e-15, 1.07308289277072e-17},
    {0.006694384999587975, 0.00673950181947295, 1.00505250559297, 0.00253155620900067, 2.65690155540383e-06,
     3.47007559905791e-09, 4.91654216666523e-12, 7.26313725279036e-15, 1.07400991193685e-17},
    {0.006694379990096569, 0.006739496742231083, 1.00505250178823, 0.00253155429865335, 2.65689755559121e-06,
     3.47006776962726e-09, 4.91652738216042e-12, 7.2631099616205e-15, 1.07400508977617e-17},
    {0.0066943800229006855, 0.006739496775478855, 1.00505250181315, 0.00253155431116305, 2.65689758178354e-06,
     3.47006782089741e-09, 4.91652747897505e-12, 7.26311014033353e-15, 1.07400512135351e-17},
};
static_assert(sizeof(kSeries) / sizeof(kSeries[0]) == core::kDatumCount, "one series per ellipsoid");

// Newton's method stops once two iterates lie within 0.00001 arc-second.
// A northing far beyond the poles (1e12 m and more) may never settle within
// one unit in the last place; the cap keeps such input from hanging the caller.
constexpr int kMaxNewtonSteps = 100;

// A longitude east of 180 or west of -180 (a meridian near the antimeridian,
// an easting far from it) brought back into [-180, 180], which the forward
// projection accepts. In-range values are returned untouched.
double within_180(double longitude) {
    if (longitude > 180.0 || longitude < -180.0) return std::remainder(longitude, 360.0);
    return longitude;
}

}  // namespace

const Series* series_for(long long crs) {
    const core::Datum* d = core::datum_for(crs);
    return d ? &kSeries[d - core::kDatums] : nullptr;
}

namespace {

// The sums of S(B) and S'(B) over the sines and cosines of the multiple angles
// 2B, 4B, ..., 12B (index 0 to 5), so that the sines and cosines can come
// from wherever is cheapest without changing a term.
double arc_sum(const Series& s, double B, const double (&sin2k)[6]) {
    return s.a1 * B - s.b1 * sin2k[0] + s.c1 * sin2k[1] - s.d1 * sin2k[2] + s.e1 * sin2k[3] - s.f1 * sin2k[4] +
           s.g1 * sin2k[5];
}

double slope_sum(const Series& s, const double (&cos2k)[6]) {
    return s.a1 - (s.b1 + s.b1) * cos2k[0] + (4.0 * s.c1) * cos2k[1] - (6.0 * s.d1) * cos2k[2] +
           (8.0 * s.e1) * cos2k[3] - (10.0 * s.f1) * cos2k[4] + (12.0 * s.g1) * cos2k[5];
}

// The multiple angle 2kB for k = 1..6, as the formulas write it (the integer
// times B).
double multiple(int index, double B) { return (2 * (index + 1)) * B; }

}  // namespace

double arc_series(const Series& s, double B) {
    double sin2k[6];
    for (int k = 0; k < 6; ++k) sin2k[k] = core::hm::sin(multiple(k, B));
    return arc_sum(s, B, sin2k);
}

Arc arc_and_slope(const Series& s, double B) {
    double sin2k[6], cos2k[6];
    for (int k = 0; k < 6; ++k) core::hm::sincos(multiple(k, B), sin2k[k], cos2k[k]);
    return {arc_sum(s, B, sin2k), slope_sum(s, cos2k)};
}

double forward_zone(double longitude) {
    if (longitude > 0) return core::hm::floor(longitude / 6) + 1;
    if (longitude < 0) return core::hm::floor((longitude + 180) / 6) + 1;
    return 0;  // also -0.0 and NaN
}

Pair forward(const Series& s, double a, double centralMeridian, double longitude, double latitude, double zone) {
    double dl = longitude - centralMeridian;
    if (dl >= 180.0) dl -= 360.0;        // both lie in [-180, 180], so one turn
    else if (dl < -180.0) dl += 360.0;   // brings the difference into range
    const double b = latitude * kPi / 180;
    const double l = dl * kPi / 180;
    const double l2 = l * l;
    const double t = core::hm::tan(b);
    const double t2 = t * t;
    const double t4 = t2 * t2;
    const double cosb = core::hm::cos(b);
    const double cb2 = cosb * cosb;
    const double eta2 = s.e22 * cb2;
    const double W = core::hm::sqrt(1 - s.e12 * core::hm::pow(core::hm::sin(b), 2));
    const double X = (1.0 - s.e12) * arc_series(s, b);
    const double cl = cb2 * l2;
    const double northing =
        a * (X + core::hm::div(t * cb2 * l2 *
                             (0.5 + cl * ((5 - t2 + 9 * eta2 + 4 * eta2 * eta2) / 24 +
                                          (61 - 58 * t2 + t4) * cb2 * l2 / 720)),
                         W));
    const double natural =
        core::hm::div(a * (l * cosb *
                     (1 + cl * ((1 - t2 + eta2) / 6 +
                                (5 - 18 * t2 + t4 + 14 * eta2 - 58 * eta2 * t2) * cb2 * l2 / 120))),
                W);
    return {zone * 1000000.0 + 500000.0 + natural, northing};
}

ZoneReading read_zone(double y) {
    if (!(y >= 1000000)) return {false, 0.0, y};
    const double zone = core::hm::floor(y / 1000000);
    return {true, zone, y - zone * 1000000.0};
}

namespace {

// The last step of Newton's method, known in advance. Everywhere S' lies
// above a1 - 2 b1 - 4 c1 - ... > 0.99997 and |S''| below 4 b1 + 16 c1 + ...
// < 0.0102, so after a step of d radians the exact next correction is at
// most 0.0051 d^2 plus what the step's own rounding left behind. For
// northings within kSettledNorthing that rounding is below 1e-14 rad (the
// residual x - A0 S(p) is off by less than 3e-8 m), so after a correction
// of at most kSettledStep the next one is below 2e-14 rad, some three
// thousand times inside the threshold: that step would end the iteration
// with the footpoint at the present iterate, whatever it computes. It is
// therefore not taken, and the footpoint is bit for bit the full
// iteration's, in one sine and cosine evaluation of the series fewer.
constexpr double kSettledStep = 1e-6;          // radians
constexpr double kSettledNorthing = 2.0e7;     // metres, about twice the pole's

// Footpoint latitude: the B whose meridian arc is x, by Newton's method.
double footpoint(const Series& s, double A0, double x) {
    const double threshold = 2.777777777777778e-09 * kPi / 180;
    const bool near = core::hm::fabs(x) <= kSettledNorthing;
    double p = 0.0;
    double iterate = core::hm::div(x, A0) * s.a1;
    for (int step = 0; core::hm::fabs(p - iterate) > threshold && step < kMaxNewtonSteps; ++step) {
        p = iterate;
        const Arc at = arc_and_slope(s, p);
        iterate = p + core::hm::div(x - A0 * at.value, A0 * at.slope);
        const double d = core::hm::fabs(p - iterate);
        if (near && d > threshold && d <= kSettledStep && step + 1 < kMaxNewtonSteps) return iterate;
    }
    return p;
}

}  // namespace

Pair inverse(const Series& s, double a, double centralMeridian, double x, double y) {
    if (y > 0) y = y - 500000.0;
    const double A0 = a * (1 - s.e12);
    const double B = footpoint(s, A0, x);
    double sinB, cosB;
    core::hm::sincos(B, sinB, cosB);
    const double W = core::hm::sqrt(1 - s.e12 * sinB * sinB);
    const double N = core::hm::div(a, W);
    const double t = core::hm::tan(B);
    const double t2 = t * t;
    const double t4 = t2 * t2;
    const double eta2 = s.e22 * cosB * cosB;
    const double yn = core::hm::div(y, N);
    const double yn2 = yn * yn;
    const double longitude =
        centralMeridian +
        core::hm::div(yn * ((1 - (1 + 2 * t2 + eta2) * yn2 / 6) +
                      (5 + 28 * t2 + 24 * t4 + 6 * eta2 + 8 * eta2 * t2) * yn2 * yn2 / 120),
                cosB) *
            180 / kPi;
    const double latitude =
        (B - core::hm::div(t, core::hm::div(2 * A0, core::hm::pow(W, 3))) * y * yn *
                 ((1 - (5 + 3 * t2 + eta2 - 9 * eta2 * t2) * yn2 / 12) + (61 + 90 * t2 + 45 * t4) * yn2 * yn2 / 360)) *
        180 / kPi;
    return {within_180(longitude), latitude};
}

}  // namespace projection::gk
