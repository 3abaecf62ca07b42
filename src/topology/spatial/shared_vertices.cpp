// Where the engine's relate machinery faults on a collection of areas; see
// shared_vertices.h. Each step below is the engine's own, in its order, on
// its numbers; the engine's names for them are given where they help to
// compare.
#include "topology/spatial/shared_vertices.h"

#include "geometry/wkb_reader.h"
#include "topology/geos_3_14/arithmetic.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

namespace topology::shape {
namespace {

using core::XY;
namespace engine = geos_3_14;
using engine::Raise;
using engine::same;

using Ring = std::vector<XY>;

// ---- locating a point that is not finite in one polygonal part ----------------------------------------

enum class Location : unsigned char { exterior, boundary };

// A bounding box with the engine's handling of NaN: a ring's box takes the
// least and greatest of its ordinates by < (a NaN ordinate left out, and a
// ring of NaN alone spanning everything); a multi-polygon's grows by the
// boxes of its polygons.
struct Box {
    double minx, maxx, miny, maxy;

    static Box of(const Ring& ring) {
        double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        for (const XY& p : ring) {
            x0 = p.x < x0 ? p.x : x0;
            x1 = x1 < p.x ? p.x : x1;
            y0 = p.y < y0 ? p.y : y0;
            y1 = y1 < p.y ? p.y : y1;
        }
        Box b;
        b.minx = x0 < x1 ? x0 : x1;
        b.maxx = x0 < x1 ? x1 : x0;
        b.miny = y0 < y1 ? y0 : y1;
        b.maxy = y0 < y1 ? y1 : y0;
        return b;
    }
    void grow(const Box& o) {
        if (std::isnan(maxx)) {
            *this = o;
            return;
        }
        if (std::isless(o.minx, minx)) minx = o.minx;
        if (std::isgreater(o.maxx, maxx)) maxx = o.maxx;
        if (std::isless(o.miny, miny)) miny = o.miny;
        if (std::isgreater(o.maxy, maxy)) maxy = o.maxy;
    }
    bool holds(XY q) const {
        return std::islessequal(q.x, maxx) && std::isgreaterequal(q.x, minx) && std::islessequal(q.y, maxy) &&
               std::isgreaterequal(q.y, miny);
    }
};

// One segment's part in counting the crossings of a ray from q to the east
// (RayCrossingCounter::countSegment); true when q lies on it. A crossing is
// counted after the orientation test of q, which raises for a q that is not
// finite.
bool on_segment(XY q, XY p1, XY p2) {
    if (p1.x < q.x && p2.x < q.x) return false;
    if (q.x == p2.x && q.y == p2.y) return true;
    if (p1.y == q.y && p2.y == q.y) {
        const auto [lo, hi] = p1.x > p2.x ? std::pair{p2.x, p1.x} : std::pair{p1.x, p2.x};
        return q.x >= lo && q.x <= hi;
    }
    if ((p1.y > q.y && p2.y <= q.y) || (p2.y > q.y && p1.y <= q.y)) engine::orientation(p1, p2, q);
    return false;
}

// The simple locator in one ring: segment by segment, stopping at the first
// that q lies on.
Location in_ring(XY q, const Ring& ring) {
    for (std::size_t i = 1; i < ring.size(); ++i)
        if (on_segment(q, ring[i - 1], ring[i])) return Location::boundary;
    return Location::exterior;
}

class PartLocator {
public:
    PartLocator(const Areas& a, const Areas::Part& part) : a_(a), part_(part) {}

    // SimplePointInAreaLocator: the part's box, then each polygon's box and
    // exterior ring (a point that is not finite is never found inside one,
    // so interior rings are never asked).
    Location simple(XY q) const {
        if (!box().holds(q)) return Location::exterior;
        for (std::size_t p = 0; p < part_.polygons; ++p) {
            const Ring& shell = a_.rings[polygon(p).first];
            if (!Box::of(shell).holds(q)) continue;
            if (in_ring(q, shell) == Location::boundary) return Location::boundary;
        }
        return Location::exterior;
    }

