// Geometry's start-up: its interned names and constants (among them the
// safe XML parser of the KML and GML readers), GEOS for reading shapely
// geometries and measuring their nesting, also where they are hashed,
// compared or tested for truth, and shapely's geometry classes for
// fromShapely's direct road.
#include "geometry/bodies.h"
#include "geometry/decoding.h"
#include "geometry/foreign_depth.h"
#include "geometry/geos_reader.h"
#include "geometry/names.h"
#include "geometry/shapely_geojson.h"

void geometry::init(PyObject*) {
    names::init();
    consts::init();
    capture_geos();
    register_shapely_measures();
    decoding::capture_geojson_road();
    // A shapely geometry's hash writes its WKB; its == compares it member by
    // member, as Topology.equal does; its truth asks GEOS whether it is empty.
    set_object_walk_costs(cost::geos_operations, cost::geos_equality, cost::geos_operations);
}
