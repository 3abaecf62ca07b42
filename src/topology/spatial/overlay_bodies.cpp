// Overlays: difference, union and intersection of two geometries, and the
// intersection and union of every member of a list. None of them prepares;
// the intersections and the union of a list answer None for an empty result.
#include "topology/bodies.h"
#include "topology/names.h"
#include "topology/spatial/spatial_frame.h"

namespace topology {
namespace {

using spatial::Operation;
using spatial::Via;

// An empty result is None; any other is the package's answer itself.
Ref empty_as_none(Ref answer, const spatial::Call&) {
    if (spatial::is_empty(answer.get())) return Ref::newref(Py_None);
    return answer;
}

}  // namespace

// The overlays of two geometries, and the reductions of a list: the list is
// the first parameter; the later ones go to the package in order, save the
// SRID of every member where one is asked (the union's grid size and axis by
// keyword, see spatial_frame.h).
namespace rows {
namespace {
PyObject* const* const union_options[] = {&names::grid_size, &names::axis, nullptr};
}  // namespace
const Operation difference{&names::difference, Via::function, 2, false, nullptr};
const Operation union_{&names::union_, Via::function, 2, false, nullptr};
const Operation intersection{&names::intersection, Via::function, 2, false, empty_as_none};
const Operation intersections{&names::intersection_all, Via::function, 0, false, empty_as_none};
const Operation unions{&names::union_all, Via::function, 0, false, empty_as_none, nullptr,
                       param::unions::srid, union_options};
}  // namespace rows

PyObject* overlay(Args& a) { return spatial::apply(a, spatial::row_of(a)); }
// The two reductions keep bodies of their own: the topology check calls them
// through the class, and each is its own method to the own-method test.
PyObject* intersections(Args& a) { return spatial::apply(a, rows::intersections); }
PyObject* unions(Args& a) { return spatial::apply(a, rows::unions); }

}  // namespace topology