    // IndexedPointInAreaLocator: every segment of every ring whose span of y
    // meets q's y is counted, whatever the others gave.
    Location indexed(XY q) const {
        bool on = false;
        for (std::size_t p = 0; p < part_.polygons; ++p) {
            const Areas::Polygon& poly = polygon(p);
            for (std::size_t r = poly.first; r < poly.first + poly.rings; ++r) {
                const Ring& ring = a_.rings[r];
                for (std::size_t i = 1; i < ring.size(); ++i) {
                    const XY p1 = ring[i - 1], p2 = ring[i];
                    const auto [lo, hi] = p2.y < p1.y ? std::pair{p2.y, p1.y} : std::pair{p1.y, p2.y};
                    if (q.y > hi || q.y < lo) continue;
                    on |= on_segment(q, p1, p2);
                }
            }
        }
        return on ? Location::boundary : Location::exterior;
    }

private:
    const Areas& a_;
    const Areas::Part& part_;

    const Areas::Polygon& polygon(std::size_t p) const { return a_.polygons[part_.first + p]; }

    Box box() const {
        Box b = Box::of(a_.rings[polygon(0).first]);
        if (!part_.multi) return b;
        for (std::size_t p = 1; p < part_.polygons; ++p) b.grow(Box::of(a_.rings[polygon(p).first]));
        return b;
    }
};

// Whether locating q in the collection's areas (RelatePointLocator's
// locateOnPolygons) comes to the adjacent-edge location: on the boundary of
// more than one part, and no part raising first.
bool reaches_adjacent_edges(const Areas& a, XY q, bool indexed) {
    int boundaries = 0;
    try {
        for (const Areas::Part& part : a.parts) {
            const PartLocator locator(a, part);
            if ((indexed ? locator.indexed(q) : locator.simple(q)) == Location::boundary) ++boundaries;
        }
    } catch (const Raise&) {
        return false;
    }
    return boundaries > 1;
}

// ---- the adjacent-edge location (AdjacentEdgeLocator::locate) ------------------------------------------

// A ring's pass through the node: the vertices before and after it.
struct Section {
    XY before, after;
};

// The edges around the node, each with the sides of the area it bounds
// (RelateNode and RelateEdge for one geometry's areas).
class Node {
public:
    explicit Node(XY at) : at_(at) {}

