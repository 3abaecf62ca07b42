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
// other, as the engine's intersector decides them; the orientation test is
// the caller's (an Orient): the engine's own arithmetic, or an exact one.
//
// Plain C++ (no Python.h).
#pragma once
#include "core/interrupt.h"
#include "core/xy.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace topology::simple {

// An orientation test: 1 when q lies left of the directed segment p1-p2, -1
// right, 0 on its line, or kUndecided where the test cannot tell (which the
// searches take as a meeting, so that they never show a line simple on an
// answer they lack).
using Orient = int (*)(core::XY p1, core::XY p2, core::XY q);
inline constexpr int kUndecided = 2;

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

// Boxes that share not even a point: the engine's envelope test, which it
// asks before anything else of two segments.
inline bool apart(const Box& a, const Box& b) {
    return a.east < b.west || b.east < a.west || a.north < b.south || b.north < a.south;
}

// q lies within the box of segment a-b.
inline bool within(core::XY a, core::XY b, core::XY q) {
    const Box box = box_of(a, b);
    return box.west <= q.x && q.x <= box.east && box.south <= q.y && q.y <= box.north;
}

inline bool same_place(core::XY a, core::XY b) { return a.x == b.x && a.y == b.y; }

// a comes before b in the order of the sweep: by x, then by y.
inline bool sweeps_before(core::XY a, core::XY b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }

// Whether neighbouring segments a-v and v-c may meet elsewhere than at v:
// only when they run back over each other, so only when one's far end lies
// in the other's box and a, v and c are collinear (or `orient` cannot
// tell). The engine finds no more than that: it needs both of them
// collinear by its own test as well. Inline, as it is asked at every vertex
// whose neighbours run back within a box.
inline bool neighbours_overlap(Orient orient, core::XY a, core::XY v, core::XY c) {
    if (!within(a, v, c) && !within(v, c, a)) return false;
    const int side = orient(a, v, c);
    return side == 0 || side == kUndecided;
}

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

    // Counts a step: true once the budget is spent. The steps give the host
    // its chance to stop the search (core/interrupt.h), a block of them at
    // a time.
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
