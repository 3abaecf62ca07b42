// GEOS 3.14.1's tests of two boxes; see envelope_tests.h.
#include "topology/geos_3_14/envelope_tests.h"

namespace topology::geos_3_14 {
namespace {

// geos::geom::Envelope::intersects as inlined in Geometry::intersects,
// Geometry::touches and RelateNG::hasRequiredEnvelopeInteraction, and
// BasicPreparedGeometry::envelopesIntersect (whose test of a point's
// coordinate is this one on the point's box, (x, x, y, y) as
// Point::computeEnvelopeInternal makes it).
bool intersects(const Envelope& a, const Envelope& b) {
    return a.maxx >= b.minx && b.maxx >= a.minx && a.maxy >= b.miny && b.maxy >= a.miny;
}

// geos::geom::Envelope::covers(const Envelope&), as RelateNG::
// hasRequiredEnvelopeInteraction and BasicPreparedGeometry::envelopeCovers
// call it (the latter's test of a point's coordinate being this one on the
// point's box).
bool covers(const Envelope& a, const Envelope& b) {
    return b.minx >= a.minx && a.maxx >= b.maxx && b.miny >= a.miny && a.maxy >= b.maxy;
}

}  // namespace

bool ends_at_envelopes(BoxedPredicate p, const Envelope& a, const Envelope& b) {
    switch (p) {
    // Geometry::intersects, Geometry::touches; PreparedPolygon::intersects,
    // PreparedLineString::intersects, PreparedPoint::intersects; and
    // RelateNG::hasRequiredEnvelopeInteraction for every predicate that
    // requires covering by neither geometry but an interaction
    // (TopologyPredicate::requireInteraction, which IntersectsPredicate,
    // TouchesPredicate, CrossesPredicate and OverlapsPredicate keep).
    case BoxedPredicate::intersects:
    case BoxedPredicate::touches:
    case BoxedPredicate::crosses:
    case BoxedPredicate::overlaps:
        return !intersects(a, b);
    // RelateNG::hasRequiredEnvelopeInteraction where the predicate requires
    // the first geometry to cover the second (ContainsPredicate::
    // requireCovers and CoversPredicate::requireCovers answer true for it);
    // PreparedPolygon::contains and PreparedPolygon::covers.
    case BoxedPredicate::contains:
    case BoxedPredicate::covers:
        return !covers(a, b);
    }
    return false;
}

}  // namespace topology::geos_3_14
