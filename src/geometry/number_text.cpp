// Number and ordinate text for the writers (see number_text.h).
#include "geometry/number_text.h"
#include "core/interrupt.h"
#include "geometry/walker.h"
#include "runtime/compat.h"
#include "runtime/foreign_stack.h"
#include "runtime/pytext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <new>

namespace geometry::encoding {
namespace {

constexpr std::size_t kNumberRoom = 32;  // the longest repr of a double is 24 characters

// The shortest digits that read back to a double, x = 0.DIGITS * 10**decpt.
struct Digits {
    char text[24];
    int count = 0;
    int decpt = 0;
};

// The digits of any finite positive double, read from std::to_chars's
// scientific form d[.ddd]e[+-]xx.
Digits general_digits(double x) {
    char sci[kNumberRoom];
    auto r = std::to_chars(sci, sci + sizeof sci, x, std::chars_format::scientific);
    Digits d;
    const char* p = sci;
    for (; *p != 'e'; ++p)
        if (*p != '.') d.text[d.count++] = *p;
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+'), r.ptr, exponent);
    d.decpt = exponent + 1;
    return d;
}

// CPython's layout of the digits.
char* write_layout(char* o, const Digits& d) {
    const char* digits = d.text;
    int count = d.count, decpt = d.decpt;
    if (decpt <= -4 || decpt > 16) {
        *o++ = digits[0];
        if (count > 1) {
            *o++ = '.';
            o = std::copy(digits + 1, digits + count, o);
        }
        int e = decpt - 1;
        *o++ = 'e';
        *o++ = e < 0 ? '-' : '+';
        if (e < 0) e = -e;
        if (e < 10) *o++ = '0';
        return std::to_chars(o, o + 4, e).ptr;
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

// The common case first: std::to_chars's own choice is CPython's text
// whenever it writes a decimal point and no exponent (it prefers the
// exponent form below 1e-4, where the fixed form is always longer), or an
// integral value of at most sixteen digits, which only lacks the ".0".
char* write_magnitude(char* o, double magnitude) {
    auto r = std::to_chars(o, o + kNumberRoom, magnitude);
    bool point = false;
    for (const char* p = o; p < r.ptr; ++p) {
        if (*p == 'e') return write_layout(o, general_digits(magnitude));
        point = point || *p == '.';
    }
    if (point) return r.ptr;
    if (r.ptr - o > 16) return write_layout(o, general_digits(magnitude));
    r.ptr[0] = '.';
    r.ptr[1] = '0';
    return r.ptr + 2;
}

}  // namespace

TextBuffer::~TextBuffer() { std::free(data_); }

void TextBuffer::grow(std::size_t n) {
    std::size_t cap = std::max<std::size_t>({cap_ * 2, size_ + n, 256});
    void* p = std::realloc(data_, cap);
    if (!p) throw std::bad_alloc();
    data_ = static_cast<char*>(p);
    cap_ = cap;
}

Ref TextBuffer::text() const {
    return take(PyUnicode_DecodeUTF8(data_ ? data_ : "", static_cast<Py_ssize_t>(size_), "surrogatepass"));
}

void append_double(TextBuffer& out, double x) {
    char* o = out.room(kNumberRoom + 1);
    if (std::isnan(x)) return out.commit(std::copy_n("nan", 3, o));
    if (std::signbit(x)) *o++ = '-';
    double m = std::fabs(x);
    if (std::isinf(m)) o = std::copy_n("inf", 3, o);
    else if (m == 0.0) o = std::copy_n("0.0", 3, o);
    else o = write_magnitude(o, m);
    out.commit(o);
}

void append_text(TextBuffer& out, PyObject* text) {
    Py_ssize_t n = 0;
    if (const char* p = utf8_or_null(text, n)) return out.append(p, static_cast<std::size_t>(n));
    Ref bytes = take(PyUnicode_AsEncodedString(text, "utf-8", "surrogatepass"));
    out.append(PyBytes_AS_STRING(bytes.get()), static_cast<std::size_t>(PyBytes_GET_SIZE(bytes.get())));
}

void append_ordinate(TextBuffer& out, PyObject* o) {
    if (PyFloat_CheckExact(o)) return append_double(out, PyFloat_AS_DOUBLE(o));
    if (PyLong_CheckExact(o)) {
        int overflow = 0;
        long long v = PyLong_AsLongLongAndOverflow(o, &overflow);
        if (!overflow) {
            char* p = out.room(24);
            return out.commit(std::to_chars(p, p + 24, v).ptr);
        }
    }
    if (PyUnicode_Check(o)) return append_text(out, o);
    Ref text = checked_str(o);
    append_text(out, text.get());
}

namespace {

// A list of exact floats runs no Python code while it is written, so its
// items need no references of their own.
bool append_float_list(TextBuffer& out, PyObject* vertex, char sep) {
    if (!PyList_CheckExact(vertex)) return false;
    Py_ssize_t n = PyList_GET_SIZE(vertex);
    for (Py_ssize_t i = 0; i < n; ++i)
        if (!PyFloat_CheckExact(PyList_GET_ITEM(vertex, i))) return false;
    for (Py_ssize_t i = 0; i < n; ++i) {
        if (i) out.put(sep);
        append_double(out, PyFloat_AS_DOUBLE(PyList_GET_ITEM(vertex, i)));
    }
    return true;
}

}  // namespace

void append_vertex(TextBuffer& out, PyObject* vertex, char sep) {
    if (append_float_list(out, vertex, sep)) return;
    bool first = true;
    walk::for_each(vertex, [&](PyObject* o) {
        if (!first) out.put(sep);
        first = false;
        append_ordinate(out, o);
    });
}

namespace {

// A long vertex list is spread over memory that no cache holds: while one
// vertex is written, the lists a few places on and then their numbers are
// fetched ahead. Only pointers held by the list are read, and nothing runs
// between the reads and their use that could free what they point to.
void fetch_ahead(PyObject* list, Py_ssize_t i) {
    Py_ssize_t n = PyList_GET_SIZE(list);
    if (i + 16 < n) __builtin_prefetch(PyList_GET_ITEM(list, i + 16));
    if (i + 8 < n) {
        PyObject* v = PyList_GET_ITEM(list, i + 8);
        if (PyList_CheckExact(v)) __builtin_prefetch(compat::list_items(v));
    }
    if (i + 4 < n) {
        PyObject* v = PyList_GET_ITEM(list, i + 4);
        if (PyList_CheckExact(v) && PyList_GET_SIZE(v) >= 2) {
            __builtin_prefetch(PyList_GET_ITEM(v, 0));
            __builtin_prefetch(PyList_GET_ITEM(v, 1));
        }
    }
}

}  // namespace

void append_vertices(TextBuffer& out, PyObject* vertices, char between_vertices, char between_ordinates) {
    if (!PyList_CheckExact(vertices)) {
        bool first = true;
        return walk::for_each(vertices, [&](PyObject* v) {
            if (!first) out.put(between_vertices);
            first = false;
            append_vertex(out, v, between_ordinates);
        });
    }
    for (Py_ssize_t i = 0; i < PyList_GET_SIZE(vertices); ++i) {
        if (core::asked_at_step() && i >= PyList_GET_SIZE(vertices)) break;
        fetch_ahead(vertices, i);
        Ref v = Ref::newref(PyList_GET_ITEM(vertices, i));
        if (i) out.put(between_vertices);
        append_vertex(out, v.get(), between_ordinates);
    }
}

}  // namespace geometry::encoding
