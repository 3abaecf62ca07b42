// How GEOS's line intersector decides whether two segments meet
// (geos::algorithm::LineIntersector::computeIntersect), the rule the noding
// of a union and GEOS's simplicity test both decide pairs of segments by:
// for the simple-line proof (topology/check/simple_line.h), which decides
// every pair as GEOS does. The rules take the orientation test as given:
// GEOS's own (orientation() of arithmetic.h), where the tie holds, or an
// exact one or a sound filter's, which every GEOS's test agrees with where
// they answer. Inline, as the proof asks them at every step.
#pragma once
#include "core/xy.h"

#include <algorithm>

namespace topology::geos_3_14 {

// An orientation test: 1 when q lies left of the directed segment p1-p2, -1
// right, 0 on its line, or kUndecided where the test cannot tell (which the
// rules take as a meeting, so that a proof never shows a line simple on an
// answer it lacks).
using Orient = int (*)(core::XY p1, core::XY p2, core::XY q);
inline constexpr int kUndecided = 2;

// geos::geom::Envelope::intersects(p1, p2, q): q within the box of segment
// p1-p2.
inline bool in_envelope(core::XY p1, core::XY p2, core::XY q) {
    return std::min(p1.x, p2.x) <= q.x && q.x <= std::max(p1.x, p2.x) && std::min(p1.y, p2.y) <= q.y &&
           q.y <= std::max(p1.y, p2.y);
}

// geos::geom::Envelope::intersects(p1, p2, q1, q2): the boxes of the two
// segments share a point; GEOS asks it before anything else of two segments.
inline bool envelopes_meet(core::XY p1, core::XY p2, core::XY q1, core::XY q2) {
    return !(std::min(p1.x, p2.x) > std::max(q1.x, q2.x) || std::max(p1.x, p2.x) < std::min(q1.x, q2.x) ||
             std::min(p1.y, p2.y) > std::max(q1.y, q2.y) || std::max(p1.y, p2.y) < std::min(q1.y, q2.y));
}

// The rest of LineIntersector::computeIntersect, once the envelopes meet:
// whether segments p1-p2 and q1-q2 have a point in common, told from the
// orientations: not when one segment's ends lie strictly on one side of the
// other's line; otherwise yes, unless all four ends are collinear, when the
// segments meet where an end lies in the other's box
// (LineIntersector::computeCollinearIntersection). With exact orientations
// that is the exact answer; with GEOS's, GEOS's.
inline bool intersects(Orient orient, core::XY p1, core::XY p2, core::XY q1, core::XY q2) {
    const int a = orient(p1, p2, q1), b = orient(p1, p2, q2);
    if (a == kUndecided || b == kUndecided) return true;
    if (a * b > 0) return false;
    const int c = orient(q1, q2, p1), d = orient(q1, q2, p2);
    if (c == kUndecided || d == kUndecided) return true;
    if (c * d > 0) return false;
    if (a != 0 || b != 0 || c != 0 || d != 0) return true;
    return in_envelope(p1, p2, q1) || in_envelope(p1, p2, q2) || in_envelope(q1, q2, p1) || in_envelope(q1, q2, p2);
}

// Whether neighbouring segments a-v and v-c may meet elsewhere than at v, as
// the intersector finds it: only when they run back over each other, in its
// collinear intersection, so only when one's far end lies in the other's box
// and a, v and c are collinear (or `orient` cannot tell). GEOS finds no more
// than that: it needs both of them collinear by its own test as well.
inline bool neighbours_overlap(Orient orient, core::XY a, core::XY v, core::XY c) {
    if (!in_envelope(a, v, c) && !in_envelope(v, c, a)) return false;
    const int side = orient(a, v, c);
    return side == 0 || side == kUndecided;
}

}  // namespace topology::geos_3_14
