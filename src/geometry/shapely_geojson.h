// The direct road of Geometry.fromShapely: the dictionary that
// json.loads(shapely.to_geojson(shape)) gives, built from the geometry as
// GEOS holds it (geometry/geos_reader.h), without the text between them.
//
// What GEOS's GeoJSON writer writes, and the host's JSON reader reads back:
//  * {"type": ..., "coordinates": ...}, a collection {"type":
//    "GeometryCollection", "geometries": [...]} with its members in order;
//    a linear ring is a "LineString";
//  * a vertex [x, y], or [x, y, z] where z is no NaN (m is left out); each
//    ordinate a float of the same bits (the writer prints digits that read
//    back to them, always with a point or an exponent), None for NaN and the
//    infinities;
//  * an empty point [], an empty line [], a polygon its exterior ring (empty
//    or not) and its interior rings, so an empty polygon [[]]; a multipoint
//    leaves its empty points out.
//
// The road is taken only where the text route's answer is certain to be
// the same: while shapely.to_geojson is the package's own function and
// json.loads the host's own reader, json._default_decoder among it
// (runtime/own_function.h), and the former still
// reaches the package's universal function shapely.lib.to_geojson, for a
// geometry of one of shapely's own classes (a subclass could hook the
// package's universal function), away from the host's
// limits of recursion (foreign_depth.h), and for geometries of the linear
// types whose ordinates hold no signalling NaN (the writer's test of one
// raises the floating-point exception NumPy reports as a warning). Anything
// else, curved parts among them, goes by the text, so that its answer, its
// warning or its error stays the package's own.
//
// Use:
//     if (Ref dict = decoding::shapely_geojson(shape)) return dict;   // else the text route
#pragma once
#include "runtime/ref.h"

namespace geometry::decoding {

// Finds shapely's geometry classes, as the package's compiled module holds
// them (shapely.lib.registry); at start-up. A registry that cannot be told
// or read leaves the road closed.
void capture_geojson_road();

// The dictionary, or null (no error set) where the road is not taken.
Ref shapely_geojson(PyObject* shape);

// Whether shapely.to_geojson and json.loads (with its decoder) are, at this
// moment, the package's and the host's own, and the former still reaches
// its universal function: what Geometry.fromShapely's text route calls is
// then what the direct road stands for.
bool own_text_route();

}  // namespace geometry::decoding
