// Where the engine's relate machinery locates points with an infinite
// ordinate in a collection's areas; see infinite_points.h.
#include "topology/geos_3_14/infinite_points.h"

#include "topology/geos_3_14/arithmetic.h"
#include "topology/geos_3_14/point_in_area.h"
#include "topology/geos_3_14/point_set.h"
#include "topology/geos_3_14/stabbing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <numeric>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace topology::geos_3_14 {
namespace {

using core::XY;
constexpr double kInf = INFINITY;
constexpr std::size_t kNowhere = static_cast<std::size_t>(-1);
// Up to this many segments, a ring or a part is searched directly rather
// than through intervals made for it.
constexpr std::size_t kFew = 32;

// Which ordinate of a point is infinite: x (+inf east, -inf west), else y
// (+inf north, -inf south). The points of one side differ in the other
// ordinate alone (`along`), and each test below holds them over an interval
// of it.
enum Side : unsigned char { kEast, kWest, kNorth, kSouth, kSides };

Side side_of(XY q) {
    if (q.x == kInf) return kEast;
    if (q.x == -kInf) return kWest;
    return q.y == kInf ? kNorth : kSouth;
}

double along(Side s, XY q) { return s == kEast || s == kWest ? q.y : q.x; }

// The points of side s whose location is in a segment's box (the
// adjacent-edge location's test): a closed interval, where the box reaches
// that side's infinity.
std::optional<Interval> holding_interval(Side s, const SegmentBox& b) {
    const bool ew = s == kEast || s == kWest;
    const double reach = s == kEast ? b.maxx : s == kWest ? b.minx : s == kNorth ? b.maxy : b.miny;
    const double lo = ew ? b.miny : b.minx, hi = ew ? b.maxy : b.maxx;
    if (reach != (s == kEast || s == kNorth ? kInf : -kInf) || std::isnan(lo)) return std::nullopt;
    return Interval{lo, hi, 0};
}

// The points of side s for which the crossing count raises at the segment
// from p1 to p2, unless it ends there (on_segment): those it straddles and
// does not lie west of. East and west, a half-open interval of y; south,
// the closed interval of x up to the segment's east end (x = +inf where an
// x is NaN, which never lies west); north, none (nothing straddles +inf).
std::optional<Interval> raising_interval(Side s, XY p1, XY p2) {
    if (s == kNorth || std::isnan(p1.y) || std::isnan(p2.y) || p1.y == p2.y) return std::nullopt;
    const double lo = std::min(p1.y, p2.y), hi = std::max(p1.y, p2.y);
    if (s == kSouth) {
        if (lo != -kInf) return std::nullopt;
        return Interval{-kInf, std::isnan(p1.x) || std::isnan(p2.x) ? kInf : std::max(p1.x, p2.x), 0};
    }
    if (s == kEast && p1.x < kInf && p2.x < kInf) return std::nullopt;
    return Interval{lo, hi, 0};
}

bool closed_raising(Side s) { return s == kSouth; }

bool raising_holds(Side s, const Interval& i, double v) {
    return i.lo <= v && (closed_raising(s) ? v <= i.hi : v < i.hi);
}
bool raising_holds(Side s, const std::optional<Interval>& i, double v) { return i && raising_holds(s, *i, v); }

// raising_interval() where the simple locator scans the segment's ring at
// all: the ring's box holds the point. East and west the straddled y lies in
// the box already; south, its x must.
std::optional<Interval> raising_in(Side s, Interval i, const Box& shell) {
    if (s == kEast) return shell.maxx == kInf ? std::optional{i} : std::nullopt;
    if (s == kWest) return shell.minx == -kInf ? std::optional{i} : std::nullopt;
    i.lo = shell.minx;
    i.hi = std::min(i.hi, shell.maxx);
    return i.lo <= i.hi ? std::optional{i} : std::nullopt;
}

// on_segment, with the engine's error read as not on it.
bool lies_on(XY q, XY p1, XY p2) {
    try {
        return on_segment(q, p1, p2);
    } catch (const Raise&) {
        return false;
    }
}

// A point's place in a ring: the ring's number and the vertex's.
struct Occurrence {
    std::uint32_t ring, vertex;
};
using Occurrences = std::span<const Occurrence>;

enum class Outcome : unsigned char { exterior, boundary, raises };

class Locations {
public:
    Locations(const Areas& a, bool indexed, const PointSet& points) : a_(a), indexed_(indexed), points_(points) {}

