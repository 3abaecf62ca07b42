// Interned names and texts shared by the bodies, made once at start-up.
// Add a name to the list below; it becomes names::<id>.
#pragma once
#include "module/ref.h"

// This X-macro list of (id, text) pairs is expanded three times with different X: names.cpp uses
// it to define each pointer and to intern it, and names.h uses it to declare each pointer. Ids
// must be distinct C++ identifiers, so some differ from their text. Examples are ret for the
// keyword "return", new_ for "new", dunder_ for double-underscore names, and SatelliteLongitude
// for text containing a space. Texts shaped like _MapGrid__mapcode match Python's mangled form of
// an attribute written __mapcode inside class MapGrid. Every line except the last must end in a
// backslash, or the list stops early.
#define ELLIPSOID_NAMES(X)                              \
    X(type, "type")                                     \
    X(coordinates, "coordinates")                       \
    X(geometries, "geometries")                         \
    X(Point, "Point")                                   \
    X(MultiPoint, "MultiPoint")                         \
    X(LineString, "LineString")                         \
    X(MultiLineString, "MultiLineString")               \
    X(Polygon, "Polygon")                               \
    X(MultiPolygon, "MultiPolygon")                     \
    X(GeometryCollection, "GeometryCollection")         \
    X(boundary, "boundary")                             \
    X(west, "west")                                     \
    X(south, "south")                                   \
    X(east, "east")                                     \
    X(north, "north")                                   \
    X(a, "a")                                           \
    X(f, "f")                                           \
    X(name, "name")                                     \
    X(spheroid, "spheroid")                             \
    X(datum, "datum")                                   \
    X(loads, "loads")                                   \
    X(fromShapely, "fromShapely")                       \
    X(toShapely, "toShapely")                           \
    X(Geometry, "Geometry")                             \
    X(Topology, "Topology")                             \
    X(MapGrid, "MapGrid")                               \
    X(Projection, "Projection")                         \
    X(ProjectionHelper, "ProjectionHelper")             \
    X(Astronomy, "Astronomy")                           \
    X(json, "json")                                     \
    X(math, "math")                                     \
    X(re, "re")                                         \
    X(sys, "sys")                                       \
    X(shapely, "shapely")                               \
    X(etree, "etree")                                   \
    X(ogr, "ogr")                                       \
    X(osr, "osr")                                       \
    X(pygml, "pygml")                                   \
    X(pytz, "pytz")                                     \
    X(tz, "tz")                                         \
    X(parser, "parser")                                 \
    X(datetime, "datetime")                             \
    X(dunder_name, "__name__")                          \
    X(dunder_class, "__class__")                        \
    X(dunder_module, "__module__")                      \
    X(dunder_qualname, "__qualname__")                  \
    X(dunder_doc, "__doc__")                            \
    X(dunder_annotations, "__annotations__")            \
    X(dunder_prepare, "__prepare__")                    \
    X(dunder_mro_entries, "__mro_entries__")            \
    X(dunder_orig_bases, "__orig_bases__")              \
    X(cls, "cls")                                       \
    X(self, "self")                                     \
    X(ret, "return")                                    \
    X(module_name, "models.ellipsoid")                  \
    X(longitude, "longitude")                           \
    X(latitude, "latitude")                             \
    X(zone, "zone")                                     \
    X(zoneCode, "zoneCode")                             \
    X(centralMeridian, "centralMeridian")               \
    X(project, "project")                               \
    X(sourceProjection, "sourceProjection")             \
    X(targetProjection, "targetProjection")             \
    X(helper_sourceScale, "_ProjectionHelper__sourceScale") \
    X(helper_targetScale, "_ProjectionHelper__targetScale") \
    X(helper_transformer, "_ProjectionHelper__transformer") \
    X(TransformPoint, "TransformPoint")                  \
    X(CoordinateTransformation, "CoordinateTransformation") \
    X(swig_this, "this")                                \
    X(rad_, "_rad")                                     \
    X(J20000101, "_J20000101")                          \
    X(alfa, "_alfa")                                    \
    X(sunshine, "_sunshine")                            \
    X(UTCtoJulian, "UTCtoJulian")                       \
    X(JulianToUTC, "JulianToUTC")                       \
    X(m_to2000Year, "_Astronomy__to2000Year")           \
    X(m_rightAscension, "_Astronomy__rightAscension")   \
    X(m_declination, "_Astronomy__declination")         \
    X(m_azimuth, "_Astronomy__azimuth")                 \
    X(m_altitude, "_Astronomy__altitude")               \
    X(m_siderealTime, "_Astronomy__siderealTime")       \
    X(m_solarMeanAnomaly, "_Astronomy__solarMeanAnomaly") \
    X(m_eclipticLongitude, "_Astronomy__eclipticLongitude") \
    X(m_sunCoords, "_Astronomy__sunCoords")             \
    X(year, "year")                                     \
    X(month, "month")                                   \
    X(day, "day")                                       \
    X(hour, "hour")                                     \
    X(minute, "minute")                                 \
    X(second, "second")                                 \
    X(microsecond, "microsecond")                       \
    X(tzinfo, "tzinfo")                                 \
    X(now, "now")                                       \
    X(tzname, "tzname")                                 \
    X(astimezone, "astimezone")                         \
    X(timezone, "timezone")                             \
    X(tzlocal, "tzlocal")                               \
    X(parse, "parse")                                   \
    X(UTC, "UTC")                                       \
    X(Body, "Body")                                     \
    X(TimeStamp, "TimeStamp")                           \
    X(ServerDateTime, "ServerDateTime")                 \
    X(ServerTimeZone, "ServerTimeZone")                 \
    X(Location, "Location")                             \
    X(Longitude, "Longitude")                           \
    X(Latitude, "Latitude")                             \
    X(Elevation, "Elevation")                           \
    X(Azimuth, "Azimuth")                               \
    X(Altitude, "Altitude")                             \
    X(Distance, "Distance")                             \
    X(Phase, "Phase")                                   \
    X(parallacticAngle, "parallacticAngle")             \
    X(fraction, "fraction")                             \
    X(phaseName, "phaseName")                           \
    X(angle, "angle")                                   \
    X(Rise, "Rise")                                     \
    X(Set, "Set")                                       \
    X(AlwaysUp, "AlwaysUp")                             \
    X(AlwaysDown, "AlwaysDown")                         \
    X(SatelliteLongitude, "Satellite Longitude")        \
    X(Sun, "Sun")                                       \
    X(Moon, "Moon")                                     \
    X(GeostationarySatellite, "Geostationary Satellite")    \
    X(noon_, "noon")                                    \
    X(midnight, "midnight") \
    X(map, "map")                                       \
    X(corner1000000, "_MapGrid__corner1000000")         \
    X(mapcode, "_MapGrid__mapcode")                     \
    X(mapword, "_MapGrid__mapword")                     \
    X(mapword5000, "_MapGrid__mapword5000")             \
    X(scalecode, "_MapGrid__scalecode")                 \
    X(new_, "new")                                      \
    X(old, "old")                                       \
    X(scale, "scale")                                   \
    X(remarks, "remarks")                               \
    X(count, "count")                                   \
    X(step, "step")                                     \
    X(values, "values")                                 \
    X(find, "find")                                     \
    X(grid, "grid")                                     \
    X(MapGrid_grid, "MapGrid.grid") \
    X(append, "append")                                 \
    X(upper, "upper")                                   \
    X(strip, "strip")                                   \
    X(text, "text")                                     \
    X(tag, "tag")                                       \
    X(findall, "findall")                               \
    X(fromstring, "fromstring")                         \
    X(to_geojson, "to_geojson")                         \
    X(from_wkb, "from_wkb")                             \
    X(ExportToJson, "ExportToJson")                     \
    X(dunder_geo_interface, "__geo_interface__")        \
    X(Element_class, "_Element")

namespace names {
// Each id becomes an extern PyObject* readable as names::<id>. It stays null until names::init has
// run, so nothing may use one before start-up calls init.
#define ELLIPSOID_DECLARE_NAME(id, text) extern PyObject* id;
ELLIPSOID_NAMES(ELLIPSOID_DECLARE_NAME)
#undef ELLIPSOID_DECLARE_NAME

// Interns every name; idempotent. Throws PyErrorSet on failure.
void init();
}  // namespace names
