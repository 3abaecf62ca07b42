// The frame every spatial operation of Topology runs in.
//
// Each geometry argument is converted on its own, in parameter order, through
// `toShapely` as found on the class the call came through, with None as the
// SRID: an empty geometry becomes None, a shapely argument comes back as the
// caller's own object. Where an operation prepares, only the first converted
// geometry is prepared, right after its conversion, so a shapely geometry
// given first stays prepared even when a later argument fails. None is never
// tested for: the package decides what a missing geometry means. The
// package's functions are looked up on the `shapely` module global at each
// call, so whatever the module currently binds is what runs.
//
// Most operations differ only in data: which package function, method or
// attribute they reach, how many geometries lead their parameters, whether
// the first is prepared, how the later parameters are handed on, what is
// made of the package's answer and which guard stands before the call.
// Those are one `Operation` row each, run by `apply`; a family's body finds
// its row by the method record's data slot.
//
// The package's engine crashes, loops for ever or answers with memory it
// never wrote on a few kinds of geometry. A guard looks at the converted
// geometries just before the call: it lets the call go as it is, hands the
// package an equivalent geometry on which the same question takes a path
// that does not fault, or, where no sound answer exists, refuses with
// Exception "Invalid [geometry] parameter.". Only the geometries it guards
// against are looked at twice; every other call is made as before.
#pragma once
#include "module/method.h"

#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>

namespace topology::spatial {

// cls.toShapely(obj, srid), both by position: the optional shapely geometry.
Ref convert(PyObject* cls, PyObject* obj, PyObject* srid = Py_None);

// shapely.prepare(geometry), its answer dropped; None goes in like any value.
void prepare(PyObject* geometry);

// shapely.<name>(*args) where the last PyTuple_GET_SIZE(kwnames) arguments go
// by the keywords `kwnames` (nullptr: all by position).
Ref call(PyObject* name, PyObject* const* args, std::size_t nargs, PyObject* kwnames = nullptr);

// shapely.is_empty(value), taken by its truth value.
bool is_empty(PyObject* value);

// A new list of the members of collection.geoms, in the order they come.
Ref parts(PyObject* collection);

// How an operation reaches the package.
enum class Via : unsigned char {
    function,   // shapely.<name>(geometries..., later arguments...)
    method,     // first_geometry.<name>(other geometries...)
    attribute,  // first_geometry.<name>
};

// One package call, kept whole so an operation may make it again.
struct Call {
    PyObject* name;
    Via via;
    PyObject* args[kMaxParams];  // borrowed from `held` or from the bound arguments
    Ref held[kMaxParams];
    std::size_t nargs = 0;

    Ref invoke() const;
};

// What an operation makes of the package's answer (`call` is the call that
// gave it). nullptr: the answer is returned unchanged.
using Finish = Ref (*)(Ref answer, const Call& call);

// Looks at the call's geometries before it is made and may replace one of
// them or refuse (spatial_guards.cpp). nullptr: no guard.
using Guard = void (*)(Call& call);

// The relate machinery crashes on a collection of areas that holds an empty
// part. The geometry to hand it in place of `g`: `g` itself, or for such a
// collection a copy without its empty parts (the same point set and the same
// dimension, 2).
Ref areas_without_empty_parts(PyObject* g);

// The same for each of the first two arguments of a call.
void guard_areas(Call& call);

// Linear referencing crashes on a collection whose members include an empty
// one: the first argument is handed on without its empty parts (the same
// lines, in the same order).
void guard_line_parts(Call& call);

// A prepared line answers the shortest line by a search over its segments
// that crashes, or skips a part, when a line or ring of either geometry has
// zero length: that case goes to an unprepared copy of the line, the
// package's own unprepared answer. A NaN or infinite ordinate, or squares
// that overflow, leave no sound answer there and are refused.
void guard_nearest(Call& call);

// The first geometry is refused when the square of an ordinate, or the
// squared distance between two of its vertices, overflows: the package's
// simplifier then loops for ever, its minimum rectangle reads memory it never
// wrote and its convex hull sorts with a comparison that contradicts itself
// (and crashes).
void guard_squares(Call& call);

// The buffer at a positive distance crashes on a segment (of a line or a
// ring) neither of whose ends is finite: such a geometry is refused.
void guard_buffer(Call& call);

// A clipping rectangle with a NaN bound has no sound answer, and the
// package's clipper may loop for ever on it: Exception "Invalid [<bound>]
// parameter." names the first such bound (west, south, east, north).
void guard_clip(Call& call);

struct Operation {
    const char* key;            // the data slot of the method's record
    PyObject* const* name;      // package function, geometry method or attribute
    Via via;
    unsigned char geometries;   // leading geometry parameters (1 or 2)
    bool prepare_first;
    // One letter per later parameter, in order: 'f' hands on a new float
    // made from its double, 'o' the bound object itself.
    const char* later;
    Finish finish;
    Guard guard = nullptr;
};

// The whole frame for one operation: convert (and prepare) the geometries,
// add the later parameters, call, finish.
PyObject* apply(Args& a, const Operation& op);

// The row of `rows` whose key is the data slot of the called method's record.
// Every row a family's body serves is in its table (tests run each method);
// a missing one is the module's own fault, reported as an internal error.
template <class Row, std::size_t N>
const Row& row_of(const Row (&rows)[N], const Args& a) {
    for (const Row& r : rows)
        if (std::strcmp(r.key, a.rec->data) == 0) return r;
    throw std::logic_error(std::string("no spatial row for ") + a.rec->name);
}

}  // namespace topology::spatial
