// Stack room for the geometry libraries that recurse over caller nesting,
// and the costs of their levels (runtime/foreign_stack.h holds the measures
// of the host's own containers, and the machinery these checks share):
// shapely's shape builder over a geometry dictionary, GEOS over the nested
// collections of a shapely geometry and over WKB text, pygml over
// coordinates, OGR over an OGR geometry. Each check measures the nesting
// without recursion and raises RecursionError when the code's levels would
// not fit in the room left on the stack.
//
// A shapely geometry is measured in GEOS itself, without copies: shapely
// hands out the members of a collection only as copies, and GEOS copies a
// collection (as it does everything to one) by recursion, so neither can
// measure a deep collection safely. The GEOS pointer comes from shapely's
// public C interface (the capsule shapely.lib._C_API); GEOS's C functions that
// type, count and lend members and vertices are looked up through shapely's
// own extension module, so that they are those of the copy of GEOS shapely
// was linked with, whichever other copies GDAL brings. The same functions
// read a shapely geometry's parts and vertices for anyone who asks
// (read_shapely).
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
#include <cstdint>
#include <vector>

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

// Finds shapely's interface and GEOS, and hands the measures of shapely
// geometries to runtime/foreign_stack.h; at start-up. Whatever of them is
// missing fails the import with ImportError naming it.
void capture_geos();

// shapely.geometry.shape(dict): the depth of the collections under "geometries"
// (and "geometry") and, separately, of the lists under "coordinates".
void require_builder_room(PyObject* dict);

// pygml's encoder writes the members of each geometry (ordinates, type) with
// str(): the nesting under every member but "geometries", at the host's cost.
void require_encoder_room(PyObject* dict);

// GEOS code of `cost` on a shapely geometry: the depth of its nested
// collections. Any other object passes (the package refuses it itself).
void require_shapely_room(PyObject* shape, const StackCost& cost);

// GEOS's reader on WKB as hexadecimal text or as bytes: the depth of its
// collections.
void require_wkb_room(PyObject* wkb);

// shapely.to_geojson(shape), whose text the host's json.loads reads back:
// GEOS's writer has room (cost::geojson_writer), and the collections are
// refused when they nest deeper than the host's count of C recursion lets
// the JSON reader go (an object and an array per collection), before GEOS
// writes their text in a time that grows with the square of their depth.
void require_geojson_room(PyObject* shape);

// OGR code of `cost` on an OGR geometry (an instance of ogr.Geometry;
// anything else passes): the depth of its collections, read through its
// GetGeometryType, GetGeometryCount and GetGeometryRef.
void require_ogr_room(PyObject* geometry, const StackCost& cost);

// str() of a shapely or an OGR geometry, whose text is its WKT.
void require_wkt_room(PyObject* geometry);

// A shapely geometry as GEOS holds it, read without copies and without
// Python code: its geometries in the order its WKB lists them (a collection
// before its members, a polygon's exterior ring before its interior rings),
// each with its runs of vertices, handed to a GeosReader.
//
// One geometry of the walk: its type as WKB numbers types (1 point, 2 line,
// a linear ring among them, 3 polygon, 4 to 6 the multi-geometries, 7 the
// collection, 8 to 12 the curved types), how many collections hold it (0 for
// the top), whether GEOS takes it as empty, and how many members (of a
// multi-geometry, a collection, a multicurve or multisurface) or rings (of a
// polygon, none when it is empty) follow it.
struct GeosGeometry {
    std::uint32_t type = 0;
    std::size_t depth = 0;
    bool empty = false;
    std::uint32_t parts = 0;
};

// The vertices of a point (none when it is empty), a line or a ring, as GEOS
// holds them, each asked of GEOS at its first use: whether there are any,
// how many, and their x and y.
class GeosRun {
public:
    bool empty();
    std::size_t size();
    // x0, y0, x1, y1, ...: valid until the walk goes on.
    const double* xy();

private:
    friend struct GeosWalk;
    static constexpr std::size_t kInline = 64;  // ordinates held without an allocation
    struct GeosWalk* walk_ = nullptr;
    const void* owner_ = nullptr;             // the point or line itself, or the polygon of the ring
    int ring_ = -1;                           // -1: the owner itself; else its ring (0 exterior)
    const void* geometry_ = nullptr;          // the point, line or ring, once found
    const void* sequence_ = nullptr;          // its vertices, once asked
    std::size_t size_ = 0;
    signed char empty_ = -1;                  // -1: not asked yet
    bool counted_ = false;

    const void* geometry();
    void count();
};

class GeosReader {
public:
    // What a walk reads: every geometry's type, emptiness and runs of
    // vertices, or only the types (GeosGeometry::empty then false, and
    // `parts` counting members alone).
    enum class Reads : unsigned char { everything, types };
    explicit GeosReader(Reads reads) : reads(reads) {}
    const Reads reads;

    // A geometry; false leaves its members, rings and vertices unread. The
    // members of a curved type are read only where GEOS holds them as
    // members (a multicurve's or multisurface's); a circular string's
    // vertices are read as a line's and a curve polygon's rings as a
    // polygon's, but a compound curve's sections not at all (GEOS lends
    // no vertices of a compound curve, nor of a ring that is one: its run
    // has none, though it is not empty).
    virtual bool geometry(const GeosGeometry& g) = 0;
    // A run of the geometry last handed over: a point's, a line's or a
    // circular string's (ring 0), or ring `ring` of a polygon or a curve
    // polygon.
    virtual void vertices(GeosRun& run, std::uint32_t ring) = 0;

protected:
    ~GeosReader() = default;
};

// Walks `shape` into `reader`, without recursion; false, and nothing read,
// when `shape` is no shapely geometry.
bool read_shapely(PyObject* shape, GeosReader& reader);

// The envelope GEOS keeps for a shapely geometry (which bounds its arcs, not
// only their vertices).
struct Envelope {
    double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
};

// Reads it into `box`; false for an empty geometry or any other object.
bool read_envelope(PyObject* shape, Envelope& box);

}  // namespace geometry
