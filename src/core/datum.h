// The four national reference ellipsoids, by crs code: semi-major axis a and
// inverse flattening 1/f as published, and the constants derived from them.
// One table for the class attribute Projection.datum, Gauss-Krüger, Albers,
// Lambert, the geostationary look angles and the measuring code.
//
// Use: `const core::Datum* d = core::datum_for(2000);` (nullptr for an unknown
// code), then d->a, d->f(), d->b(), d->e2(), d->ep2(). The derived values are
// constexpr and evaluated as written (a (1 - f), f (2 - f), ...), so they are
// the doubles the same expressions give in Python.
#pragma once

namespace core {

struct Datum {
    long code;                  // 1954, 1980, 1984, 2000
    double a;                   // semi-major axis, metres
    double inverse_flattening;  // 1/f

    constexpr double f() const { return 1.0 / inverse_flattening; }
    constexpr double b() const { return a * (1.0 - f()); }       // semi-minor axis
    constexpr double e2() const { return f() * (2.0 - f()); }    // first eccentricity squared
    constexpr double ep2() const { return e2() / (1.0 - e2()); } // second eccentricity squared
};

inline constexpr Datum kDatums[] = {
    {1954, 6378245.0, 298.3},          // Beijing 1954: Krassowsky 1940
    {1980, 6378140.0, 298.257},        // Xi'an 1980: IAG 1975
    {1984, 6378137.0, 298.257223563},  // WGS 84
    {2000, 6378137.0, 298.257222101},  // CGCS 2000: GRS 1980
};
inline constexpr int kDatumCount = sizeof(kDatums) / sizeof(kDatums[0]);

constexpr const Datum* datum_for(long long code) {
    for (const Datum& d : kDatums)
        if (d.code == code) return &d;
    return nullptr;
}

inline constexpr const Datum& kWgs84 = kDatums[2];

}  // namespace core
