// The facts of a shapely geometry, read in GEOS; see shape_facts.h.
#include "topology/spatial/shape_facts.h"

#include "geometry/geos_reader.h"
#include "geometry/wkb_reader.h"

#include <cmath>

namespace topology::shape {
namespace {

// Takes the walk's geometries and runs into Facts. A geometry is closed for
// the PartsScan when the next one comes (or the walk ends), after its runs.
class FactsReader final : public geometry::GeosReader {
public:
    explicit FactsReader(Read what) : GeosReader(Reads::everything), what_(what) {}

    bool geometry(const geometry::GeosGeometry& g) override {
        close();
        if (g.depth > 0 && g.empty) facts_.member = true;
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
        if (ring > 0 && empty && type_ == geometry::wkb::kPolygon) facts_.hole = true;
        if (!open_) return;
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
    std::uint32_t type_ = 0;  // of the geometry whose runs come

    void close() {
        if (open_) scan_.close(parts_);
        open_ = false;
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

}  // namespace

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
