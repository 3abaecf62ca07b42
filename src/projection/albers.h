// Albers equal-area conic projection with two standard parallels, on the
// sphere of radius a (the datum's semi-major axis; flattening unused), with
// no false origin: the central meridian at the origin latitude maps to (0, 0).
// Method: J. P. Snyder, Map Projections: A Working Manual, USGS Professional
// Paper 1395 (1987), chapter 14, the spherical formulas (14-1) to (14-4) for
// the forward and (14-8) to (14-11) for the inverse: closed forms, exact on
// the sphere up to rounding; being spherical, they are not the ellipsoidal
// Albers of the datum. Domain: latitudes and parallels within [-90, 90].
// Angles in decimal degrees, plane coordinates in metres.
// Errors are the host's math errors (core::hm::MathError): parallels with
// parallel1 = -parallel2 give a cone constant of 0 (ZeroDivisionError), and
// an inverse point outside the projected area leaves the arc sine's domain.
#pragma once
#include "core/pair.h"

namespace projection::albers_conic {

// The cone of two standard parallels and an origin latitude (in units of a).
struct Cone {
    double n;     // cone constant
    double C;
    double rho0;  // radius of the origin parallel
};

Cone cone(double originLatitude, double parallel1, double parallel2);

using core::Pair;

// (longitude, latitude) in range -> (easting, northing). The longitude
// difference is used as it stands.
Pair forward(const Cone& k, double a, double centralMeridian, double longitude, double latitude);
// (x, y) -> (longitude, latitude), for either sign of n; not wrapped.
Pair inverse(const Cone& k, double a, double centralMeridian, double x, double y);

}  // namespace projection::albers_conic
