// Small host operations shared by Topology.build and Topology.check: calls
// back through the class, the host's float conversion and unpacking,
// the host's builtins where their exact behaviour matters (sum, min, max),
// and the host's float and dictionary operations. Names are interned ones
// (topology/names.h).
#pragma once
#include "runtime/ref.h"

#include <cstddef>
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

// obj.<name> and obj.<name>(arg).
Ref attr(PyObject* obj, PyObject* name);
Ref call_attr(PyObject* obj, PyObject* name, PyObject* arg);

// builtins.<name>(arg): the host's own sum, min and max.
Ref builtin(PyObject* name, PyObject* arg);

// float(obj) as a double.
double to_double(PyObject* obj);

// obj[:2], through the object's own subscript.
Ref first_two(PyObject* obj);

// [float(v) for v in obj] as doubles.
std::vector<double> floats_of(PyObject* obj);

// obj[key] of a dictionary (KeyError when absent); a new reference.
Ref item(PyObject* dict, PyObject* key);

// A new dictionary with the given keys and values, in this order.
Ref dict_of(std::initializer_list<std::pair<PyObject*, PyObject*>> entries);

// numpy arrays made from doubles: an (n, 2) float64 array of x, y pairs,
// and an int64 array.
Ref coordinate_array(const std::vector<double>& xy);
Ref index_array(const std::vector<long long>& values);

}  // namespace topology::host
