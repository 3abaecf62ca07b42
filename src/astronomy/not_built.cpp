// Bodies not written yet; each line goes once its method is built.
#include "module/bodies.h"
#include "module/not_built.h"

namespace astronomy {

int init(PyObject*) { return 0; }

NOT_BUILT(UTCtoJulian)
NOT_BUILT(JulianToUTC)
NOT_BUILT(to2000Year)
NOT_BUILT(rightAscension)
NOT_BUILT(declination)
NOT_BUILT(azimuth)
NOT_BUILT(altitude)
NOT_BUILT(siderealTime)
NOT_BUILT(solarMeanAnomaly)
NOT_BUILT(eclipticLongitude)
NOT_BUILT(sunCoords)
NOT_BUILT(sun)
NOT_BUILT(moon)
NOT_BUILT(geostationarySatellite)

}  // namespace astronomy