    std::vector<Fate> run() {
        const std::vector<XY>& points = points_.points();
        std::vector<Fate> fates(points.size(), Fate::answers);
        if (a_.parts.size() < 2 || points.empty()) return fates;
        index();
        std::vector<std::uint32_t> live;  // the points that two parts could place on their boundaries
        for (std::uint32_t n = 0; n < points.size(); ++n)
            if (parts_through(at(n)) >= 2) live.push_back(n);
        if (live.empty()) return fates;
        try {
            reversed_ = reversed_rings(a_);
        } catch (const Raise&) {
            return fates;  // every adjacent-edge location raises orienting the rings
        }
        count_at(live);
        for (const std::uint32_t n : live) fates[n] = fate(points[n], at(n));
        return fates;
    }

private:
    const Areas& a_;
    const bool indexed_;
    const PointSet& points_;
    std::vector<bool> reversed_;
    // The occurrences of the n-th point, by ring and vertex: occurrences_
    // from starts_[n] to starts_[n + 1].
    std::vector<Occurrence> occurrences_;
    std::vector<std::size_t> starts_;
    std::vector<std::uint32_t> polygon_of_, part_of_;  // of each ring, of each polygon
    std::vector<Box> shell_boxes_;                     // of each polygon
    // At the live points of each side: how many segments' boxes hold them
    // (the adjacent-edge location's test), and how many segments raise for
    // them where the locators scan (every ring prepared, else the exterior
    // rings whose boxes hold them).
    CountsAt holding_[kSides], raising_[kSides];
    struct PartIntervals {
        IntervalCount count;
        FirstInterval first;
    };
    std::vector<std::unique_ptr<PartIntervals>> raising_in_part_[kSides];
    std::vector<std::unique_ptr<FirstInterval>> raising_in_ring_[kSides];
    std::vector<Interval> intervals_;                              // scratch
    std::vector<std::pair<std::uint32_t, std::size_t>> segments_;  // scratch
    std::vector<Section> sections_;                                // scratch

    void index() {
        // Two passes: the count of each point's occurrences, then their places.
        std::vector<std::uint32_t> found;
        for (const XY& v : a_.vertices)
            if (std::isinf(v.x) || std::isinf(v.y)) found.push_back(points_.find(v));
        starts_.assign(points_.points().size() + 1, 0);
        for (const std::uint32_t n : found)
            if (n != PointSet::kNone) ++starts_[n + 1];
        std::partial_sum(starts_.begin(), starts_.end(), starts_.begin());
        occurrences_.resize(starts_.back());
        std::vector<std::size_t> next(starts_.begin(), starts_.end() - 1);
        std::size_t k = 0;
        for (std::uint32_t r = 0; r < a_.rings(); ++r)
            for (std::uint32_t j = 0; j < a_.ring(r).size(); ++j) {
                const XY v = a_.ring(r)[j];
                if (!std::isinf(v.x) && !std::isinf(v.y)) continue;
                const std::uint32_t n = found[k++];
                if (n != PointSet::kNone) occurrences_[next[n]++] = {r, j};
            }
        polygon_of_.resize(a_.rings());
        part_of_.resize(a_.polygons.size());
        for (std::uint32_t p = 0; p < a_.polygons.size(); ++p)
            for (std::size_t r = 0; r < a_.polygons[p].rings; ++r) polygon_of_[a_.polygons[p].first + r] = p;
        for (std::uint32_t part = 0; part < a_.parts.size(); ++part)
            for (std::size_t p = 0; p < a_.parts[part].polygons; ++p) part_of_[a_.parts[part].first + p] = part;
        shell_boxes_.reserve(a_.polygons.size());
        for (const Areas::Polygon& p : a_.polygons) shell_boxes_.push_back(Box::of(a_.ring(p.first)));
    }

    Occurrences at(std::uint32_t n) const {
        return {occurrences_.data() + starts_[n], occurrences_.data() + starts_[n + 1]};
    }

