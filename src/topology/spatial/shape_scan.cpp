// Ordinates and members of a geometry, read from plain numbers; see shape_scan.h.
#include "topology/spatial/shape_scan.h"

#include "geometry/wkb_reader.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace topology::shape {

namespace {

// How many binary orders of magnitude below the largest ordinate (or 1) the
// simplifier's quadtree still keys cells reliably.
constexpr int kQuadtreeSpan = 1066;

// The smaller of two magnitudes of ordinates, 0 standing for none.
double least_of(double a, double b) { return a == 0 ? b : b == 0 ? a : std::fmin(a, b); }

}  // namespace

Ordinates scan_ordinates(const double* xy, std::size_t n) {
    Ordinates o;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = xy[2 * i], y = xy[2 * i + 1];
        if (i > 0) {
            const double dx = x - xy[2 * i - 2], dy = y - xy[2 * i - 1];
            if (dx == 0 && dy == 0) o.repeated = true;
            else if (dx * dx + dy * dy == 0) o.vanishing = true;
        }
        if (std::isnan(x) || std::isnan(y)) o.nan = true;
        if (std::isinf(x) || std::isinf(y)) o.infinite = true;
        for (const double v : {x, y})
            if (v != 0 && std::isfinite(v)) o.least_magnitude = least_of(o.least_magnitude, std::fabs(v));
        if (!std::isfinite(x) || !std::isfinite(y)) continue;
        if (!o.finite) {
            o.min_x = o.max_x = x;
            o.min_y = o.max_y = y;
            o.finite = true;
        }
        o.min_x = std::fmin(o.min_x, x);
        o.max_x = std::fmax(o.max_x, x);
        o.min_y = std::fmin(o.min_y, y);
        o.max_y = std::fmax(o.max_y, y);
        o.max_abs = std::fmax(o.max_abs, std::fmax(std::fabs(x), std::fabs(y)));
    }
    return o;
}

Ordinates merged(const Ordinates& a, const Ordinates& b) {
    if (!b.finite) {
        Ordinates m = a;
        m.nan |= b.nan;
        m.infinite |= b.infinite;
        m.repeated |= b.repeated;
        m.vanishing |= b.vanishing;
        m.least_magnitude = least_of(a.least_magnitude, b.least_magnitude);
        return m;
    }
    if (!a.finite) return merged(b, a);
    Ordinates m;
    m.nan = a.nan || b.nan;
    m.infinite = a.infinite || b.infinite;
    m.repeated = a.repeated || b.repeated;
    m.vanishing = a.vanishing || b.vanishing;
    m.finite = true;
    m.min_x = std::fmin(a.min_x, b.min_x);
    m.max_x = std::fmax(a.max_x, b.max_x);
    m.min_y = std::fmin(a.min_y, b.min_y);
    m.max_y = std::fmax(a.max_y, b.max_y);
    m.max_abs = std::fmax(a.max_abs, b.max_abs);
    m.least_magnitude = least_of(a.least_magnitude, b.least_magnitude);
    return m;
}

bool squares_overflow(const Ordinates& o) {
    if (!o.finite) return false;
    const double dx = o.max_x - o.min_x, dy = o.max_y - o.min_y;
    return !std::isfinite(o.max_abs * o.max_abs) || !std::isfinite(dx * dx + dy * dy);
}

bool quadtree_cannot_hold(const Ordinates& o) {
    if (o.least_magnitude == 0) return false;
    const int e = std::ilogb(std::fmax(o.max_abs, 1.0));
    return o.least_magnitude < DBL_MIN || std::ilogb(o.least_magnitude) < e - kQuadtreeSpan;
}

