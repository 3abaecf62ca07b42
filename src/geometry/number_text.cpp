// Number and ordinate text for the writers (see number_text.h).
#include "geometry/number_text.h"
#include "geometry/geometry_content.h"
#include "geometry/walker.h"

#include <charconv>
#include <cmath>
#include <algorithm>

namespace geometry::encoding {
namespace {

// Writes the shortest round-trip form of a finite, non-zero magnitude in the
// host's layout into `buf` (room for 32 characters); returns the end.
char* write_shortest(char* buf, double magnitude) {
    char sci[32];
    auto r = std::to_chars(sci, sci + sizeof sci, magnitude, std::chars_format::scientific);
    // sci is d[.ddd]e[+-]xx: gather the digits and the decimal point
    // position, x = 0.DIGITS * 10**decpt.
    char digits[24];
    int count = 0;
    const char* p = sci;
    for (; *p != 'e'; ++p)
        if (*p != '.') digits[count++] = *p;
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+'), r.ptr, exponent);
    int decpt = exponent + 1;
    char* o = buf;
    if (decpt <= -4 || decpt > 16) {
        *o++ = digits[0];
        if (count > 1) {
            *o++ = '.';
            o = std::copy(digits + 1, digits + count, o);
        }
        *o++ = 'e';
        *o++ = exponent < 0 ? '-' : '+';
        int e = exponent < 0 ? -exponent : exponent;
        if (e < 10) *o++ = '0';
        return std::to_chars(o, buf + 32, e).ptr;
    }
    if (decpt <= 0) {
        *o++ = '0';
        *o++ = '.';
        o = std::fill_n(o, -decpt, '0');
        return std::copy(digits, digits + count, o);
    }
    if (decpt < count) {
        o = std::copy(digits, digits + decpt, o);
        *o++ = '.';
        return std::copy(digits + decpt, digits + count, o);
    }
    o = std::copy(digits, digits + count, o);
    o = std::fill_n(o, decpt - count, '0');
    *o++ = '.';
    *o++ = '0';
    return o;
}

void append_long(std::string& out, long long v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

}  // namespace

void append_double(std::string& out, double x) {
    if (std::isnan(x)) return out.append("nan"), void();
    char buf[40];
    char* o = buf;
    if (std::signbit(x)) *o++ = '-';
    double m = std::fabs(x);
    if (std::isinf(m)) o = std::copy_n("inf", 3, o);
    else if (m == 0.0) o = std::copy_n("0.0", 3, o);
    else o = write_shortest(o, m);
    out.append(buf, o);
}

void append_text(std::string& out, PyObject* text) {
    Py_ssize_t n = 0;
    if (const char* p = PyUnicode_AsUTF8AndSize(text, &n)) return out.append(p, static_cast<std::size_t>(n)), void();
    if (!PyErr_ExceptionMatches(PyExc_UnicodeEncodeError)) throw PyErrorSet{};
    PyErr_Clear();
    Ref bytes = take(PyUnicode_AsEncodedString(text, "utf-8", "surrogatepass"));
    out.append(PyBytes_AS_STRING(bytes.get()), static_cast<std::size_t>(PyBytes_GET_SIZE(bytes.get())));
}

void append_ordinate(std::string& out, PyObject* o) {
    if (PyFloat_CheckExact(o)) return append_double(out, PyFloat_AS_DOUBLE(o));
    if (PyLong_CheckExact(o)) {
        int overflow = 0;
        long long v = PyLong_AsLongLongAndOverflow(o, &overflow);
        if (!overflow) return append_long(out, v);
    }
    if (PyUnicode_Check(o)) return append_text(out, o);
    Ref text = take(PyObject_Str(o));
    append_text(out, text.get());
}

// A list of exact floats runs no Python code while it is written, so its
// items need no references of their own.
bool append_float_list(std::string& out, PyObject* vertex, char sep) {
    if (!PyList_CheckExact(vertex)) return false;
    Py_ssize_t n = PyList_GET_SIZE(vertex);
    for (Py_ssize_t i = 0; i < n; ++i)
        if (!PyFloat_CheckExact(PyList_GET_ITEM(vertex, i))) return false;
    for (Py_ssize_t i = 0; i < n; ++i) {
        if (i) out.push_back(sep);
        append_double(out, PyFloat_AS_DOUBLE(PyList_GET_ITEM(vertex, i)));
    }
    return true;
}

void append_vertex(std::string& out, PyObject* vertex, char sep) {
    if (append_float_list(out, vertex, sep)) return;
    bool first = true;
    walk::for_each(vertex, [&](PyObject* o) {
        if (!first) out.push_back(sep);
        first = false;
        append_ordinate(out, o);
    });
}

Ref text_of(const std::string& out) {
    return take(PyUnicode_DecodeUTF8(out.data(), static_cast<Py_ssize_t>(out.size()), "surrogatepass"));
}

}  // namespace geometry::encoding