    // holding_ and raising_, in one pass over every segment.
    void count_at(const std::vector<std::uint32_t>& live) {
        std::vector<double> values[kSides];
        for (const std::uint32_t n : live) {
            const XY q = points_.points()[n];
            values[side_of(q)].push_back(along(side_of(q), q));
        }
        for (int s = 0; s < kSides; ++s) {
            raising_[s] = CountsAt(values[s]);
            holding_[s] = CountsAt(std::move(values[s]));
        }
        for (std::size_t r = 0; r < a_.rings(); ++r) {
            const std::span<const XY> ring = a_.ring(r);
            const Areas::Polygon& polygon = a_.polygons[polygon_of_[r]];
            const bool scanned = indexed_ || polygon.first == r;
            for (std::size_t k = 0; k + 1 < ring.size(); ++k) {
                const SegmentBox box = SegmentBox::of(oriented(r, k), oriented(r, k + 1));
                for (int s = 0; s < kSides; ++s) {
                    if (holding_[s].empty()) continue;
                    const Side side = static_cast<Side>(s);
                    if (const auto h = holding_interval(side, box)) holding_[s].add(*h, true);
                    if (!scanned) continue;
                    auto i = raising_interval(side, ring[k], ring[k + 1]);
                    if (i && !indexed_) i = raising_in(side, *i, shell_boxes_[polygon_of_[r]]);
                    if (i) raising_[s].add(*i, closed_raising(side));
                }
            }
        }
        for (int s = 0; s < kSides; ++s) {
            holding_[s].close();
            raising_[s].close();
        }
    }

    // The i-th vertex of ring r as the adjacent-edge location keeps the ring.
    XY oriented(std::size_t r, std::size_t i) const {
        const std::span<const XY> ring = a_.ring(r);
        return reversed_[r] ? ring[ring.size() - 1 - i] : ring[i];
    }

    // The fate of a live point.
    Fate fate(XY q, const Occurrences& at) {
        const Side s = side_of(q);
        if (sections_raise(q, s, at)) return Fate::answers;
        if (!(indexed_ ? reaches_indexed(q, s, at) : reaches_simple(q, s, at))) return Fate::answers;
        sections(q, at);
        return node_fate(q, sections_);
    }

    // ---- the adjacent-edge location's sections ----

    // Whether gathering the sections through q raises: some segment whose
    // box holds q does not end at q.
    bool sections_raise(XY q, Side s, const Occurrences& at) {
        std::vector<std::pair<std::uint32_t, std::size_t>>& ending = segments_;  // the segments that start or end at q
        ending.clear();
        for (const Occurrence& o : at) {
            const std::size_t n = a_.ring(o.ring).size();
            const std::size_t i = reversed_[o.ring] ? n - 1 - o.vertex : o.vertex;
            if (i >= 1) ending.emplace_back(o.ring, i - 1);
            if (i + 1 < n) ending.emplace_back(o.ring, i);
        }
        std::sort(ending.begin(), ending.end());
        ending.erase(std::unique(ending.begin(), ending.end()), ending.end());
        const auto holds = [&](const auto& e) {
            return SegmentBox::of(oriented(e.first, e.second), oriented(e.first, e.second + 1)).holds(q);
        };
        const std::size_t own = static_cast<std::size_t>(std::count_if(ending.begin(), ending.end(), holds));
        return holding_[s].count(along(s, q)) > own;
    }

    // The sections through q, ring by ring, each ring's in its order: where q
    // is a vertex (the segment that ends at q passes it on to the next). No
    // segment holds q otherwise, once sections_raise is false.
    void sections(XY q, const Occurrences& at) {
        std::vector<Section>& found = sections_;
        found.clear();
        for (std::size_t k = 0; k < at.size(); ++k) {
            const std::uint32_t r = at[k].ring;
            const std::size_t n = a_.ring(r).size();
            // The ring's occurrences run backwards in a reversed ring.
            std::size_t end = k;
            while (end < at.size() && at[end].ring == r) ++end;
            for (std::size_t m = k; m < end; ++m) {
                const std::size_t i = reversed_[r] ? n - 1 - at[k + end - 1 - m].vertex : at[m].vertex;
                if (i + 1 >= n || same(q, oriented(r, i + 1))) continue;
                found.push_back({oriented(r, i > 0 ? i - 1 : n - 2), oriented(r, i + 1)});
            }
            k = end - 1;
        }
    }

    // ---- locating q in each part ----

