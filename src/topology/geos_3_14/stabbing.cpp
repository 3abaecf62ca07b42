// Intervals asked which of them hold a value; see stabbing.h.
#include "topology/geos_3_14/stabbing.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace topology::geos_3_14 {

IntervalCount::IntervalCount(const std::vector<Interval>& intervals, bool closed) : closed_(closed) {
    lo_.reserve(intervals.size());
    hi_.reserve(intervals.size());
    for (const Interval& i : intervals) {
        lo_.push_back(i.lo);
        hi_.push_back(i.hi);
    }
    std::sort(lo_.begin(), lo_.end());
    std::sort(hi_.begin(), hi_.end());
}

std::size_t IntervalCount::count(double v) const {
    const auto started = std::upper_bound(lo_.begin(), lo_.end(), v) - lo_.begin();
    const auto ended = (closed_ ? std::lower_bound(hi_.begin(), hi_.end(), v) : std::upper_bound(hi_.begin(), hi_.end(), v)) -
                       hi_.begin();
    return static_cast<std::size_t>(started - ended);
}

CountsAt::CountsAt(std::vector<double> values) : values_(std::move(values)) {
    for (double& v : values_) v += 0.0;  // -0 and 0 are one value
    std::sort(values_.begin(), values_.end());
    values_.erase(std::unique(values_.begin(), values_.end()), values_.end());
    counts_.assign(values_.size() + 1, 0);
}

void CountsAt::add(const Interval& i, bool closed) {
    const auto from = std::lower_bound(values_.begin(), values_.end(), i.lo);
    const auto to = closed ? std::upper_bound(from, values_.end(), i.hi) : std::lower_bound(from, values_.end(), i.hi);
    ++counts_[static_cast<std::size_t>(from - values_.begin())];
    --counts_[static_cast<std::size_t>(to - values_.begin())];
}

void CountsAt::close() { std::partial_sum(counts_.begin(), counts_.end(), counts_.begin()); }

std::size_t CountsAt::count(double v) const {
    const auto at = std::lower_bound(values_.begin(), values_.end(), v) - values_.begin();
    return static_cast<std::size_t>(counts_[static_cast<std::size_t>(at)]);
}

// Slots: 2k + 1 is the k-th end, 2k the gap below it, 2m the gap above the
// last of the m ends.
std::size_t FirstInterval::slot(double v) const {
    const auto it = std::lower_bound(ends_.begin(), ends_.end(), v);
    const std::size_t k = static_cast<std::size_t>(it - ends_.begin());
    return it != ends_.end() && *it == v ? 2 * k + 1 : 2 * k;
}

FirstInterval::FirstInterval(const std::vector<Interval>& intervals, bool closed) {
    ends_.reserve(2 * intervals.size());
    for (const Interval& i : intervals) {
        ends_.push_back(i.lo + 0.0);  // -0 and 0 are one end
        ends_.push_back(i.hi + 0.0);
    }
    std::sort(ends_.begin(), ends_.end());
    ends_.erase(std::unique(ends_.begin(), ends_.end()), ends_.end());
    const std::size_t slots = 2 * ends_.size() + 1;

    // Each slot takes the first interval in the order that holds it: the
    // intervals in that order paint the slots still bare, from the slot of
    // the lower end up to that of the upper end (included where closed),
    // each bare slot reached once through the next bare slot at or after it.
    std::vector<std::size_t> by_order(intervals.size());
    std::iota(by_order.begin(), by_order.end(), std::size_t{0});
    std::stable_sort(by_order.begin(), by_order.end(),
                     [&](std::size_t a, std::size_t b) { return intervals[a].order < intervals[b].order; });
    first_.assign(slots, kNone);
    std::vector<std::size_t> bare(slots + 1);
    std::iota(bare.begin(), bare.end(), std::size_t{0});
    const auto next_bare = [&](std::size_t s) {
        std::size_t root = s;
        while (bare[root] != root) root = bare[root];
        while (bare[s] != root) s = std::exchange(bare[s], root);
        return root;
    };
    for (const std::size_t n : by_order) {
        const std::size_t to = slot(intervals[n].hi) + (closed ? 1 : 0);
        for (std::size_t s = next_bare(slot(intervals[n].lo)); s < to; s = next_bare(s)) {
            first_[s] = intervals[n].order;
            bare[s] = s + 1;
        }
    }
}

std::uint32_t FirstInterval::first(double v) const { return ends_.empty() ? kNone : first_[slot(v)]; }

}  // namespace topology::geos_3_14
