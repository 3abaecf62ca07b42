// Runs of a line and the meeting of two stretches; see line_runs.h.
#include "topology/check/line_runs.h"

#include <utility>

namespace topology::simple {
namespace {

using core::XY;

// Stretches longer than this are narrowed before they are halved.
constexpr std::size_t kNarrowed = 32;

// The segments of monotone stretch s whose extent along `axis` reaches into
// [lo, hi], as a stretch; false where there are none. With the ordinates
// v(first) .. v(last) rising, segment k reaches in when v(k + 1) >= lo and
// v(k) <= hi; falling, when v(k) >= lo and v(k + 1) <= hi.
bool reaching(const std::vector<XY>& p, Stretch& s, double lo, double hi, double XY::*axis) {
    const auto v = [&](std::size_t i) { return p[i].*axis; };
    // The first vertex index in [from, to] where `past` holds, past being
    // false and then true along the stretch; to + 1 where it never holds.
    const auto first_where = [&](std::size_t from, std::size_t to, auto past) {
        std::size_t a = from, b = to + 1;
        while (a < b) {
            const std::size_t mid = a + (b - a) / 2;
            if (past(v(mid))) b = mid;
            else a = mid + 1;
        }
        return a;
    };
    std::size_t from, to;  // the segments from .. to reach in
    if (v(s.first) <= v(s.last)) {
        const std::size_t up = first_where(s.first, s.last, [&](double w) { return w >= lo; });
        const std::size_t over = first_where(s.first, s.last, [&](double w) { return w > hi; });
        if (up > s.last || over == s.first) return false;
        from = up == s.first ? s.first : up - 1;
        to = std::min(over - 1, s.last - 1);
    } else {
        const std::size_t below = first_where(s.first, s.last, [&](double w) { return w < lo; });
        const std::size_t under = first_where(s.first, s.last, [&](double w) { return w <= hi; });
        if (below == s.first || under > s.last) return false;
        from = under == s.first ? s.first : under - 1;
        to = std::min(below - 1, s.last - 1);
    }
    if (from > to) return false;
    s = {from, to + 1};
    return true;
}

}  // namespace

// f(first, last) for every run of the line in order (runs_of).
template <class F>
void for_each_run(const std::vector<XY>& p, F&& f) {
    const auto direction = [&](std::size_t i) { return sweeps_before(p[i], p[i + 1]) + 2 * (p[i + 1].y >= p[i].y); };
    const std::size_t segments = p.size() - 1;
    std::size_t first = 0;
    int heading = direction(0);
    for (std::size_t i = 1; i < segments; ++i) {
        core::block_step(i);
        const int turned = direction(i);
        if (turned == heading) continue;
        f(first, i);
        first = i;
        heading = turned;
    }
    f(first, segments);
}

std::vector<Stretch> runs_of(const std::vector<XY>& p) {
    std::vector<Stretch> runs;
    for_each_run(p, [&](std::size_t first, std::size_t last) { runs.push_back({first, last}); });
    return runs;
}

std::size_t run_count(const std::vector<XY>& p) {
    std::size_t count = 0;
    for_each_run(p, [&](std::size_t, std::size_t) { ++count; });
    return count;
}

bool Meetings::narrowed(Stretch& s, const Box& other) const {
    if (s.last - s.first <= kNarrowed) return true;
    return reaching(p_, s, other.west, other.east, &XY::x) && reaching(p_, s, other.south, other.north, &XY::y);
}

bool Meetings::meet(Stretch a, Stretch b) {
    if (spent()) return true;
    const Box box_a = box(a), box_b = box(b);
    if (apart(box_a, box_b)) return false;
    if (!narrowed(a, box_b) || !narrowed(b, box_a)) return false;
    return halves_meet(a, b);
}

bool Meetings::halves_meet(Stretch a, Stretch b) {
    if (spent()) return true;
    if (apart(box(a), box(b))) return false;
    const std::size_t na = a.last - a.first, nb = b.last - b.first;
    if (na == 1 && nb == 1) return segments_meet(a.first, b.first);
    if (na >= nb) {
        const std::size_t mid = a.first + na / 2;
        return halves_meet({a.first, mid}, b) || halves_meet({mid, a.last}, b);
    }
    const std::size_t mid = b.first + nb / 2;
    return halves_meet(a, {b.first, mid}) || halves_meet(a, {mid, b.last});
}

bool Meetings::segments_meet(std::size_t i, std::size_t j) const {
    if (i > j) std::swap(i, j);
    if (j == i + 1 || (closed_ && i == 0 && j == last_segment_)) return false;
    return geos_3_14::intersects(orient_, p_[i], p_[i + 1], p_[j], p_[j + 1]);
}

}  // namespace topology::simple
