// The four national reference ellipsoids, by crs code: semi-major axis a and
// inverse flattening 1/f as published, and the constants derived from them.
// One table for the class attribute Projection.datum, Gauss-Krüger, Albers,
// Lambert, the geostationary look angles and the measuring code.
//
// Use: `const core::Datum* d = core::datum_for(2000);` (nullptr for an unknown
// code), then d->a, d->f(), d->b(). The derived values are constexpr
// and evaluated as written (a (1 - f)), so they are the doubles the
// same expressions give in Python. Each row also carries the texts of its
// Projection.CRS record and the alias keys of Projection.datum.
#pragma once

namespace core {

struct Datum {
    long code;                  // 1954, 1980, 1984, 2000
    double a;                   // semi-major axis, metres
    double inverse_flattening;  // 1/f
    const char* name;           // the record's texts
    const char* spheroid;
    const char* datum;
    const char* aliases[4];     // further keys of Projection.datum; nullptr ends the list

    constexpr double f() const { return 1.0 / inverse_flattening; }
    constexpr double b() const { return a * (1.0 - f()); }     // semi-minor axis
};

inline constexpr Datum kDatums[] = {
    {1954, 6378245.0, 298.3, "1954 Beijing coordinate system", "Krassowsky 1940", "Krassowsky_1940",
     {"beijing", "peking", "beijing1954"}},
    {1980, 6378140.0, 298.257, "1980 Xi'an coordinate system", "IAG 1975", "IAG_1975",
     {"xian", "xi'an", "xi an", "xian1980"}},
    {1984, 6378137.0, 298.257223563, "1984 International geodetic coordinate system", "WGS 84", "WGS_1984",
     {"wgs", "wgs84", "wgs1984"}},
    {2000, 6378137.0, 298.257222101, "2000 National coordinate system", "GRS 1980", "GRS_1980",
     {"cgcs", "cgcs2000"}},
};
inline constexpr int kDatumCount = sizeof(kDatums) / sizeof(kDatums[0]);

constexpr const Datum* datum_for(long long code) {
    for (const Datum& d : kDatums)
        if (d.code == code) return &d;
    return nullptr;
}

inline constexpr const Datum& kWgs84 = kDatums[2];

}  // namespace core
