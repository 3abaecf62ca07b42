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
// A caller that would do something only to a geometry nobody else can see,
// or that is about to read its vertices, can ask what the conversion knows:
//     std::vector<double> xy;
//     CurvesSeen curves;
//     Ref shape = geometry::to_shapely_fresh(cls, a.obj[P::geometry], xy, curves);  // cls.toShapely(geometry, None)
// `xy` holds the x and y of every vertex, as shapely.get_coordinates gives
// them, when the module's own toShapely made the geometry from a plain
// dictionary by its direct road (plain_shape.h): a new geometry that only
// the caller holds, without an empty part or a NaN or infinite ordinate.
// Otherwise, a redefined toShapely among them, it stays empty. `curves`
// tells what the measure of its collections saw of curved types
// (foreign_depth.h).
//
// Recognising a shapely geometry has two readings, which callers keep apart:
//   by its class's name: the name PyType_GetName gives (a class's __name__,
//     the last dotted part of a static type's name) is one of the seven
//     geometry type names, exactly and with case; no base is asked, so a
//     class of any module so named counts and a subclass named otherwise
//     does not (what loads, toShapely and build take as a shapely geometry);
//   as an instance of shapely.Geometry, whatever its class's name (a
//     LinearRing, a subclass), optionally also named one of given types
//     (what the guards before a package call look at).
#pragma once
#include "geometry/foreign_depth.h"
#include "geometry/walker.h"
#include "runtime/ref.h"

#include <initializer_list>
#include <vector>

namespace geometry {

// Both arguments go by position; `srid` None for no SRID.
Ref to_shapely(PyObject* cls, PyObject* geometry, PyObject* srid);
Ref to_shapely_fresh(PyObject* cls, PyObject* geometry, std::vector<double>& xy, CurvesSeen& curves);
Ref from_shapely(PyObject* cls, PyObject* shape);

// A set of geometry types (walk::Type, not `other`).
class TypeSet {
public:
    constexpr TypeSet(std::initializer_list<walk::Type> types) {
        for (walk::Type t : types) bits_ |= bit(t);
    }
    constexpr bool has(walk::Type t) const { return (bits_ & bit(t)) != 0; }

private:
    static constexpr unsigned bit(walk::Type t) { return 1u << static_cast<unsigned>(t); }
    unsigned bits_ = 0;
};

inline constexpr TypeSet kEveryType{walk::Type::point,        walk::Type::multi_point, walk::Type::line,
                                    walk::Type::multi_line,   walk::Type::polygon,     walk::Type::multi_polygon,
                                    walk::Type::collection};

// The geometry type the name of obj's class names; `other` for none. Reads
// the name in place: no Python code runs, nothing is made.
walk::Type class_geometry_type(PyObject* obj);

// Nothing when obj's class bears a geometry type name; else Exception
// "[<class name>] is not a valid type in [<parameter>] parameter.".
void require_geometry_class_name(PyObject* obj, const char* parameter);

// Whether obj is a shapely geometry (of any subclass), as shapely's C
// interface tells it (geos_reader.h): nothing is looked up on the package,
// so whatever a caller binds as shapely.Geometry plays no part.
bool is_shapely_geometry(PyObject* obj);

// A shapely geometry whose class bears the name of one of `types`: the name
// is read first, at no cost, so anything else (None, or an object that only
// bears a geometry type's name) costs no isinstance test.
bool is_shapely_geometry_of(PyObject* obj, TypeSet types);

}  // namespace geometry
