// The objects the module keeps for the life of the process, all made once at
// start-up, in two kinds of list:
//   - names: interned texts (keys, attribute and method names, fixed texts),
//     X(id, "text") per name, reached as names::<id>;
//   - constants: any other object the code uses unchanged on every call
//     (ints, slices, keyword tuples, fixed tables, objects taken from the
//     imported packages), X(id, expression) per constant, the expression
//     giving a new reference (NULL with an error set, or PyErrorSet thrown,
//     on failure), reached as consts::<id>.
// A name or constant used by one subsystem only is listed in that
// subsystem's names.h; one shared by several, or by the module itself, in
// the lists below. A subsystem's namespaces `names` and `consts` also see the
// shared ones. The module's start-up makes the shared lists first, then each
// subsystem's init makes its own; a failure fails the import with the error
// set. Nothing is made on first use.
//
// Package functions recorded at start-up only so that a call can tell
// whether the one in place is still the package's own stay beside the code
// that makes that test (runtime/own_function.cpp).
#pragma once
#include "runtime/ref.h"

#define ELLIPSOID_NAMES(X)                      \
    X(type, "type")                             \
    X(coordinates, "coordinates")               \
    X(geometries, "geometries")                 \
    X(Point, "Point")                           \
    X(MultiPoint, "MultiPoint")                 \
    X(LineString, "LineString")                 \
    X(MultiLineString, "MultiLineString")       \
    X(Polygon, "Polygon")                       \
    X(MultiPolygon, "MultiPolygon")             \
    X(GeometryCollection, "GeometryCollection") \
    X(boundary, "boundary")                     \
    X(west, "west")                             \
    X(south, "south")                           \
    X(east, "east")                             \
    X(north, "north")                           \
    X(name, "name")                             \
    X(datum, "datum")                           \
    X(loads, "loads")                           \
    X(fromShapely, "fromShapely")               \
    X(toShapely, "toShapely")                   \
    X(Geometry, "Geometry")                     \
    X(Topology, "Topology")                     \
    X(MapGrid, "MapGrid")                       \
    X(Projection, "Projection")                 \
    X(ProjectionHelper, "ProjectionHelper")     \
    X(Astronomy, "Astronomy")                   \
    X(json, "json")                             \
    X(math, "math")                             \
    X(sys, "sys")                               \
    X(shapely, "shapely")                       \
    X(parser, "parser")                         \
    X(dunder_name, "__name__")                  \
    X(dunder_file, "__file__")                  \
    X(dunder_class, "__class__")                \
    X(dunder_module, "__module__")              \
    X(dunder_qualname, "__qualname__")          \
    X(dunder_doc, "__doc__")                    \
    X(dunder_annotations, "__annotations__")    \
    X(dunder_prepare, "__prepare__")            \
    X(dunder_mro_entries, "__mro_entries__")    \
    X(dunder_orig_bases, "__orig_bases__")      \
    X(cls, "cls")                               \
    X(self, "self")                             \
    X(ret, "return")                            \
    X(module_name, "models.ellipsoid")          \
    X(longitude, "longitude")                   \
    X(zone, "zone")                             \
    X(parse, "parse")                           \
    X(scale, "scale")                           \
    X(getXY, "getXY")                           \
    X(geometry, "geometry")                     \
    X(shape, "shape")                           \
    X(strip, "strip")                           \
    X(lower, "lower")                           \
    X(find, "find")                             \
    X(append, "append")                         \
    X(is_empty, "is_empty")                     \
    X(to_wkb, "to_wkb")                         \
    X(from_wkb, "from_wkb")

// slice(None, 2): a vertex's first two ordinates.
#define ELLIPSOID_CONSTANTS(X) X(up_to_two, slice_to(2))

// A list of names, X(id, "text") per name, becomes in namespace `ns` one
// PyObject* per id and init(), which interns them all (idempotent; throws
// PyErrorSet on failure). DECLARE_NAMES goes in a header, DEFINE_NAMES in
// one source file.
#define NAMES_DECLARE_ONE(id, text) extern PyObject* id;
#define NAMES_DEFINE_ONE(id, text) PyObject* id = nullptr;
#define NAMES_INTERN_ONE(id, text) \
    if (!id) id = require(PyUnicode_InternFromString(text));

#define DECLARE_NAMES(ns, LIST)               \
    namespace ns {                            \
    using namespace ::names;                  \
    LIST(NAMES_DECLARE_ONE)                   \
    void init();                              \
    }
#define DEFINE_NAMES(ns, LIST)                \
    namespace ns {                            \
    LIST(NAMES_DEFINE_ONE)                    \
    void init() { LIST(NAMES_INTERN_ONE) }    \
    }

// A list of constants, X(id, expression) per constant, becomes in namespace
// `ns` one PyObject* per id and init(), which makes them all in list order
// (idempotent; throws PyErrorSet on failure). The expressions are evaluated
// inside `ns` after the names are made, so they may use names.
#define CONSTANTS_DECLARE_ONE(id, make) extern PyObject* id;
#define CONSTANTS_DEFINE_ONE(id, make) PyObject* id = nullptr;
#define CONSTANTS_MAKE_ONE(id, make) \
    if (!id) id = require(make);

#define DECLARE_CONSTANTS(ns, LIST)           \
    namespace ns {                            \
    using namespace ::consts;                 \
    LIST(CONSTANTS_DECLARE_ONE)               \
    void init();                              \
    }
#define DEFINE_CONSTANTS(ns, LIST)            \
    namespace ns {                            \
    LIST(CONSTANTS_DEFINE_ONE)                \
    void init() { LIST(CONSTANTS_MAKE_ONE) }  \
    }

namespace names {
ELLIPSOID_NAMES(NAMES_DECLARE_ONE)
void init();
}  // namespace names

namespace consts {
ELLIPSOID_CONSTANTS(CONSTANTS_DECLARE_ONE)
void init();

// Makers for the constant lists; each returns a new reference, or NULL with
// an error set.
// An int.
PyObject* integer(long long value);
// slice(None, stop) and slice(start, None).
PyObject* slice_to(long stop);
PyObject* slice_from(long start);
// getattr(<the module global `global`>, attribute), e.g. pytz.utc.
PyObject* global_attribute(PyObject* global, PyObject* attribute);
// getattr(<the module `module` as imported>, attribute).
PyObject* imported_attribute(PyObject* module, PyObject* attribute);
}  // namespace consts
