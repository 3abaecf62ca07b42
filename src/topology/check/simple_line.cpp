// Whether a line is simple; see simple_line.h.
#include "topology/check/simple_line.h"

#include "core/orientation.h"

#include <algorithm>
#include <cstddef>

namespace topology {
namespace {

using core::orientation;
using core::XY;

bool equal(XY a, XY b) { return a.x == b.x && a.y == b.y; }

// q lies within the box of segment a-b (for a point known collinear with it).
bool within(XY a, XY b, XY q) {
    return std::min(a.x, b.x) <= q.x && q.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= q.y &&
           q.y <= std::max(a.y, b.y);
}

// Whether segments p1-p2 and q1-q2 have any point in common.
bool meet(XY p1, XY p2, XY q1, XY q2) {
    int o1 = orientation(p1, p2, q1), o2 = orientation(p1, p2, q2);
    int o3 = orientation(q1, q2, p1), o4 = orientation(q1, q2, p2);
    if (o1 * o2 < 0 && o3 * o4 < 0) return true;
    return (o1 == 0 && within(p1, p2, q1)) || (o2 == 0 && within(p1, p2, q2)) || (o3 == 0 && within(q1, q2, p1)) ||
           (o4 == 0 && within(q1, q2, p2));
}

// Neighbouring segments a-v and v-c meet elsewhere than at v only when they
// run back over each other, and so only when a, v and c are collinear.
bool neighbours_overlap(XY a, XY v, XY c) {
    if (orientation(a, v, c) != 0) return false;
    return within(a, v, c) || within(v, c, a);
}

// A segment in the order of the sweep: its west bound and its index.
struct Entry {
    double west;
    std::size_t index;
};

bool before(const Entry& u, const Entry& v) { return u.west < v.west; }

// Merges the sorted runs of `a` that `bounds` delimits, two by two, until
// one run is left.
void merge_runs(std::vector<Entry>& a, std::vector<std::size_t>& bounds) {
    std::vector<Entry> spare(a.size());
    while (bounds.size() > 2) {
        std::size_t kept = 1;
        for (std::size_t r = 0; r + 1 < bounds.size(); r += 2) {
            const std::size_t lo = bounds[r], mid = bounds[r + 1];
            const std::size_t hi = r + 2 < bounds.size() ? bounds[r + 2] : mid;
            std::merge(a.begin() + lo, a.begin() + mid, a.begin() + mid, a.begin() + hi, spare.begin() + lo, before);
            bounds[kept++] = hi;
        }
        bounds.resize(kept);
        a.swap(spare);
    }
}

// Sorts the entries by west bound. The segments of a long line come in long
// runs of rising or falling west bounds (a ring has a few, a line drawn from
// west to east one), so the runs are found as they stand, the falling ones
// turned round, and merged: far fewer steps than a sort that ignores them.
// Short lines, and lines whose runs are short, are sorted plainly.
void sort_by_west(std::vector<Entry>& a) {
    constexpr std::size_t kShort = 256;
    if (a.size() < kShort) return std::sort(a.begin(), a.end(), before);
    std::vector<std::size_t> bounds{0};
    for (std::size_t i = 0, n = a.size(); i < n;) {
        std::size_t j = i + 1;
        if (j < n && a[j].west < a[i].west) {
            while (j < n && a[j].west < a[j - 1].west) ++j;
            std::reverse(a.begin() + i, a.begin() + j);
        } else {
            while (j < n && !(a[j].west < a[j - 1].west)) ++j;
        }
        bounds.push_back(j);
        i = j;
        if (bounds.size() > a.size() / 16) return std::sort(a.begin(), a.end(), before);
    }
    merge_runs(a, bounds);
}

}  // namespace

bool shown_simple(const std::vector<XY>& p) {
    std::size_t n = p.size();
    if (n < 2) return false;
    for (XY q : p)
        if (!core::exact_for_orientation(q.x) || !core::exact_for_orientation(q.y)) return false;
    std::size_t segments = n - 1;
    for (std::size_t i = 0; i < segments; ++i)
        if (equal(p[i], p[i + 1])) return false;
    bool closed = equal(p[0], p[n - 1]);
    if (closed && segments < 3) return false;
    for (std::size_t i = 0; i + 2 < n; ++i)
        if (neighbours_overlap(p[i], p[i + 1], p[i + 2])) return false;
    if (closed && neighbours_overlap(p[n - 2], p[0], p[1])) return false;

    std::vector<Entry> order(segments);
    for (std::size_t i = 0; i < segments; ++i) order[i] = {std::min(p[i].x, p[i + 1].x), i};
    sort_by_west(order);
    std::size_t budget = 64 * segments + 1000000;
    for (std::size_t a = 0; a < segments; ++a) {
        const std::size_t i0 = order[a].index;
        const double east = std::max(p[i0].x, p[i0 + 1].x);
        const double south = std::min(p[i0].y, p[i0 + 1].y), north = std::max(p[i0].y, p[i0 + 1].y);
        for (std::size_t b = a + 1; b < segments && order[b].west <= east; ++b) {
            if (budget-- == 0) return false;
            const std::size_t j0 = order[b].index;
            if (std::min(p[j0].y, p[j0 + 1].y) > north || std::max(p[j0].y, p[j0 + 1].y) < south) continue;
            std::size_t i = std::min(i0, j0), j = std::max(i0, j0);
            if (j == i + 1) continue;                             // neighbours: tested above
            if (closed && i == 0 && j == segments - 1) continue;  // meet at the closing vertex
            if (meet(p[i], p[i + 1], p[j], p[j + 1])) return false;
        }
    }
    return true;
}

}  // namespace topology
