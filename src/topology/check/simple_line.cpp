// Whether a line is simple; see simple_line.h.
#include "topology/check/simple_line.h"

#include "topology/label/polygon_distance.h"

#include <algorithm>
#include <cstddef>

namespace topology {
namespace {

using label::orientation;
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
// run back over each other.
bool neighbours_overlap(XY a, XY v, XY c) {
    if (orientation(a, v, c) != 0) return false;
    return within(a, v, c) || within(v, c, a);
}

struct Segment {
    double west, east, south, north;
    std::size_t index;
};

}  // namespace

bool shown_simple(const std::vector<XY>& p) {
    std::size_t n = p.size();
    if (n < 2) return false;
    for (XY q : p)
        if (!label::exact_for_orientation(q.x) || !label::exact_for_orientation(q.y)) return false;
    std::size_t segments = n - 1;
    for (std::size_t i = 0; i < segments; ++i)
        if (equal(p[i], p[i + 1])) return false;
    bool closed = equal(p[0], p[n - 1]);
    if (closed && segments < 3) return false;
    for (std::size_t i = 0; i + 2 < n; ++i)
        if (neighbours_overlap(p[i], p[i + 1], p[i + 2])) return false;
    if (closed && neighbours_overlap(p[n - 2], p[0], p[1])) return false;

    std::vector<Segment> order(segments);
    for (std::size_t i = 0; i < segments; ++i)
        order[i] = {std::min(p[i].x, p[i + 1].x), std::max(p[i].x, p[i + 1].x), std::min(p[i].y, p[i + 1].y),
                    std::max(p[i].y, p[i + 1].y), i};
    std::sort(order.begin(), order.end(), [](const Segment& a, const Segment& b) { return a.west < b.west; });
    std::size_t budget = 64 * segments + 1000000;
    for (std::size_t a = 0; a < segments; ++a) {
        const Segment& s = order[a];
        for (std::size_t b = a + 1; b < segments && order[b].west <= s.east; ++b) {
            if (budget-- == 0) return false;
            const Segment& t = order[b];
            if (t.south > s.north || t.north < s.south) continue;
            std::size_t i = std::min(s.index, t.index), j = std::max(s.index, t.index);
            if (j == i + 1) continue;                       // neighbours: tested above
            if (closed && i == 0 && j == segments - 1) continue;  // meet at the closing vertex
            if (meet(p[i], p[i + 1], p[j], p[j + 1])) return false;
        }
    }
    return true;
}

}  // namespace topology
