// Host text forms and small conversions shared by the bodies.
#pragma once
#include "runtime/ref.h"

#include <string>

// The text that repr() gives a float: shortest round-trip digits, ".0" kept
// on integral values, exponent form below 1e-4 and from 1e16.
inline std::string float_repr(double x) {
    char* s = PyOS_double_to_string(x, 'r', 0, Py_DTSF_ADD_DOT_0, nullptr);
    if (!s) throw PyErrorSet{};
    std::string out(s);
    PyMem_Free(s);
    return out;
}

// A new float object.
inline Ref float_obj(double x) { return take(PyFloat_FromDouble(x)); }

// The UTF-8 content of a text object (a new reference, consumed).
inline std::string utf8_of(Ref text) {
    Py_ssize_t n = 0;
    const char* p = PyUnicode_AsUTF8AndSize(text.get(), &n);
    if (!p) throw PyErrorSet{};
    return std::string(p, static_cast<std::size_t>(n));
}

// The UTF-8 of a text object, borrowed from it, with its length in `n`; null
// for text UTF-8 cannot hold (a lone surrogate), whose error is cleared so
// the caller can leave that text to whoever refuses it. Any other failure
// (memory) is thrown.
inline const char* utf8_or_null(PyObject* text, Py_ssize_t& n) {
    if (const char* p = PyUnicode_AsUTF8AndSize(text, &n)) return p;
    clear_expected({PyExc_UnicodeEncodeError});
    return nullptr;
}

// f(units, length) over the code units of a text object, whatever their width.
template <class F>
auto with_code_units(PyObject* text, F&& f) {
    const Py_ssize_t n = PyUnicode_GET_LENGTH(text);
    switch (PyUnicode_KIND(text)) {
    case PyUnicode_1BYTE_KIND: return f(PyUnicode_1BYTE_DATA(text), n);
    case PyUnicode_2BYTE_KIND: return f(PyUnicode_2BYTE_DATA(text), n);
    default: return f(PyUnicode_4BYTE_DATA(text), n);
    }
}

// str(obj) as UTF-8.
inline std::string str_of(PyObject* o) { return utf8_of(take(PyObject_Str(o))); }
