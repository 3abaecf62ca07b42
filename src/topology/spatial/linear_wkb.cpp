// The linear form of WKB holding curved types; see linear_wkb.h.
#include "topology/spatial/linear_wkb.h"

#include "geometry/wkb_reader.h"

#include <cstdint>
#include <vector>

namespace topology::shape {

using namespace geometry::wkb;

namespace {

constexpr std::uint32_t kCompoundCurve = 9;
constexpr std::uint32_t kCurvePolygon = 10;
constexpr std::uint32_t kMultiCurve = 11;

// The linear types that stand for a multicurve and a multisurface.
std::uint32_t linear_type(std::uint32_t type) {
    return type == kMultiCurve ? kMultiLine : type == kMultiSurface ? kMultiPolygon : type;
}

// Reads WKB front to back, without recursion over collections (the curved
// types nest at most three deep below a collection's member: a multisurface's
// curve polygon, its ring, a compound curve's sections), writing the linear
// form as it goes.
class Linearizer {
public:
    Linearizer(const unsigned char* wkb, std::size_t size, std::string& out) : in_(wkb, size), out_(out) {}

    bool run() {
        std::vector<Open> open;
        do {
            if (!open.empty()) --open.back().left;
            Read g;
            if (!geometry(g)) return false;
            if (g.members > 0) open.push_back({g.members, g.flags, g.known, lost_.size()});
            if (g.curved && !g.known) lost_.push_back(g.head);
            if (g.members == 0) told(open, g.known);
            while (!open.empty() && open.back().left == 0) {
                const Open done = open.back();
                open.pop_back();
                if (done.known) give_dimensions(done);
                told(open, done.known);
            }
        } while (!open.empty());
        return in_.left() == 0;
    }

private:
    // What a geometry just read tells the collection holding it.
    struct Read {
        std::uint32_t members = 0;  // of a collection (its members follow it)
        std::size_t head = 0;       // where its header was written
        std::uint32_t flags = 0;    // its dimensions as extended WKB's flags (z 0x80000000, m 0x40000000)
        bool known = false;         // it has dimensions of its own (see lost_)
        bool curved = false;        // a compound curve, curve polygon, multicurve or multisurface
    };

    // A collection still open.
    struct Open {
        std::uint32_t left;     // members still to come
        std::uint32_t flags;    // as in Read
        bool known;             // some geometry in it has dimensions of its own
        std::size_t lost_from;  // the first of lost_ that was written inside it
    };

    Bytes in_;
    std::string& out_;
    // Where the header of the geometry being read begins and ends.
    struct {
        std::size_t begin, end;
    } head_{};
    // Where the headers of the curved geometries without dimensions of their
    // own were written, until a collection holding them tells them.
    //
    // GEOS keeps no dimensions of its own for a compound curve, a multicurve
    // or a multisurface, nor for a curve polygon (whose dimensions are those
    // of its exterior ring): they are those of their parts. So an empty one
    // has none, and GEOS writes it without flags whatever text or WKB it was
    // read from; the geometry no longer knows them (GEOSHasZ, shapely.has_z
    // and its WKT say none either). What is left is the collections holding
    // it: GEOS gives a collection the dimensions of its members taken
    // together, and reads no WKT whose collection is tagged with dimensions
    // some member does not have. So such a geometry takes the dimensions of
    // the nearest collection holding it in which some geometry has
    // dimensions of its own (a point, a line, a polygon, a circular string,
    // a compound curve with vertices, a curve polygon with rings): exact
    // wherever the members of a collection share their dimensions, as those
    // of every tagged WKT do. In a collection of mixed dimensions (untagged
    // WKT, or WKB) the member's own are lost for good, and those around it
    // stand in. Where no collection has any, the whole geometry is empty and
    // has none as GEOS holds it, nor has its linear form.
    std::vector<std::size_t> lost_;

