// Shared pieces of the encoding side of Geometry: the road to shapely that
// the writers, the transforms and Topology take, and the input rule of the
// writers (an exact dictionary as it is, anything else through cls.loads).
#pragma once
#include "runtime/ref.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace geometry::encoding {

// Geometry.toShapely itself: `cls` is the class the call came through.
// Returns None for an empty geometry. When the geometry is made from a plain
// dictionary by the direct road and `xy` is given, `xy` receives the x and y
// of its vertices as shapely.get_coordinates would give them; else it is
// left empty.
Ref as_shapely(PyObject* cls, PyObject* geometry, PyObject* srid, std::vector<double>* xy = nullptr);

// shapely.geometry.shape(value), the builder looked up in place: made by
// the direct road from a plain dictionary while the builder is the
// package's own (plain_shape.h), else by the builder itself. `direct`
// tells which; `xy`, when given, receives what the direct road wrote.
Ref shape_of(PyObject* value, bool& direct, std::vector<double>* xy = nullptr);

// The writers' input rule: `geometry` itself when it is exactly a
// dictionary, else `cls.loads(geometry)`.
Ref input_dict(PyObject* cls, PyObject* geometry);

// dict[key] as stored (borrowed; the dictionary's own item, never a
// subclass's override), nullptr when absent.
PyObject* stored_item(PyObject* dict, PyObject* key);

// json.dumps(geometry), the host's writer given room on the stack for the
// geometry's nesting.
Ref json_text(PyObject* geometry);

// The attribute `name` of the module global `package` (looked up at each
// use, so that rebinding either is seen).
Ref package_attr(PyObject* package, PyObject* name);

// f(*positional, **keywords), keywords in the order given.
using Keyword = std::pair<PyObject*, PyObject*>;
Ref call(PyObject* f, std::initializer_list<PyObject*> positional, std::initializer_list<Keyword> keywords = {});

// The same from arrays: the first `npositional` of `args` by position, the
// rest by the names in `keywords`.
Ref call(PyObject* f, PyObject* const* args, std::size_t npositional, PyObject* const* keywords,
         std::size_t nkeywords);

}  // namespace geometry::encoding
