// The facts of a shapely geometry, read in GEOS; see shape_facts.h.
#include "topology/spatial/shape_facts.h"

#include "geometry/geos_reader.h"
#include "geometry/wkb_reader.h"

#include <cmath>

namespace topology::shape {
namespace {

constexpr std::uint32_t kCompoundCurve = 9;
constexpr std::uint32_t kMultiCurve = 11;

// Takes the walk's geometries and runs into Facts. A geometry is closed for
// the PartsScan when the next one comes (or the walk ends), after its runs.
class FactsReader final : public geometry::GeosReader {
public:
    explicit FactsReader(Read what) : GeosReader(Reads::everything), what_(what) {}

    bool geometry(const geometry::GeosGeometry& g) override {
        close();
        if (g.depth > 0 && g.empty) facts_.member = true;
        if (g.type >= geometry::wkb::kCircularString) facts_.curved = true;
        curved(g);
        type_ = g.type;
        open_ = scan_.open(g.type, g.depth);
        point_ = g.type == geometry::wkb::kPoint;
        parts_ = g.parts;
        return true;
    }

    // With Read::parts, only whether a run has vertices counts (and a
    // point's own vertex, whose two NaN ordinates would make it empty in
    // WKB).
    void vertices(geometry::GeosRun& run, std::uint32_t ring) override {
        const bool empty = run.empty();
        if (ring > 0 && empty && type_ == geometry::wkb::kPolygon) {
            facts_.hole = true;
            if (within_ == geometry::wkb::kMultiSurface) facts_.curves.surface_hole = true;
        }
        if (!open_) {
            if (!empty && what_ == Read::vertices) curved_run(run);
            return;
        }
        if (empty || (what_ == Read::parts && !point_)) {
            Run counted;
            counted.count = empty ? 0 : 2;
            scan_.run(counted, ring);
            return;
        }
        const std::uint32_t count = static_cast<std::uint32_t>(run.size());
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
    // The multicurve or multisurface whose members the walk is in (0: none)
    // and its depth; its members follow it, one level deeper.
    std::uint32_t within_ = 0;
    std::size_t within_depth_ = 0;
    std::uint32_t type_ = 0;  // of the geometry whose runs come

    // The vertices of a run after the first curved part, which the parts
    // scan no longer takes: the ordinates alone. A run that is not empty
    // but lends no vertices is a compound curve's.
    void curved_run(geometry::GeosRun& run) {
        const std::size_t n = run.size();
        if (n == 0) facts_.curves.unread = true;
        const double* xy = n > 0 ? run.xy() : nullptr;
        for (std::size_t i = 0; i < n; ++i) ordinates_.add(xy[2 * i], xy[2 * i + 1]);
    }

    void curved(const geometry::GeosGeometry& g) {
        if (within_ && g.depth <= within_depth_) within_ = 0;
        Curved& c = facts_.curves;
        if (g.type == kMultiCurve || g.type == geometry::wkb::kMultiSurface) {
            within_ = g.type;
            within_depth_ = g.depth;
        } else if (g.type >= geometry::wkb::kCircularString) {
            c.arcs = true;
            c.unread |= g.type == kCompoundCurve && !g.empty;
        } else if (g.type == geometry::wkb::kLine && !g.empty) {
            (within_ == kMultiCurve ? c.curve_lines : c.lines) = true;
        } else if (g.type == geometry::wkb::kPolygon && !g.empty) {
            c.polygons = true;
        }
    }

    void close() {
        if (open_) scan_.close(parts_);
        open_ = false;
    }
};

// Looks for a curved type among the geometries and their members.
class CurveFinder final : public geometry::GeosReader {
public:
    CurveFinder() : GeosReader(Reads::types) {}
    bool found = false;

    bool geometry(const geometry::GeosGeometry& g) override {
        found |= g.type >= geometry::wkb::kCircularString;
        return !found;
    }
    void vertices(geometry::GeosRun&, std::uint32_t) override {}
};

// Whether a polygon is a rectangle as GEOS's Polygon::isRectangle has it, and
// its envelope.
class RectangleReader final : public geometry::GeosReader {
public:
    RectangleReader() : GeosReader(Reads::everything) {}
    bool rectangle = false;
    geometry::Envelope box;