namespace {

using namespace geometry::wkb;

// One geometry of the WKB, in the order the bytes give them (a collection
// before its members).
struct Node {
    std::size_t begin = 0, end = 0;  // its bytes
    std::size_t count_at = 0;        // where a collection's member count or a polygon's ring count lies
    std::size_t last = 0;            // the index of its last member, at any depth (itself when none)
    std::uint32_t type = 0;
    std::uint32_t members = 0;       // of a collection; rings of a polygon
    int dims = 2;                    // ordinates per vertex
    bool big_endian = false;
    bool empty = false;              // no vertex (a point's ordinates both NaN, as WKB writes an empty point)
    bool empty_hole = false;         // a polygon with an interior ring without vertices
    bool kept = true;
};

// What the vertices of one line or ring hold.
struct Run {
    bool collapsed = false;  // two or more vertices, every one equal to the first
    bool vanishing = false;  // a segment whose ends differ but whose squared length underflows
    bool undefined = false;  // a segment neither of whose ends is finite
    bool finite = false;     // a vertex with both ordinates finite
    bool infinite = false;   // an infinite ordinate
};

// Reads the points, lines, polygons and collections of WKB front to back
// (geometry/wkb_reader.h), noting what their vertices and members hold.
class Reader {
public:
    Reader(const unsigned char* p, std::size_t n) : in_(p, n) {}

    bool read(std::vector<Node>& nodes, Parts& parts) {
        const bool whole = read_tree(
            [&](std::size_t depth, std::uint32_t& members) {
                nodes.emplace_back();
                const std::size_t index = nodes.size() - 1;
                if (!node(nodes[index], depth > 0, members, parts)) return false;
                nodes[index].last = index;
                return true;
            },
            // A collection is complete once its last member is read.
            [&](std::size_t collection, std::size_t last) {
                nodes[collection].end = in_.at();
                nodes[collection].last = last;
            });
        if (!whole) return false;
        parts.lines_first = nodes[0].type == kCollection && nodes.size() > 1 && nodes[1].type == kLine;
        return in_.left() == 0;
    }

private:
    Bytes in_;
    bool big_ = false;
    int dims_ = 2;

    double f64(std::size_t at) const {
        unsigned char b[8];
        for (int i = 0; i < 8; ++i) b[i] = in_.data()[at + (big_ ? 7 - i : i)];
        double v;
        std::memcpy(&v, b, 8);
        return v;
    }

    bool finite_at(std::size_t at) const { return std::isfinite(f64(at)) && std::isfinite(f64(at + 8)); }
    bool infinite_at(std::size_t at) const { return std::isinf(f64(at)) || std::isinf(f64(at + 8)); }
    // The segment between the vertices at `a` and `b`: 0 when its ends are
    // equal, 1 when they differ but its squared length underflows, else 2.
    int length_at(std::size_t a, std::size_t b) const {
        const double dx = f64(a) - f64(b), dy = f64(a + 8) - f64(b + 8);
        if (dx == 0 && dy == 0) return 0;
        return dx * dx + dy * dy == 0 ? 1 : 2;
    }

    // `count` vertices from here.
    bool vertices(std::uint32_t count, Run& run) {
        const std::size_t stride = static_cast<std::size_t>(dims_) * 8;
        if (count > in_.left() / stride) return false;
        run = Run{};
        run.collapsed = count >= 2;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t here = in_.at() + i * stride;
            run.finite |= finite_at(here);
            run.infinite |= infinite_at(here);
            if (i == 0) continue;
            const std::size_t before = here - stride;
            const int length = length_at(here, before);
            if (length != 0) run.collapsed = false;
            if (length == 1) run.vanishing = true;
            if (!finite_at(here) && !finite_at(before)) run.undefined = true;
        }
        return in_.skip(count * stride);
    }

    // A point's vertex, a line's vertices, or ring `ring` of a polygon.
    bool run_of(Node& n, std::uint32_t count, std::uint32_t ring, Parts& parts) {
        const std::size_t start = in_.at();
        Run run;
        if (!vertices(count, run)) return false;
        parts.collapsed |= run.collapsed;
        parts.vanishing |= run.vanishing;
        parts.undefined_segment |= run.undefined;
        if (n.type == kPoint) {
            n.empty = std::isnan(f64(start)) && std::isnan(f64(start + 8));
        } else if (n.type == kLine) {
            n.empty = count == 0;
        } else {
            n.members = ring + 1;
            if (ring == 0) n.empty = count == 0;
            if (ring > 0 && count == 0) n.empty_hole = true;
            if (ring > 0 && run.infinite && !run.finite) parts.unbounded_hole = true;
        }
        return true;
    }

