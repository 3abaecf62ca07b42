// Stack room for the geometry libraries that recurse over caller nesting
// (see runtime/foreign_stack.h): shapely's shape builder over a geometry
// dictionary, GEOS over the nested collections of a shapely geometry and
// over WKB text, pygml over coordinates, OGR over an OGR geometry. Each
// check measures the nesting without recursion and raises RecursionError
// when the code's levels would not fit in the room left on the stack.
//
// Use, right before the foreign call:
//     require_builder_room(dict);                                   // shapely.geometry.shape(dict)
//     require_shapely_room(shape, cost::geos_operations);           // any GEOS call on `shape`
//     require_wkb_room(hex);                                        // shapely.from_wkb(hex)
//     require_encoder_room(dict);                                   // pygml's encode_v32(dict, ...)
//     require_ogr_room(geometry, cost::ogr_json_writer);            // geometry.ExportToJson()
#pragma once
#include "runtime/foreign_stack.h"

namespace geometry::cost {
// shapely's shape builder: per list level of "coordinates" (560 bytes, the
// emptiness test that recurses through the host's all() and map()), and per
// level of "geometries" (128 bytes, GEOS copying the members).
inline constexpr StackCost builder_coordinates{864, HostCount::python_frames};
inline constexpr StackCost builder_collections{192, HostCount::python_frames};
// GEOS copying a geometry (as setting its SRID does) or writing its WKT
// (128 bytes).
inline constexpr StackCost geos_copies{192, HostCount::none};
// GEOS walking the nested collections of a geometry: the predicates,
// overlays and constructions of Topology, the WKB writer, copies, the
// affine transforms (224 bytes at most, in simplify and snap).
inline constexpr StackCost geos_operations{384, HostCount::none};
// GEOS's GeoJSON writer (288 bytes).
inline constexpr StackCost geojson_writer{448, HostCount::none};
// GEOS's WKB reader (705 bytes).
inline constexpr StackCost wkb_reader{1056, HostCount::none};
// shapely's svg() of a collection: each member's, joined by str.join from a
// generator (621 bytes).
inline constexpr StackCost svg_writer{960, HostCount::python_frames};
// OGR's GeoJSON writer (176 bytes) and its WKT writer (350 bytes).
inline constexpr StackCost ogr_json_writer{272, HostCount::none};
inline constexpr StackCost ogr_wkt_writer{528, HostCount::none};
}  // namespace geometry::cost

namespace geometry {

// shapely.geometry.shape(dict): the depth of the collections under "geometries"
// (and "geometry") and, separately, of the lists under "coordinates".
void require_builder_room(PyObject* dict);

// pygml's encoder writes the members of each geometry (ordinates, type) with
// str(): the nesting under every member but "geometries", at the host's cost.
void require_encoder_room(PyObject* dict);

// GEOS code of `cost` on a shapely geometry: the depth of its nested
// collections. Any other object passes (the package refuses it itself).
void require_shapely_room(PyObject* shape, const StackCost& cost);

// GEOS's reader on WKB as hexadecimal text: the depth of its collections.
void require_wkb_room(PyObject* hex);

// OGR code of `cost` on an OGR geometry (an instance of ogr.Geometry;
// anything else passes): the depth of its collections, read through its
// GetGeometryType, GetGeometryCount and GetGeometryRef.
void require_ogr_room(PyObject* geometry, const StackCost& cost);

// str() of a shapely or an OGR geometry, whose text is its WKT.
void require_wkt_room(PyObject* geometry);

}  // namespace geometry
