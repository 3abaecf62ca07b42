// The bridge between geometry dictionaries and shapely geometries, through the
// class a method was called on, for every Topology operation and writer that
// hands geometries to shapely and back.
//
// Use:
//     Ref shape = geometry::to_shapely(cls, a.obj[P::geometry], srid);  // cls.toShapely(geometry, srid)
//     Ref dict  = geometry::from_shapely(cls, shape.get());             // cls.fromShapely(shape)
// A subclass that redefines toShapely or fromShapely is called as Python
// would call it; while cls still reaches the module's own method, the method
// object is called directly (same binding, checks and body, no attribute
// lookup or bound method). Both return new references and throw PyErrorSet.
// A geometry to_shapely gives is one whose nested collections leave the GEOS
// calls made on it room on the stack (else RecursionError).
//
// A caller about to read the coordinates of the geometry it converts can ask
// for what the conversion already read:
//     std::vector<double> xy;
//     Ref shape = geometry::to_shapely_read(cls, a.obj[P::geometry], xy);  // cls.toShapely(geometry, None)
// `xy` holds the x and y of every vertex as shapely.get_coordinates gives
// them when the module's own toShapely made the geometry from a plain
// dictionary (plain_shape.h); otherwise, a redefined toShapely among them,
// it stays empty and nothing is known.
#pragma once
#include "runtime/ref.h"

#include <vector>

namespace geometry {

// Both arguments go by position; `srid` None for no SRID.
Ref to_shapely(PyObject* cls, PyObject* geometry, PyObject* srid);
Ref to_shapely_read(PyObject* cls, PyObject* geometry, std::vector<double>& xy);
Ref from_shapely(PyObject* cls, PyObject* shape);

}  // namespace geometry