    // The parts that can place q on their boundary, once gathering the
    // sections does not raise: those with a ring through q that their
    // locator scans (any ring where the parts are prepared, else an exterior
    // ring). Occurrences come by ring, and so by part.
    std::size_t parts_through(const Occurrences& at) const {
        std::size_t parts = 0;
        std::uint32_t last = UINT32_MAX;
        for (const Occurrence& o : at) {
            if (!indexed_ && !a_.exterior[o.ring]) continue;
            const std::uint32_t part = part_of_[polygon_of_[o.ring]];
            parts += part != last;
            last = part;
        }
        return parts;
    }

    // The prepared parts: every segment whose span of y meets q's is
    // counted, in no order that matters; q lies on a part's boundary at a
    // segment that ends at q, and any segment that raises makes the whole
    // location raise.
    bool reaches_indexed(XY q, Side s, const Occurrences& at) {
        const double v = along(s, q);
        std::size_t own = 0;  // straddling segments that end at q, which place it rather than raise
        std::vector<std::uint32_t> boundaries;
        for (const Occurrence& o : at) {
            const std::span<const XY> ring = a_.ring(o.ring);
            const std::size_t j = o.vertex;
            if (j >= 1 && raising_holds(s, raising_interval(s, ring[j - 1], ring[j]), v)) ++own;
            for (std::size_t k = j >= 1 ? j - 1 : j; k <= j && k + 1 < ring.size(); ++k)
                if (spans(q, ring[k], ring[k + 1]) && lies_on(q, ring[k], ring[k + 1]))
                    boundaries.push_back(part_of_[polygon_of_[o.ring]]);
        }
        if (raising_[s].count(v) > own) return false;
        std::sort(boundaries.begin(), boundaries.end());
        return std::unique(boundaries.begin(), boundaries.end()) - boundaries.begin() > 1;
    }

    // The simple locators: a part's polygons one by one, each whose
    // exterior ring's box holds q, until q lies on one's boundary or the
    // engine raises. Only a part with an exterior ring through q can place
    // it on its boundary, and does at the first such polygon unless an
    // earlier one raises; every other part can only raise.
    bool reaches_simple(XY q, Side s, const Occurrences& at) {
        std::vector<std::pair<std::uint32_t, std::size_t>>& firsts = segments_;  // part, and its first polygon through q
        firsts.clear();
        for (const Occurrence& o : at) {
            if (!a_.exterior[o.ring]) continue;
            const std::uint32_t polygon = polygon_of_[o.ring], part = part_of_[polygon];
            firsts.emplace_back(part, polygon - a_.parts[part].first);
        }
        std::sort(firsts.begin(), firsts.end());
        firsts.erase(std::unique(firsts.begin(), firsts.end(), [](auto a, auto b) { return a.first == b.first; }),
                     firsts.end());
        if (firsts.size() < 2) return false;
        const double v = along(s, q);
        std::size_t own = 0, boundaries = 0;
        for (const auto& [part, first] : firsts) {
            const auto [count, first_raising] = raising_in_part(s, part, v);
            own += count;
            const Outcome o = first_raising < first ? Outcome::raises : in_part(q, s, part, first, at);
            if (o == Outcome::raises) return false;
            boundaries += o == Outcome::boundary;
        }
        return raising_[s].count(v) == own && boundaries > 1;
    }

    // The part's location of q from its first polygon through q, none before
    // it raising.
    Outcome in_part(XY q, Side s, std::uint32_t part, std::size_t first, const Occurrences& at) {
        const Areas::Part& pt = a_.parts[part];
        const Outcome o = in_shell(q, s, a_.polygons[pt.first + first].first, at);
        if (o != Outcome::exterior) return o;
        // A closed ring through q always places it; step by step otherwise.
        for (std::size_t p = pt.first + first + 1; p < pt.first + pt.polygons; ++p) {
            if (!shell_boxes_[p].holds(q)) continue;
            try {
                if (in_ring(q, a_.ring(a_.polygons[p].first)) == Location::boundary) return Outcome::boundary;
            } catch (const Raise&) {
                return Outcome::raises;
            }
        }
        return Outcome::exterior;
    }

