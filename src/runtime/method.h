// The method record and the bound arguments that a body receives.
//
// Every method of the six classes is described by one MethodRecord in the
// table (methods.cpp), generated from its declaration in its subsystem's
// methods.def (see declare.h). The boundary binds each call against its record
// (arity, keywords, real-number conversion, exact-type tests), runs the body
// with the bound arguments and tests the result. Bodies never parse
// arguments themselves.
#pragma once
#include "runtime/ref.h"

#include <cstddef>
#include <string_view>

enum class Kind { classmethod, staticmethod, instancemethod };

// How a parameter is tested at the call, derived from its annotation and
// default when the method is made.
enum class Check : unsigned char {
    none,       // passed through untested (unions, packages, bool, unannotated)
    real,       // "float" with a non-None default or none: converted to double
    exact_int,  // exactly int (a bool is no int)
    exact_float,  // "float" whose default is None: exactly float
    exact_str,
    exact_list,
    exact_dict,
};

// Literal defaults; the method's __defaults__ tuple is made from these once.
struct Default {
    enum Tag : unsigned char { absent, none, boolean, integer, real, text, zero3 } tag = absent;
    long long i = 0;
    double d = 0.0;
    const char* s = nullptr;
};

namespace dflt {
constexpr Default required() { return {}; }
constexpr Default none() { return {Default::none}; }
constexpr Default boolean(bool b) { return {Default::boolean, b ? 1 : 0}; }
constexpr Default integer(long long v) { return {Default::integer, v}; }
constexpr Default real(double v) { return {Default::real, 0, v}; }
constexpr Default text(const char* s) { return {Default::text, 0, 0.0, s}; }
constexpr Default zero3() { return {Default::zero3}; }  // the tuple (0, 0, 0)
}  // namespace dflt

// Annotation texts that many parameters share.
namespace annotation {
inline constexpr const char* geometry = "dict | list | str";
inline constexpr const char* coordinates = "str | list | dict";
}  // namespace annotation

struct Param {
    const char* name;
    const char* annotation;  // nullptr: no annotation
    Default def;             // tag absent: no default
};

// Whether the binding hands the parameter's value to the body as a double
// too (Args::num): a "float" parameter that does not default to None.
constexpr bool is_real(const Param& p) {
    return p.annotation && std::string_view(p.annotation) == "float" && p.def.tag != Default::none;
}

constexpr std::size_t kMaxParams = 10;  // excluding cls/self

struct MethodRecord;

// What a body receives. `self` is the class (class methods), the instance
// (instance methods) or nullptr (static methods). obj[i] is the value bound
// to declared parameter i (counting after cls/self), borrowed for the call;
// for a real-number parameter num[i] holds its value as a double. Bodies
// index both by the generated names: a.obj[P::crs], a.num[P::longitude].
struct Args {
    PyObject* self = nullptr;
    PyObject* obj[kMaxParams] = {};
    double num[kMaxParams] = {};
    const MethodRecord* rec = nullptr;

};

// A body returns a new reference, or throws PyErrorSet (or returns nullptr)
// with a Python error set. core::hm::MathError thrown by a core is turned into the
// host's arithmetic exception by the boundary.
using Body = PyObject* (*)(Args&);

enum class ClassId : unsigned char { Geometry, Topology, MapGrid, Projection, ProjectionHelper, Astronomy };

struct MethodRecord {
    ClassId cls;
    const char* name;       // __name__ (private names keep their two underscores)
    Kind kind;
    bool generator;         // a static method whose body returns a generator
    const Param* params;    // excluding cls/self
    std::size_t nparams;
    const char* returns;    // return annotation text, nullptr when none
    const char* doc;        // documentation text, nullptr when none
    Body body;
    // The data slot: the row of a family of methods that share one body
    // (runtime/declare.h), which the body reads as a.rec->data; nullptr when
    // unused.
    const void* data;
};

// The table, in class order and within a class in namespace order.
const MethodRecord* method_table(std::size_t* count);
