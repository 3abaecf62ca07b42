// What the spatial guards know of a shapely geometry, read in one walk
// through it in GEOS (geometry::read_shapely): no copy, no Python code. What
// is looked for, and why, is told in shape_scan.h.
#pragma once
#include "runtime/ref.h"
#include "topology/spatial/shape_scan.h"

#include <vector>

namespace topology::shape {

// Which facts a walk reads: the kinds and counts of the parts alone (and a
// point's vertex, which its WKB would write as its emptiness), or also
// every vertex.
enum class Read : unsigned char { parts, vertices };

// What the curved parts of a geometry are. GEOS holds the members of a
// multicurve and of a multisurface as members, but its relate machinery
// locates points only among the lines and polygons it finds outside them:
// it builds the boundary of the lines it found, and the line ends of a
// multicurve met while nothing else gave it a line are located in a
// boundary it never built (which crashes). A multicurve of line strings is
// the point set of a multi-line, a multisurface of polygons that of a
// multi-polygon; the other curved types hold arcs, or may, and stand for no
// linear type.
struct Curved {
    bool arcs = false;         // a circular string, compound curve or curve polygon
    bool curve_lines = false;  // a multicurve holding a line string with vertices
    bool lines = false;        // a line string with vertices outside every multicurve
    bool surface_hole = false; // an interior ring without vertices in a polygon of a multisurface
    bool polygons = false;     // a polygon with vertices, within multisurfaces too
    bool unread = false;       // (vertices) a compound curve, of whose vertices GEOS lends none
};

struct Facts {
    bool shapely = false;  // the object is a shapely geometry; nothing below is known otherwise
    // Known from the conversion that wrote the geometry from a plain
    // dictionary (written_facts): no curve, no empty part, no NaN or
    // infinite ordinate, so nothing the parts would tell; Parts unread.
    bool written = false;
    // As GEOS itself tells emptiness, anywhere in the geometry (within
    // curved multi-geometries too):
    bool hole = false;     // a polygon's interior ring without vertices (the relate machinery reads a null ring there)
    bool member = false;   // a geometry below the top that GEOS holds as empty
    bool curved = false;   // a curved part, whose vertices shapely's coordinate readers refuse
    // Of the curved parts (which shapely reads only within collections):
    Curved curves;
    // As its WKB shows them, up to its first curved part (Parts::readable
    // false after one); the fields Parts marks (vertices) with Read::vertices
    // only.
    Parts parts;
    // With Read::vertices: every vertex in the order shapely.get_coordinates
    // lists them (points, lines, then each polygon's exterior and interior
    // rings, members in order), where there is no curved part; with curved
    // parts, every vertex GEOS lends (the control points of arcs included),
    // all of them unless Curved::unread.
    Ordinates ordinates;
};

Facts facts_of(PyObject* shape, Read what);

// The facts of a geometry the conversion wrote from a plain dictionary,
// whose vertices' x and y are `xy`, without a walk: with Read::vertices
// its ordinates too.
Facts written_facts(const std::vector<double>& xy, Read what);

// Whether a shapely geometry has a curved part, read from the types of its
// parts alone; false for any other object.
bool has_curves(PyObject* shape);

// A prepared polygon that GEOS takes for a rectangle (a polygon without
// interior rings whose exterior ring is its envelope's four corners, five
// vertices in order) tests what it contains by a walk of its own once the
// other geometry's envelope lies within the rectangle: members in order, each
// point and line either lying in the rectangle's boundary (the walk goes on)
// or not (it ends), any polygon ending it, and every other type taken for a
// collection of members. It goes round for ever (and overflows the stack) at
// a circular string, compound curve or curve polygon, whose only "member"
// is itself, and reads a null vertex at an empty point. Whether containing
// `shape` meets one of those, `rectangle` being the prepared polygon; false
// where it is no rectangle or `shape` no shapely geometry.
bool rectangle_walk_faults(PyObject* rectangle, PyObject* shape);

}  // namespace topology::shape
