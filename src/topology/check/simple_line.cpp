// Whether GEOS finds no point where a line meets itself; see
// simple_line.h.
#include "topology/check/simple_line.h"

#include "core/orientation.h"
#include "topology/check/line_runs.h"
#include "topology/check/run_sweep.h"
#include "topology/check/sorted_segments.h"
#include "topology/geos_3_14/arithmetic.h"
#include "topology/geos_3_14/inexact_segments.h"
#include "topology/geos_3_14/line_intersector.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

namespace topology {
namespace {

using core::XY;
using simple::Box;
using simple::kUndecided;
using simple::Meetings;
using simple::Orient;
using simple::Stretch;

// The three ways of telling a side (simple::Orient): GEOS's own test, a
// sound filter's settled signs, and the exact sign.
int engine_side(XY p1, XY p2, XY q) { return geos_3_14::orientation(p1, p2, q); }

int settled_side(XY p1, XY p2, XY q) {
    int sign;
    return core::orientation_settled(p1, p2, q, sign) ? sign : kUndecided;
}

int exact_side(XY p1, XY p2, XY q) { return core::orientation(p1, p2, q); }

// The runs, in the order of the line, as the leaves of a binary tree whose
// every node holds the box of its runs; two halves are searched for a
// meeting only where their boxes meet, down to pairs of runs, and a segment
// is searched against the runs only where its box meets theirs. The
// stretches of a line near each other along it mostly lie near each other,
// so for most lines few boxes meet; where runs lie side by side in numbers,
// all their boxes do, and the sweep takes over.
class Tree {
public:
    Tree(const Meetings& m, const std::vector<Stretch>& runs)
        : runs_(runs), boxes_(2 * runs.size() - 1) {
        build(m, {0, 0, runs.size()});
    }

    // Whether two runs meet, or the budget of `m` ran out.
    bool met(Meetings& m) const { return within(m, {0, 0, runs_.size()}); }

    // Whether segment `s` (vertices s and s + 1) meets any other segment,
    // or the budget of `m` ran out.
    bool met_by(Meetings& m, std::size_t s) const {
        const auto after = std::upper_bound(runs_.begin(), runs_.end(), s,
                                            [](std::size_t v, const Stretch& r) { return v < r.first; });
        return reaches(m, {0, 0, runs_.size()}, s, static_cast<std::size_t>(after - runs_.begin()) - 1);
    }

private:
    // Node `node` of the tree, over runs lo .. hi-1: its first half is node
    // node + 1, its second node + 2 * (mid - lo).
    struct Node {
        std::size_t node, lo, hi;
        std::size_t mid() const { return lo + (hi - lo) / 2; }
        Node first() const { return {node + 1, lo, mid()}; }
        Node second() const { return {node + 2 * (mid() - lo), mid(), hi}; }
        bool leaf() const { return hi - lo == 1; }
    };

    Box build(const Meetings& m, Node n) {
        core::step();
        boxes_[n.node] = n.leaf() ? m.box(runs_[n.lo])
                                  : simple::joined(build(m, n.first()), build(m, n.second()));
        return boxes_[n.node];
    }

    bool within(Meetings& m, Node n) const {
        if (n.leaf()) return false;
        return within(m, n.first()) || within(m, n.second()) || between(m, n.first(), n.second());
    }

    bool between(Meetings& m, Node a, Node b) const {
        if (m.spent()) return true;
        if (simple::apart(boxes_[a.node], boxes_[b.node])) return false;
        if (a.leaf() && b.leaf()) return m.meet(runs_[a.lo], runs_[b.lo]);
        if (a.hi - a.lo >= b.hi - b.lo) return between(m, a.first(), b) || between(m, a.second(), b);
        return between(m, a, b.first()) || between(m, a, b.second());
    }

