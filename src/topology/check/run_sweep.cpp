// The sweep over a line's runs; see run_sweep.h.
#include "topology/check/run_sweep.h"

#include "core/orientation.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <set>
#include <unordered_set>

namespace topology::simple {
namespace {

using core::orientation;
using core::XY;

// One end of a run: its place, the run, the line's vertex there, and
// whether the run starts there in the order of the sweep.
struct End {
    XY at;
    std::size_t run, vertex;
    bool start;
};

// At one place, runs end before others start there.
bool end_before(const End& a, const End& b) {
    return sweeps_before(a.at, b.at) || (same_place(a.at, b.at) && !a.start && b.start);
}

class Sweep {
public:
    Sweep(Meetings& m, const std::vector<Stretch>& runs)
        : m_(m), p_(m.points()), runs_(runs), status_(Below{this}), where_(runs.size()) {}

    bool run() {
        const std::vector<End> ends = ends_in_order();
        for (std::size_t i = 0, j = 0; i < ends.size(); i = j) {
            while (j < ends.size() && same_place(ends[j].at, ends[i].at)) {
                core::step();
                ++j;
            }
            if (visited_twice(ends, i, j)) return true;
            for (std::size_t k = i; k < j; ++k)
                if (!ends[k].start && leave(ends[k].run)) return true;
            for (std::size_t k = i; k < j; ++k)
                if (ends[k].start && enter(ends[k].run)) return true;
        }
        return false;
    }

private:
    struct Below {
        const Sweep* sweep;
        bool operator()(std::size_t a, std::size_t b) const { return sweep->below(a, b); }
    };
    using Status = std::set<std::size_t, Below>;

    // Run r's vertices in the order of the sweep: vertex t of its length.
    bool forward(std::size_t r) const { return sweeps_before(p_[runs_[r].first], p_[runs_[r].last]); }
    std::size_t length(std::size_t r) const { return runs_[r].last - runs_[r].first; }
    XY vertex(std::size_t r, std::size_t t) const { return p_[forward(r) ? runs_[r].first + t : runs_[r].last - t]; }
    XY start(std::size_t r) const { return vertex(r, 0); }

    std::vector<End> ends_in_order() {
        std::vector<End> ends;
        ends.reserve(2 * runs_.size());
        for (std::size_t r = 0; r < runs_.size(); ++r) {
            const bool f = forward(r);
            ends.push_back({p_[runs_[r].first], r, runs_[r].first, f});
            ends.push_back({p_[runs_[r].last], r, runs_[r].last, !f});
        }
        std::sort(ends.begin(), ends.end(), [this](const End& a, const End& b) {
            core::step();
            return end_before(a, b);
        });
        return ends;
    }

    // The ends at one place belong to one vertex of the line, or to its
    // first and last (which share a place only when it is closed); else the
    // line comes back to a vertex it has passed.
    bool visited_twice(const std::vector<End>& ends, std::size_t i, std::size_t j) const {
        const std::size_t last = p_.size() - 1;
        for (std::size_t k = i + 1; k < j; ++k) {
            const std::size_t a = ends[i].vertex, b = ends[k].vertex;
            if (a != b && !(std::min(a, b) == 0 && std::max(a, b) == last)) return true;
        }
        return false;
    }

    // Which side of run r the point q lies on, q coming after r's start in
    // the order of the sweep and before its end: 1 north (to the left of
    // the run, taken in the order of the sweep), -1 south, 0 on it.
    int side(std::size_t r, XY q) const {
        std::size_t lo = 0, hi = length(r);  // vertex lo comes before q or at it; vertex hi after it
        while (hi - lo > 1) {
            const std::size_t mid = lo + (hi - lo) / 2;
            (sweeps_before(q, vertex(r, mid)) ? hi : lo) = mid;
        }
        return orientation(vertex(r, lo), vertex(r, lo + 1), q);
    }

    // Whether run a lies south of run b where both are crossed, the later
    // of them compared at its start. A start on the other run (a meeting,
    // which the comparison of neighbours finds) counts as south of it, and
    // runs that start together in one direction by their numbers, so that
    // the order stays a strict one until the sweep stops.
    bool below(std::size_t a, std::size_t b) const {
        if (a == b) return false;
        const XY sa = start(a), sb = start(b);
        if (same_place(sa, sb)) {
            const int o = orientation(sa, vertex(b, 1), vertex(a, 1));
            return o == 0 ? a < b : o < 0;
        }
        return sweeps_before(sb, sa) ? side(b, sa) <= 0 : side(a, sb) > 0;
    }

    // Whether runs a and b meet; each pair is put beside each other once, as
    // its runs are compared whole: two runs that come next to each other
    // again and again (the two banks of a channel, between the runs that
    // leave it one by one) cost no more than once.
    bool meet(std::size_t a, std::size_t b) {
        const std::uint64_t key = std::uint64_t{std::min(a, b)} * runs_.size() + std::max(a, b);
        if (!compared_.insert(key).second) return false;
        return m_.meet(runs_[a], runs_[b]);
    }

    bool enter(std::size_t r) {
        if (m_.spent()) return true;
        const Status::iterator at = status_.insert(r).first;
        where_[r] = at;
        if (at != status_.begin() && meet(*std::prev(at), r)) return true;
        const Status::iterator next = std::next(at);
        return next != status_.end() && meet(r, *next);
    }

    bool leave(std::size_t r) {
        if (m_.spent()) return true;
        const Status::iterator at = where_[r];
        const Status::iterator next = status_.erase(at);
        if (next == status_.begin() || next == status_.end()) return false;
        return meet(*std::prev(next), *next);
    }

    Meetings& m_;
    const std::vector<XY>& p_;
    const std::vector<Stretch>& runs_;
    Status status_;
    std::vector<Status::iterator> where_;  // each run's place in the status while it is crossed
    std::unordered_set<std::uint64_t> compared_;  // the pairs of runs put beside each other
};

}  // namespace

bool runs_meet_in_sweep(Meetings& meetings, const std::vector<Stretch>& runs) {
    return Sweep(meetings, runs).run();
}

}  // namespace topology::simple
