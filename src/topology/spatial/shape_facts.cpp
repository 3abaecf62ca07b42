// The facts of a shapely geometry, read in GEOS; see shape_facts.h.
#include "topology/spatial/shape_facts.h"

#include "geometry/geos_reader.h"
#include "geometry/wkb_reader.h"
#include "runtime/object_memo.h"
#include "topology/geos_3_14/engine_tie.h"
#include "topology/spatial/shared_vertices.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace topology::shape {
namespace {

// Whether a polygon GEOS does not hold as empty, among the parts of `g`
// that its own box covers, may have a vertex with an infinite ordinate and
// no NaN in its exterior ring: unless the loaded GEOS is the build geos_3_14
// mirrors (engine_tie.h) and the box it keeps of `g` is finite.
//
// A polygon's box is its exterior ring's, which takes the least and
// greatest x, and y, of the ring's vertices (CoordinateSequence::
// getEnvelope: SSE minimum and maximum from +inf and -inf, which keep the
// bound where an ordinate is NaN, a ring of NaN alone spanning everything),
// so an infinite ordinate there becomes a bound, and no bound is NaN; a NaN
// leaves no trace in it, nor does an interior ring. A multi-polygon's or a
// collection's box joins its members' boxes in order
// (GeometryCollection::computeEnvelopeInternal): the box so far is replaced
// by the member's while its maxx is NaN (at the start, and after empty
// members), else each bound is replaced where the member's goes further by
// an ordered comparison, which a NaN on either side never passes. So a
// member whose box has no NaN bound lies in the joined box unless a bound
// of that is NaN for good; and a multi-polygon's members have none. A
// finite box of a polygon, a multi-polygon or a collection therefore shows
// every polygon among its members and their members' members finite, but a
// collection inside a collection may hide one behind a NaN bound of its own
// (a point whose y is NaN ahead of it), which its own box shows.
bool may_be_infinite(const void* g) {
    double box[4];
    if (!geos_3_14::mirrors_loaded_engine() || !geometry::geos::box(g, box)) return true;
    return !(std::isfinite(box[0]) && std::isfinite(box[1]) && std::isfinite(box[2]) && std::isfinite(box[3]));
}

// Takes the walk's geometries and runs into Facts. A geometry is closed for
// the PartsScan when the next one comes (or the walk ends), after its runs.
class FactsReader final : public geometry::GeosReader {
public:
    explicit FactsReader(Read what) : GeosReader(Reads::everything), what_(what) {}
    std::size_t steps = 0;  // geometries, runs and vertices read

    bool geometry(const geometry::GeosGeometry& g) override {
        ++steps;
        close();
        if (g.depth > 0 && g.empty) facts_.member = true;
        type_ = g.type;
        open_ = scan_.open(g.type, g.depth);
        point_ = g.type == geometry::wkb::kPoint;
        parts_ = g.parts;
        if (boxes_its_polygons(g) && !g.empty && !facts_.unbounded_exterior)
            facts_.unbounded_exterior = may_be_infinite(g.geos);
        return true;
    }

    // With Read::parts, only whether a run has vertices counts (and a
    // point's own vertex, whose two NaN ordinates would make it empty in
    // WKB).
    void vertices(geometry::GeosRun& run, std::uint32_t ring) override {
        ++steps;
        const bool empty = run.empty();
        if (ring > 0 && type_ == geometry::wkb::kPolygon) {
            facts_.interior = true;
            facts_.hole |= empty;
        }
        if (!open_) return;
        if (empty || (what_ == Read::parts && !point_)) {
            Run counted;
            counted.count = empty ? 0 : 2;
            scan_.run(counted, ring);
            return;
        }
        const std::uint32_t count = static_cast<std::uint32_t>(run.size());
        steps += count;
        // scan_run reads each vertex once, in order: the ordinates are
        // gathered on the same pass.
        const double* xy = run.xy();
        const bool ordinates = what_ == Read::vertices;
        scan_.run(scan_run(count,
                           [&](std::uint32_t i, double& x, double& y) {
                               x = xy[2 * i];
                               y = xy[2 * i + 1];
                               if (ordinates) ordinates_.add(x, y);
                           }),
                  ring);
    }

