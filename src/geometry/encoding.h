// Shared pieces of the encoding side of Geometry: the road to shapely that
// the writers, the transforms and Topology take, and the input rule of the
// writers (an exact dictionary as it is, anything else through cls.loads).
#pragma once
#include "module/ref.h"

#include <initializer_list>
#include <utility>

namespace geometry::encoding {

// Geometry.toShapely itself: `cls` is the class the call came through.
// Returns None for an empty geometry.
Ref to_shapely(PyObject* cls, PyObject* geometry, PyObject* srid);

// `cls.toShapely(geometry, srid)` with two positional arguments; when
// `cls.toShapely` is this module's own method the call is made directly.
Ref call_to_shapely(PyObject* cls, PyObject* geometry, PyObject* srid);

// The writers' input rule: `geometry` itself when it is exactly a
// dictionary, else `cls.loads(geometry)`.
Ref input_dict(PyObject* cls, PyObject* geometry);

// The attribute `name` of the module global `package` (looked up at each
// use, so that rebinding either is seen).
Ref package_attr(PyObject* package, PyObject* name);

// f(*positional, **keywords), keywords in the order given; at most eight
// arguments in all.
using Keyword = std::pair<PyObject*, PyObject*>;
Ref call(PyObject* f, std::initializer_list<PyObject*> positional, std::initializer_list<Keyword> keywords = {});

// `cls.<name>(geometry)`, looked up on cls at the moment of the call.
Ref call_method(PyObject* cls, PyObject* name, PyObject* geometry);

}  // namespace geometry::encoding
