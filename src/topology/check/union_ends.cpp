// The end points of a line's union read in GEOS; see union_ends.h.
#include "topology/check/union_ends.h"

#include "geometry/geos_reader.h"
#include "runtime/globals.h"
#include "topology/host_ops.h"
#include "topology/names.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace topology::checking {
namespace {

// WKB's numbers of the two types whose parts are read.
constexpr std::uint32_t kLine = 2, kMultiLine = 5;

// Gathers the first and last vertex of the line, or of every line of the
// multi-line; anything else (another type, an empty part, a NaN or
// infinite end) spoils the reading. An empty geometry has no ends.
class EndReader final : public geometry::GeosReader {
public:
    EndReader() : GeosReader(Reads::everything) {}

    bool geometry(const geometry::GeosGeometry& g) override {
        if (g.depth == 0) {
            top_ = g.type;
            if (g.empty) return false;
        }
        const bool fits = g.depth == 0 ? g.type == kLine || g.type == kMultiLine
                                       : g.depth == 1 && top_ == kMultiLine && g.type == kLine;
        if (!fits || g.empty) spoiled_ = true;
        return !spoiled_;
    }

    void vertices(geometry::GeosRun& run, std::uint32_t) override {
        const std::size_t n = run.size();
        if (n == 0) {
            spoiled_ = true;
            return;
        }
        const double* xy = run.xy();
        for (std::size_t i : {std::size_t{0}, n - 1}) {
            if (!std::isfinite(xy[2 * i]) || !std::isfinite(xy[2 * i + 1])) spoiled_ = true;
            ends_.push_back(xy[2 * i]);
            ends_.push_back(xy[2 * i + 1]);
        }
    }

    bool read() const { return !spoiled_; }
    const std::vector<double>& ends() const { return ends_; }

private:
    std::uint32_t top_ = 0;
    bool spoiled_ = false;
    std::vector<double> ends_;
};

}  // namespace

Ref end_tuples(PyObject* united) {
    EndReader reader;
    if (!geometry::read_shapely(united, reader) || !reader.read()) return Ref();
    const std::vector<double>& xy = reader.ends();
    Ref tuples = take(PyList_New(static_cast<Py_ssize_t>(xy.size() / 2)));
    for (std::size_t i = 0; i < xy.size(); i += 2) {
        Ref x = take(PyFloat_FromDouble(xy[i])), y = take(PyFloat_FromDouble(xy[i + 1]));
        PyList_SET_ITEM(tuples.get(), static_cast<Py_ssize_t>(i / 2), take(PyTuple_Pack(2, x.get(), y.get())).release());
    }
    return tuples;
}

}  // namespace topology::checking
