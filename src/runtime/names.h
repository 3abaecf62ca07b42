// Interned names and texts, made once at start-up. A name used by one
// subsystem only is listed in that subsystem's names.h; a name shared by
// several, or by the module itself, in the list below. Either way it becomes
// names::<id>: a subsystem's namespace `names` also sees the shared names.
#pragma once
#include "runtime/ref.h"

#define ELLIPSOID_NAMES(X)                      \
    X(type, "type")                             \
    X(coordinates, "coordinates")               \
    X(geometries, "geometries")                 \
    X(Point, "Point")                           \
    X(MultiPoint, "MultiPoint")                 \
    X(LineString, "LineString")                 \
    X(MultiLineString, "MultiLineString")       \
    X(Polygon, "Polygon")                       \
    X(MultiPolygon, "MultiPolygon")             \
    X(GeometryCollection, "GeometryCollection") \
    X(boundary, "boundary")                     \
    X(west, "west")                             \
    X(south, "south")                           \
    X(east, "east")                             \
    X(north, "north")                           \
    X(name, "name")                             \
    X(datum, "datum")                           \
    X(loads, "loads")                           \
    X(fromShapely, "fromShapely")               \
    X(toShapely, "toShapely")                   \
    X(Geometry, "Geometry")                     \
    X(Topology, "Topology")                     \
    X(MapGrid, "MapGrid")                       \
    X(Projection, "Projection")                 \
    X(ProjectionHelper, "ProjectionHelper")     \
    X(Astronomy, "Astronomy")                   \
    X(json, "json")                             \
    X(math, "math")                             \
    X(sys, "sys")                               \
    X(shapely, "shapely")                       \
    X(parser, "parser")                         \
    X(dunder_name, "__name__")                  \
    X(dunder_class, "__class__")                \
    X(dunder_module, "__module__")              \
    X(dunder_qualname, "__qualname__")          \
    X(dunder_doc, "__doc__")                    \
    X(dunder_annotations, "__annotations__")    \
    X(dunder_prepare, "__prepare__")            \
    X(dunder_mro_entries, "__mro_entries__")    \
    X(dunder_orig_bases, "__orig_bases__")      \
    X(cls, "cls")                               \
    X(self, "self")                             \
    X(ret, "return")                            \
    X(module_name, "models.ellipsoid")          \
    X(longitude, "longitude")                   \
    X(zone, "zone")                             \
    X(parse, "parse")                           \
    X(scale, "scale")                           \
    X(getXY, "getXY")                           \
    X(geometry, "geometry")                     \
    X(shape, "shape")                           \
    X(strip, "strip")                           \
    X(lower, "lower")                           \
    X(find, "find")                             \
    X(append, "append")                         \
    X(is_empty, "is_empty")                     \
    X(to_wkb, "to_wkb")                         \
    X(from_wkb, "from_wkb")

// A list of names, X(id, "text") per name, becomes in namespace `ns` one
// PyObject* per id and init(), which interns them all (idempotent; throws
// PyErrorSet on failure). DECLARE_NAMES goes in a header, DEFINE_NAMES in
// one source file.
#define NAMES_DECLARE_ONE(id, text) extern PyObject* id;
#define NAMES_DEFINE_ONE(id, text) PyObject* id = nullptr;
#define NAMES_INTERN_ONE(id, text) \
    if (!id) id = require(PyUnicode_InternFromString(text));

#define DECLARE_NAMES(ns, LIST)               \
    namespace ns {                            \
    using namespace ::names;                  \
    LIST(NAMES_DECLARE_ONE)                   \
    void init();                              \
    }
#define DEFINE_NAMES(ns, LIST)                \
    namespace ns {                            \
    LIST(NAMES_DEFINE_ONE)                    \
    void init() { LIST(NAMES_INTERN_ONE) }    \
    }

namespace names {
ELLIPSOID_NAMES(NAMES_DECLARE_ONE)
void init();
}  // namespace names
