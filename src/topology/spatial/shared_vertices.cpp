// Where the engine's relate machinery faults on a collection of areas; see
// shared_vertices.h.
#include "topology/spatial/shared_vertices.h"

#include "geometry/wkb_reader.h"
#include "topology/geos_3_14/infinite_points.h"
#include "topology/geos_3_14/point_set.h"

#include <cstdint>
#include <string>
#include <utility>

namespace topology::shape {
namespace {

using core::XY;
using geos_3_14::PointSet;
using geos_3_14::same;

// The vertices at which some ring hands the adjacent-edge location a
// section without length (repeats_infinite), each once.
PointSet repeated_infinite_vertices(const geos_3_14::Areas& a) {
    // Each ring is assumed closed, so the vertex before the first is ring[n-2], since ring[n-1]
    // stands for ring[0]; the closing vertex itself is never tested, and rings of fewer than two
    // vertices add nothing.
    std::vector<XY> found;
    for (std::size_t r = 0; r < a.rings(); ++r) {
        const std::span<const XY> ring = a.ring(r);
        const std::size_t n = ring.size();
        for (std::size_t i = 0; i + 1 < n; ++i)
            if (repeats_infinite(ring[i > 0 ? i - 1 : n - 2], ring[i], ring[i + 1])) found.push_back(ring[i]);
    }
    return PointSet(found);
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
        // The copy is never longer than the input, since rings only lose vertices.
        out_.reserve(in_.left());
        const bool whole = read_tree([&](std::size_t, std::uint32_t& members) { return geometry(members); },
                                     [](std::size_t, std::size_t) {});
        // A read that fails part way, or leaves trailing bytes, yields the empty string that
        // without_repeats_of uses to signal failure.
        return whole && in_.left() == 0 ? std::move(out_) : std::string();
    }

private:
    Bytes in_;
    const PointSet points_;
    std::string out_;

    // Vertex reads are relative to this position, so they must happen before the ring's vertices
    // are skipped.
    const unsigned char* at() const { return in_.data() + in_.at(); }
    void copy_from(std::size_t begin) { out_.append(reinterpret_cast<const char*>(in_.data() + begin), in_.at() - begin); }

    bool geometry(std::uint32_t& members) {
        const std::size_t begin = in_.at();
        Header h;
        // Any header outside these bounds fails the whole copy.
        if (!read_header(in_, h) || h.range > 3 || h.type < kPoint || h.type > kCollection) return false;
        if (h.type != kPolygon) {
            const bool read = read_body(in_, h, members, [&](std::uint32_t count, std::uint32_t) {
                return in_.skip(count * h.vertex_size());
            });
            // Everything read from `begin` up to the current position is copied byte for byte.
            copy_from(begin);
            return read;
        }
        std::uint32_t rings = 0;
        if (!in_.u32(h.big_endian, rings)) return false;
        // The header and the ring count go out unchanged; only each ring's own count is rewritten.
        copy_from(begin);
        for (std::uint32_t r = 0; r < rings; ++r)
            if (!ring(h)) return false;
        return true;
    }

    XY vertex(const Header& h, std::size_t i) const {
        // x and y are the first two doubles of a vertex; vertex_size also covers any Z and M,
        // which are copied but never compared.
        const unsigned char* v = at() + i * h.vertex_size();
        return {f64_at(v, h.big_endian), f64_at(v + 8, h.big_endian)};
    }
    bool listed(XY p) const { return points_.find(p) != PointSet::kNone; }

    // One ring: its count, then the vertices kept.
    bool ring(const Header& h) {
        std::uint32_t count = 0;
        // Bounding count by the bytes left keeps every vertex read inside the input and keeps
        // count * vertex_size from exceeding what remains.
        if (!in_.u32(h.big_endian, count) || count > in_.left() / h.vertex_size()) return false;
        std::vector<std::uint32_t> kept;
        kept.reserve(count);
        bool one_point = true;
        for (std::uint32_t i = 0; i < count; ++i) one_point = one_point && same(vertex(h, i), vertex(h, 0));
        for (std::uint32_t i = 0; i < count; ++i) {
            // The first and closing vertices are always kept; in a one-point ring every vertex is
            // kept.
            const bool inner = i > 0 && i + 1 < count && !one_point;
            if (inner && same(vertex(h, i), vertex(h, kept.back())) && listed(vertex(h, i))) continue;
            kept.push_back(i);
        }
        // The closing vertex stays; those before it that repeat the first go.
        while (kept.size() > 2 && !one_point && same(vertex(h, kept[kept.size() - 2]), vertex(h, 0)) &&
               listed(vertex(h, 0)))
            kept.erase(kept.end() - 2);
        // The new count is written in the input's byte order.
        put_u32(out_, static_cast<std::uint32_t>(kept.size()), h.big_endian);
        for (const std::uint32_t i : kept)
            out_.append(reinterpret_cast<const char*>(at() + i * h.vertex_size()), h.vertex_size());
        // The read position moves past all `count` input vertices, not just the kept ones.
        return in_.skip(count * h.vertex_size());
    }
};

}  // namespace

std::string without_repeats_of(const unsigned char* wkb, std::size_t size, const std::vector<XY>& vertices) {
    return RepeatsRemover(wkb, size, vertices).run();
}

Repeats crashing_vertices(const geos_3_14::Areas& a, bool indexed) {
    Repeats repeats;
    // With fewer than two parts, no point lies on the boundaries of two parts.
    if (a.parts.size() < 2) return repeats;
    const PointSet repeated = repeated_infinite_vertices(a);
    const std::vector<XY>& vertices = repeated.points();
    // fates[i] is the fate of vertices[i].
    const std::vector<geos_3_14::Fate> fates = geos_3_14::fates_of(a, indexed, repeated);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (fates[i] == geos_3_14::Fate::crashes) repeats.crashing.push_back(vertices[i]);
        // Any single undefined fate marks the whole result untold.
        repeats.untold |= fates[i] == geos_3_14::Fate::undefined;
    }
    return repeats;
}

}  // namespace topology::shape
