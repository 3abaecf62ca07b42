// The branches of Topology.build, one per geometry type, and what the
// multi-part branches share. Each returns the build result dictionary.
#pragma once
#include "runtime/ref.h"

#include <vector>

namespace topology {

Ref build_collection(PyObject* cls, PyObject* type, PyObject* dict);
Ref build_point(PyObject* cls, PyObject* type, PyObject* coords);
Ref build_multipoint(PyObject* cls, PyObject* type, PyObject* coords);
Ref build_line(PyObject* cls, PyObject* type, PyObject* coords);
Ref build_multiline(PyObject* cls, PyObject* type, PyObject* coords);
Ref build_polygon(PyObject* cls, PyObject* type, PyObject* coords);
Ref build_multipolygon(PyObject* cls, PyObject* type, PyObject* coords);

namespace members {

// cls.<measure>(coordinates=member, crs=0) for each member, in order; the
// list is re-read at every step, as the calls may rewrite it.
std::vector<Ref> measure_each(PyObject* cls, PyObject* measure, PyObject* list);

// {"west": least "west", "south": least "south", "east": greatest "east",
// "north": greatest "north"} over the "boundary" of every result, compared
// as the host's min and max compare.
Ref union_box(const std::vector<Ref>& results);

// sum(result[key] for each result), with the host's sum.
Ref total(const std::vector<Ref>& results, PyObject* key);

// max((result[key], k) for each k): the greatest value, the highest index
// among equals. Returns the pair.
Ref greatest(const std::vector<Ref>& results, PyObject* key);

}  // namespace members

// {"x": x, "y": y}.
Ref xy_dict(PyObject* x, PyObject* y);

}  // namespace topology
