// Body of Projection.angle: decimal degrees to degree-minute-second text and
// back. Numbers are read with the host's int() and float(), which accept any
// Unicode decimal digits, and rounded with the host's round().
#include "projection/angle_text.h"
#include "projection/bodies.h"
#include "projection/common.h"
#include "projection/names.h"
#include "runtime/errors.h"
#include "runtime/foreign_stack.h"
#include "runtime/messages.h"
#include "runtime/pytext.h"

#include <cmath>
#include <string>

namespace projection {

namespace {

Ref substring(PyObject* text, angle_text::Span s) { return take(PyUnicode_Substring(text, s.begin, s.end)); }

double read_float(PyObject* text, angle_text::Span s) {
    Ref sub = substring(text, s);
    Ref f = take(PyFloat_FromString(sub.get()));
    return PyFloat_AS_DOUBLE(f.get());
}

long long read_int(PyObject* text, angle_text::Span s) {
    Ref sub = substring(text, s);
    Ref i = take(PyLong_FromUnicodeObject(sub.get(), 10));
    return require_ll(PyLong_AsLongLong(i.get()));
}

// round(value, abs(int(digit))) by the host, as a float object.
Ref rounded(double value, PyObject* digit) {
    Ref places = take(PyNumber_Long(digit));
    places = take(PyNumber_Absolute(places.get()));
    Ref v = float_obj(value);
    return take(PyObject_CallMethodOneArg(v.get(), names::dunder_round, places.get()));
}

// Decimal degrees, given as a number or its text, to "{sign}{d}°{m}′{s}″".
PyObject* to_text(PyObject* deg, PyObject* digit) {
    Ref text = checked_str(deg);
    angle_text::Match m = angle_text::decimal(text.get());
    if (!m.ok) msg::invalid("deg");
    const double v = read_float(text.get(), m.degrees);
    if (v > 360) msg::not_within(v, 360, "deg");
    const double d = std::floor(v);
    const double m60 = std::floor((v - d) * 60);
    Ref seconds = float_obj((v - d) * 3600.0 - m60 * 60.0);
    if (digit != Py_None) seconds = rounded(PyFloat_AS_DOUBLE(seconds.get()), digit);
    std::string out = m.negative ? "-" : "";
    out += std::to_string(static_cast<long long>(d)) + "\u00B0";
    out += std::to_string(static_cast<long long>(m60)) + "\u2032";
    out += str_of(seconds.get()) + "\u2033";
    return require(PyUnicode_FromStringAndSize(out.data(), static_cast<Py_ssize_t>(out.size())));
}

// Text in the decimal, packed or symbol form to decimal degrees.
PyObject* from_text(PyObject* dms, PyObject* digit) {
    Ref text = checked_str(dms);
    double value = 0.0;
    angle_text::Match m = angle_text::decimal(text.get());
    if (m.ok) {
        value = read_float(text.get(), m.degrees);
        if (m.negative) value = value * -1;
    } else {
        m = angle_text::packed(text.get());
        if (!m.ok) m = angle_text::symbol(text.get());
        if (!m.ok) msg::invalid("dms");
        const double d = m.degrees.present() ? static_cast<double>(read_int(text.get(), m.degrees)) : 0;
        const double mm = m.minutes.present() ? static_cast<double>(read_int(text.get(), m.minutes)) : 0;
        const double s = m.seconds.present() ? read_float(text.get(), m.seconds) : 0.0;
        value = (m.negative ? -1 : 1) * (d + mm / 60.0 + s / 3600.0);
    }
    if (std::fabs(value) > 360) msg::not_within(dms, 360, "dms");
    if (digit != Py_None) return rounded(value, digit).release();
    return require(PyFloat_FromDouble(value));
}

}  // namespace

PyObject* angle(Args& a) {
    namespace P = param::angle;
    if (a.obj[P::deg] != Py_None) return to_text(a.obj[P::deg], a.obj[P::digit]);
    if (a.obj[P::dms] != Py_None) return from_text(a.obj[P::dms], a.obj[P::digit]);
    msg::invalid();
}

}  // namespace projection
