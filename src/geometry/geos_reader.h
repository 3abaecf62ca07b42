// A shapely geometry read in GEOS itself, without copies and without Python
// code: its geometries, parts and vertices for anyone who asks
// (read_shapely), the few GEOS calls the nesting measures of
// foreign_depth.h walk a collection with, GEOS's own test of a line's
// simplicity, which the self-intersection check may ask of a long line, and
// what the spatial guards ask of a geometry beside (its M flag, its vertex
// count, its WKB, and a geometry made from WKB or from a point's x and y).
// None of it calls a function a caller could put in the place of
// shapely's own.
//
// shapely hands out the members of a collection only as copies, and GEOS
// copies a collection (as it does everything to one) by recursion, so
// neither can read a deep collection safely. The GEOS pointer comes from
// shapely's public C interface (the capsule shapely.lib._C_API); GEOS's C
// functions that type, count and lend members and vertices are looked up
// through shapely's own extension module, so that they are those of the copy
// of GEOS shapely was linked with, whichever other copies GDAL brings.
//
// Use:
//     class Counter final : public geometry::GeosReader { ... };   // geometry() and vertices()
//     Counter c;
//     if (geometry::read_shapely(shape, c)) ...                     // false: no shapely geometry
#pragma once
#include "runtime/ref.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace geometry {

// Finds shapely's interface and GEOS; at start-up. Whatever of them is
// missing fails the import with ImportError naming it.
void capture_geos();

// A shapely geometry as GEOS holds it: its geometries in the order its WKB
// lists them (a collection before its members, a polygon's exterior ring
// before its interior rings), each with its runs of vertices, handed to a
// GeosReader.
//
// One geometry of the walk: its type as WKB numbers types (1 point, 2 line,
// a linear ring among them, 3 polygon, 4 to 6 the multi-geometries, 7 the
// collection, 8 to 12 the curved types; 0 where GEOS fails to tell the
// type, which no reader may take for one), how many collections hold it (0 for
// the top), whether GEOS takes it as empty, and how many members (of a
// multi-geometry, a collection, a multicurve or multisurface) or rings (of a
// polygon; none when it is empty, unless the reader reads every ring)
// follow it.
struct GeosGeometry {
    std::uint32_t type = 0;
    std::size_t depth = 0;
    bool empty = false;
    std::uint32_t parts = 0;
    const void* geos = nullptr;  // the GEOS geometry itself, for the calls of geometry::geos below
};

// The vertices of a point (none when it is empty), a line or a ring, as GEOS
// holds them, each asked of GEOS at its first use: whether there are any,
// how many, and their x and y, or x, y and z.
class GeosRun {
public:
    bool empty();
    std::size_t size();
    // x0, y0, x1, y1, ...: valid until the walk goes on.
    const double* xy();
    // x0, y0, z0, x1, ...: z NaN where GEOS holds none (a run without z, or
    // with m alone); valid until the walk goes on. Null when GEOS fails to
    // copy them.
    const double* xyz();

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
    bool copy(int hasZ, double*& out);
};

class GeosReader {
public:
    // What a walk reads: every geometry's type, emptiness and runs of
    // vertices, or only the types (GeosGeometry::empty then false, and
    // `parts` counting members alone); or everything and every ring: an
    // empty polygon's rings too, its exterior ring and the empty interior
    // rings GEOS may keep beside it (as its GeoJSON writer writes them).
    enum class Reads : unsigned char { everything, types, every_ring };
    explicit GeosReader(Reads reads) : reads(reads) {}
    const Reads reads;

    // A geometry; false leaves its members, rings and vertices unread. A
    // curved type comes with no run of vertices (the module reads none of
    // them: the spatial operations take such geometries in their linear
    // form, and fromShapely by the text), and its members follow it only
    // where GEOS holds them as members (a multicurve's or multisurface's).
    virtual bool geometry(const GeosGeometry& g) = 0;
    // A run of the geometry last handed over: a point's or a line's (ring
    // 0), or ring `ring` of a polygon.
    virtual void vertices(GeosRun& run, std::uint32_t ring) = 0;

protected:
    ~GeosReader() = default;
};

// Walks `shape` into `reader`, without recursion; false, and nothing read,
// when `shape` is no shapely geometry.
bool read_shapely(PyObject* shape, GeosReader& reader);

// The GEOS calls a measure walks a shapely geometry's collections with.
namespace geos {
using Geom = const void*;
// The GEOS geometry a shapely object keeps (of any subclass), borrowed from
// it; null for None and any other object.
Geom geometry_of(PyObject* shape);
// GEOS's type id: 0 point, 1 line, 2 linear ring, 3 polygon, 4 to 6 the
// multi-geometries, 7 the collection, 8 to 12 the curved types (circular
// string, compound curve, curve polygon, multicurve, multisurface).
int type_id(Geom g);
// The members of a collection, and member i.
int member_count(Geom g);
Geom member(Geom g, int i);
// GEOS's own test of simplicity of the line through the points xy (x0, y0,
// x1, ...; two or more): 1 simple, 0 not, -1 when GEOS fails. Runs no
// Python code.
int line_is_simple(const std::vector<double>& xy);
// The version of the GEOS that shapely's geometries live in, as that
// library tells it ("3.14.1-CAPI-1.20.5").
const char* version();
// A symbol of that GEOS (or of a library it depends on), looked up as every
// GEOS function here is: through shapely's extension module; null where
// there is none.
void* symbol(const char* name);
// The module's own GEOS context, for GEOS's reentrant (_r) functions.
void* context();
// The file of shapely's extension module, shapely.lib, as it was loaded.
const char* shapely_library();
// Whether the geometry has M ordinates: 1 or 0, -1 when GEOS fails.
int has_m(Geom g);
// The box GEOS keeps of a geometry that is not empty, as its minimum x and
// y and maximum x and y (GEOSGeom_getExtent_r); false for an empty one,
// and where GEOS fails. Made once by GEOS and kept: no vertex is read.
bool box(Geom g, double (&out)[4]);
// GEOS's own emptiness test, as shapely.is_empty asks it: 1 empty, 0 not,
// -1 when GEOS fails (shapely then raises its GEOSException).
int is_empty(Geom g);
// How many vertices the geometry holds, as shapely.get_num_coordinates
// counts them; -1 when GEOS fails.
int vertex_count(Geom g);
// The geometry's WKB as shapely.to_wkb(g, include_srid=True) writes it
// (extended, with its SRID, every ordinate it has, in the machine's byte
// order), into `out`; false when GEOS fails to write it.
bool wkb(Geom g, std::string& out);
// A new shapely geometry (of the class shapely.lib.registry holds for its
// type) read from WKB as shapely.from_wkb reads it, its SRID too; null, with
// no error set, where GEOS cannot read it.
Ref from_wkb(const unsigned char* data, std::size_t size);
// A new shapely point at (x, y), as shapely.points(x, y) makes it; null,
// with no error set, where GEOS fails to make it.
Ref point(double x, double y);
}  // namespace geos

}  // namespace geometry