    Facts finish() {
        close();
        facts_.shapely = true;
        facts_.parts = scan_.finish();
        facts_.ordinates = ordinates_.result();
        return facts_;
    }

private:
    Read what_;
    Facts facts_;
    PartsScan scan_;
    OrdinateScan ordinates_;
    bool open_ = false, point_ = false;
    std::uint32_t parts_ = 0;
    std::uint32_t type_ = 0;  // of the geometry whose runs come

    void close() {
        if (open_) scan_.close(parts_);
        open_ = false;
    }

    // Whether the box of `g` stands for its polygons' exterior rings (see
    // may_be_infinite): the geometry itself, where it holds areas, and every
    // collection within it.
    static bool boxes_its_polygons(const geometry::GeosGeometry& g) {
        using namespace geometry::wkb;
        if (g.type == kCollection) return true;
        return g.depth == 0 && (g.type == kPolygon || g.type == kMultiPolygon);
    }
};

// Looks for a curved type among the geometries and their members: only a
// collection holds members that can be one (a multicurve or a multisurface
// is one itself).
class CurveFinder final : public geometry::GeosReader {
public:
    CurveFinder() : GeosReader(Reads::types) {}
    bool found = false;

    bool geometry(const geometry::GeosGeometry& g) override {
        found |= g.type >= geometry::wkb::kCircularString;
        return !found && g.type == geometry::wkb::kCollection;
    }
    void vertices(geometry::GeosRun&, std::uint32_t) override {}
};

// Reads the rings of a collection's polygons, and of nothing else, handing
// each to `ring(xy, count)`; with `interior_only`, their interior rings
// alone (the exterior ones are not even copied).
template <class Ring>
class RingReader : public geometry::GeosReader {
public:
    RingReader(Ring&& ring, bool interior_only)
        : GeosReader(Reads::everything), ring_(std::move(ring)), interior_only_(interior_only) {}

    std::size_t steps = 0;  // geometries, rings and vertices read

    bool geometry(const geometry::GeosGeometry& g) override {
        ++steps;
        polygon_ = g.type == geometry::wkb::kPolygon;
        return g.depth > 0 || g.type == geometry::wkb::kCollection;
    }
    void vertices(geometry::GeosRun& run, std::uint32_t ring) override {
        ++steps;
        if (!polygon_ || (ring == 0 && interior_only_)) return;
        steps += run.size();
        ring_(run.xy(), run.size());
    }

private:
    Ring ring_;
    bool polygon_ = false;
    bool interior_only_;
};

// Whether the closed ring of `n` vertices `xy` hands the engine a section
// without length (repeats_infinite).
bool ring_repeats_infinite(const double* xy, std::size_t n) {
    const auto at = [&](std::size_t i) { return core::XY{xy[2 * i], xy[2 * i + 1]}; };
    for (std::size_t i = 0; i + 1 < n; ++i)
        if (repeats_infinite(at(i > 0 ? i - 1 : n - 2), at(i), at(i + 1))) return true;
    return false;
}

// Gathers the rings of a collection's polygons, and its polygonal parts: a
// polygon that no multi-polygon holds, or a multi-polygon. Empty ones are
// left out, as the engine leaves them out of the parts it locates points in.
class AreasReader final : public geometry::GeosReader {
public:
    AreasReader() : GeosReader(Reads::everything) {}
    geos_3_14::Areas areas;

    bool geometry(const geometry::GeosGeometry& g) override {
        if (g.depth == 0 && g.type != geometry::wkb::kCollection) return false;
        types_.resize(g.depth);
        types_.push_back(g.type);
        polygon_ = g.type == geometry::wkb::kPolygon && !g.empty;
        if (g.empty) return true;
        const bool in_multi = g.depth > 0 && types_[g.depth - 1] == geometry::wkb::kMultiPolygon;
        if (g.type == geometry::wkb::kMultiPolygon || (polygon_ && !in_multi))
            areas.parts.push_back({areas.polygons.size(), 0, g.type == geometry::wkb::kMultiPolygon});
        if (polygon_) {
            areas.polygons.push_back({areas.rings(), 0});
            ++areas.parts.back().polygons;
        }
        return true;
    }

