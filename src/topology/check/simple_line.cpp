// Whether a line is simple; see simple_line.h.
#include "topology/check/simple_line.h"

#include "core/orientation.h"
#include "topology/check/line_runs.h"
#include "topology/check/run_sweep.h"

#include <algorithm>
#include <cstddef>

namespace topology {
namespace {

using core::XY;
using simple::Box;
using simple::Meetings;
using simple::Stretch;

// The first search for many runs: the runs, in the order of the line, are
// the leaves of a binary tree whose every node holds the box of its runs;
// two halves are searched for a meeting only where their boxes overlap, down
// to pairs of runs. The stretches of a line near each other along it mostly
// lie near each other, so for most lines few boxes overlap; where runs lie
// side by side in numbers, all their boxes do, and the sweep takes over.
class Tree {
public:
    Tree(Meetings& m, const std::vector<Stretch>& runs) : m_(m), runs_(runs), boxes_(2 * runs.size() - 1) {
        build({0, 0, runs.size()});
    }

    // Whether two runs meet, or the budget ran out.
    bool met() { return within({0, 0, runs_.size()}); }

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

    Box build(Node n) {
        boxes_[n.node] = n.leaf() ? m_.box(runs_[n.lo]) : simple::joined(build(n.first()), build(n.second()));
        return boxes_[n.node];
    }

    bool within(Node n) {
        if (n.leaf()) return false;
        return within(n.first()) || within(n.second()) || between(n.first(), n.second());
    }

    bool between(Node a, Node b) {
        if (m_.spent()) return true;
        if (simple::apart(boxes_[a.node], boxes_[b.node])) return false;
        if (a.leaf() && b.leaf()) return m_.meet(runs_[a.lo], runs_[b.lo]);
        if (a.hi - a.lo >= b.hi - b.lo) return between(a.first(), b) || between(a.second(), b);
        return between(a, b.first()) || between(a, b.second());
    }

    Meetings& m_;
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
// The tree takes less than one step a segment for a smooth line, and about 7
// for a ring of 10^5 vertices wobbling by 1% every 44 of them or a curve that
// fills a square; the sweep about 8 for that ring at 10^6 vertices, whose
// runs then lie side by side in a narrow band, where the tree would take 70,
// or for a spiral of many turns. Beyond the budgets the engine's own test
// may take the line (line_simplicity.h).
constexpr std::size_t kTreeSteps = 8, kSweepSteps = 32, kStepsMore = 100000;

// What the searches take for granted: every coordinate within exact
// arithmetic, no segment without length, no closed line of fewer than three
// segments, and no neighbours that run back over each other (at the closing
// vertex neither), as the searches skip neighbours and take them to meet at
// their shared vertex alone.
bool searchable(const std::vector<XY>& p, bool closed) {
    const std::size_t n = p.size();
    for (XY q : p)
        if (!core::exact_for_orientation(q.x) || !core::exact_for_orientation(q.y)) return false;
    for (std::size_t i = 0; i + 1 < n; ++i)
        if (simple::same_place(p[i], p[i + 1])) return false;
    if (closed && n < 4) return false;
    for (std::size_t i = 0; i + 2 < n; ++i)
        if (simple::neighbours_overlap(p[i], p[i + 1], p[i + 2])) return false;
    return !(closed && simple::neighbours_overlap(p[n - 2], p[0], p[1]));
}

}  // namespace

Simplicity shown_simple(const std::vector<XY>& p) {
    if (p.size() < 2) return Simplicity::not_shown;
    const bool closed = simple::same_place(p.front(), p.back());
    if (!searchable(p, closed)) return Simplicity::not_shown;
    const std::size_t segments = p.size() - 1;
    const std::vector<Stretch> runs = simple::runs_of(p);
    Meetings by_tree(p, closed, kTreeSteps * segments + kStepsMore);
    const bool met = runs.size() <= kFewRuns ? few_runs_meet(by_tree, runs) : Tree(by_tree, runs).met();
    if (!by_tree.exhausted()) return met ? Simplicity::not_shown : Simplicity::simple;
    Meetings by_sweep(p, closed, kSweepSteps * segments + kStepsMore);
    const bool swept_met = simple::runs_meet_in_sweep(by_sweep, runs);
    if (by_sweep.exhausted()) return Simplicity::too_costly;
    return swept_met ? Simplicity::not_shown : Simplicity::simple;
}

}  // namespace topology
