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
// the first is prepared, how the later parameters are handed on and what is
// made of the package's answer. Those are one `Operation` row each, run by
// `apply`.
#pragma once
#include "module/method.h"

#include <cstddef>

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

struct Operation {
    PyObject* const* name;      // package function, geometry method or attribute
    Via via;
    unsigned char geometries;   // leading geometry parameters (1 or 2)
    bool prepare_first;
    // One letter per later parameter, in order: 'f' hands on a new float
    // made from its double, 'o' the bound object itself.
    const char* later;
    Finish finish;
};

// The whole frame for one operation: convert (and prepare) the geometries,
// add the later parameters, call, finish.
PyObject* apply(Args& a, const Operation& op);

}  // namespace topology::spatial
