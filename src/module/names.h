// Interned names and texts shared by the bodies, made once at start-up.
// Add a name to the list below; it becomes names::<id>.
#pragma once
#include "module/ref.h"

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
    X(module_name, "models.ellipsoid")                \
    X(append, "append")                                 \
    X(upper, "upper")                                   \
    X(strip, "strip")                                   \
    X(text, "text")                                     \
    X(tag, "tag")                                       \
    X(find, "find")                                     \
    X(findall, "findall")                               \
    X(fromstring, "fromstring")                         \
    X(to_geojson, "to_geojson")                         \
    X(from_wkb, "from_wkb")                             \
    X(ExportToJson, "ExportToJson")                     \
    X(parse, "parse")                                   \
    X(dunder_geo_interface, "__geo_interface__")        \
    X(Element_class, "_Element")

namespace names {
#define ELLIPSOID_DECLARE_NAME(id, text) extern PyObject* id;
ELLIPSOID_NAMES(ELLIPSOID_DECLARE_NAME)
#undef ELLIPSOID_DECLARE_NAME

// Interns every name; idempotent. Throws PyErrorSet on failure.
void init();
}  // namespace names
