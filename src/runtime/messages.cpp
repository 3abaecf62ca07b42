// Every message the module raises with; see messages.h.
#include "runtime/messages.h"

#include "core/range.h"
#include "runtime/errors.h"
#include "runtime/foreign_stack.h"
#include "runtime/pytext.h"

namespace msg {

// Type names are cut to 200 bytes, so an int passed for a list reads "Expected list, got int".
void set_expected(const char* what, PyObject* got) {
    PyErr_Format(PyExc_TypeError, "Expected %s, got %.200s", what, Py_TYPE(got)->tp_name);
}

// For callers that unwind by exception. set_expected serves callers that must return an error
// value themselves.
void expected(const char* what, PyObject* got) {
    set_expected(what, got);
    throw PyErrorSet{};
}

void invalid(const char* what) {
    // With no name, the message leaves out the bracketed part.
    if (!what) raise_exception("Invalid parameter.");
    raise_exception("Invalid [%s] parameter.", what);
}

void invalid(const char* what, const char* detail) { raise_exception("Invalid [%s] parameter. %s", what, detail); }

void invalid_type(const char* what, const char* type) {
    // With no type given, the message stops before the "Should be" clause.
    if (!type) raise_exception("Invalid type in [%s] parameter.", what);
    raise_exception("Invalid type in [%s] parameter. Should be [%s]", what, type);
}

namespace {

// "[<shown>] should be between [<range>] in [<name>] parameter."
[[noreturn]] void out_of_range(const char* shown, const std::string& range, const char* name) {
    // The range text comes from symmetric or not_in_span, and the name is always bracketed.
    raise_exception("[%s] should be between [%s] in [%s] parameter.", shown, range.c_str(), name);
}

[[noreturn]] void out_of_range(PyObject* shown, const std::string& range, const char* name) {
    // formatted gives a str, so %U can take it whatever the type of shown.
    Ref text = formatted(shown);
    raise_exception("[%U] should be between [%s] in [%s] parameter.", text.get(), range.c_str(), name);
}

// The range text "-<limit> ～ +<limit>" of a symmetric range.
std::string symmetric(long long limit) {
    // The bound is printed whole, so a limit of 90 puts 90 on both sides.
    std::string bound = std::to_string(limit);
    return "-" + bound + " \xef\xbd\x9e +" + bound;
}

}  // namespace

void not_within(PyObject* shown, long long limit, const char* name) { out_of_range(shown, symmetric(limit), name); }

void not_within(double shown, long long limit, const char* name) {
    // A double is shown as float_repr's text rather than converted to a host float.
    out_of_range(float_repr(shown).c_str(), symmetric(limit), name);
}

void not_in_span(PyObject* shown, long long low, long long high, const char* name) {
    // The bounds are printed as plain integers joined by the same separator bytes as symmetric,
    // without signs.
    out_of_range(shown, std::to_string(low) + "\xef\xbd\x9e" + std::to_string(high), name);
}

void not_between(const char* name, PyObject* shown, const char* low, const char* high) {
    Ref text = formatted(shown);
    raise_exception("Invalid [%s: %U] parameter. Should be between %s and %s.", name, text.get(), low, high);
}

void not_between(const char* name, double v, long long limit) {
    raise_exception("Invalid [%s: %s] parameter. Should be between -%lld and +%lld.", name, float_repr(v).c_str(),
                    limit, limit);
}

void check_within(double v, long long limit, const char* name) {
    // Raises only when core::within rejects v against the limit converted to a double.
    if (!core::within(v, static_cast<double>(limit))) not_within(v, limit, name);
}

void check_between(const char* name, double v, long long limit) {
    // Applies the same test as check_within but words the error with not_between.
    if (!core::within(v, static_cast<double>(limit))) not_between(name, v, limit);
}

void not_a_choice(const char* name, PyObject* shown, const char* choices) {
    Ref text = formatted(shown);
    raise_exception("Invalid [%s: %U] parameter. Should be one of [%s].", name, text.get(), choices);
}

void not_one_of(PyObject* shown, const char* set, const char* name) {
    Ref text = formatted(shown);
    raise_exception("[%U] should be one of [%s] in [%s] parameter.", text.get(), set, name);
}

void not_above(PyObject* shown, const char* bound, const char* name) {
    Ref text = formatted(shown);
    raise_exception("[%U] should be greater than %s in [%s] parameter.", text.get(), bound, name);
}

void not_in_order(const char* first, double a, const char* second, double b) {
    raise_exception("[%s:%s] should be greater than [%s:%s] in parameters.", first, float_repr(a).c_str(), second,
                    float_repr(b).c_str());
}

void short_vertex() { invalid("coordinates", "Dimension should be greater than 1."); }

void no_coordinates_member() { invalid("coordinates", "[\"coordinates/geometries\" not found]"); }

void unrecognised(const char* what) { raise_exception("Unable to recognize [%s] parameter.", what); }

void invalid_geometry_type() { raise_exception("Invalid geometry type."); }

void not_one_of_capitalised(PyObject* shown, const char* set, const char* name) {
    Ref text = formatted(shown);
    raise_exception("[%U] Should be one of [%s] in [%s] parameter.", text.get(), set, name);
}

void too_few_vertices(int count, const char* name) {
    raise_exception("At least %d vertices are required in [%s] parameter.", count, name);
}

void invalid_in(const char* what, const char* name) { raise_exception("Invalid %s in [%s] parameter.", what, name); }

void restated(PyObject* text, const char* name) { raise_exception("[%U] in [%s] parameter.", text, name); }

void not_utc(PyObject* shown, const char* name) {
    raise_exception("[%S] should be UTC time zone in [%s] parameter.", shown, name);
}

void not_a_type(PyObject* name, const char* what) {
    raise_exception("[%U] is not a valid type in [%s] parameter.", name, what);
}

void invalid_type_unstopped(const char* what) { raise_exception("Invalid type in [%s] parameter", what); }

void unsupported_geometry(PyObject* type) {
    Ref text = formatted(type);
    raise_exception("Geometric type [%U] not supported in [coordinates] parameters.", text.get());
}

void too_few_coordinates() { raise_exception("The number of valid coordinates must be > 1."); }

void invalid_value(const char* what, PyObject* value) {
    Ref shown = checked_repr(value);
    raise_exception("Invalid [%s: %U] parameter.", what, shown.get());
}

void invalid_value(const char* what, double value) {
    raise_exception("Invalid [%s: %s] parameter.", what, float_repr(value).c_str());
}

void invalid_value(const char* what, PyObject* value, PyObject* detail) {
    Ref shown = checked_repr(value);
    raise_exception("Invalid [%s: %U] parameter. [%U]", what, shown.get(), detail);
}

void unsupported(const char* what) { raise_exception("The [%s] parameter type not supported.", what); }

void invalid_coordinate() { raise(PyExc_RuntimeError, "Invalid coordinate"); }

void voronoi_failed(Ref cause, bool retry) {
    // The message embeds str(cause), and retry appends a hint about the default tolerance.
    Ref text = take(PyObject_Str(cause.get()));
    Ref message = take(PyUnicode_FromFormat("Could not create Voronoi Diagram with the specified inputs (%U).%s",
                                            text.get(), retry ? " Try running again with default tolerance value." : ""));
    Ref error = take(PyObject_CallOneArg(PyExc_ValueError, message.get()));
    // Both setters steal a reference, so the context gets a new reference of its own and the cause
    // takes the one handed in.
    PyException_SetContext(error.get(), Ref::newref(cause.get()).release());
    PyException_SetCause(error.get(), cause.release());
    // The exception object is built and set here, then the C++ throw unwinds to the caller.
    PyErr_SetRaisedException(error.release());
    throw PyErrorSet{};
}

void not_iterable(PyObject* value) {
    raise(PyExc_TypeError, "cannot unpack non-iterable %.200s object", Py_TYPE(value)->tp_name);
}

void too_few(Py_ssize_t expected, Py_ssize_t got) {
    raise(PyExc_ValueError, "not enough values to unpack (expected %zd, got %zd)", expected, got);
}

void too_many(Py_ssize_t expected) { raise(PyExc_ValueError, "too many values to unpack (expected %zd)", expected); }

void need_more(Py_ssize_t got) {
    // "%.1s" prints at most one character: "need more than 1 value", but "need more than 0
    // values".
    raise(PyExc_ValueError, "need more than %zd value%.1s to unpack", got, got == 1 ? "" : "s");
}

void c_int_overflow(bool above) {
    raise(PyExc_OverflowError, above ? "signed integer is greater than maximum" : "signed integer is less than minimum");
}

void no_attribute(PyObject* value, PyObject* name) {
    raise(PyExc_AttributeError, "'%.200s' object has no attribute '%U'", Py_TYPE(value)->tp_name, name);
}

void not_defined(PyObject* name) { raise(PyExc_NameError, "name '%U' is not defined", name); }

void not_text_item(Py_ssize_t index, PyObject* found) {
    // The index is the position in the sequence, and the type name is cut to 80 bytes.
    raise(PyExc_TypeError, "sequence item %zd: expected str instance, %.80s found", index, Py_TYPE(found)->tp_name);
}

void unsliceable(PyObject* value) { raise(PyExc_TypeError, "'%.200s' object is unsliceable", Py_TYPE(value)->tp_name); }

void index_out_of_range(bool assignment) {
    raise(PyExc_IndexError, assignment ? "list assignment index out of range" : "list index out of range");
}

Ref formatted(PyObject* object) {
    // An exact str is returned as is. Anything else has its text size checked by require_text_room
    // first, then is formatted as format(object) would.
    if (PyUnicode_CheckExact(object)) return Ref::newref(object);
    require_text_room(object);
    return take(PyObject_Format(object, nullptr));
}

}  // namespace msg

// ---- the spatial guards: answers of the package they cannot read -------------
namespace msg {

void unexpected_from_package(const char* what, const char* function) {
    // Reports an answer the spatial guards cannot read, naming the package function it came from.
    raise(PyExc_TypeError, "unexpected %s from shapely.%s", what, function);
}

}  // namespace msg
