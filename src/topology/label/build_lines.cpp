// Topology.build for lines and multi-lines: the measurement through
// cls.length and the half-length walk that gives the label point.
#include "core/hostmath.h"
#include "core/interrupt.h"
#include "geometry/vertex_key.h"
#include "geometry/walker.h"
#include "runtime/messages.h"
#include "runtime/pytext.h"
#include "topology/host_ops.h"
#include "topology/label/build_branches.h"
#include "topology/names.h"

namespace topology {
namespace {

using geometry::float_of;

// x, y = map(float, vertex[:2]) of the vertex at `index` (negative counts
// from the end).
std::pair<double, double> vertex_xy(PyObject* line, Py_ssize_t index) {
    Ref vertex = geometry::walk::item(line, index);
    std::vector<double> xy = host::floats_of(geometry::first_two(vertex.get()).get());
    if (xy.size() < 2) msg::too_few(2, static_cast<Py_ssize_t>(xy.size()));
    return {xy[0], xy[1]};
}

// The point at `half` along `line` from its first vertex. A line whose half
// length is 0 (vertices equal in value but written differently, which the
// removal of repeats keeps) is labelled at its first vertex rather than
// dividing 0 by 0; any other division by zero (a NaN length, say) raises the
// host's ZeroDivisionError.
std::pair<double, double> half_length_point(PyObject* line, Py_ssize_t count, double half) {
    double distance = 0.0, before = 0.0;
    Py_ssize_t i = 1;
    while (i < count && distance < half) {
        core::step();
        before = distance;
        auto [xi, yi] = vertex_xy(line, i);
        auto [xj, yj] = vertex_xy(line, i - 1);
        distance += core::hm::plane_distance(yj - yi, xj - xi);
        ++i;
    }
    if (distance < half) msg::invalid("coordinates");
    auto [x0, y0] = vertex_xy(line, i - 2);
    auto [x1, y1] = vertex_xy(line, i - 1);
    if (half == 0.0 && distance - before == 0.0) return {x1, y1};
    double scale = core::hm::div(half - before, distance - before);
    return {x0 + (x1 - x0) * scale, y0 + (y1 - y0) * scale};
}

// length * 0.5 as the host computes it, as a double.
double half_of(PyObject* length) {
    Ref half = take(PyFloat_FromDouble(0.5));
    return float_of(take(PyNumber_Multiply(length, half.get())).get());
}

Ref label_of(PyObject* line, PyObject* length) {
    Py_ssize_t count = PyObject_Length(line);
    if (count < 0) throw PyErrorSet{};
    double half = half_of(length);
    if (count < 2) msg::too_few_coordinates();
    auto [x, y] = half_length_point(line, count, half);
    return xy_dict(float_obj(x).get(), float_obj(y).get());
}

Ref result(PyObject* type, PyObject* label, PyObject* boundary, PyObject* length) {
    return host::dict_of({{names::type, type},
                          {names::centroid, label},
                          {names::boundary, boundary},
                          {names::length, length}});
}

}  // namespace

Ref build_line(PyObject* cls, PyObject* type, PyObject* coords) {
    Ref measured = host::call_measure(cls, names::length, coords);
    Ref length = geometry::walk::field(measured.get(), names::length);
    Ref boundary = geometry::walk::field(measured.get(), names::boundary);
    Ref label = label_of(coords, length.get());
    return result(type, label.get(), boundary.get(), length.get());
}

Ref build_multiline(PyObject* cls, PyObject* type, PyObject* coords) {
    std::vector<Ref> results = members::measure_each(cls, names::length, coords);
    Ref boundary = members::union_box(results);
    Ref length = members::total(results, names::length);
    Ref longest = members::greatest(results, names::length);
    PyObject* max_length = PyTuple_GET_ITEM(longest.get(), 0);
    Ref line = take(PyObject_GetItem(coords, PyTuple_GET_ITEM(longest.get(), 1)));
    Ref label = label_of(line.get(), max_length);
    return result(type, label.get(), boundary.get(), length.get());
}

}  // namespace topology
