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
        std::vector<std::uint32_t> open;  // the members still to come of each open collection
        do {
            if (!open.empty()) --open.back();
            std::uint32_t members = 0;
            if (!geometry(members)) return false;
            if (members > 0) open.push_back(members);
            while (!open.empty() && open.back() == 0) open.pop_back();
        } while (!open.empty());
        return in_.left() == 0;
    }

private:
    Bytes in_;
    std::string& out_;
    // Where the header of the geometry being read begins and ends.
    struct {
        std::size_t begin, end;
    } head_{};

    // The next geometry; `members` of a collection (its members follow it).
    bool geometry(std::uint32_t& members) {
        const std::size_t begin = in_.at();
        Header h;
        if (!read_header(in_, h)) return false;
        head_ = {begin, in_.at()};
        switch (h.type) {
        case kCircularString: return empty_line(h);
        case kCompoundCurve: return joined_line(h);
        case kCurvePolygon: return polygon(h);
        default: break;
        }
        if (!read_body(in_, h, members, [&](std::uint32_t count, std::uint32_t) { return skip(h, count); }))
            return false;
        if (h.type < kMultiPoint) {
            out_.append(reinterpret_cast<const char*>(in_.data() + begin), in_.at() - begin);
            return true;
        }
        put_head(h, linear_type(h.type));
        put_u32(out_, members, h.big_endian);
        return true;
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

    // A compound curve as a line.
    bool joined_line(const Header& h) {
        put_head(h, kLine);
        std::uint32_t count;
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

    // A curve polygon as a polygon: each ring (a line, a compound curve or
    // an empty circular string) as the count and vertices of a linear ring.
    bool polygon(const Header& h) {
        std::uint32_t rings;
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
