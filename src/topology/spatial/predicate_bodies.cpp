// Predicates: how two geometries lie to each other, and whether a geometry
// contains or meets a longitude-latitude point. The answers go back as the
// package gives them (NumPy truth values stay NumPy truth values).
#include "topology/bodies.h"
#include "topology/names.h"
#include "topology/spatial/spatial_frame.h"

namespace topology {
namespace {

using spatial::Operation;
using spatial::Via;

// A geometry's own __eq__ answers NotImplemented when the other side is not
// a geometry (an empty second geometry converts to None). The host's `==`
// then finds no answer either way and falls back to identity, which for a
// geometry against None is False; so is this method's answer.
Ref identical_answer(Ref answer, const spatial::Call&) {
    if (answer.get() != Py_NotImplemented) return answer;
    return Ref::newref(Py_False);
}

constexpr Operation prepared(PyObject* const* name, Via via = Via::function, spatial::Finish finish = nullptr,
                             spatial::Guard guard = spatial::guard_areas) {
    return {name, via, 2, true, finish, guard};
}

}  // namespace

// The two-geometry predicates and the DE-9IM relation, which alone prepares
// nothing. Those that reach the package's relate machinery stand behind its
// guard against empty parts among areas. containsPoint and intersectsPoint
// prepare their geometry, then hold the point to its ranges; the point goes
// to the package as two new floats, never as a geometry. equal measures its
// geometries at the cost of the geometries' own ==.
namespace rows {
const Operation contains = prepared(&names::contains);
const Operation covers = prepared(&names::covers);
const Operation crosses = prepared(&names::crosses);
const Operation intersects = prepared(&names::intersects);
const Operation overlaps = prepared(&names::overlaps);
const Operation touches = prepared(&names::touches);
const Operation equals = prepared(&names::equals, Via::method);
const Operation equal = prepared(&names::dunder_eq, Via::method, identical_answer, spatial::guard_equal);
const Operation relate{&names::relate, Via::function, 2, false, nullptr, spatial::guard_areas};
const Operation containsPoint{&names::contains_xy, Via::function, 1, true, nullptr, spatial::guard_point};
const Operation intersectsPoint{&names::intersects_xy, Via::function, 1, true, nullptr, spatial::guard_point};
}  // namespace rows

PyObject* predicate(Args& a) { return spatial::apply(a, spatial::row_of(a)); }

}  // namespace topology
