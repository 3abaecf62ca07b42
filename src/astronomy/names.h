// Interned names and constants used by the Astronomy code only, made once at
// start-up (astronomy::init); the ones shared with other subsystems are in
// runtime/names.h and are reached the same way, as names::<id> and
// consts::<id>.
//
// Every row of methods.def has its attribute name here under the id of its
// body (the private ones mangled as the class stores them): dispatch.h makes
// its table of own methods from the rows and these names.
#pragma once
#include "runtime/names.h"

// Each row pairs a C++ id with the text it interns, and the two can differ: rad_ holds "_rad",
// noon_ holds "noon", and SatelliteLongitude holds the result key "Satellite Longitude" with its
// space. The "_Astronomy__" rows are the form Python gives to double-underscore attributes written
// inside class Astronomy, so a lookup on the class has to use that form and not the bare name. The
// rows serve three uses: module and class attributes (pytz, tz, datetime, _sunshine), date-time
// fields and methods (year through microsecond, tzinfo, astimezone, tzname, tzlocal), and the keys
// of the result dictionaries (Body, TimeStamp, Azimuth and the rest).
#define ASTRONOMY_NAMES(X)                                \
    X(pytz, "pytz")                                       \
    X(tz, "tz")                                           \
    X(datetime, "datetime")                               \
    X(rad_, "_rad")                                       \
    X(J20000101, "_J20000101")                            \
    X(alfa, "_alfa")                                      \
    X(sunshine, "_sunshine")                              \
    X(UTCtoJulian, "UTCtoJulian")                         \
    X(JulianToUTC, "JulianToUTC")                         \
    X(to2000Year, "_Astronomy__to2000Year")               \
    X(rightAscension, "_Astronomy__rightAscension")       \
    X(declination, "_Astronomy__declination")             \
    X(azimuth, "_Astronomy__azimuth")                     \
    X(altitude, "_Astronomy__altitude")                   \
    X(siderealTime, "_Astronomy__siderealTime")           \
    X(solarMeanAnomaly, "_Astronomy__solarMeanAnomaly")   \
    X(eclipticLongitude, "_Astronomy__eclipticLongitude") \
    X(sunCoords, "_Astronomy__sunCoords")                 \
    X(sun, "sun")                                         \
    X(moon, "moon")                                       \
    X(geostationarySatellite, "geostationarySatellite")   \
    X(year, "year")                                       \
    X(month, "month")                                     \
    X(day, "day")                                         \
    X(hour, "hour")                                       \
    X(minute, "minute")                                   \
    X(second, "second")                                   \
    X(microsecond, "microsecond")                         \
    X(tzinfo, "tzinfo")                                   \
    X(now, "now")                                         \
    X(tzname, "tzname")                                   \
    X(astimezone, "astimezone")                           \
    X(timezone, "timezone")                               \
    X(tzlocal, "tzlocal")                                 \
    X(UTC, "UTC")                                         \
    X(Body, "Body")                                       \
    X(TimeStamp, "TimeStamp")                             \
    X(ServerDateTime, "ServerDateTime")                   \
    X(ServerTimeZone, "ServerTimeZone")                   \
    X(Location, "Location")                               \
    X(Longitude, "Longitude")                             \
    X(Latitude, "Latitude")                               \
    X(Elevation, "Elevation")                             \
    X(Azimuth, "Azimuth")                                 \
    X(Altitude, "Altitude")                               \
    X(Distance, "Distance")                               \
    X(Phase, "Phase")                                     \
    X(parallacticAngle, "parallacticAngle")               \
    X(fraction, "fraction")                               \
    X(phaseName, "phaseName")                             \
    X(angle, "angle")                                     \
    X(Rise, "Rise")                                       \
    X(Set, "Set")                                         \
    X(AlwaysUp, "AlwaysUp")                               \
    X(AlwaysDown, "AlwaysDown")                           \
    X(SatelliteLongitude, "Satellite Longitude")          \
    X(Sun, "Sun")                                         \
    X(Moon, "Moon")                                       \
    X(GeostationarySatellite, "Geostationary Satellite")  \
    X(noon_, "noon")                                      \
    X(midnight, "midnight")                               \
    X(pi, "pi")                                           \
    X(utc, "utc")

// pytz_utc: pytz.utc as imported at start-up.
#define ASTRONOMY_CONSTANTS(X) X(pytz_utc, global_attribute(names::pytz, names::utc))

// Both lists are passed by macro name, so each one is expanded only where a DECLARE or DEFINE
// supplies X. Here they become declarations, and in names.cpp they become definitions, so a row
// added to either list is declared and defined with no further edit to these two files. The
// constant pytz_utc is built from names::pytz and names::utc. Those two rows must stay in
// ASTRONOMY_NAMES while the constant exists, and the constant cannot be made before the names
// themselves.
DECLARE_NAMES(astronomy::names, ASTRONOMY_NAMES)
DECLARE_CONSTANTS(astronomy::consts, ASTRONOMY_CONSTANTS)
