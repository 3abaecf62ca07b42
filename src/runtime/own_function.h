// Whether a function of another package, or of the host, is still that
// package's own: the one test every direct road of the module asks.
//
// A direct road stands for a call of such a function: it passes over it
// (Geometry.fromShapely's reading in GEOS stands for
// json.loads(shapely.to_geojson(g)), toShapely's WKB for
// shapely.geometry.shape), calls what lies below it (the buffer shortcut
// calls shapely.lib.buffer), or calls it in a form of its own (options by
// keyword, the unions of many lines in one call). That is sound only while
// the function in place is the package's own; whatever a caller has put in
// its place, before this module's import or after it, is called as the
// caller would have it called.
//
// Own is:
//  - for a Python function, the very function its defining module's code
//    made, as the function itself tells it (the module reads no file).
//    Start-up takes what the defining module binds under the name: it is
//    taken only when it is exactly a function, its globals are that
//    module's namespace, its code was compiled from that module's file, and
//    its code bears the name (as its own and its qualified name; a
//    function's __name__ and __qualname__ do not change them); or, for a
//    function one of the package's own decorators made, when it is so made
//    in the decorator's module and its closure holds the function so made.
//    A replacement however wrapped or named (its __module__, __name__,
//    __qualname__, __wrapped__), another function of the same module bound
//    under the name, or code compiled from the module's file under another
//    name, is no function of the package, and the road stays closed. At
//    each call, the function in place must be that very object, still
//    holding the same code (and a decorated one the same function in its
//    closure): a replacement made later is another object. Code compiled on
//    purpose from the module's file under the very name and run in its
//    namespace before the import cannot be told from the package's own
//    without reading the file, and is taken for it.
//  - for a universal function, the object the package's compiled module
//    (shapely.lib) made when its init ran, as the interpreter keeps that
//    module's first namespace (compat::module_as_initialised), whatever the
//    module binds now. A Python function of the package still reaches it
//    while the function's module binds that compiled module as `lib`, and
//    the compiled module still binds the universal function under its name.
//
// Where no such test can be had (a compiled module that keeps no first
// namespace), the function counts as a replacement and its road is never
// taken.
//
// Use:
//     if (own::is(own::Fn::to_geojson, function)) ...   // the package's own, now
//     if (own::reaches_compiled(own::Fn::buffer)) ...   // and still reaching shapely.lib.buffer
#pragma once
#include "runtime/ref.h"

namespace own {

// The functions the direct roads stand for: X(id, defining module, name,
// universal function of shapely.lib it calls (nullptr: none asked)); a
// function that calls two has a row for each.
#define OWN_FUNCTIONS(X)                                             \
    X(shape, "shapely.geometry.geo", "shape", nullptr)               \
    X(is_empty, "shapely.predicates", "is_empty", "is_empty")        \
    X(to_geojson, "shapely.io", "to_geojson", "to_geojson")          \
    X(loads, "json", "loads", nullptr)                               \
    X(buffer, "shapely.constructive", "buffer", "buffer")            \
    X(simplify, "shapely.constructive", "simplify", nullptr)         \
    X(union_all, "shapely.set_operations", "union_all", "unary_union") \
    X(union_all_collections, "shapely.set_operations", "union_all", "create_collection") \
    X(prepare, "shapely.creation", "prepare", "prepare")             \
    X(linestrings, "shapely.creation", "linestrings", nullptr)       \
    X(intersects, "shapely.predicates", "intersects", "intersects")  \
    X(touches, "shapely.predicates", "touches", "touches")           \
    X(crosses, "shapely.predicates", "crosses", "crosses")           \
    X(overlaps, "shapely.predicates", "overlaps", "overlaps")        \
    X(contains, "shapely.predicates", "contains", "contains")        \
    X(covers, "shapely.predicates", "covers", "covers")              \
    X(contains_xy, "shapely.predicates", "contains_xy", "contains_xy") \
    X(contains_xy_prepare, "shapely.predicates", "contains_xy", "prepare") \
    X(intersects_xy, "shapely.predicates", "intersects_xy", "intersects_xy") \
    X(intersects_xy_prepare, "shapely.predicates", "intersects_xy", "prepare")

#define OWN_FUNCTION_ID(id, module, name, compiled) id,
enum class Fn : unsigned char { OWN_FUNCTIONS(OWN_FUNCTION_ID) count };
#undef OWN_FUNCTION_ID

// Finds each function and its universal function; at start-up, once the
// packages are imported. What cannot be told leaves that function's roads
// closed; an interruption or MemoryError fails the import.
void capture();

// Whether `candidate` is the package's own function `fn`, now.
bool is(Fn fn, PyObject* candidate);

// The package's own function `fn` (borrowed, kept for the life of the
// process); null where start-up found none.
PyObject* function(Fn fn);

// Whether the package's own `fn` still reaches the package's compiled
// universal function it calls (false where start-up found either missing).
bool reaches_compiled(Fn fn);

// That universal function (borrowed; null where none was found).
PyObject* compiled(Fn fn);

// The object the package's compiled module bound under `name` when its init
// ran (borrowed, the module's own; null where there is none or it cannot be
// told).
PyObject* as_initialised(const char* name);

// Whether json.loads, called with a text alone, reads it now as the host's
// own reader does: the function `json` (a module) binds as loads is the
// host's own, and the decoder it hands the text to, json._default_decoder,
// is the one json made. Start-up takes that decoder only where it is exactly
// a json.decoder.JSONDecoder holding json's own settings (its attributes but
// the scanner made of them equal to those of a JSONDecoder made with none);
// at each call the decoder in place must be that very object. What is set
// on it afterwards, or on JSONDecoder, is not looked at.
bool host_json_reader(PyObject* json);

}  // namespace own
