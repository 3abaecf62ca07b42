// Interned names used by the Astronomy code only, made once at start-up
// (astronomy::init); the names shared with other subsystems are in module/names.h
// and are reached the same way, as names::<id>.
#pragma once
#include "module/names.h"

#define ASTRONOMY_NAMES(X)                                  \
    X(pytz, "pytz")                                         \
    X(tz, "tz")                                             \
    X(datetime, "datetime")                                 \
    X(rad_, "_rad")                                         \
    X(J20000101, "_J20000101")                              \
    X(alfa, "_alfa")                                        \
    X(sunshine, "_sunshine")                                \
    X(UTCtoJulian, "UTCtoJulian")                           \
    X(JulianToUTC, "JulianToUTC")                           \
    X(m_to2000Year, "_Astronomy__to2000Year")               \
    X(m_rightAscension, "_Astronomy__rightAscension")       \
    X(m_declination, "_Astronomy__declination")             \
    X(m_azimuth, "_Astronomy__azimuth")                     \
    X(m_altitude, "_Astronomy__altitude")                   \
    X(m_siderealTime, "_Astronomy__siderealTime")           \
    X(m_solarMeanAnomaly, "_Astronomy__solarMeanAnomaly")   \
    X(m_eclipticLongitude, "_Astronomy__eclipticLongitude") \
    X(m_sunCoords, "_Astronomy__sunCoords")                 \
    X(year, "year")                                         \
    X(month, "month")                                       \
    X(day, "day")                                           \
    X(hour, "hour")                                         \
    X(minute, "minute")                                     \
    X(second, "second")                                     \
    X(microsecond, "microsecond")                           \
    X(tzinfo, "tzinfo")                                     \
    X(now, "now")                                           \
    X(tzname, "tzname")                                     \
    X(astimezone, "astimezone")                             \
    X(timezone, "timezone")                                 \
    X(tzlocal, "tzlocal")                                   \
    X(UTC, "UTC")                                           \
    X(Body, "Body")                                         \
    X(TimeStamp, "TimeStamp")                               \
    X(ServerDateTime, "ServerDateTime")                     \
    X(ServerTimeZone, "ServerTimeZone")                     \
    X(Location, "Location")                                 \
    X(Longitude, "Longitude")                               \
    X(Latitude, "Latitude")                                 \
    X(Elevation, "Elevation")                               \
    X(Azimuth, "Azimuth")                                   \
    X(Altitude, "Altitude")                                 \
    X(Distance, "Distance")                                 \
    X(Phase, "Phase")                                       \
    X(parallacticAngle, "parallacticAngle")                 \
    X(fraction, "fraction")                                 \
    X(phaseName, "phaseName")                               \
    X(angle, "angle")                                       \
    X(Rise, "Rise")                                         \
    X(Set, "Set")                                           \
    X(AlwaysUp, "AlwaysUp")                                 \
    X(AlwaysDown, "AlwaysDown")                             \
    X(SatelliteLongitude, "Satellite Longitude")            \
    X(Sun, "Sun")                                           \
    X(Moon, "Moon")                                         \
    X(GeostationarySatellite, "Geostationary Satellite")    \
    X(noon_, "noon")                                        \
    X(midnight, "midnight")                                

DECLARE_NAMES(astronomy::names, ASTRONOMY_NAMES)
