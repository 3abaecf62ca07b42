// Runs of a line and the meeting of two stretches; see line_runs.h.
#include "topology/check/line_runs.h"

#include "core/orientation.h"

#include <utility>

namespace topology::simple {
namespace {

using core::orientation;
using core::XY;

// Whether segments p1-p2 and q1-q2 have any point in common.
bool share_a_point(XY p1, XY p2, XY q1, XY q2) {
    int o1 = orientation(p1, p2, q1), o2 = orientation(p1, p2, q2);
    int o3 = orientation(q1, q2, p1), o4 = orientation(q1, q2, p2);
    if (o1 * o2 < 0 && o3 * o4 < 0) return true;
    return (o1 == 0 && within(p1, p2, q1)) || (o2 == 0 && within(p1, p2, q2)) || (o3 == 0 && within(q1, q2, p1)) ||
           (o4 == 0 && within(q1, q2, p2));
}

}  // namespace

std::vector<Stretch> runs_of(const std::vector<XY>& p) {
    const auto direction = [&](std::size_t i) { return sweeps_before(p[i], p[i + 1]) + 2 * (p[i + 1].y >= p[i].y); };
    const std::size_t segments = p.size() - 1;
    std::vector<Stretch> runs;
    std::size_t first = 0;
    int heading = direction(0);
    for (std::size_t i = 1; i < segments; ++i) {
        const int turned = direction(i);
        if (turned == heading) continue;
        runs.push_back({first, i});
        first = i;
        heading = turned;
    }
    runs.push_back({first, segments});
    return runs;
}

bool Meetings::meet(Stretch a, Stretch b) {
    if (spent()) return true;
    if (apart(box(a), box(b))) return false;
    const std::size_t na = a.last - a.first, nb = b.last - b.first;
    if (na == 1 && nb == 1) return segments_meet(a.first, b.first);
    if (na >= nb) {
        const std::size_t mid = a.first + na / 2;
        return meet({a.first, mid}, b) || meet({mid, a.last}, b);
    }
    const std::size_t mid = b.first + nb / 2;
    return meet(a, {b.first, mid}) || meet(a, {mid, b.last});
}

bool Meetings::segments_meet(std::size_t i, std::size_t j) const {
    if (i > j) std::swap(i, j);
    if (j == i + 1 || (closed_ && i == 0 && j == last_segment_)) return false;
    return share_a_point(p_[i], p_[i + 1], p_[j], p_[j + 1]);
}

}  // namespace topology::simple
