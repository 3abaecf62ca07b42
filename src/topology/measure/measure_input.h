// What Topology.area and Topology.length share on the Python side: reading
// the argument into a coordinate array, the crs code's datum, the vertex
// pass over one ring or line (keys, repeats deleted in place, bounds, float
// x and y), the translation of the cores' faults, and the bounding box.
#pragma once
#include "runtime/method.h"
#include "topology/measure/ring_terms.h"

#include <vector>

namespace topology::measuring {

// The coordinate array of an area or length argument: a list itself, the
// "coordinates" item of a dictionary (`missing` is the detail of the
// message when there is none), or the "coordinates" item of cls.loads(value).
Ref coordinate_array(PyObject* cls, PyObject* coordinates, const char* missing);

// The datum of an exact-int crs code; nullptr for any other code.
const measure::Datum* datum_of_code(PyObject* crs);

// One ring or line after the vertex pass. x and y hold the retained
// vertices' coordinates as `float` gives them.
struct Vertices {
    measure::Bounds bounds;
    std::vector<double> x, y;
    bool settled;  // no Python code ran (no signal handler either), so x and y are those of the list as it now stands
};

// For each vertex in order: its key (the repr text of its first two items);
// a vertex whose key equals that of the previous retained vertex is deleted
// from `seq` afterwards (largest index first); every other vertex has its
// first two items converted with float, unpacked, and taken into the bounds
// (strict comparisons, so NaN never moves a bound).
Vertices scan_vertices(PyObject* seq);

// x and y of every vertex of `seq` as it now stands (float of the first two
// items of each), when the vertex pass could not keep them.
void reread_vertices(PyObject* seq, Vertices& v);

// f(member) for each member of several polygons or lines, in order; a
// member that is not exactly a list raises "Expected list, got <type>".
template <class F>
void for_each_member(PyObject* members, F&& f);

// d[key] = value.
inline void set_item(PyObject* d, PyObject* key, const Ref& value) { require(PyDict_SetItem(d, key, value.get())); }

// {"west": .., "south": .., "east": .., "north": ..}.
Ref boundary_dict(const measure::Bounds& b);

// The least west and south and the greatest east and north of the boxes,
// as CPython's min and max over lists in member order.
measure::Bounds joined(const std::vector<measure::Bounds>& boxes);

}  // namespace topology::measuring

#include "geometry/walker.h"
#include "runtime/messages.h"

namespace topology::measuring {

template <class F>
void for_each_member(PyObject* members, F&& f) {
    geometry::walk::for_each(members, [&](PyObject* member) {
        if (!PyList_CheckExact(member)) msg::expected("list", member);
        f(member);
    });
}

}  // namespace topology::measuring
