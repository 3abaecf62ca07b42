// The methods of Astronomy, declared once: parameter lists, then one row per
// method in class-namespace order. How to read and extend this file: module/declare.h.
#pragma once

// Each PARAM gives a parameter's name, its annotation text and its default; required() marks a
// parameter with no default. A row names its list in the params column, and one list may serve
// several rows.
#define ASTRONOMY_PARAMS_UTCtoJulian(PARAM) \
    PARAM(year, "int | str | tuple | datetime", integer(1970)) \
    PARAM(month, "int", integer(1)) \
    PARAM(day, "int", integer(1)) \
    PARAM(hour, "int", integer(0)) \
    PARAM(minute, "int", integer(0)) \
    PARAM(second, "float", real(0.0))
#define ASTRONOMY_PARAMS_JulianToUTC(PARAM) PARAM(julian, "float", real(2440587.5))
#define ASTRONOMY_PARAMS_to2000Year(PARAM) PARAM(date, "datetime", required())
// Shared by rightAscension and declination, whose bodies read l and b as numbers through a.num.
#define ASTRONOMY_PARAMS_lb(PARAM) PARAM(l, "float", required()) PARAM(b, "float", required())
// A null annotation leaves a parameter untyped: the hpd, dlw, days and meanAnomaly values reach
// the bodies as objects, and the bodies convert them themselves. days serves both solarMeanAnomaly
// and sunCoords.
#define ASTRONOMY_PARAMS_hpd(PARAM) \
    PARAM(H, nullptr, required()) \
    PARAM(phi, nullptr, required()) \
    PARAM(dec, nullptr, required())
#define ASTRONOMY_PARAMS_dlw(PARAM) PARAM(d, nullptr, required()) PARAM(lw, nullptr, required())
#define ASTRONOMY_PARAMS_days(PARAM) PARAM(d, nullptr, required())
#define ASTRONOMY_PARAMS_meanAnomaly(PARAM) PARAM(M, nullptr, required())
#define ASTRONOMY_PARAMS_observation(PARAM) \
    PARAM(longitude, "float", required()) \
    PARAM(latitude, "float", required()) \
    PARAM(elevation, "float", real(0.0)) \
    PARAM(year, "int | None", integer(1970)) \
    PARAM(month, "int | None", integer(1)) \
    PARAM(day, "int | None", integer(1)) \
    PARAM(hour, "int | None", integer(0)) \
    PARAM(minute, "int | None", integer(0)) \
    PARAM(second, "float | None", real(0.0))
#define ASTRONOMY_PARAMS_satellite(PARAM) \
    PARAM(longitude, "float", required()) \
    PARAM(latitude, "float", required()) \
    PARAM(elevation, "float", real(0.0)) \
    PARAM(satelliteLongitude, "float", real(140.0))

// All ten parameter lists defined above, each listed once under the ASTRONOMY prefix.
#define ASTRONOMY_PARAM_LISTS(LIST) \
    LIST(ASTRONOMY, UTCtoJulian) \
    LIST(ASTRONOMY, JulianToUTC) \
    LIST(ASTRONOMY, to2000Year) \
    LIST(ASTRONOMY, lb) \
    LIST(ASTRONOMY, hpd) \
    LIST(ASTRONOMY, dlw) \
    LIST(ASTRONOMY, days) \
    LIST(ASTRONOMY, meanAnomaly) \
    LIST(ASTRONOMY, observation) \
    LIST(ASTRONOMY, satellite)

#define ASTRONOMY_METHODS(ROW) \
    ROW(astronomy, Astronomy, UTCtoJulian, "UTCtoJulian", staticmethod, UTCtoJulian, "float", doc::Astronomy_UTCtoJulian, nullptr) /* calendar_bodies.cpp */ \
    ROW(astronomy, Astronomy, JulianToUTC, "JulianToUTC", staticmethod, JulianToUTC, "datetime", doc::Astronomy_JulianToUTC, nullptr) /* calendar_bodies.cpp */ \
    ROW(astronomy, Astronomy, to2000Year, "__to2000Year", classmethod, to2000Year, "float", nullptr, nullptr) /* formula_bodies.cpp */ \
    ROW(astronomy, Astronomy, rightAscension, "__rightAscension", classmethod, lb, "float", nullptr, nullptr) /* formula_bodies.cpp */ \
    ROW(astronomy, Astronomy, declination, "__declination", classmethod, lb, "float", nullptr, nullptr) /* formula_bodies.cpp */ \
    ROW(astronomy, Astronomy, azimuth, "__azimuth", classmethod, hpd, "float", nullptr, nullptr) /* formula_bodies.cpp */ \
    ROW(astronomy, Astronomy, altitude, "__altitude", classmethod, hpd, "float", nullptr, nullptr) /* formula_bodies.cpp */ \
    ROW(astronomy, Astronomy, siderealTime, "__siderealTime", classmethod, dlw, nullptr, nullptr, nullptr) /* formula_bodies.cpp */ \
    ROW(astronomy, Astronomy, solarMeanAnomaly, "__solarMeanAnomaly", classmethod, days, nullptr, nullptr, nullptr) /* formula_bodies.cpp */ \
    ROW(astronomy, Astronomy, eclipticLongitude, "__eclipticLongitude", classmethod, meanAnomaly, nullptr, nullptr, nullptr) /* formula_bodies.cpp */ \
    ROW(astronomy, Astronomy, sunCoords, "__sunCoords", classmethod, days, "tuple", nullptr, nullptr) /* formula_bodies.cpp */ \
    ROW(astronomy, Astronomy, sun, "sun", classmethod, observation, "dict", doc::Astronomy_sun, nullptr) /* sun_bodies.cpp */ \
    ROW(astronomy, Astronomy, moon, "moon", classmethod, observation, "dict", doc::Astronomy_moon, nullptr) /* moon_bodies.cpp */ \
    ROW(astronomy, Astronomy, geostationarySatellite, "geostationarySatellite", classmethod, satellite, "dict", doc::Astronomy_geostationarySatellite, nullptr) /* satellite_bodies.cpp */
