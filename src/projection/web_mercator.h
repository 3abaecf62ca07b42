// Web Mercator: the spherical Mercator projection on the sphere of radius a
// (the semi-major axis of WGS 84), no false origin, no scale factor and no
// latitude clamp. Angles in decimal degrees, plane coordinates in metres.
// Errors are the host's math errors (core::hm::MathError): latitude -90 has no
// image (log of 0), and |y| beyond about 4.5e9 m overflows the inverse.
#pragma once
#include "core/pair.h"

namespace projection::webmerc {

using core::Pair;

// (longitude, latitude) in range -> (easting, northing).
Pair forward(double a, double longitude, double latitude);
// (x, y) -> (longitude, latitude); the longitude is not wrapped.
Pair inverse(double a, double x, double y);

}  // namespace projection::webmerc
