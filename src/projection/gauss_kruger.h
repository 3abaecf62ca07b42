// Gauss-Krüger (transverse Mercator) projection of the four national datums.
//
// Method: the classical closed series of the Gauss-Krüger projection, the
// meridian arc as a sine series in the latitude, the footpoint latitude by
// Newton's method on that arc. Accurate to well below a millimetre within
// 3 degrees of the central meridian (checked against PROJ's tmerc).
// Units: angles in decimal degrees at this interface, radians inside; plane
// coordinates in metres. x is the northing and y the easting (national
// convention); a universal easting carries its zone number in the millions.
// Plain C++: errors are thrown as core::hm::MathError (the host's math errors).
#pragma once
#include "core/pair.h"

namespace projection::gk {

// The datum's own constants: eccentricities squared and the coefficients
// a1..g1 of the meridian-arc series S(B).
struct Series {
    double e12, e22, a1, b1, c1, d1, e1, f1, g1;
};

// Series of crs code 1954, 1980, 1984 or 2000; nullptr for any other code.
const Series* series_for(long long crs);

using core::Pair;

// Zone number written into a forward easting, from the point's own longitude:
// floor(lon / 6) + 1 east of 0, floor((lon + 180) / 6) + 1 west of it, 0 on it.
// The caller refuses an infinite longitude first (the host cannot floor it).
double forward_zone(double longitude);

// Forward projection about `centralMeridian` (degrees, all three values in
// range). The longitude difference is reduced into [-180, 180) first, so a
// point across the antimeridian from its meridian is projected where it lies.
// Returns (universal easting, northing).
Pair forward(const Series& s, double a, double centralMeridian, double longitude, double latitude, double zone);

// Zone number carried by an easting: floor(y / 1e6) when y >= 1e6, else none.
struct ZoneReading {
    bool has_zone;
    double zone;  // the integer part of y / 1e6 (meaningful when has_zone)
    double y;     // the easting less zone * 1e6
};
ZoneReading read_zone(double y);  // the caller refuses y = +inf first

// Inverse projection of northing x and easting y (zone number already
// removed) about `centralMeridian`; y above 0 carries the false easting.
// Returns (longitude, latitude), the longitude brought into [-180, 180].
Pair inverse(const Series& s, double a, double centralMeridian, double x, double y);

// The meridian-arc series S(B), B in radians.
double arc_series(const Series& s, double B);

// S(B) and its derivative S'(B) together, for Newton's method: one sincos of
// each multiple angle instead of a sine and a cosine. Bit for bit the values
// of the two series evaluated apart.
struct Arc {
    double value, slope;
};
Arc arc_and_slope(const Series& s, double B);

}  // namespace projection::gk