    // in_ring in the exterior ring r through q: the first segment next to q
    // that places it, against the first segment that raises.
    Outcome in_shell(XY q, Side s, std::size_t r, const Occurrences& at) {
        const std::span<const XY> ring = a_.ring(r);
        const auto [b, e] = std::equal_range(at.begin(), at.end(), Occurrence{static_cast<std::uint32_t>(r), 0},
                                             [](const Occurrence& x, const Occurrence& y) { return x.ring < y.ring; });
        std::size_t lies = kNowhere;
        for (auto o = b; o != e; ++o) {
            const std::size_t j = o->vertex;
            for (std::size_t k = j >= 1 ? j - 1 : j; k <= j && k + 1 < ring.size() && k < lies; ++k)
                if (lies_on(q, ring[k], ring[k + 1])) lies = k;
        }
        const std::uint32_t raises = first_raising_in_ring(s, r, along(s, q));
        if (lies != kNowhere && (raises == FirstInterval::kNone || lies <= raises)) return Outcome::boundary;
        return raises == FirstInterval::kNone ? Outcome::exterior : Outcome::raises;
    }

    // ---- the intervals over which segments raise ----

    // The segments of the exterior rings of polygons first to end, ordered
    // by polygon from `first`, each where its ring's box holds the point.
    void raising_in_shells(Side s, std::size_t first, std::size_t end, std::vector<Interval>& found) const {
        for (std::size_t p = first; p < end; ++p) {
            const std::span<const XY> ring = a_.ring(a_.polygons[p].first);
            for (std::size_t k = 0; k + 1 < ring.size(); ++k)
                if (const auto i = raising_interval(s, ring[k], ring[k + 1]))
                    if (const auto in = raising_in(s, *i, shell_boxes_[p]))
                        found.push_back({in->lo, in->hi, static_cast<std::uint32_t>(p - first)});
        }
    }
    // Those of one part, ordered by polygon within it: how many raise for
    // the points at v, and the first polygon that holds one.
    std::pair<std::size_t, std::uint32_t> raising_in_part(Side s, std::uint32_t part, double v) {
        if (s == kNorth) return {0, FirstInterval::kNone};
        if (raising_in_part_[s].empty()) raising_in_part_[s].resize(a_.parts.size());
        std::unique_ptr<PartIntervals>& made = raising_in_part_[s][part];
        if (!made) {
            const Areas::Part& pt = a_.parts[part];
            intervals_.clear();
            raising_in_shells(s, pt.first, pt.first + pt.polygons, intervals_);
            if (few_shell_vertices(part)) {
                std::size_t count = 0;
                std::uint32_t first = FirstInterval::kNone;
                for (const Interval& i : intervals_) {
                    if (!raising_holds(s, i, v)) continue;
                    ++count;
                    first = std::min(first, i.order);
                }
                return {count, first};
            }
            made = std::make_unique<PartIntervals>(IntervalCount(intervals_, closed_raising(s)),
                                                   FirstInterval(intervals_, closed_raising(s)));
        }
        return {made->count.count(v), made->first.first(v)};
    }
    bool few_shell_vertices(std::uint32_t part) const {
        const Areas::Part& pt = a_.parts[part];
        std::size_t n = 0;
        for (std::size_t p = pt.first; p < pt.first + pt.polygons && n <= kFew; ++p)
            n += a_.ring(a_.polygons[p].first).size();
        return n <= kFew;
    }

    // The first segment of ring r that raises for the points at v.
    std::uint32_t first_raising_in_ring(Side s, std::size_t r, double v) {
        const std::span<const XY> ring = a_.ring(r);
        if (s == kNorth) return FirstInterval::kNone;
        if (ring.size() <= kFew) {
            for (std::size_t k = 0; k + 1 < ring.size(); ++k)
                if (raising_holds(s, raising_interval(s, ring[k], ring[k + 1]), v)) return static_cast<std::uint32_t>(k);
            return FirstInterval::kNone;
        }
        if (raising_in_ring_[s].empty()) raising_in_ring_[s].resize(a_.rings());
        std::unique_ptr<FirstInterval>& made = raising_in_ring_[s][r];
        if (!made) {
            intervals_.clear();
            for (std::size_t k = 0; k + 1 < ring.size(); ++k)
                if (const auto i = raising_interval(s, ring[k], ring[k + 1]))
                    intervals_.push_back({i->lo, i->hi, static_cast<std::uint32_t>(k)});
            made = std::make_unique<FirstInterval>(intervals_, closed_raising(s));
        }
        return made->first(v);
    }
};

}  // namespace

std::vector<Fate> fates_of(const Areas& areas, bool indexed, const PointSet& points) {
    return Locations(areas, indexed, points).run();
}

}  // namespace topology::geos_3_14
