// The length of one segment between two longitude-latitude points on a
// datum, in metres.
//
// Within one 6-degree zone, or when the longitudes differ by at most 6
// degrees, the segment is measured as a straight line in one Gauss-Krüger
// plane (both eastings about one central meridian, zone prefixes removed).
// Otherwise it is the geodesic on the datum's ellipsoid: Vincenty's inverse
// iteration (T. Vincenty, Survey Review 23 (1975) 88-93, its equations as
// printed there, with the arc sine's argument clamped to [-1, 1]), and, where
// that iteration does not settle or
// meets nearly antipodal ends, Karney's geodesic inverse from GeographicLib
// (C. F. F. Karney, J. Geodesy 87 (2013) 43-55), good to a few nanometres
// everywhere. Angles in decimal degrees; results in metres.
#pragma once
#include "topology/measure/measure_core.h"

namespace topology::measure {

// Central meridian of the 6-degree zone of a longitude; refuses a longitude
// outside -180..180 with core::RangeFault "longitude".
double zone_meridian(double longitude);

// Gauss-Krüger projection of one point about a central meridian, with the
// projection's own checks (longitude, then latitude), the easting taken in
// the plane of that meridian (its zone prefix removed).
struct PlanePoint {
    double x, y;
};
PlanePoint gauss_plane(const Datum& d, double centralMeridian, double longitude, double latitude);

// Vincenty's iteration. `settled` is false when it ran out of passes or
// met nearly antipodal ends, where its value is no distance.
struct Iteration {
    bool settled;
    double distance;
};
Iteration vincenty(double a, double f, double lon1, double lat1, double lon2, double lat2);

// Karney's geodesic inverse on the ellipsoid (a, f).
double geodesic_inverse(double a, double f, double lon1, double lat1, double lon2, double lat2);

// The geodesic length: Vincenty where it settles, else Karney.
double ellipsoid_distance(const Datum& d, double lon1, double lat1, double lon2, double lat2);

// Measures the segments of one line in order. The plane coordinates of the
// last end are kept, so a vertex shared by two segments about the same
// central meridian is projected once. On either branch the longitudes
// of both ends are tested against -180..180 first, then their latitudes
// against -90..90 (NaN fails), the first end before the second; a value out
// of range is refused with core::RangeFault.
class SegmentMeter {
public:
    explicit SegmentMeter(const Datum& d) : d_(d) {}
    double operator()(double lon1, double lat1, double lon2, double lat2);

private:
    PlanePoint project(double cm, double lon, double lat);

    const Datum& d_;
    bool have_last_ = false;
    double last_cm_ = 0, last_lon_ = 0, last_lat_ = 0;
    PlanePoint last_{0, 0};
};

}  // namespace topology::measure