    bool node(Node& n, bool member, std::uint32_t& members, Parts& parts) {
        n.begin = in_.at();
        Header h;
        if (!read_header(in_, h) || h.type < kPoint || h.type > kCollection || h.range > 3) return false;
        n.type = h.type;
        n.dims = dims_ = h.dims;
        n.big_endian = big_ = h.big_endian;
        n.count_at = in_.at();
        if (!read_body(in_, h, members, [&](std::uint32_t count, std::uint32_t ring) {
                return run_of(n, count, ring, parts);
            }))
            return false;
        if (n.type >= kMultiPoint) {
            n.members = members;
            n.empty = members == 0;
        } else if (n.type == kPolygon) {
            n.empty |= n.members == 0;
            parts.empty_hole |= n.empty_hole;
            parts.areas |= !n.empty;
        }
        parts.empty_member |= member && n.empty;
        // Points and multi-points have dimension 0, lines 1, areas 2; an
        // empty collection has none.
        const int dimension = n.type == kCollection ? -1 : static_cast<int>((n.type - 1) % 3);
        if (member && n.empty && dimension > parts.empty_dimension) parts.empty_dimension = dimension;
        if (!n.empty && n.type <= kPolygon && dimension > parts.kept_dimension) parts.kept_dimension = dimension;
        n.end = in_.at();
        return true;
    }
};

void put_u32(std::string& out, std::uint32_t v, bool big_endian) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * (big_endian ? 3 - i : i))) & 0xff));
}

// A polygon's bytes without its empty interior rings (the reader has checked
// every count and length).
void put_polygon(std::string& out, const unsigned char* wkb, const Node& n) {
    out.append(reinterpret_cast<const char*>(wkb + n.begin), n.count_at - n.begin);
    const std::size_t count_at = out.size();
    put_u32(out, 0, n.big_endian);
    std::uint32_t kept = 0;
    for (std::size_t at = n.count_at + 4, r = 0; r < n.members; ++r) {
        const std::uint32_t count = u32_at(wkb + at, n.big_endian);
        const std::size_t size = 4 + std::size_t(count) * std::size_t(n.dims) * 8;
        if (r == 0 || count > 0) {
            out.append(reinterpret_cast<const char*>(wkb + at), size);
            ++kept;
        }
        at += size;
    }
    std::string count;
    put_u32(count, kept, n.big_endian);
    out.replace(count_at, 4, count);
}

}  // namespace

Parts scan_parts(const unsigned char* wkb, std::size_t size) {
    Parts parts;
    std::vector<Node> nodes;
    parts.readable = Reader(wkb, size).read(nodes, parts);
    return parts;
}

std::string without_empty_parts(const unsigned char* wkb, std::size_t size, bool members) {
    Parts parts;
    std::vector<Node> nodes;
    if (!Reader(wkb, size).read(nodes, parts)) return {};
    // Members come after their collection: walked backwards, every member is
    // settled before the collection that holds it.
    std::vector<std::uint32_t> kept_members(nodes.size(), 0);
    for (std::size_t i = nodes.size(); i-- > 0;) {
        Node& n = nodes[i];
        if (n.type >= kMultiPoint)
            for (std::size_t c = i + 1; c <= n.last; c = nodes[c].last + 1) kept_members[i] += nodes[c].kept;
        if (members) n.kept = n.type >= kMultiPoint ? kept_members[i] > 0 : !n.empty;
    }
    if (!nodes[0].kept) return {};
    std::string out;
    out.reserve(size);
    for (std::size_t i = 0; i < nodes.size();) {
        const Node& n = nodes[i];
        if (!n.kept) {
            i = n.last + 1;
            continue;
        }
        if (n.type >= kMultiPoint) {
            out.append(reinterpret_cast<const char*>(wkb + n.begin), n.count_at - n.begin);
            put_u32(out, kept_members[i], n.big_endian);
        } else if (n.empty_hole) {
            put_polygon(out, wkb, n);
        } else {
            out.append(reinterpret_cast<const char*>(wkb + n.begin), n.end - n.begin);
        }
        ++i;
    }
    return out;
}

}  // namespace topology::shape
