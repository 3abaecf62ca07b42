// Predicates: how two geometries lie to each other, and whether a geometry
// contains or meets a longitude-latitude point. The answers go back as the
// package gives them (NumPy truth values stay NumPy truth values).
#include "topology/bodies.h"
#include "module/messages.h"
#include "topology/names.h"
#include "module/pytext.h"
#include "topology/spatial_frame.h"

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

constexpr Operation prepared(const char* key, PyObject* const* name, Via via = Via::function,
                             spatial::Finish finish = nullptr, spatial::Guard guard = spatial::guard_areas) {
    return {key, name, via, 2, true, "", finish, guard};
}

// The two-geometry predicates and the DE-9IM relation, which alone prepares
// nothing. Those that reach the package's relate machinery stand behind its
// guard against empty parts among areas.
constexpr Operation kPredicates[] = {
    prepared("contains", &names::contains),
    prepared("covers", &names::covers),
    prepared("crosses", &names::crosses),
    prepared("intersects", &names::intersects),
    prepared("overlaps", &names::overlaps),
    prepared("touches", &names::touches),
    prepared("equals", &names::equals, Via::method),
    prepared("equal", &names::dunder_eq, Via::method, identical_answer, nullptr),
    {"relate", &names::relate, Via::function, 2, false, "", nullptr, spatial::guard_areas},
};

// The coordinate predicates of the package, by method.
struct PointPredicate {
    const char* key;
    PyObject* const* name;
};
constexpr PointPredicate kPointPredicates[] = {
    {"containsPoint", &names::contains_xy},
    {"intersectsPoint", &names::intersects_xy},
};

}  // namespace

PyObject* predicate(Args& a) { return spatial::apply(a, spatial::row_of(kPredicates, a)); }

// containsPoint and intersectsPoint: the geometry is converted and prepared
// before the point is held to its ranges; the point goes to the package as
// two new floats, never as a geometry. The package locates the point with
// its relate machinery, hence the same guard as the predicates.
PyObject* point_predicate(Args& a) {
    namespace P = param::geometryPoint;
    PyObject* name = *spatial::row_of(kPointPredicates, a).name;
    Ref geometry = spatial::convert(a.self, a.obj[P::geometry]);
    spatial::prepare(geometry.get());
    msg::check_within(a.num[P::longitude], 180, "longitude");
    msg::check_within(a.num[P::latitude], 90, "latitude");
    Ref x = float_obj(a.num[P::longitude]);
    Ref y = float_obj(a.num[P::latitude]);
    Ref located = spatial::areas_without_empty_parts(geometry.get());
    PyObject* args[] = {located.get(), x.get(), y.get()};
    return spatial::call(name, args, 3).release();
}

}  // namespace topology
