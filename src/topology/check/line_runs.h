// A line cut into runs monotone in x and in y, and the test whether two
// stretches of it meet: what the searches of the simple-line proof share
// (simple_line.cpp, run_sweep.cpp).
//
// A run's vertices come in the order of x and, where x repeats, of y (the
// order of the sweep), forwards or backwards, and in the order of y too.
// Two segments of one run that are not neighbours never meet, nor do their
// boxes: between them the run moves on and never comes back (no segment has
// no length). So the box of a run, or of any stretch of one, is that of its
// end vertices.
//
// Two segments are put beside each other only where their boxes meet, and
// then decided from the four orientations of each one's ends against the
// other, as GEOS's intersector decides them (geos_3_14/line_intersector.h);
// the orientation test is the caller's (an Orient): GEOS's own arithmetic,
// a sound filter's, or an exact one.
//
// Plain C++ (no Python.h).
#pragma once
#include "core/interrupt.h"
#include "core/xy.h"
#include "topology/geos_3_14/line_intersector.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace topology::simple {

using geos_3_14::kUndecided;
using geos_3_14::Orient;

// Vertices first to last of the line.
struct Stretch {
    std::size_t first, last;
};

struct Box {
    double west, east, south, north;
};

// Inline, as the searches ask them at every step.
inline Box box_of(core::XY a, core::XY b) {
    return {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
}

inline Box joined(const Box& a, const Box& b) {
    return {std::min(a.west, b.west), std::max(a.east, b.east), std::min(a.south, b.south), std::max(a.north, b.north)};
}

// Boxes that share not even a point: for two segments, GEOS's envelope test
// (geos_3_14::envelopes_meet), which it asks before anything else of them;
// for two stretches, none of their segments' boxes meet.
inline bool apart(const Box& a, const Box& b) {
    return a.east < b.west || b.east < a.west || a.north < b.south || b.north < a.south;
}

inline bool same_place(core::XY a, core::XY b) { return a.x == b.x && a.y == b.y; }

// a comes before b in the order of the sweep: by x, then by y.
inline bool sweeps_before(core::XY a, core::XY b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }

// The line's runs, in order: it is cut where a segment turns to another
// direction of the sweep or of y.
std::vector<Stretch> runs_of(const std::vector<core::XY>& p);

// How many runs_of gives, without making them.
std::size_t run_count(const std::vector<core::XY>& p);

// Whether two stretches of a line meet, at a cost counted in steps against
// a budget. The line has two segments or more, none without length, and no
// neighbours running back over each other.
class Meetings {
public:
    Meetings(const std::vector<core::XY>& p, bool closed, Orient orient, std::size_t budget)
        : p_(p), closed_(closed), last_segment_(p.size() - 2), orient_(orient), budget_(budget) {}

    const std::vector<core::XY>& points() const { return p_; }
    Box box(Stretch s) const { return box_of(p_[s.first], p_[s.last]); }

    // Counts a step: true once the budget is spent. The steps give CPython's
    // signal handlers their chance to stop the search (core/interrupt.h), a
    // block of them at a time.
    bool spent() {
        core::block_step(budget_);
        return budget_ == 0 || --budget_ == 0;
    }
    bool exhausted() const { return budget_ == 0; }

    // Whether a segment of monotone stretch `a` meets one of `b` (stretches
    // without a common segment), but neighbours at their shared vertex and
    // the first and last segment of a closed line at its closing vertex; or
    // the budget ran out. Each stretch is first narrowed to the segments
    // that reach into the other's box (one stretch, found by bisection, as
    // the stretches are monotone), then both are cut in halves down to
    // single segments where their boxes meet: every pair of segments whose
    // boxes meet is decided, and no other.
    bool meet(Stretch a, Stretch b);

    // Whether segments i and j, whose boxes meet, meet but as neighbours or
    // as the first and last segment of a closed line (the caller counts the
    // step).
    bool segments(std::size_t i, std::size_t j) const { return segments_meet(i, j); }

private:
    bool halves_meet(Stretch a, Stretch b);
    bool narrowed(Stretch& s, const Box& other) const;
    bool segments_meet(std::size_t i, std::size_t j) const;

    const std::vector<core::XY>& p_;
    const bool closed_;
    const std::size_t last_segment_;
    const Orient orient_;
    std::size_t budget_;
};

}  // namespace topology::simple
