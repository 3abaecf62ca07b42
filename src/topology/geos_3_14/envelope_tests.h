// The tests of two boxes by which GEOS 3.14.1 ends a predicate before it
// looks at either geometry's parts, as its binary in shapely 2.2.0 makes
// them, for the relate guard: where GEOS returns here, it locates no point
// and nodes no edge, so none of the faults the guard stands against can
// happen, and the guard need not read the geometries at all. Valid only
// while mirrors_loaded_engine() (engine_tie.h) holds.
//
// What each of shapely's roads reaches:
//   unprepared  GEOSIntersects_r, GEOSTouches_r: Geometry::intersects and
//               Geometry::touches, which test the boxes themselves, then
//               RelateNG; the other predicates go straight to RelateNG's
//               static functions (contains, covers, crosses, overlaps),
//               which build RelateGeometry of the first geometry (reading
//               its types, emptiness, dimension and, for lines, whether
//               they have length) and then call RelateNG::evaluate.
//   prepared    GEOSPrepared*_r (and GEOSPreparedContainsXY_r and
//               GEOSPreparedIntersectsXY_r, which hand over a point of
//               their own): PreparedPolygon's intersects, contains and
//               covers, PreparedLineString's and PreparedPoint's intersects
//               test the boxes first (BasicPreparedGeometry::
//               envelopesIntersect, envelopeCovers); every other predicate
//               of every prepared type goes to the prepared RelateNG's
//               evaluate.
// RelateNG::evaluate tests the boxes before anything else
// (hasRequiredEnvelopeInteraction).
//
// Every test compares the bounds with the ordered comparisons GEOS compiles
// (ucomisd with a jump on "below", which a NaN takes): a NaN bound fails
// every test, and a test that fails ends the call. The relation matrix
// (GEOSRelate_r, GEOSPreparedRelate_r) asks for no interaction
// (RelateMatrixPredicate::requireInteraction is false) and goes on to
// locate points whatever the boxes: it never ends here. equals asks for no
// interaction either (EqualsTopoPredicate::requireInteraction) and compares
// the boxes only once both geometries' RelateGeometry are built
// (EqualsTopoPredicate::init); it is not reproduced here, shapely reaching it
// through the geometry's own method, which a caller may replace.
#pragma once

namespace topology::geos_3_14 {

// A box as GEOS keeps it for a geometry that is not empty
// (geos::geom::Envelope, read through GEOSGeom_getExtent_r).
struct Envelope {
    double minx, maxx, miny, maxy;
};

// The predicates whose GEOS call may end at the boxes.
enum class BoxedPredicate : unsigned char { intersects, touches, crosses, overlaps, contains, covers };

// Whether GEOS's call of `p` with the first geometry's box `a` and the
// second's `b`, prepared or not, ends at the boxes (answering false) before
// it locates a point or nodes an edge. Both geometries are not empty.
bool ends_at_envelopes(BoxedPredicate p, const Envelope& a, const Envelope& b);

}  // namespace topology::geos_3_14
