// Coordinate arrays from text, with the meaning the host's JSON reader gives.
//
// The WKT body parsers and the free-text reader define their result as
// json.loads of a JSON text they assemble ("[" items joined by "," "]" per
// level, the number tokens copied as written). Building that text and
// reading it back costs more than the geometry itself, so the arrays are
// built directly while every token is a plain JSON number (integer syntax
// gives an int, a fraction or exponent a correctly rounded float) and
// json.loads is the host's own reader (decoding::host_json_reader). At the
// first token that is anything else (NaN, true, an empty token, a typo) the
// reading starts again from the assembled text through json.loads, so its
// values and its error messages are exactly the host's; whatever a caller
// has put in json.loads's place (or json._default_decoder's) receives the
// assembled text at once, one call per parser, as the host's would.
#pragma once
#include "geometry/decoding.h"
#include "geometry/text_scan.h"

#include <charconv>
#include <string>
#include <vector>

namespace geometry::jsonnum {

using scan::Pos;

struct NotPlainNumber {};

// Whether s[a:b] is one JSON number: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][-+]?[0-9]+)?
// `is_float` tells whether it has a fraction or an exponent.
template <class C>
bool json_number_syntax(const C* s, Pos a, Pos b, bool* is_float) {
    auto digit = [&](Pos i) { return i < b && s[i] >= '0' && s[i] <= '9'; };
    Pos i = a;
    if (i < b && s[i] == '-') ++i;
    if (!digit(i)) return false;
    if (s[i] == '0') {
        ++i;
    } else {
        while (digit(i)) ++i;
    }
    *is_float = false;
    if (i < b && s[i] == '.') {
        ++i;
        if (!digit(i)) return false;
        while (digit(i)) ++i;
        *is_float = true;
    }
    if (i < b && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < b && (s[i] == '+' || s[i] == '-')) ++i;
        if (!digit(i)) return false;
        while (digit(i)) ++i;
        *is_float = true;
    }
    return i == b;
}

// The exactly rounded value of a syntactically valid float token when its
// digits fit in 53 bits and its decimal exponent in [-22, 22]: then both the
// digits and the power of ten are exact doubles and one multiplication or
// division rounds once, as a correctly rounded reader does. False otherwise.
template <class C>
bool exact_small_float(const C* s, Pos a, Pos b, double* out) {
    static const double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    bool negative = s[a] == '-';
    Pos i = negative ? a + 1 : a;
    unsigned long long digits = 0;
    int count = 0, exponent = 0;
    bool fraction = false;
    for (; i < b && s[i] != 'e' && s[i] != 'E'; ++i) {
        if (s[i] == '.') {
            fraction = true;
            continue;
        }
        if (++count > 16) return false;
        digits = digits * 10 + static_cast<unsigned>(s[i] - '0');
        if (fraction) --exponent;
    }
    if (i < b) {
        bool minus = s[++i] == '-';
        if (s[i] == '-' || s[i] == '+') ++i;
        int e = 0;
        for (; i < b; ++i) {
            if (e > 1000) return false;
            e = e * 10 + (s[i] - '0');
        }
        exponent += minus ? -e : e;
    }
    if (digits > (1ULL << 53) || exponent < -22 || exponent > 22) return false;
    double v = static_cast<double>(digits);
    v = exponent < 0 ? v / powers[-exponent] : v * powers[exponent];
    *out = negative ? -v : v;
    return true;
}

// The value json.loads gives a plain number token; NotPlainNumber otherwise.
template <class C>
Ref plain_number(const C* s, Pos a, Pos b) {
    bool is_float = false;
    if (!json_number_syntax(s, a, b, &is_float)) throw NotPlainNumber{};
    if (!is_float && b - a > 18) throw NotPlainNumber{};  // large ints: the host's reader (and its digit limit)
    double quick = 0.0;
    if (is_float && exact_small_float(s, a, b, &quick)) return take(PyFloat_FromDouble(quick));
    std::size_t n = static_cast<std::size_t>(b - a);
    char small[64];
    std::string large;
    char* digits = small;
    if (n >= sizeof small) {
        large.resize(n);
        digits = large.data();
    }
    for (std::size_t i = 0; i < n; ++i) digits[i] = static_cast<char>(s[a + static_cast<Pos>(i)]);
    if (!is_float) {
        long long v = 0;
        std::from_chars(digits, digits + n, v);
        return take(PyLong_FromLongLong(v));
    }
    double v = 0.0;
    auto r = std::from_chars(digits, digits + n, v);
    if (r.ec != std::errc() || r.ptr != digits + n) {
        // Overflow to infinity and underflow as the host's float() has them.
        std::string z(digits, n);
        v = PyOS_string_to_double(z.c_str(), nullptr, nullptr);
        if (v == -1.0 && PyErr_Occurred()) throw PyErrorSet{};
    }
    return take(PyFloat_FromDouble(v));
}

// Builds the nested lists directly. The items of the open levels wait in
// one array and each list is made at its final size when its level closes.
template <class C>
class ListOut {
public:
    explicit ListOut(const C* s) : s_(s) {}
    ListOut(const ListOut&) = delete;
    ListOut& operator=(const ListOut&) = delete;
    ~ListOut() {
        for (PyObject* o : items_) Py_DECREF(o);
    }
    void open() { starts_.push_back(items_.size()); }
    void close() {
        std::size_t start = starts_.back();
        starts_.pop_back();
        Py_ssize_t n = static_cast<Py_ssize_t>(items_.size() - start);
        PyObject* list = require(PyList_New(n));
        for (Py_ssize_t i = 0; i < n; ++i) PyList_SET_ITEM(list, i, items_[start + static_cast<std::size_t>(i)]);
        items_.resize(start);
        items_.push_back(list);
    }
    void number(scan::Span t) {
        Ref v = plain_number(s_, t.first, t.second);
        items_.push_back(v.release());
    }
    Ref result() {
        PyObject* r = items_.back();
        items_.pop_back();
        return Ref::steal(r);
    }

private:
    const C* s_;
    std::vector<PyObject*> items_;  // owned references
    std::vector<std::size_t> starts_;
};

// Assembles the JSON text and reads it with the host's json.loads.
template <class C>
class TextOut {
public:
    explicit TextOut(const C* s) : s_(s) {}
    void open() {
        separate();
        text_.push_back('[');
        first_.push_back(true);
    }
    void close() {
        text_.push_back(']');
        first_.pop_back();
    }
    void number(scan::Span t) {
        separate();
        for (Pos i = t.first; i < t.second; ++i) text_.push_back(static_cast<Py_UCS4>(s_[i]));
    }
    Ref result() {
        Ref text = take(PyUnicode_FromKindAndData(PyUnicode_4BYTE_KIND, text_.data(), static_cast<Py_ssize_t>(text_.size())));
        return decoding::json_loads(text.get());
    }

private:
    void separate() {
        if (first_.empty()) return;
        if (!first_.back()) text_.push_back(',');
        first_.back() = false;
    }
    const C* s_;
    std::vector<Py_UCS4> text_;
    std::vector<bool> first_;
};

// Runs `emit(out)` with direct building, and again with json.loads when a
// token is not a plain number; only with json.loads where it is not the
// host's own reader.
template <class C, class Emit>
Ref coordinates(const C* s, Emit&& emit) {
    if (decoding::host_json_reader()) {
        try {
            ListOut<C> out(s);
            emit(out);
            return out.result();
        } catch (const NotPlainNumber&) {
        }
    }
    TextOut<C> out(s);
    emit(out);
    return out.result();
}

}  // namespace geometry::jsonnum
