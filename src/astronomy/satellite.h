// Look angles from a ground point to a geostationary satellite.
//
// Plane trigonometry on the WGS 84 meridian ellipse and the equatorial plane:
// the ground point E lies on the ellipse at the latitude taken as the angle
// at the centre O; the surface normal through E meets the equatorial plane
// at G and the meridian tangent at T; the observer P stands `elevation`
// metres up the normal; the satellite S circles in the equatorial plane.
// Angles in radians, lengths in metres.
#pragma once

namespace astronomy::astro {

struct LookAngles {
    double azimuth;    // radians clockwise from true north, within [0, 2 pi]
    double elevation;  // radians above the observer's horizontal plane
    double range;      // metres from the observer to the satellite
};

// `rad` is radians per degree; the angles come in degrees.
LookAngles geostationary_look(double longitude, double latitude, double elevation, double satelliteLongitude,
                              double rad);

}  // namespace astronomy::astro
