// What the spatial guards know of a shapely geometry, read in one walk
// through it in GEOS (geometry::read_shapely): no copy, and no Python code
// but the handler of a signal that comes during a long walk. What is looked
// for, and why, is told in shape_scan.h. What a long walk found (facts_of,
// repeats_an_infinite_vertex) is kept while the geometry lives
// (runtime/object_memo.h), so that a geometry queried again is not walked
// again.
#pragma once
#include "runtime/ref.h"
#include "topology/spatial/shape_scan.h"
#include "topology/geos_3_14/areas.h"

#include <vector>

namespace topology::shape {

// Which facts a walk reads: the kinds and counts of the parts alone (and a
// point's vertex, which its WKB would write as its emptiness), or also
// every vertex.
enum class Read : unsigned char { parts, vertices };

struct Facts {
    bool shapely = false;  // the object is a shapely geometry; nothing below is known otherwise
    // Known from the conversion that wrote the geometry from a plain
    // dictionary (written_facts): no curve, no empty part, no NaN or
    // infinite ordinate, so nothing the parts would tell; Parts unread.
    bool written = false;
    // As GEOS itself tells emptiness, anywhere in the geometry:
    bool hole = false;     // a polygon's interior ring without vertices (the relate machinery reads a null ring there)
    bool member = false;   // a geometry below the top that GEOS holds as empty
    bool interior = false; // a polygon GEOS does not hold as empty has an interior ring
    // A polygon GEOS does not hold as empty may have a vertex with an
    // infinite ordinate in its exterior ring: the boxes GEOS keeps of the
    // geometry and of the collections within it do not show that none has
    // (may_be_infinite in shape_facts.cpp).
    bool unbounded_exterior = false;
    // As its WKB shows them; the fields Parts marks (vertices) with
    // Read::vertices only.
    Parts parts;
    // With Read::vertices: every vertex in the order shapely.get_coordinates
    // lists them (points, lines, then each polygon's exterior and interior
    // rings, members in order).
    Ordinates ordinates;
};

Facts facts_of(PyObject* shape, Read what);

// The facts of a geometry the conversion wrote from a plain dictionary,
// whose vertices' x and y are `xy`, without a walk: with Read::vertices
// its ordinates too.
Facts written_facts(const std::vector<double>& xy, Read what);

// Whether some ring of a shapely collection's polygons repeats a vertex with
// an infinite ordinate (and no NaN), read in place; false for any other
// geometry or object. `parts`: what a reading of its parts found, which
// tells which rings need to be read (Facts::interior, unbounded_exterior).
bool repeats_an_infinite_vertex(PyObject* shape, const Facts& parts);

// The polygons of a shapely collection, as the engine's relate machinery
// takes them (geos_3_14/areas.h); none for any other geometry or object.
geos_3_14::Areas areas_of(PyObject* shape);

// Whether a shapely geometry holds a curved type (only a collection can, in
// shapely), read from the types of its parts alone; false for any other
// object.
bool has_curves(PyObject* shape);

}  // namespace topology::shape