    void vertices(geometry::GeosRun& run, std::uint32_t ring) override {
        if (!polygon_) return;
        const double* xy = run.xy();
        ring_.resize(run.size());
        for (std::size_t i = 0; i < ring_.size(); ++i) ring_[i] = {xy[2 * i], xy[2 * i + 1]};
        areas.add_ring(ring_, ring == 0);
    }

private:
    std::vector<std::uint32_t> types_;  // of the geometry at each depth down to the last one read
    bool polygon_ = false;
    std::vector<core::XY> ring_;  // the ring being read
};

// What the walks above found of a shapely geometry whose walk took enough
// steps to matter, kept while it lives (runtime/object_memo.h): GEOS holds
// it as shapely made it. Nothing kept depends on the call (whether the
// geometry is prepared, which road reaches shapely).
struct Known {
    std::optional<Facts> facts[2];  // by Read
    signed char repeats = -1;       // repeats_an_infinite_vertex; -1: not read
};

runtime::ObjectMemo<Known>& known() {
    static auto* memo = new runtime::ObjectMemo<Known>();  // never destroyed: it holds references
    return *memo;
}

// What is kept of the geometry `shape`, whose GEOS geometry is `geos`.
Known known_of(PyObject* shape, const void* geos) { return known().find(shape, geos).value_or(Known{}); }

// Adds what `learn` writes into a Known to what is kept of `shape`, read
// afresh: the signal handlers a walk runs may have added to it.
template <class Learn>
void remember(PyObject* shape, const void* geos, Learn&& learn) {
    Known k = known_of(shape, geos);
    learn(k);
    known().keep(shape, geos, k);
}

}  // namespace

// Only a vertex with an infinite ordinate can be such a repeat: where the
// parts were read, the exterior rings are read only where some polygon's box
// does not show that they have none, the interior rings where there are any.
bool repeats_an_infinite_vertex(PyObject* shape, const Facts& parts) {
    const bool bounded_exteriors = parts.shapely && !parts.unbounded_exterior;
    if (bounded_exteriors && !parts.interior) return false;
    const void* geos = geometry::geos::geometry_of(shape);
    if (!geos) return false;
    if (const Known k = known_of(shape, geos); k.repeats >= 0) return k.repeats != 0;
    bool found = false;
    RingReader reader([&](const double* xy, std::size_t n) { found = found || ring_repeats_infinite(xy, n); },
                      bounded_exteriors);
    geometry::read_shapely(shape, reader);
    if (reader.steps >= runtime::kWorthKeeping) remember(shape, geos, [&](Known& k) { k.repeats = found; });
    return found;
}

geos_3_14::Areas areas_of(PyObject* shape) {
    AreasReader reader;
    geometry::read_shapely(shape, reader);
    return std::move(reader.areas);
}

bool has_curves(PyObject* shape) {
    CurveFinder finder;
    geometry::read_shapely(shape, finder);
    return finder.found;
}

Facts written_facts(const std::vector<double>& xy, Read what) {
    Facts f;
    f.shapely = f.written = true;
    if (what == Read::vertices) f.ordinates = scan_ordinates(xy.data(), xy.size() / 2);
    return f;
}

Facts facts_of(PyObject* shape, Read what) {
    const void* geos = geometry::geos::geometry_of(shape);
    if (!geos) return {};
    const auto read = static_cast<std::size_t>(what);
    if (Known k = known_of(shape, geos); k.facts[read]) return *k.facts[read];
    FactsReader reader(what);
    geometry::read_shapely(shape, reader);
    const Facts f = reader.finish();
    if (reader.steps >= runtime::kWorthKeeping) remember(shape, geos, [&](Known& k) { k.facts[read] = f; });
    return f;
}

}  // namespace topology::shape
