// Predicates: how two geometries lie to each other, and whether a geometry
// contains or meets a longitude-latitude point. The answers go back as the
// package gives them (NumPy truth values stay NumPy truth values).
#include "module/bodies.h"
#include "module/messages.h"
#include "module/names.h"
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

constexpr Operation two_geometries(PyObject* const* name, bool prepared = true, Via via = Via::function,
                                   spatial::Finish finish = nullptr) {
    return {name, via, 2, prepared, "", finish};
}

constexpr Operation kContains = two_geometries(&names::contains);
constexpr Operation kCovers = two_geometries(&names::covers);
constexpr Operation kCrosses = two_geometries(&names::crosses);
constexpr Operation kIntersects = two_geometries(&names::intersects);
constexpr Operation kOverlaps = two_geometries(&names::overlaps);
constexpr Operation kTouches = two_geometries(&names::touches);
constexpr Operation kEquals = two_geometries(&names::equals, true, Via::method);
constexpr Operation kEqual = two_geometries(&names::dunder_eq, true, Via::method, identical_answer);
constexpr Operation kRelate = two_geometries(&names::relate, false);

void test_range(double v, int bound, const char* name) {
    if (v >= -bound && v <= bound) return;  // NaN fails both comparisons
    msg::out_of_range(v, msg::symmetric(bound), name);
}

// containsPoint and intersectsPoint: the geometry is converted and prepared
// before the point is held to its ranges; the point goes to the package as
// two new floats, never as a geometry.
PyObject* point_predicate(Args& a, PyObject* name) {
    Ref geometry = spatial::convert(a.self, a.obj[0]);
    spatial::prepare(geometry.get());
    test_range(a.num[1], 180, "longitude");
    test_range(a.num[2], 90, "latitude");
    Ref x = float_obj(a.num[1]);
    Ref y = float_obj(a.num[2]);
    PyObject* args[] = {geometry.get(), x.get(), y.get()};
    return spatial::call(name, args, 3).release();
}

}  // namespace

PyObject* contains(Args& a) { return spatial::apply(a, kContains); }
PyObject* covers(Args& a) { return spatial::apply(a, kCovers); }
PyObject* crosses(Args& a) { return spatial::apply(a, kCrosses); }
PyObject* intersects(Args& a) { return spatial::apply(a, kIntersects); }
PyObject* overlaps(Args& a) { return spatial::apply(a, kOverlaps); }
PyObject* touches(Args& a) { return spatial::apply(a, kTouches); }
PyObject* equals(Args& a) { return spatial::apply(a, kEquals); }
PyObject* equal(Args& a) { return spatial::apply(a, kEqual); }
PyObject* relate(Args& a) { return spatial::apply(a, kRelate); }
PyObject* containsPoint(Args& a) { return point_predicate(a, names::contains_xy); }
PyObject* intersectsPoint(Args& a) { return point_predicate(a, names::intersects_xy); }

}  // namespace topology
