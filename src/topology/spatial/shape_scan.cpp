// Ordinates and members of a geometry, read from plain numbers; see shape_scan.h.
#include "topology/spatial/shape_scan.h"

#include "geometry/wkb_reader.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <vector>

namespace topology::shape {

using namespace geometry::wkb;

namespace {

// How many binary orders of magnitude below the largest ordinate (or 1) the
// simplifier's quadtree still keys cells reliably.
constexpr int kQuadtreeSpan = 1066;

}  // namespace

Ordinates scan_ordinates(const double* xy, std::size_t n) {
    OrdinateScan scan;
    for (std::size_t i = 0; i < n; ++i) scan.add(xy[2 * i], xy[2 * i + 1]);
    return scan.result();
}

Ordinates merged(const Ordinates& a, const Ordinates& b) {
    if (!b.finite) {
        Ordinates m = a;
        m.nan |= b.nan;
        m.infinite |= b.infinite;
        m.repeated |= b.repeated;
        m.vanishing |= b.vanishing;
        m.least_magnitude = OrdinateScan::least_of(a.least_magnitude, b.least_magnitude);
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
    m.least_magnitude = OrdinateScan::least_of(a.least_magnitude, b.least_magnitude);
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

bool PartsScan::open(std::uint32_t type, std::size_t depth) {
    if (stopped_ || type < kPoint || type > kCollection) {
        stopped_ = true;
        return false;
    }
    if (index_ == 0) top_collection_ = type == kCollection;
    if (index_ == 1) parts_.lines_first = top_collection_ && type == kLine;
    ++index_;
    type_ = type;
    member_ = depth > 0;
    rings_ = 0;
    empty_ = empty_hole_ = false;
    return true;
}

void PartsScan::run(const Run& run, std::uint32_t ring) {
    parts_.collapsed |= run.collapsed;
    parts_.vanishing |= run.vanishing;
    parts_.undefined_segment |= run.undefined;
    if (type_ == kPoint) {
        empty_ = run.count == 0 || run.nan_first;
    } else if (type_ == kLine) {
        empty_ = run.count == 0;
    } else {
        rings_ = ring + 1;
        if (ring == 0) empty_ = run.count == 0;
        if (ring > 0 && run.count == 0) empty_hole_ = true;
        if (ring > 0 && run.infinite && !run.finite) parts_.unbounded_hole = true;
    }
}

void PartsScan::close(std::uint32_t members) {
    if (type_ >= kMultiPoint) {
        empty_ = members == 0;
    } else if (type_ == kPolygon) {
        empty_ |= rings_ == 0;
        parts_.empty_hole |= empty_hole_;
        parts_.areas |= !empty_;
    }
    parts_.empty_member |= member_ && empty_;
    // Points and multi-points have dimension 0, lines 1, areas 2; an
    // empty collection has none.
    const int dimension = type_ == kCollection ? -1 : static_cast<int>((type_ - 1) % 3);
    if (member_ && empty_ && dimension > parts_.empty_dimension) parts_.empty_dimension = dimension;
    if (!empty_ && type_ <= kPolygon && dimension > parts_.kept_dimension) parts_.kept_dimension = dimension;
}

Parts PartsScan::finish() {
    Parts parts = parts_;
    if (stopped_) parts.lines_first = false;
    return parts;
}

namespace {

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
    bool empty = false;              // no vertex (PartsScan's verdict)
    bool empty_hole = false;         // a polygon with an interior ring without vertices
    bool kept = true;
};

// Reads the points, lines, polygons and collections of WKB front to back
// (geometry/wkb_reader.h) into a PartsScan, noting where each lies.
class Reader {
public:
    Reader(const unsigned char* p, std::size_t n) : in_(p, n) {}

    bool read(std::vector<Node>& nodes) {
        const bool whole = read_tree(
            [&](std::size_t depth, std::uint32_t& members) {
                nodes.emplace_back();
                const std::size_t index = nodes.size() - 1;
                if (!node(nodes[index], depth, members)) return false;
                nodes[index].last = index;
                return true;
            },
            // A collection is complete once its last member is read.
            [&](std::size_t collection, std::size_t last) {
                nodes[collection].end = in_.at();
                nodes[collection].last = last;
            });
        return whole && in_.left() == 0;
    }

private:
    Bytes in_;
    PartsScan scan_;
    bool big_ = false;

    double f64(std::size_t at) const { return f64_at(in_.data() + at, big_); }

    // `count` vertices of `dims` ordinates from here, ring `ring` of node `n`.
    bool vertices(Node& n, std::uint32_t count, std::uint32_t ring) {
        const std::size_t stride = static_cast<std::size_t>(n.dims) * 8, start = in_.at();
        if (count > in_.left() / stride) return false;
        scan_.run(scan_run(count,
                           [&](std::uint32_t i, double& x, double& y) {
                               x = f64(start + i * stride);
                               y = f64(start + i * stride + 8);
                           }),
                  ring);
        if (n.type == kPolygon) n.members = ring + 1;
        return in_.skip(count * stride);
    }

    bool node(Node& n, std::size_t depth, std::uint32_t& members) {
        n.begin = in_.at();
        Header h;
        if (!read_header(in_, h) || h.range > 3 || !scan_.open(h.type, depth)) return false;
        n.type = h.type;
        n.dims = h.dims;
        n.big_endian = big_ = h.big_endian;
        n.count_at = in_.at();
        if (!read_body(in_, h, members,
                       [&](std::uint32_t count, std::uint32_t ring) { return vertices(n, count, ring); }))
            return false;
        if (n.type >= kMultiPoint) n.members = members;
        scan_.close(n.type >= kMultiPoint ? members : n.members);
        n.empty = scan_.empty();
        n.empty_hole = scan_.empty_hole();
        n.end = in_.at();
        return true;
    }
};

// A collection's bytes up to its member count: its byte order, its type code
// and its SRID, if any.
void put_head(std::string& out, const unsigned char* wkb, const Node& n) {
    out.append(reinterpret_cast<const char*>(wkb + n.begin), n.count_at - n.begin);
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

std::string without_empty_parts(const unsigned char* wkb, std::size_t size, bool members, bool& readable) {
    std::vector<Node> nodes;
    readable = Reader(wkb, size).read(nodes);
    if (!readable) return {};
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
            put_head(out, wkb, n);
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
