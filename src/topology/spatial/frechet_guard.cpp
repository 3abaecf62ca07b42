// The bound on the package's discrete Fréchet distance; see frechet_guard.h.
// Vertex counts come from one shapely.get_num_coordinates call on the pair;
// only a geometry of one vertex against a large one has its coordinates read.
#include "topology/spatial/frechet_guard.h"

#include "geometry/shapely_bridge.h"
#include "runtime/messages.h"
#include "runtime/pytext.h"
#include "topology/bodies.h"
#include "topology/names.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

// Entry `i` of a buffer of C integers (the package answers counts as int32).
template <typename Int>
double count_at(const Py_buffer& view, Py_ssize_t i) {
    return static_cast<double>(static_cast<const Int*>(view.buf)[i]);
}

// The vertex counts of both geometries, from one package call on the pair.
void vertex_counts(PyObject* a, PyObject* b, double& n, double& m) {
    Ref pair = take(PyTuple_Pack(2, a, b));
    PyObject* arg = pair.get();
    Ref counts = call(names::get_num_coordinates, &arg, 1);
    Py_buffer view;
    require(PyObject_GetBuffer(counts.get(), &view, PyBUF_C_CONTIGUOUS | PyBUF_FORMAT));
    const bool two = view.ndim == 1 && view.shape[0] == 2 && view.format;
    const bool narrow = two && std::strcmp(view.format, "i") == 0 && view.itemsize == sizeof(int);
    const bool wide = two && std::strchr("lq", view.format[0]) && view.itemsize == sizeof(long long);
    if (narrow) n = count_at<int>(view, 0), m = count_at<int>(view, 1);
    if (wide) n = count_at<long long>(view, 0), m = count_at<long long>(view, 1);
    PyBuffer_Release(&view);
    if (!narrow && !wide) msg::unexpected_from_package("counts", "get_num_coordinates");
}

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
    Ref x = float_obj(to.xy(at)[0]), y = float_obj(to.xy(at)[1]);
    PyObject* args[] = {x.get(), y.get()};
    return call(names::points, args, 2);
}

}  // namespace

void guard_frechet(Call& c) {
    namespace P = param::similarity;
    PyObject* a = c.args[P::a];
    PyObject* b = c.args[P::b];
    // Any shapely geometry, whatever its class's name (a LinearRing, a
    // subclass), has its vertices counted.
    if (!geometry::is_shapely_geometry(a) || !geometry::is_shapely_geometry(b)) return;
    const double pieces = pieces_of(c.args[P::densify]);
    if (pieces == 0) return;
    double n = 0, m = 0;
    vertex_counts(a, b, n, m);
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
