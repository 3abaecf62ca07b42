// Stack room for the geometry libraries that recurse over caller nesting,
// and the costs of their levels (runtime/foreign_stack.h holds the measures
// of the host's own containers, and the machinery these checks share):
// shapely's shape builder over a geometry dictionary, GEOS over the nested
// collections of a shapely geometry and over WKB text, pygml over
// coordinates, OGR over an OGR geometry. Each check measures the nesting
// without recursion and raises RecursionError when the code's levels would
// not fit in the room left on the stack.
//
// A shapely geometry is measured in GEOS itself, without copies, through
// the calls of geometry/geos_reader.h.
//
// Use, right before the foreign call:
//     require_builder_room(dict);                                   // shapely.geometry.shape(dict)
//     require_shapely_room(shape, cost::geos_operations);           // any GEOS call on `shape`
//     require_wkb_room(hex);                                        // shapely.from_wkb(hex)
//     require_encoder_room(dict);                                   // pygml's encode_v32(dict, ...)
//     require_ogr_room(geometry, cost::ogr_json_writer);            // geometry.ExportToJson()
#pragma once
#include "runtime/foreign_stack.h"

#include <cstddef>

// The C stack one level of each geometry library's walk takes (StackCost of
// runtime/foreign_stack.h): measured on shapely 2.2.0 with its GEOS
// 3.14.1, GDAL 3.6.2 and CPython 3.12.1 from the deepest nesting that does
// not overflow threads of 64, 128 and 256 KB, with about half as much again
// as a margin (the factor given is the figure over the measure).
namespace cost {
// shapely's shape builder per list level of "coordinates" (its emptiness test
// recursing through the host's all() and map()): 560 bytes, margin 1.54.
inline constexpr StackCost builder_coordinates{864, HostCount::python_frames};
// shapely's shape builder per level of "geometries" (GEOS copying the
// members): 128 bytes, margin 1.5.
inline constexpr StackCost builder_collections{192, HostCount::python_frames};
// GEOS copying a geometry (as setting its SRID does) or writing its WKT:
// 128 bytes, margin 1.5.
inline constexpr StackCost geos_copies{192, HostCount::none};
// GEOS walking the nested collections of a geometry (the predicates, overlays
// and constructions of Topology, the WKB writer, copies, the affine
// transforms): 224 bytes at most, in simplify and snap; margin 1.71.
inline constexpr StackCost geos_operations{384, HostCount::none};
// shapely's == of two geometries (Topology.equal), comparing them member by
// member: 870 bytes at most (in a 128 KB thread), margin 1.51.
inline constexpr StackCost geos_equality{1312, HostCount::none};
// GEOS's GeoJSON writer: 288 bytes, margin 1.56.
inline constexpr StackCost geojson_writer{448, HostCount::none};
// GEOS's WKB reader: 705 bytes, margin 1.5.
inline constexpr StackCost wkb_reader{1056, HostCount::none};
// shapely's svg() of a collection (each member's, joined by str.join from a
// generator): 621 bytes, margin 1.55.
inline constexpr StackCost svg_writer{960, HostCount::python_frames};
// OGR's GeoJSON writer: 176 bytes, margin 1.55.
inline constexpr StackCost ogr_json_writer{272, HostCount::none};
// OGR's WKT writer: 350 bytes, margin 1.51.
inline constexpr StackCost ogr_wkt_writer{528, HostCount::none};
}  // namespace cost

namespace geometry {

// Hands the measures of shapely geometries to runtime/foreign_stack.h; at
// start-up, once capture_geos (geometry/geos_reader.h) has found GEOS.
void register_shapely_measures();

// shapely.geometry.shape(dict): the depth of the collections under "geometries"
// (and "geometry") and, separately, of the lists under "coordinates".
void require_builder_room(PyObject* dict);

// pygml's encoder writes the members of each geometry (ordinates, type) with
// str(): the nesting under every member but "geometries", at the host's cost.
void require_encoder_room(PyObject* dict);

// GEOS code of `cost` on a shapely geometry: the depth of its nested
// collections. Any other object passes (the package refuses it itself). A
// geometry whose collections hold many members keeps its depth while it
// lives (runtime/object_memo.h); the room is compared anew at each call.
void require_shapely_room(PyObject* shape, const StackCost& cost);

// What that measure saw on its way of the curved types (GEOS's types 8 to
// 12), which only a collection can hold among its members in shapely: it
// reads the type of the geometry and of every member of its collections,
// the very geometries a search for a curved type reads, so where it reads
// them all it tells whether one is there. `unread` where it did not run
// (no limit applies) and for any object but a shapely geometry.
enum class CurvesSeen : unsigned char { none, some, unread };
CurvesSeen require_shapely_room_seeing_curves(PyObject* shape, const StackCost& cost);

// GEOS's reader on WKB as hexadecimal text or as bytes: the depth of its
// collections.
void require_wkb_room(PyObject* wkb);

// shapely.to_geojson(shape), whose text the host's json.loads reads back:
// GEOS's writer has room (cost::geojson_writer), and the collections are
// refused when they nest deeper than the host's count of C recursion lets
// the JSON reader go (an object and an array per collection), before GEOS
// writes their text in a time that grows with the square of their depth.
void require_geojson_room(PyObject* shape);

// Whether that text route, called from here, keeps well away from the
// host's limits: the reader's nesting (two levels per collection and four
// of coordinates, at most) with levels to spare in the room of the stack and
// of the host's count of C recursion, and Python frames to spare for the
// package's and the reader's functions. A road that reads the same geometry
// without them is taken only then, so that wherever the text route could
// raise RecursionError, it is the text route that runs.
bool geojson_route_has_room(PyObject* shape);

// OGR code of `cost` on an OGR geometry (an instance of ogr.Geometry;
// anything else passes): the depth of its collections, read through its
// GetGeometryType, GetGeometryCount and GetGeometryRef.
void require_ogr_room(PyObject* geometry, const StackCost& cost);

// str() of a shapely or an OGR geometry, whose text is its WKT.
void require_wkt_room(PyObject* geometry);

}  // namespace geometry