    bool geometry(const geometry::GeosGeometry& g) override {
        polygon_ = g.depth == 0 && g.type == geometry::wkb::kPolygon && g.parts == 1;
        return polygon_;
    }
    void vertices(geometry::GeosRun& run, std::uint32_t ring) override {
        if (!polygon_ || ring != 0 || run.size() != 5) return;
        const double* xy = run.xy();
        box = {xy[0], xy[1], xy[0], xy[1]};
        for (int i = 1; i < 5; ++i) {
            box.min_x = std::fmin(box.min_x, xy[2 * i]), box.max_x = std::fmax(box.max_x, xy[2 * i]);
            box.min_y = std::fmin(box.min_y, xy[2 * i + 1]), box.max_y = std::fmax(box.max_y, xy[2 * i + 1]);
        }
        for (int i = 0; i < 5; ++i) {
            const double x = xy[2 * i], y = xy[2 * i + 1];
            if (!(x == box.min_x || x == box.max_x) || !(y == box.min_y || y == box.max_y)) return;
        }
        for (int i = 1; i < 5; ++i)
            if ((xy[2 * i] != xy[2 * i - 2]) == (xy[2 * i + 1] != xy[2 * i - 1])) return;
        rectangle = true;
    }

private:
    bool polygon_ = false;
};

// The rectangle's walk through what it contains (see rectangle_walk_faults),
// until it ends or faults.
class BoundaryWalk final : public geometry::GeosReader {
public:
    explicit BoundaryWalk(const geometry::Envelope& box) : GeosReader(Reads::everything), box_(box) {}
    bool faults = false;

    bool geometry(const geometry::GeosGeometry& g) override {
        if (ended_) return false;
        point_ = g.type == geometry::wkb::kPoint;
        if (g.type == geometry::wkb::kPolygon) return end(false);
        if (g.type == geometry::wkb::kPoint && g.empty) return end(true);
        if (g.type >= geometry::wkb::kCircularString && g.type != kMultiCurve &&
            g.type != geometry::wkb::kMultiSurface)
            return end(true);
        return true;
    }

    void vertices(geometry::GeosRun& run, std::uint32_t) override {
        if (ended_ || run.empty()) return;
        const std::size_t n = run.size();
        const double* xy = run.xy();
        if (point_) {
            if (!on_boundary(xy[0], xy[1])) end(false);
            return;
        }
        for (std::size_t i = 0; i + 1 < n; ++i)
            if (!segment_on_boundary(xy + 2 * i)) {
                end(false);
                return;
            }
    }

private:
    geometry::Envelope box_;
    bool ended_ = false, point_ = false;

    bool end(bool fault) {
        ended_ = true;
        faults = fault;
        return false;
    }
    bool on_boundary(double x, double y) const {
        return x == box_.min_x || x == box_.max_x || y == box_.min_y || y == box_.max_y;
    }
    // p: x0, y0, x1, y1.
    bool segment_on_boundary(const double* p) const {
        if (p[0] == p[2] && p[1] == p[3]) return on_boundary(p[0], p[1]);
        if (p[0] == p[2]) return p[0] == box_.min_x || p[0] == box_.max_x;
        if (p[1] == p[3]) return p[1] == box_.min_y || p[1] == box_.max_y;
        return false;
    }
};

}  // namespace

bool rectangle_walk_faults(PyObject* rectangle, PyObject* shape) {
    RectangleReader r;
    geometry::Envelope e;
    if (!geometry::read_shapely(rectangle, r) || !r.rectangle || !geometry::read_envelope(shape, e)) return false;
    const geometry::Envelope& b = r.box;
    if (!(e.min_x >= b.min_x && e.max_x <= b.max_x && e.min_y >= b.min_y && e.max_y <= b.max_y)) return false;
    BoundaryWalk walk(b);
    geometry::read_shapely(shape, walk);
    return walk.faults;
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
    FactsReader reader(what);
    if (!geometry::read_shapely(shape, reader)) return {};
    return reader.finish();
}

}  // namespace topology::shape