    // The next geometry, written in its linear form.
    bool geometry(Read& g) {
        const std::size_t begin = in_.at();
        Header h;
        if (!read_header(in_, h)) return false;
        head_ = {begin, in_.at()};
        g.head = out_.size();
        g.flags = dimension_flags(h);
        g.known = g.flags != 0 || h.type < kMultiPoint || h.type == kCircularString;
        g.curved = h.type > kCircularString;
        std::uint32_t parts = 0;
        switch (h.type) {
        case kCircularString: return empty_line(h);
        case kCompoundCurve: if (!joined_line(h, parts)) return false; break;
        case kCurvePolygon: if (!polygon(h, parts)) return false; break;
        default:
            if (!read_body(in_, h, g.members, [&](std::uint32_t count, std::uint32_t) { return skip(h, count); }))
                return false;
            if (h.type < kMultiPoint) {
                out_.append(reinterpret_cast<const char*>(in_.data() + begin), in_.at() - begin);
                return true;
            }
            put_head(h, linear_type(h.type));
            put_u32(out_, g.members, h.big_endian);
            return true;
        }
        // With vertices or rings it has dimensions of its own (GEOS writes a
        // polygon with an empty exterior ring as one without rings).
        g.known = g.known || parts > 0;
        return true;
    }

    // The dimensions of the geometry whose header is `h`, as extended WKB
    // flags, from either flags or ISO's thousands.
    std::uint32_t dimension_flags(const Header& h) const {
        const std::uint32_t code = u32_at(in_.data() + head_.begin + 1, h.big_endian);
        const bool z = code & 0x80000000u || h.range == 1 || h.range == 3;
        const bool m = code & 0x40000000u || h.range == 2 || h.range == 3;
        return (z ? 0x80000000u : 0) | (m ? 0x40000000u : 0);
    }

    // Gives the header written at `at`, of a geometry without dimensions,
    // those of `flags`. Its type code has no thousands then, so extended
    // WKB's flags can be added to it.
    void add_flags(std::size_t at, std::uint32_t flags) {
        const bool big_endian = out_[at] == 0;
        std::string code;
        put_u32(code, u32_at(reinterpret_cast<const unsigned char*>(out_.data() + at + 1), big_endian) | flags,
                big_endian);
        out_.replace(at + 1, 4, code);
    }

    // Gives the geometries written inside `done` without dimensions of
    // their own those of `done`.
    void give_dimensions(const Open& done) {
        for (std::size_t i = done.lost_from; i < lost_.size(); ++i) add_flags(lost_[i], done.flags);
        lost_.resize(done.lost_from);
    }

    // Tells the collection holding a geometry just read, if any, whether the
    // geometry has dimensions of its own.
    static void told(std::vector<Open>& open, bool known) {
        if (!open.empty() && known) open.back().known = true;
    }

    bool skip(const Header& h, std::uint32_t count) { return in_.skip(std::uint64_t(count) * h.vertex_size()); }

    // The header of the geometry being read (byte order, type code, SRID),
    // its type written as `type`, its dimensions kept.
    void put_head(const Header& h, std::uint32_t type) {
        const unsigned char* at = in_.data() + head_.begin;
        out_.push_back(static_cast<char>(at[0]));
        put_u32(out_, u32_at(at + 1, h.big_endian) - h.type + type, h.big_endian);
        out_.append(reinterpret_cast<const char*>(at + 5), head_.end - head_.begin - 5);
    }

    // A circular string: only an empty one has a linear form.
    bool empty_line(const Header& h) {
        std::uint32_t count;
        if (!in_.u32(h.big_endian, count) || count > 0) return false;
        put_head(h, kLine);
        put_u32(out_, 0, h.big_endian);
        return true;
    }

    // A compound curve as a line, of `count` vertices.
    bool joined_line(const Header& h, std::uint32_t& count) {
        put_head(h, kLine);
        return joined_vertices(h, count);
    }