    // Segment s, of run `own`, against the runs under node n: its own run
    // only before and after it, where nothing is shared but a vertex.
    bool reaches(Meetings& m, Node n, std::size_t s, std::size_t own) const {
        const Stretch segment{s, s + 1};
        if (m.spent()) return true;
        if (simple::apart(boxes_[n.node], m.box(segment))) return false;
        if (!n.leaf()) return reaches(m, n.first(), s, own) || reaches(m, n.second(), s, own);
        const Stretch run = runs_[n.lo];
        if (n.lo != own) return m.meet(segment, run);
        return (s > run.first && m.meet(segment, {run.first, s})) ||
               (s + 1 < run.last && m.meet(segment, {s + 1, run.last}));
    }

    const std::vector<Stretch>& runs_;
    std::vector<Box> boxes_;  // the tree's nodes
};

// The first search for few runs, where the tree costs more than it saves:
// the runs in the order of their west bounds, each put beside those
// that start before its east bound.
constexpr std::size_t kFewRuns = 64;

bool few_runs_meet(Meetings& m, const std::vector<Stretch>& runs) {
    struct Entry {
        Box box;
        Stretch run;
    };
    std::vector<Entry> order(runs.size());
    for (std::size_t k = 0; k < runs.size(); ++k) order[k] = {m.box(runs[k]), runs[k]};
    std::sort(order.begin(), order.end(), [](const Entry& u, const Entry& v) { return u.box.west < v.box.west; });
    for (std::size_t a = 0; a < order.size(); ++a)
        for (std::size_t b = a + 1; b < order.size() && order[b].box.west <= order[a].box.east; ++b)
            if (!simple::apart(order[a].box, order[b].box) && m.meet(order[a].run, order[b].run)) return true;
    return false;
}

// The searches' budgets, in steps (a pair of boxes, stretches or segments
// compared, a run entering or leaving the sweep) per segment, and some more.
// Lines of short runs (fewer than kLongRuns segments each on the mean) whose
// segments overlap few others along an axis (at most kSortedCrowding over a
// point, on the mean: a zig-zag, a channel, a meander) are searched in the
// order of their bounds along it, for about that many steps a segment;
// others through the tree, which takes less than one step a segment for a
// smooth line. Lines whose segments overlap more than kTreeCrowding others
// (a ring wobbling in a narrow band, a spiral), and those the first search
// gives up on, go to the sweep, which takes about 8 for them. The segments
// where GEOS's arithmetic may not be exact are searched through the tree
// once more, at most one in 8 of them. Beyond the budgets GEOS's own test
// may take the line (line_simplicity.h).
constexpr double kSortedCrowding = 4.0, kTreeCrowding = 32.0;
constexpr std::size_t kLongRuns = 16;
constexpr std::size_t kSortedSteps = 8, kTreeSteps = 8, kSweepSteps = 32, kInexactSteps = 16, kStepsMore = 20000;

std::size_t budget(std::size_t steps, std::size_t segments) { return steps * segments + kStepsMore; }

// A coordinate the search takes: one GEOS's orientation test reads
// without raising its error, or, where only settled signs count, one within
// the range where the filter is sound.
bool takes(XY q, Arithmetic arithmetic) {
    if (arithmetic == Arithmetic::engine) return std::isfinite(q.x) && std::isfinite(q.y);
    return core::exact_for_orientation(q.x) && core::exact_for_orientation(q.y);
}

// What the searches take for granted: every coordinate one they take, no
// segment without length, no closed line of fewer than three segments, and
// no neighbours that run back over each other (at the closing vertex
// neither), as told by `orient`; the searches skip neighbours and take them
// to meet at their shared vertex alone. The segments' crowding is added up
// on the way, when asked for.
bool searchable(const std::vector<XY>& p, bool closed, Orient orient,
                simple::Crowding* crowding = nullptr) {
    const std::size_t n = p.size();
    if (closed && n < 4) return false;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        core::block_step(i);
        if (simple::same_place(p[i], p[i + 1])) return false;
        if (i + 2 < n && geos_3_14::neighbours_overlap(orient, p[i], p[i + 1], p[i + 2])) return false;
        if (crowding) crowding->add(p[i], p[i + 1]);
    }
    return !(closed && geos_3_14::neighbours_overlap(orient, p[n - 2], p[0], p[1]));
}

// What the sweep takes for granted besides: exact orientation tests on
// every coordinate, and neighbours that do not run back over each other by
// them either.
bool sweepable(const std::vector<XY>& p, bool closed) {
    for (XY q : p)
        if (!core::exact_for_orientation(q.x) || !core::exact_for_orientation(q.y)) return false;
    return searchable(p, closed, exact_side);
}

// Where the tree gave up on GEOS's arithmetic: the sweep, exact, and the
// segments where GEOS's arithmetic may differ from it decided once more in
// GEOS's.
Simplicity swept(const std::vector<XY>& p, bool closed, const std::vector<Stretch>& runs, const Tree* searched) {
    const std::size_t segments = p.size() - 1;
    if (!sweepable(p, closed)) return Simplicity::too_costly;
    const auto inexact = geos_3_14::inexact_segments(p, segments / 8 + 64);
    if (!inexact) return Simplicity::too_costly;
    Meetings exact(p, closed, exact_side, budget(kSweepSteps, segments));
    const bool met = simple::runs_meet_in_sweep(exact, runs);
    if (exact.exhausted()) return Simplicity::too_costly;
    if (met) return Simplicity::not_shown;
    Meetings engine(p, closed, engine_side, budget(kInexactSteps, segments));
    std::optional<Tree> built;
    const Tree& tree = searched ? *searched : built.emplace(engine, runs);
    for (std::size_t s : *inexact) {
        const bool met_here = tree.met_by(engine, s);
        if (engine.exhausted()) return Simplicity::too_costly;
        if (met_here) return Simplicity::not_shown;
    }
    return Simplicity::simple;
}

}  // namespace

