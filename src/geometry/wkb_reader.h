// The module's one reader of WKB, without recursion, for the nesting measure
// of WKB text before GEOS reads it (geometry/foreign_depth.cpp) and for the
// scans of the spatial guards (topology/spatial/shape_scan.cpp).
//
// A geometry is a byte order (0 big-endian, 1 little), a type code and a body.
// The code's dimensions are read as GEOS reads them: extended WKB's flags
// (0x80000000 z, 0x40000000 m) or ISO's thousands (1000 z, 2000 m, 3000 zm)
// add an ordinate; the flag 0x20000000 puts a four-byte SRID before the body.
// Every read is checked against the end of the input, and a reader that
// cannot go on says so, where GEOS's reader would stop.
//
// Use:
//     wkb::Bytes in(data, size);                 // or wkb::HexText<C> in(units, length)
//     bool whole = wkb::read_tree([&](std::size_t depth, std::uint32_t& members) {
//         wkb::Header h;
//         return wkb::read_header(in, h) && wkb::read_body(in, h, members, read_or_skip_vertices);
//     }, on_collection_closed);
#pragma once
#include "core/interrupt.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace geometry::wkb {

enum Type : std::uint32_t {
    kPoint = 1, kLine = 2, kPolygon = 3, kMultiPoint = 4, kMultiLine = 5, kMultiPolygon = 6, kCollection = 7,
    kCircularString = 8, kMultiSurface = 12,
};

inline std::uint32_t u32_at(const unsigned char* b, bool big_endian) {
    return big_endian ? (std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3])
                      : (std::uint32_t(b[3]) << 24 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[1]) << 8 | b[0]);
}

// Appends a four-byte number in the given byte order (for the rewrites of
// WKB that copy the rest byte for byte).
inline void put_u32(std::string& out, std::uint32_t v, bool big_endian) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * (big_endian ? 3 - i : i))) & 0xff));
}

// A double in the given byte order, assembled as a number (as u32_at
// assembles one) and so read alike on a host of either byte order.
inline double f64_at(const unsigned char* b, bool big_endian) {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= std::uint64_t(b[big_endian ? 7 - i : i]) << (8 * i);
    return std::bit_cast<double>(bits);
}

// WKB read a byte at a time, every read checked against the end: bytes in
// memory (Hex false), or hexadecimal text of any code unit (Hex true), two
// digits a byte, where reading a byte stops at a unit that is no digit (a
// skip only counts).
template <class C, bool Hex>
class Input {
public:
    Input(const C* s, std::size_t units) : s_(s), size_(Hex ? units / 2 : units) {}

    bool byte(std::uint8_t& out) {
        if (at_ >= size_) return false;
        if constexpr (Hex) {
            const int hi = digit(s_[2 * at_]), lo = digit(s_[2 * at_ + 1]);
            if (hi < 0 || lo < 0) return false;
            out = static_cast<std::uint8_t>(hi * 16 + lo);
        } else {
            out = s_[at_];
        }
        ++at_;
        return true;
    }
    bool u32(bool big_endian, std::uint32_t& out) {
        out = 0;
        for (int i = 0; i < 4; ++i) {
            std::uint8_t b;
            if (!byte(b)) return false;
            out |= std::uint32_t{b} << (8 * (big_endian ? 3 - i : i));
        }
        return true;
    }
    bool skip(std::uint64_t n) {
        if (n > size_ - at_) return false;
        at_ += static_cast<std::size_t>(n);
        return true;
    }
    const C* data() const { return s_; }
    std::size_t at() const { return at_; }
    std::size_t left() const { return size_ - at_; }

private:
    static int digit(C c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    const C* s_;
    std::size_t size_;
    std::size_t at_ = 0;
};
using Bytes = Input<unsigned char, false>;
template <class C>
using HexText = Input<C, true>;

struct Header {
    bool big_endian = false;
    std::uint32_t type = 0;   // the code without flags and thousands
    std::uint32_t range = 0;  // ISO's thousands: 0 plain, 1 z, 2 m, 3 zm, more unknown
    int dims = 2;             // ordinates per vertex
    std::uint64_t vertex_size() const { return std::uint64_t(dims) * 8; }
};

// A geometry's byte order, type code and SRID. The type is not checked.
template <class In>
bool read_header(In& in, Header& h) {
    std::uint8_t order;
    std::uint32_t code;
    if (!in.byte(order) || order > 1) return false;
    h.big_endian = order == 0;
    if (!in.u32(h.big_endian, code)) return false;
    const bool z = code & 0x80000000u, m = code & 0x40000000u, srid = code & 0x20000000u;
    code &= 0x0fffffffu;
    h.range = code / 1000;
    h.type = code % 1000;
    h.dims = 2 + (z || h.range == 1 || h.range == 3) + (m || h.range == 2 || h.range == 3);
    return !srid || in.skip(4);
}

// A geometry's body after its header `h`: a point's one vertex, a line's (or
// a circular string's) vertex count and vertices, a polygon's ring count and
// rings (each a vertex count and vertices), or the member count of the types
// made of members (4 to 7, the multi-geometries and the collection, and 9 to
// 12, the curved ones), which follow one after another. Each run of vertices
// is handed to `vertices(count, ring)` (rings numbered from 0), which reads or
// skips them and may refuse; `members` is 0 for a geometry without members.
// False for an unknown type, a short input or a refused run.
template <class In, class Vertices>
bool read_body(In& in, const Header& h, std::uint32_t& members, Vertices&& vertices) {
    members = 0;
    std::uint32_t count = 0;
    switch (h.type) {
    case kPoint: return vertices(1u, 0u);
    case kLine: case kCircularString: return in.u32(h.big_endian, count) && vertices(count, 0u);
    case kPolygon: {
        std::uint32_t rings;
        if (!in.u32(h.big_endian, rings)) return false;
        for (std::uint32_t r = 0; r < rings; ++r)
            if (!in.u32(h.big_endian, count) || !vertices(count, r)) return false;
        return true;
    }
    default:
        if (h.type < kMultiPoint || h.type > kMultiSurface || h.type == kCircularString) return false;
        return in.u32(h.big_endian, members);
    }
}

// One geometry and all its members, read in the order of the bytes (a
// collection before its members) with the collections still open on a stack
// of their own: `geometry(depth, members)` reads the next geometry, `depth`
// collections below the first, setting `members` as read_body does, or
// returns false to stop; `closed(collection, last)` follows the last member
// of each collection, innermost first, with the indices (in reading order) of
// the collection and of the last geometry read. False when stopped. Each
// geometry is a step of the interruption count (core/interrupt.h), whose
// signal handlers may run Python code: the bytes read must be held, and
// immutable.
template <class Geometry, class Closed>
bool read_tree(Geometry&& geometry, Closed&& closed) {
    std::vector<std::pair<std::size_t, std::uint32_t>> open;  // a collection's index, its members still to come
    std::size_t index = 0;
    do {
        core::step();
        if (!open.empty()) --open.back().second;
        std::uint32_t members = 0;
        if (!geometry(open.size(), members)) return false;
        if (members > 0) open.push_back({index, members});
        while (!open.empty() && open.back().second == 0) {
            closed(open.back().first, index);
            open.pop_back();
        }
        ++index;
    } while (!open.empty());
    return true;
}

}  // namespace geometry::wkb