    // A count, then the vertices of a compound curve's sections (whose
    // count comes next), each joint once: a section's first vertex is the
    // one the section before it ended with. They are written in the layout
    // of `outer`, the header of the line or polygon made.
    bool joined_vertices(const Header& outer, std::uint32_t& count) {
        std::uint32_t sections;
        if (!in_.u32(outer.big_endian, sections)) return false;
        const std::size_t count_at = out_.size();
        put_u32(out_, 0, outer.big_endian);
        count = 0;
        for (std::uint32_t s = 0; s < sections; ++s) {
            Header h;
            std::uint32_t n;
            if (!read_header(in_, h) || !in_.u32(h.big_endian, n)) return false;
            if (h.type == kCircularString ? n > 0 : h.type != kLine) return false;
            if (!vertices(outer, h, n, count > 0 ? 1 : 0)) return false;
            count += n - (count > 0 && n > 0 ? 1 : 0);
        }
        std::string written;
        put_u32(written, count, outer.big_endian);
        out_.replace(count_at, 4, written);
        return true;
    }

    // `n` vertices from here, of the geometry whose header is `h`, written
    // without the first `drop` of them in the layout of `outer`. GEOS writes
    // every part in one byte order, and every part with vertices with the
    // ordinates of the whole (an empty part may go without them); should
    // the layouts differ, nothing is written.
    bool vertices(const Header& outer, const Header& h, std::uint32_t n, std::uint32_t drop) {
        if (h.big_endian != outer.big_endian || (n > 0 && h.dims != outer.dims)) return false;
        const std::size_t stride = static_cast<std::size_t>(h.vertex_size());
        if (n > in_.left() / stride) return false;
        if (n > drop)
            out_.append(reinterpret_cast<const char*>(in_.data() + in_.at() + drop * stride), (n - drop) * stride);
        return in_.skip(std::uint64_t(n) * stride);
    }

    // A curve polygon as a polygon of `rings`: each ring (a line, a compound
    // curve or an empty circular string) as the count and vertices of a
    // linear ring.
    bool polygon(const Header& h, std::uint32_t& rings) {
        if (!in_.u32(h.big_endian, rings)) return false;
        put_head(h, kPolygon);
        put_u32(out_, rings, h.big_endian);
        for (std::uint32_t r = 0; r < rings; ++r)
            if (!ring(h)) return false;
        return true;
    }

    bool ring(const Header& outer) {
        Header h;
        if (!read_header(in_, h) || h.big_endian != outer.big_endian) return false;
        const std::size_t count_at = out_.size();
        std::uint32_t count = 0;
        if (h.type == kCompoundCurve) {
            if (!joined_vertices(outer, count)) return false;
        } else {
            if (!in_.u32(h.big_endian, count)) return false;
            if (h.type == kCircularString ? count > 0 : h.type != kLine) return false;
            put_u32(out_, count, h.big_endian);
            if (!vertices(outer, h, count, 0)) return false;
        }
        return closed_ring(outer, count_at + 4, count);
    }

    // Whether the `count` vertices written from `at` make a linear ring, as
    // GEOS has one: none, or three or more whose last x and y equal the
    // first's.
    bool closed_ring(const Header& h, std::size_t at, std::uint32_t count) const {
        if (count == 0) return true;
        if (count < 3) return false;
        const auto* first = reinterpret_cast<const unsigned char*>(out_.data() + at);
        const unsigned char* last = first + (count - 1) * h.vertex_size();
        return f64_at(first, h.big_endian) == f64_at(last, h.big_endian) &&
               f64_at(first + 8, h.big_endian) == f64_at(last + 8, h.big_endian);
    }
};

}  // namespace

bool linear_wkb(const unsigned char* wkb, std::size_t size, std::string& out) {
    out.clear();
    out.reserve(size);
    return Linearizer(wkb, size, out).run();
}

}  // namespace topology::shape
