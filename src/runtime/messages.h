// Every message the module raises with, each built by one function here.
//
// Use: call the builder where the failure is found; each sets the exception
// and throws PyErrorSet, so a body just writes
//     if (!ok) msg::invalid("crs");                  // Exception "Invalid [crs] parameter."
//     msg::expected("list", obj);                      // TypeError "Expected list, got tuple"
//     msg::check_within(v, 180, "longitude");
//         // Exception "[200.0] should be between [-180 ～ +180] in [longitude] parameter."
// `shown` texts are the value as the message quotes it: a double is written
// as repr() writes it, an object as "{}".format(object) writes it, and a
// text object is used as it stands.
// A new message gets a builder here, next to its relatives, never a literal
// at the call site.
#pragma once
#include "runtime/ref.h"

#include <string>

namespace msg {

// ---- types ----------------------------------------------------------------
// TypeError "Expected <what>, got <type name>": the host's message for an
// object of the wrong exact type (results and inner values).
[[noreturn]] void expected(const char* what, PyObject* got);
// The same message set without throwing, for code that returns NULL itself.
void set_expected(const char* what, PyObject* got);

// ---- the module's Exception -------------------------------------------------
// "Invalid [<what>] parameter."; without a name "Invalid parameter.".
[[noreturn]] void invalid(const char* what = nullptr);
// "Invalid [<what>] parameter. <detail>"
[[noreturn]] void invalid(const char* what, const char* detail);
// "Invalid type in [<what>] parameter." with " Should be [<type>]" when a
// type is named.
[[noreturn]] void invalid_type(const char* what, const char* type = nullptr);
// "[<shown>] should be between [-<limit> ～ +<limit>] in [<name>] parameter."
[[noreturn]] void not_within(PyObject* shown, long long limit, const char* name);
[[noreturn]] void not_within(double shown, long long limit, const char* name);
// "[<shown>] should be between [<low>～<high>] in [<name>] parameter." (no
// spaces in the range, as the calendar and sheet messages write theirs)
[[noreturn]] void not_in_span(PyObject* shown, long long low, long long high, const char* name);
// "Invalid [<name>: <shown>] parameter. Should be between <low> and <high>."
[[noreturn]] void not_between(const char* name, PyObject* shown, const char* low, const char* high);
// The same with shown = repr(v), low = -limit, high = +limit.
[[noreturn]] void not_between(const char* name, double v, long long limit);

// The range checkers, one per message form; each passes v when
// -limit <= v <= limit and raises otherwise (NaN fails).
// not_within(v, limit, name):
void check_within(double v, long long limit, const char* name);
// not_between(name, v, limit); a core raises the same through
// core::check_range (core/range.h):
void check_between(const char* name, double v, long long limit);

// "Invalid [<name>: <shown>] parameter. Should be one of [<choices>]."
[[noreturn]] void not_a_choice(const char* name, PyObject* shown, const char* choices);
// "[<shown>] should be greater than <bound> in [<name>] parameter."
[[noreturn]] void not_above(PyObject* shown, const char* bound, const char* name);
// "[<first>:<a>] should be greater than [<second>:<b>] in parameters."
[[noreturn]] void not_in_order(const char* first, double a, const char* second, double b);
// "Invalid [coordinates] parameter. Dimension should be greater than 1.": a
// vertex that is no list of at least two ordinates.
[[noreturn]] void short_vertex();
// "Invalid [coordinates] parameter. [\"coordinates/geometries\" not found]":
// a geometry dictionary with neither member.
[[noreturn]] void no_coordinates_member();
// "Unable to recognize [<what>] parameter."
[[noreturn]] void unrecognised(const char* what);
// "Invalid geometry type."
[[noreturn]] void invalid_geometry_type();
// "[<shown>] Should be one of [<set>] in [<name>] parameter." (the scale's message is capitalised so)
[[noreturn]] void not_one_of_capitalised(PyObject* shown, const char* set, const char* name);
// "[<shown>] should be one of [<set>] in [<name>] parameter."
[[noreturn]] void not_one_of(PyObject* shown, const char* set, const char* name);
// "At least <count> vertices are required in [<name>] parameter."
[[noreturn]] void too_few_vertices(int count, const char* name);
// "Invalid <what> in [<name>] parameter."
[[noreturn]] void invalid_in(const char* what, const char* name);
// "[<text>] in [<name>] parameter.": a failure inside a part of a parameter,
// restated with the caught exception's text.
[[noreturn]] void restated(PyObject* text, const char* name);
// "[<str(shown)>] should be UTC time zone in [<name>] parameter."
[[noreturn]] void not_utc(PyObject* shown, const char* name);
// "[<name>] is not a valid type in [<what>] parameter." (name: a text object)
[[noreturn]] void not_a_type(PyObject* name, const char* what);
// "The [<what>] parameter type not supported."
[[noreturn]] void unsupported(const char* what);

// ---- coordinate transformation -------------------------------------------------
// RuntimeError "Invalid coordinate", what GDAL's bindings raise for a point
// whose coordinates PROJ refuses.
[[noreturn]] void invalid_coordinate();

// ---- spatial operations ------------------------------------------------------
// ValueError "Could not create Voronoi Diagram with the specified inputs
// (<str(cause)>)." with " Try running again with default tolerance value."
// appended when `retry`, raised from `cause` (its __cause__ and __context__).
[[noreturn]] void voronoi_failed(Ref cause, bool retry);
// ---- geometry types and values (Topology.build and Topology.check) ---------
// "Invalid type in [<what>] parameter", without a full stop.
[[noreturn]] void invalid_type_unstopped(const char* what);
// "Geometric type [<shown>] not supported in [coordinates] parameters."
[[noreturn]] void unsupported_geometry(PyObject* type);
// "The number of valid coordinates must be > 1."
[[noreturn]] void too_few_coordinates();
// "Invalid [<what>: <repr>] parameter." and, with a detail,
// "Invalid [<what>: <repr>] parameter. [<detail>]".
[[noreturn]] void invalid_value(const char* what, PyObject* value);
[[noreturn]] void invalid_value(const char* what, double value);
[[noreturn]] void invalid_value(const char* what, PyObject* value, PyObject* detail);

// ---- unpacking (`a, b = value`), the host's messages -------------------------
[[noreturn]] void not_iterable(PyObject* value);          // TypeError "cannot unpack non-iterable X object"
[[noreturn]] void too_few(Py_ssize_t expected, Py_ssize_t got);  // ValueError "not enough values to unpack (expected 2, got 1)"
[[noreturn]] void too_many(Py_ssize_t expected);           // ValueError "too many values to unpack (expected 2)"
[[noreturn]] void need_more(Py_ssize_t got);               // ValueError "need more than 1 value to unpack"

// ---- integer conversion, the host's messages ---------------------------------
// (int() of an infinite or NaN float: core::hm::integral_check, core/hostmath.h.)
[[noreturn]] void c_int_overflow(bool above);  // OverflowError "signed integer is greater than maximum" / "less than minimum"
// AttributeError "'X' object has no attribute '<name>'", as an attribute read gives it.
[[noreturn]] void no_attribute(PyObject* value, PyObject* name);
// NameError "name '<name>' is not defined", as a name lookup gives it.
[[noreturn]] void not_defined(PyObject* name);
// TypeError "sequence item <index>: expected str instance, X found", as
// str.join gives it.
[[noreturn]] void not_text_item(Py_ssize_t index, PyObject* found);
// TypeError "'X' object is unsliceable".
[[noreturn]] void unsliceable(PyObject* value);
// IndexError "list index out of range" / "list assignment index out of range".
[[noreturn]] void index_out_of_range(bool assignment = false);

// "{}".format(object) as a text object.
Ref formatted(PyObject* object);

}  // namespace msg

// ---- the spatial guards: answers of the package they cannot read -------------
namespace msg {

// TypeError "unexpected <what> from shapely.<function>": the package answered
// a guard's question (coordinates, vertex counts) in a form the guard does not
// read.
[[noreturn]] void unexpected_from_package(const char* what, const char* function);

}  // namespace msg
