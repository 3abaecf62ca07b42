// Planar measures between geometries and along a line, in the coordinates'
// own units: the shortest line, the distance of a point along a line and the
// point at a distance, the Fréchet distance and the minimum clearance.
#include "runtime/messages.h"
#include "topology/bodies.h"
#include "topology/names.h"
#include "topology/spatial/frechet_guard.h"
#include "topology/spatial/spatial_frame.h"

#include <cmath>

namespace topology {
namespace {

using spatial::Operation;
using spatial::Via;

// The package's number read as math.isnan and math.isinf read it.
double number_of(PyObject* answer) { return require_double(PyFloat_AsDouble(answer)); }

// The package answers NaN for a missing geometry.
Ref distance_or_refused(Ref answer, const spatial::Call&) {
    if (std::isnan(number_of(answer.get()))) msg::invalid();
    return answer;
}

// Two geometries, neither of them empty, always have a shortest line; where
// the package's search finds none (at tiny scales its distances come out
// NaN), no sound line can be given, and the call is refused.
Ref line_or_refused(Ref answer, const spatial::Call& c) {
    if (answer.get() != Py_None) return answer;
    for (PyObject* g : {c.args[0], c.args[1]})
        if (g == Py_None || spatial::is_empty(g)) return answer;
    msg::invalid("geometry");
}

// A geometry with no finite clearance (a single point) has clearance 0,
// answered as the integer 0.
Ref clearance_of(Ref answer, const spatial::Call&) {
    double v = number_of(answer.get());
    if (std::isnan(v)) msg::invalid("geometry");
    if (std::isinf(v)) return take(PyLong_FromLong(0));
    return answer;
}

}  // namespace

// Only the shortest line prepares (its first geometry). The shortest line,
// the two linear references and the Fréchet distance stand behind guards.
namespace rows {
const Operation shortest{&names::shortest_line, Via::function, 2, true, line_or_refused, spatial::guard_nearest};
const Operation distanceOnLine{&names::line_locate_point, Via::function, 2, false, nullptr,
                               spatial::guard_line_parts};
const Operation pointOnLine{&names::line_interpolate_point, Via::function, 1, false, nullptr,
                            spatial::guard_line_parts};
const Operation similarity{&names::frechet_distance, Via::function, 2, false, distance_or_refused,
                           spatial::guard_frechet};
const Operation clearance{&names::minimum_clearance, Via::function, 1, false, clearance_of};
}  // namespace rows

PyObject* distance_measure(Args& a) { return spatial::apply(a, spatial::row_of(a)); }

}  // namespace topology