Simplicity shown_simple(const std::vector<XY>& p, Arithmetic arithmetic) {
    if (p.size() < 2) return Simplicity::not_shown;
    for (XY q : p)
        if (!takes(q, arithmetic)) return Simplicity::not_shown;
    const Orient orient = arithmetic == Arithmetic::engine ? engine_side : settled_side;
    const bool closed = simple::same_place(p.front(), p.back());
    simple::Crowding crowding(p.front());
    if (!searchable(p, closed, orient, &crowding)) return Simplicity::not_shown;
    const std::size_t segments = p.size() - 1;
    const std::size_t run_count = simple::run_count(p);
    const double crowded = std::min(crowding.along_x(), crowding.along_y());
    const bool sorted = run_count > kFewRuns && crowded <= kSortedCrowding && run_count > segments / kLongRuns;
    if (sorted) {
        Meetings first(p, closed, orient, budget(kSortedSteps, segments));
        const bool along_x = crowding.along_x() <= crowding.along_y();
        const bool met = simple::sorted_segments_meet(first, along_x ? &XY::x : &XY::y);
        if (!first.exhausted()) return met ? Simplicity::not_shown : Simplicity::simple;
    }
    const std::vector<Stretch> runs = simple::runs_of(p);
    if (runs.size() <= kFewRuns) {
        Meetings first(p, closed, orient, budget(kTreeSteps, segments));
        const bool met = few_runs_meet(first, runs);
        if (first.exhausted()) return Simplicity::too_costly;
        return met ? Simplicity::not_shown : Simplicity::simple;
    }
    std::optional<Tree> tree;
    if (!sorted && (crowded <= kTreeCrowding || arithmetic != Arithmetic::engine)) {
        Meetings first(p, closed, orient, budget(kTreeSteps, segments));
        const bool met = tree.emplace(first, runs).met(first);
        if (!first.exhausted()) return met ? Simplicity::not_shown : Simplicity::simple;
    }
    if (arithmetic != Arithmetic::engine) return Simplicity::too_costly;
    return swept(p, closed, runs, tree ? &*tree : nullptr);
}

}  // namespace topology
