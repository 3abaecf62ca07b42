// The bound on the package's discrete Fréchet distance; see frechet_guard.h.
// Vertex counts are read in GEOS, as shapely.get_num_coordinates counts
// them; only a geometry of one vertex against a large one has its
// coordinates read. Nothing here calls a package function a caller could
// replace.
#include "topology/spatial/frechet_guard.h"

#include "geometry/geos_reader.h"
#include "runtime/messages.h"
#include "topology/bodies.h"

#include <algorithm>
#include <cmath>

namespace topology::spatial {
namespace {

// Below this many vertices on both sides the engine's table is dense.
constexpr double kDenseSide = 1024;
// The sparse table is let through up to this many vertices on the larger
// side and this many vertex pairs in all.
constexpr double kSparseSide = 4096;
constexpr double kSparsePairs = 131072;

// The engine takes a densification fraction in (0.001, 1] and refuses any
// other (NaN is answered with NaN) before it builds anything.
constexpr double kFewestPieceFraction = 0.001;

// Into how many pieces each segment is split at most: the engine rounds the
// inverse of the fraction to the nearest integer, which this never undercuts.
// Zero: the package refuses the fraction by itself.
double pieces_of(PyObject* densify) {
    if (densify == Py_None) return 1;
    const double fraction = PyFloat_AsDouble(densify);
    if (!(fraction > kFewestPieceFraction && fraction <= 1)) return 0;
    return std::ceil(1 / fraction);
}

// `count` vertices with every segment split into `pieces`, counted as one
// line: an upper bound for several parts, whose gaps are not split.
double densified(double count, double pieces) { return (count - 1) * pieces + 1; }

bool dense(double n, double m) { return std::max(n, m) < kDenseSide; }

bool sparse_within_bound(double n, double m) { return std::max(n, m) <= kSparseSide && n * m <= kSparsePairs; }

// The vertex of `far` farthest from the single vertex of `near`, as a new
// point. Squared distances are compared as the engine forms them (dx² + dy²,
// whose square root it takes), so the chosen vertex is at the engine's own
// largest distance; a NaN among them leaves no sound answer.
Ref farthest_vertex(PyObject* near, PyObject* far) {
    const Coordinates from(near), to(far);
    const double* p = from.xy(0);
    double best = -1;
    std::size_t at = 0;
    for (std::size_t i = 0; i < to.size(); ++i) {
        const double dx = to.xy(i)[0] - p[0], dy = to.xy(i)[1] - p[1];
        const double d2 = dx * dx + dy * dy;
        if (std::isnan(d2)) msg::invalid("geometry");
        if (d2 > best) {
            best = d2;
            at = i;
        }
    }
    Ref point = geometry::geos::point(to.xy(at)[0], to.xy(at)[1]);
    if (!point) msg::invalid("geometry");
    return point;
}

}  // namespace

void guard_frechet(Call& c) {
    namespace P = param::similarity;
    PyObject* a = c.args[P::a];
    PyObject* b = c.args[P::b];
    // Any shapely geometry, whatever its class's name (a LinearRing, a
    // subclass), has its vertices counted.
    const geometry::geos::Geom ga = geometry::geos::geometry_of(a), gb = geometry::geos::geometry_of(b);
    if (!ga || !gb) return;
    const double pieces = pieces_of(c.args[P::densify]);
    if (pieces == 0) return;
    const double n = geometry::geos::vertex_count(ga), m = geometry::geos::vertex_count(gb);
    if (n < 0 || m < 0) msg::invalid("geometry");
    const double dn = densified(n, pieces), dm = densified(m, pieces);
    if (n < 1 || m < 1 || dense(dn, dm)) return;
    if (n == 1 || m == 1) {
        const std::size_t near = n == 1 ? P::a : P::b, far = n == 1 ? P::b : P::a;
        c.held[far] = farthest_vertex(c.args[near], c.args[far]);
        c.args[far] = c.held[far].get();
        return;
    }
    if (!sparse_within_bound(dn, dm)) msg::invalid("geometry", "Too many vertices for the Fréchet distance.");
}

}  // namespace topology::spatial
