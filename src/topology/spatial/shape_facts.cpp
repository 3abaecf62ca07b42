// The facts of a shapely geometry, read in GEOS; see shape_facts.h.
#include "topology/spatial/shape_facts.h"

#include "geometry/foreign_depth.h"
#include "geometry/wkb_reader.h"

namespace topology::shape {
namespace {

// Takes the walk's geometries and runs into Facts. A geometry is closed for
// the PartsScan when the next one comes (or the walk ends), after its runs.
class FactsReader final : public geometry::GeosReader {
public:
    explicit FactsReader(Read what) : what_(what) {}

    bool geometry(const geometry::GeosGeometry& g) override {
        close();
        if (g.depth > 0 && g.empty) facts_.member = true;
        if (g.type >= geometry::wkb::kCircularString) facts_.curved = true;
        open_ = scan_.open(g.type, g.depth);
        parts_ = g.parts;
        return true;
    }

    void vertices(geometry::GeosRun& run, std::uint32_t ring) override {
        if (ring > 0 && run.size() == 0) facts_.hole = true;
        if (!open_) return;
        const std::uint32_t count = static_cast<std::uint32_t>(run.size());
        if (what_ == Read::parts && count > 1) {
            Run counted;
            counted.count = count;
            scan_.run(counted, ring);
            return;
        }
        const double* xy = run.xy();
        scan_.run(scan_run(count,
                           [xy](std::uint32_t i, double& x, double& y) {
                               x = xy[2 * i];
                               y = xy[2 * i + 1];
                           }),
                  ring);
        if (what_ == Read::vertices)
            for (std::uint32_t i = 0; i < count; ++i) ordinates_.add(xy[2 * i], xy[2 * i + 1]);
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
    bool open_ = false;
    std::uint32_t parts_ = 0;

    void close() {
        if (open_) scan_.close(parts_);
        open_ = false;
    }
};

}  // namespace

Facts facts_of(PyObject* shape, Read what) {
    FactsReader reader(what);
    if (!geometry::read_shapely(shape, reader)) return {};
    return reader.finish();
}

}  // namespace topology::shape
