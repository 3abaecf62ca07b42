// The search through a line's segments in the order of their bounds along
// one axis; see sorted_segments.h.
#include "topology/check/sorted_segments.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace topology::simple {
namespace {

using core::XY;

// A segment in the order of the search: its least ordinate along the axis,
// and its index.
struct Entry {
    double low;
    std::size_t index;
};

bool before(const Entry& u, const Entry& v) { return u.low < v.low; }

// Merges the sorted runs of `a` that `bounds` delimits, two by two, until
// one run is left.
void merge_runs(std::vector<Entry>& a, std::vector<std::size_t>& bounds) {
    std::vector<Entry> spare(a.size());
    while (bounds.size() > 2) {
        std::size_t kept = 1;
        for (std::size_t r = 0; r + 1 < bounds.size(); r += 2) {
            const std::size_t lo = bounds[r], mid = bounds[r + 1];
            const std::size_t hi = r + 2 < bounds.size() ? bounds[r + 2] : mid;
            core::step(static_cast<std::uint32_t>(std::min<std::size_t>(hi - lo, core::kSteps)));
            std::merge(a.begin() + lo, a.begin() + mid, a.begin() + mid, a.begin() + hi, spare.begin() + lo, before);
            bounds[kept++] = hi;
        }
        bounds.resize(kept);
        a.swap(spare);
    }
}

// Sorts the entries by their least ordinate: the runs found as they stand,
// the falling ones turned round, and merged. Short lines, and lines whose
// runs are short, are sorted plainly.
void sort_by_low(std::vector<Entry>& a) {
    constexpr std::size_t kShort = 256;
    const auto plainly = [&] {
        std::sort(a.begin(), a.end(), [&](const Entry& u, const Entry& v) {
            core::step();
            return before(u, v);
        });
    };
    if (a.size() < kShort) return plainly();
    std::vector<std::size_t> bounds{0};
    for (std::size_t i = 0, n = a.size(); i < n;) {
        std::size_t j = i + 1;
        if (j < n && a[j].low < a[i].low) {
            while (j < n && a[j].low < a[j - 1].low) core::step(), ++j;
            std::reverse(a.begin() + i, a.begin() + j);
        } else {
            while (j < n && !(a[j].low < a[j - 1].low)) core::step(), ++j;
        }
        bounds.push_back(j);
        i = j;
        if (bounds.size() > a.size() / 16) return plainly();
    }
    merge_runs(a, bounds);
}

}  // namespace

double Crowding::mean(double sum, double least, double most) {
    return most > least ? sum / (most - least) : std::numeric_limits<double>::infinity();
}

bool sorted_segments_meet(Meetings& m, double XY::*axis) {
    double XY::*other = axis == &XY::x ? &XY::y : &XY::x;
    const std::vector<XY>& p = m.points();
    const std::size_t segments = p.size() - 1;
    std::vector<Entry> order(segments);
    for (std::size_t i = 0; i < segments; ++i) order[i] = {std::min(p[i].*axis, p[i + 1].*axis), i};
    sort_by_low(order);
    for (std::size_t a = 0; a < segments; ++a) {
        const std::size_t i = order[a].index;
        const double high = std::max(p[i].*axis, p[i + 1].*axis);
        const double low_other = std::min(p[i].*other, p[i + 1].*other);
        const double high_other = std::max(p[i].*other, p[i + 1].*other);
        for (std::size_t b = a + 1; b < segments && order[b].low <= high; ++b) {
            if (m.spent()) return true;
            const std::size_t j = order[b].index;
            if (j + 1 == i || i + 1 == j) continue;  // neighbours: searchable (simple_line.cpp)
            const double low_j = std::min(p[j].*other, p[j + 1].*other);
            const double high_j = std::max(p[j].*other, p[j + 1].*other);
            if (low_j > high_other || high_j < low_other) continue;
            if (m.segments(i, j)) return true;
        }
    }
    return false;
}

}  // namespace topology::simple
