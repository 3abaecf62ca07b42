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
    X(module_name, "models.ellipsoid")                  \
    X(map, "map")                                       \
    X(parse, "parse")                                   \
    X(corner1000000, "_MapGrid__corner1000000")         \
    X(mapcode, "_MapGrid__mapcode")                     \
    X(mapword, "_MapGrid__mapword")                     \
    X(mapword5000, "_MapGrid__mapword5000")             \
    X(scalecode, "_MapGrid__scalecode")                 \
    X(new_, "new")                                      \
    X(old, "old")                                       \
    X(scale, "scale")                                   \
    X(longitude, "longitude")                           \
    X(latitude, "latitude")                             \
    X(remarks, "remarks")                               \
    X(count, "count")                                   \
    X(step, "step")                                     \
    X(values, "values")                                 \
    X(find, "find")                                     \
    X(grid, "grid")                                     \
    X(MapGrid_grid, "MapGrid.grid")

namespace names {
#define ELLIPSOID_DECLARE_NAME(id, text) extern PyObject* id;
ELLIPSOID_NAMES(ELLIPSOID_DECLARE_NAME)
#undef ELLIPSOID_DECLARE_NAME

// Interns every name; idempotent. Throws PyErrorSet on failure.
void init();
}  // namespace names
