// Small host operations shared by Topology.build and Topology.check: calls
// back through the class, unpacking into doubles, the host's builtins where
// their exact behaviour matters (sum, min, max), and making dictionaries and
// numpy arrays. The float conversion and the slicing of a vertex are
// geometry's (geometry/vertex_key.h), a dictionary's items walk's
// (geometry/walker.h). Names are interned ones (topology/names.h).
#pragma once
#include "runtime/ref.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace topology::host {

// Topology's and Geometry's methods reached through the class, as the host
// would call them (directly while the class still reaches the module's own
// method). Geometry's loads, toShapely and fromShapely are reached the same
// way through geometry::decoding::call_loads, geometry::to_shapely and
// geometry::from_shapely.
Ref build_through(PyObject* cls, PyObject* geometry);           // cls.build(geometry)
Ref get_xy_through(PyObject* cls, PyObject* geometry);          // cls.getXY(geometry)
Ref unions_through(PyObject* cls, PyObject* geometries);        // cls.unions(geometries)
Ref intersections_through(PyObject* cls, PyObject* geometries); // cls.intersections(geometries)

// cls.<name>(coordinates=value, crs=0), the way build measures a member.
Ref call_measure(PyObject* cls, PyObject* name, PyObject* coordinates);

// obj.<name> (a method call is runtime's call_method).
Ref attr(PyObject* obj, PyObject* name);

// builtins.<name>(arg): the host's own sum, min and max.
Ref builtin(PyObject* name, PyObject* arg);

// [float(v) for v in obj] as doubles.
std::vector<double> floats_of(PyObject* obj);

// A new dictionary with the given keys and values, in this order.
Ref dict_of(std::initializer_list<std::pair<PyObject*, PyObject*>> entries);

// numpy arrays made from doubles: an (n, 2) float64 array of x, y pairs,
// and an int64 array.
Ref coordinate_array(const std::vector<double>& xy);
Ref index_array(const std::vector<long long>& values);
// The same of `pairs` pairs or `count` values that `fill` writes straight
// into the array's memory (2 * pairs doubles, count values), before the
// array is made of it.
Ref coordinate_array(std::size_t pairs, const std::function<void(double*)>& fill);
Ref index_array(std::size_t count, const std::function<void(long long*)>& fill);

}  // namespace topology::host
