// Lambert conformal conic projection with two standard parallels (EPSG
// method 9802, "Lambert_Conformal_Conic_2SP") on the datum's ellipsoid
// (semi-major axis a, flattening f), with no false origin.
// Angles in decimal degrees at the interface, radians in the auxiliary
// functions; plane coordinates in metres.
// Errors are the host's math errors (core::hm::MathError): equal or opposite
// standard parallels give ZeroDivisionError; a parallel or latitude at +90
// with the wrong sign of n leaves the domain of log or pow.
#pragma once
#include "core/pair.h"

namespace projection::lambert_conic {

// Snyder (1987), chapter 15 (ellipsoidal form); solve_phi iterates the
// conformal latitude to at most 11 evaluations of calc_phi.
double calc_m(double phi, double es);
double calc_t(double phi, double e);
double calc_r(double a, double F, double t, double n);
double calc_phi(double t_i, double e, double phi);
double solve_phi(double t_i, double e, double init);

// Constants of the cone for one datum, origin latitude and parallels.
struct Cone {
    double a, e, n, F, rF;
};
Cone cone(double a, double f, double originLatitude, double parallel1, double parallel2);

using core::Pair;

// (longitude, latitude) in range -> (easting, northing).
Pair forward(const Cone& k, double centralMeridian, double longitude, double latitude);
// (x, y) -> (longitude, latitude); valid while |theta| stays below pi/2.
Pair inverse(const Cone& k, double centralMeridian, double x, double y);

}  // namespace projection::lambert_conic