    // Adds a section's two edges and marks the area between them; false
    // where the engine would index before its list of edges and crash (or,
    // never seen, go round it for ever).
    bool add(const Section& s) {
        const std::size_t entering = edge(s.before, false), leaving = edge(s.after, true);
        const std::size_t in = index_of(entering), out = index_of(leaving);
        if (out == kNone) return false;
        for (std::size_t k = next(in); k != out; k = next(k)) edges_[k].set_interior();
        if (edges_[previous(in)].left == Side::interior) {
            if (in == kNone) return false;
            edges_[in].set_interior();
        }
        if (edges_[next(out)].right == Side::interior) edges_[out].set_interior();
        return true;
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    enum class Side : unsigned char { interior, exterior };
    struct Edge {
        std::size_t id;
        XY towards;
        Side left, right;
        void set_interior() { left = right = Side::interior; }
    };
    XY at_;
    std::vector<Edge> edges_;
    std::size_t made_ = 0;

    // The edge towards `d`, added in its place counter-clockwise or merged
    // with one of the same direction: its id, or kNone for an edge without
    // length. Entering edges have the area on their left, leaving ones on
    // their right.
    std::size_t edge(XY d, bool leaving) {
        if (same(at_, d)) return kNone;
        const Side left = leaving ? Side::exterior : Side::interior;
        const Side right = leaving ? Side::interior : Side::exterior;
        std::size_t i = 0;
        for (; i < edges_.size(); ++i) {
            const int order = engine::compare_angle(at_, edges_[i].towards, d);
            if (order == 0) {
                if (edges_[i].left != Side::interior) edges_[i].left = left;
                if (edges_[i].right != Side::interior) edges_[i].right = right;
                return edges_[i].id;
            }
            if (order == 1) break;
        }
        edges_.insert(edges_.begin() + static_cast<std::ptrdiff_t>(i), Edge{made_, d, left, right});
        return made_++;
    }
    std::size_t index_of(std::size_t id) const {
        for (std::size_t i = 0; i < edges_.size(); ++i)
            if (edges_[i].id == id) return i;
        return kNone;
    }
    std::size_t next(std::size_t i) const { return i == kNone || i >= edges_.size() - 1 ? 0 : i + 1; }
    std::size_t previous(std::size_t i) const { return i != kNone && i > 0 ? i - 1 : edges_.size() - 1; }
};

int compare_points(XY a, XY b) {
    if (a.x < b.x) return -1;
    if (a.x > b.x) return 1;
    if (a.y < b.y) return -1;
    if (a.y > b.y) return 1;
    return 0;
}

int compare_sections(const Section& a, const Section& b) {
    const int c = compare_points(a.before, b.before);
    return c != 0 ? c : compare_points(a.after, b.after);
}

// Each ring as the engine keeps it for the adjacent-edge location: exterior
// rings clockwise, interior ones counter-clockwise.
std::vector<Ring> oriented_rings(const Areas& a) {
    std::vector<Ring> rings;
    rings.reserve(a.rings.size());
    for (std::size_t r = 0; r < a.rings.size(); ++r) {
        rings.push_back(a.rings[r]);
        if (a.exterior[r] == engine::counter_clockwise(a.rings[r])) std::reverse(rings.back().begin(), rings.back().end());
    }
    return rings;
}

// The sections of every ring through q: one where q is a vertex (the
// segment that ends at q passes it on to the next), one where q lies within
// a segment (found by the orientation test, which raises for a q that is
// not finite).
std::vector<Section> sections_at(const std::vector<Ring>& rings, XY q) {
    std::vector<Section> found;
    for (const Ring& ring : rings) {
        const std::size_t n = ring.size();
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const XY p0 = ring[i], after = ring[i + 1];
            if (same(q, after)) continue;
            if (same(q, p0)) {
                found.push_back({ring[i > 0 ? i - 1 : n - 2], after});
            } else {
                const bool within = ((q.x >= (p0.x < after.x ? p0.x : after.x)) &&
                                     (q.x <= (p0.x > after.x ? p0.x : after.x))) &&
                                    ((q.y >= (p0.y < after.y ? p0.y : after.y)) &&
                                     (q.y <= (p0.y > after.y ? p0.y : after.y)));
                if (within && engine::orientation(p0, after, q) == 0) found.push_back({p0, after});
            }
        }
    }
    return found;
}

// Whether the adjacent-edge location of q crashes: the sections gathered,
// sorted, sorted again by angle and made unique (PolygonNodeConverter, every
// section counting as an exterior ring of one polygon), then added to the
// node in that order. std::sort makes the very comparisons the engine's
// makes, so a comparison that raises there raises here.
bool adjacent_edges_crash(const Areas& a, XY q) {
    try {
        std::vector<Section> sections = sections_at(oriented_rings(a), q);
        std::sort(sections.begin(), sections.end(),
                  [](const Section& s, const Section& t) { return compare_sections(s, t) < 0; });
        if (sections.size() >= 2) {
            std::sort(sections.begin(), sections.end(), [&](const Section& s, const Section& t) {
                return engine::compare_angle(q, s.before, t.before) < 0;
            });
            std::vector<Section> unique{sections[0]};
            for (const Section& s : sections)
                if (compare_sections(unique.back(), s) != 0) unique.push_back(s);
            sections.swap(unique);
        }
        Node node(q);
        for (const Section& s : sections)
            if (!node.add(s)) return true;
        return false;
    } catch (const Raise&) {
        return false;
    }
}

// ---- the points to look at ---------------------------------------------------------------------------------

// The vertices at which some ring hands the adjacent-edge location a
// section without length (repeats_infinite).
std::vector<XY> repeated_infinite_vertices(const Areas& a) {
    std::vector<XY> found;
    for (const Ring& ring : a.rings) {
        const std::size_t n = ring.size();
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const XY v = ring[i];
            if (!repeats_infinite(ring[i > 0 ? i - 1 : n - 2], v, ring[i + 1])) continue;
            if (std::none_of(found.begin(), found.end(), [&](XY f) { return same(f, v); })) found.push_back(v);
        }
    }
    return found;
}

// ---- the copy without those repeats ---------------------------------------------------------------------------

using namespace geometry::wkb;

// Copies WKB geometry by geometry, the rings of polygons rid of the repeats
// of the given points.
class RepeatsRemover {
public:
    RepeatsRemover(const unsigned char* wkb, std::size_t size, const std::vector<XY>& points)
        : in_(wkb, size), points_(points) {}

