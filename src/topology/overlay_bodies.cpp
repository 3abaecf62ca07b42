// Overlays: difference, union and intersection of two geometries, and the
// intersection and union of every member of a list. None of them prepares;
// the intersections and the union of a list answer None for an empty result.
#include "topology/bodies.h"
#include "topology/names.h"
#include "topology/spatial_frame.h"

namespace topology {
namespace {

using spatial::Operation;
using spatial::Via;

// An empty intersection is None; any other is the package's answer itself.
Ref intersection_or_none(Ref answer, const spatial::Call&) {
    if (spatial::is_empty(answer.get())) return Ref::newref(Py_None);
    return answer;
}

constexpr Operation kOverlays[] = {
    {"difference", &names::difference, Via::function, 2, false, "", nullptr},
    {"union", &names::union_, Via::function, 2, false, "", nullptr},
    {"intersection", &names::intersection, Via::function, 2, false, "", intersection_or_none},
};

// A list reduction: the package function, the parameter whose value is the
// SRID of every member (-1: none asked, None is passed), and how many of the
// parameters after the list follow it to the package, by position.
struct Reduction {
    PyObject* const* name;
    int srid;
    std::size_t later;
};

constexpr Reduction kIntersections{&names::intersection_all, -1, 0};
constexpr Reduction kUnions{&names::union_all, param::unions::srid, 2};

// The members are converted one by one into a new list, in list order; the
// caller's list is read afresh at each step, since a conversion may run a
// caller's override that changes it.
Ref converted_members(PyObject* cls, PyObject* geometries, PyObject* srid) {
    Ref members = take(PyList_New(0));
    for (Py_ssize_t i = 0; i < PyList_GET_SIZE(geometries); ++i) {
        Ref member = Ref::newref(PyList_GET_ITEM(geometries, i));
        Ref shape = spatial::convert(cls, member.get(), srid);
        require(PyList_Append(members.get(), shape.get()));
    }
    return members;
}

// The list is the first parameter; the later ones go to the package in order.
PyObject* reduce(Args& a, const Reduction& r) {
    PyObject* srid = r.srid < 0 ? Py_None : a.obj[r.srid];
    Ref members = converted_members(a.self, a.obj[param::geometries::geometries], srid);
    PyObject* args[1 + kMaxParams] = {members.get()};
    for (std::size_t i = 1; i <= r.later; ++i) args[i] = a.obj[i];
    Ref result = spatial::call(*r.name, args, 1 + r.later);
    if (spatial::is_empty(result.get())) return Py_NewRef(Py_None);
    return result.release();
}

}  // namespace

PyObject* overlay(Args& a) { return spatial::apply(a, spatial::row_of(kOverlays, a)); }
// The two reductions keep bodies of their own: the topology check calls them
// through the class, and each is its own method to the own-method test.
PyObject* intersections(Args& a) { return reduce(a, kIntersections); }
PyObject* unions(Args& a) { return reduce(a, kUnions); }

}  // namespace topology
