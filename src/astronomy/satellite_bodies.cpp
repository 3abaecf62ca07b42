// Astronomy.geostationarySatellite: azimuth, elevation angle and slant range
// from a place to a geostationary satellite.
#include "astronomy/bodies.h"
#include "astronomy/dispatch.h"
#include "astronomy/names.h"
#include "astronomy/observation.h"
#include "astronomy/satellite.h"
#include "runtime/messages.h"
#include "runtime/pytext.h"

namespace astronomy {

PyObject* geostationarySatellite(Args& a) {
    PyObject* cls = a.self;
    namespace P = param::satellite;
    double longitude = a.num[P::longitude], latitude = a.num[P::latitude], elevation = a.num[P::elevation],
           satellite = a.num[P::satelliteLongitude];
    msg::check_within(longitude, 180, "longitude");
    msg::check_within(latitude, 90, "latitude");
    msg::check_within(elevation, 10000, "elevation");
    msg::check_within(satellite, 180, "satelliteLongitude");
    // rad(cls) is passed so that the geometry uses the class's radians-per-degree value, the same
    // factor in_degrees applies when converting back.
    astro::LookAngles look = astro::geostationary_look(longitude, latitude, elevation, satellite, rad(cls));

    // The dictionary is sized for exactly the six keys set below.
    Ref result = new_dict(6);
    PyObject* r = result.get();
    require(PyDict_SetItem(r, names::Body, names::GeostationarySatellite));
    require(PyDict_SetItem(r, names::Location, location(longitude, latitude, elevation).get()));
    require(PyDict_SetItem(r, names::SatelliteLongitude, float_obj(satellite).get()));
    require(PyDict_SetItem(r, names::Azimuth, float_obj(in_degrees(cls, look.azimuth)).get()));
    require(PyDict_SetItem(r, names::Altitude, float_obj(in_degrees(cls, look.elevation)).get()));
    // The range comes back in metres and is stored in kilometres; for example 37,000,000 m gives
    // 37000.0.
    require(PyDict_SetItem(r, names::Distance, float_obj(look.range / 1000).get()));
    return result.release();
}

}  // namespace astronomy