    std::string run() {
        out_.reserve(in_.left());
        const bool whole = read_tree([&](std::size_t, std::uint32_t& members) { return geometry(members); },
                                     [](std::size_t, std::size_t) {});
        return whole && in_.left() == 0 ? std::move(out_) : std::string();
    }

private:
    Bytes in_;
    const std::vector<XY>& points_;
    std::string out_;

    const unsigned char* at() const { return in_.data() + in_.at(); }
    void copy_from(std::size_t begin) { out_.append(reinterpret_cast<const char*>(in_.data() + begin), in_.at() - begin); }

    bool geometry(std::uint32_t& members) {
        const std::size_t begin = in_.at();
        Header h;
        if (!read_header(in_, h) || h.range > 3 || h.type < kPoint || h.type > kCollection) return false;
        if (h.type != kPolygon) {
            const bool read = read_body(in_, h, members, [&](std::uint32_t count, std::uint32_t) {
                return in_.skip(count * h.vertex_size());
            });
            copy_from(begin);
            return read;
        }
        std::uint32_t rings = 0;
        if (!in_.u32(h.big_endian, rings)) return false;
        copy_from(begin);
        for (std::uint32_t r = 0; r < rings; ++r)
            if (!ring(h)) return false;
        return true;
    }

    XY vertex(const Header& h, std::size_t i) const {
        const unsigned char* v = at() + i * h.vertex_size();
        return {f64_at(v, h.big_endian), f64_at(v + 8, h.big_endian)};
    }
    bool listed(XY p) const {
        return std::any_of(points_.begin(), points_.end(), [&](XY q) { return same(p, q); });
    }

    // One ring: its count, then the vertices kept.
    bool ring(const Header& h) {
        std::uint32_t count = 0;
        if (!in_.u32(h.big_endian, count) || count > in_.left() / h.vertex_size()) return false;
        std::vector<std::uint32_t> kept;
        kept.reserve(count);
        bool one_point = true;
        for (std::uint32_t i = 0; i < count; ++i) one_point = one_point && same(vertex(h, i), vertex(h, 0));
        for (std::uint32_t i = 0; i < count; ++i) {
            const bool inner = i > 0 && i + 1 < count && !one_point;
            if (inner && same(vertex(h, i), vertex(h, kept.back())) && listed(vertex(h, i))) continue;
            kept.push_back(i);
        }
        // The closing vertex stays; those before it that repeat the first go.
        while (kept.size() > 2 && !one_point && same(vertex(h, kept[kept.size() - 2]), vertex(h, 0)) &&
               listed(vertex(h, 0)))
            kept.erase(kept.end() - 2);
        put_u32(out_, static_cast<std::uint32_t>(kept.size()), h.big_endian);
        for (const std::uint32_t i : kept)
            out_.append(reinterpret_cast<const char*>(at() + i * h.vertex_size()), h.vertex_size());
        return in_.skip(count * h.vertex_size());
    }
};

}  // namespace

std::string without_repeats_of(const unsigned char* wkb, std::size_t size, const std::vector<XY>& vertices) {
    return RepeatsRemover(wkb, size, vertices).run();
}

std::vector<XY> crashing_vertices(const Areas& a, bool indexed) {
    std::vector<XY> crashing;
    if (a.parts.size() < 2) return crashing;
    for (const XY v : repeated_infinite_vertices(a))
        if (reaches_adjacent_edges(a, v, indexed) && adjacent_edges_crash(a, v)) crashing.push_back(v);
    return crashing;
}

}  // namespace topology::shape
