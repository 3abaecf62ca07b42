// Linear scanners for the angle forms; see angle_text.h.
#include "projection/angle_text.h"

namespace projection::angle_text {

namespace {

constexpr Py_UCS4 kDegreeMark = 0x00B0;  // °
constexpr Py_UCS4 kDu = 0x5EA6;          // 度
constexpr Py_UCS4 kMinuteMark = 0x2032;  // ′
constexpr Py_UCS4 kFen = 0x5206;         // 分
constexpr Py_UCS4 kSecondMark = 0x2033;  // ″
constexpr Py_UCS4 kMiao = 0x79D2;        // 秒

class Text {
public:
    explicit Text(PyObject* s)
        : kind_(PyUnicode_KIND(s)), data_(PyUnicode_DATA(s)), n_(PyUnicode_GET_LENGTH(s)) {}

    Py_ssize_t size() const { return n_; }
    // The character at i, or 0 past the end (0 is neither blank, digit nor mark).
    Py_UCS4 at(Py_ssize_t i) const { return i < n_ ? PyUnicode_READ(kind_, data_, i) : 0; }
    bool blank(Py_ssize_t i) const { return i < n_ && Py_UNICODE_ISSPACE(at(i)); }
    bool digit(Py_ssize_t i) const { return i < n_ && Py_UNICODE_ISDECIMAL(at(i)); }
    bool ascii_digit(Py_ssize_t i) const { return at(i) >= '0' && at(i) <= '9'; }
    bool in(Py_ssize_t i, Py_UCS4 lo, Py_UCS4 hi) const { return at(i) >= lo && at(i) <= hi; }
    bool degree_mark(Py_ssize_t i) const { return at(i) == kDegreeMark || at(i) == kDu; }

    Py_ssize_t skip_blanks(Py_ssize_t i) const {
        while (blank(i)) ++i;
        return i;
    }
    Py_ssize_t ascii_digits(Py_ssize_t i) const {
        while (ascii_digit(i)) ++i;
        return i;
    }
    Py_ssize_t digits(Py_ssize_t i) const {
        while (digit(i)) ++i;
        return i;
    }
    // Optional sign; sets `negative` for "-".
    Py_ssize_t sign(Py_ssize_t i, bool* negative) const {
        *negative = at(i) == '-';
        return (at(i) == '-' || at(i) == '+') ? i + 1 : i;
    }
    // \.\d* when a point follows, else nothing: the end of the fraction.
    Py_ssize_t fraction(Py_ssize_t i) const { return at(i) == '.' ? digits(i + 1) : i; }
    // \s*$ (a final newline is a blank, so $ reduces to the end).
    bool blanks_to_end(Py_ssize_t i) const { return skip_blanks(i) == n_; }
    // (度|°)?\s*$
    bool mark_then_blanks_to_end(Py_ssize_t i) const { return blanks_to_end(degree_mark(i) ? i + 1 : i); }

private:
    int kind_;
    const void* data_;
    Py_ssize_t n_;
};

// [0-3]?[0-9]{1,2} over ASCII digits, or [0-3]?\d{1,2} over Unicode digits,
// [b, e): the class [0-3] is ASCII in both.
bool degrees_run(const Text& t, Py_ssize_t b, Py_ssize_t e) {
    const Py_ssize_t len = e - b;
    return len == 1 || len == 2 || (len == 3 && t.in(b, '0', '3'));
}

// ([0-5][0-9])|(60) at b (two ASCII digits).
bool ascii_sixty(const Text& t, Py_ssize_t b) {
    return (t.in(b, '0', '5') && t.ascii_digit(b + 1)) || (t.at(b) == '6' && t.at(b + 1) == '0');
}

// ([0-5]?\d)|(60) over the Unicode digits [b, e).
bool unicode_sixty(const Text& t, Py_ssize_t b, Py_ssize_t e) {
    const Py_ssize_t len = e - b;
    if (len == 1) return true;
    return len == 2 && (t.in(b, '0', '5') || (t.at(b) == '6' && t.at(b + 1) == '0'));
}

}  // namespace

Match decimal(PyObject* s) {
    Text t(s);
    Match m;
    Py_ssize_t i = t.sign(t.skip_blanks(0), &m.negative);
    const Py_ssize_t run = t.ascii_digits(i);
    if (!degrees_run(t, i, run)) return m;
    const Py_ssize_t end = t.fraction(run);
    m.degrees = {i, end};
    m.ok = t.mark_then_blanks_to_end(t.skip_blanks(end));
    return m;
}

Match packed(PyObject* s) {
    Text t(s);
    Match m;
    Py_ssize_t i = t.sign(t.skip_blanks(0), &m.negative);
    const Py_ssize_t run = t.ascii_digits(i);
    // The whole run is degrees, two digits of minutes and two of seconds:
    // nothing after it may take an ASCII digit.
    if (run - i < 5 || !degrees_run(t, i, run - 4)) return m;
    if (!ascii_sixty(t, run - 4) || !ascii_sixty(t, run - 2)) return m;
    const Py_ssize_t end = t.fraction(run);
    m.degrees = {i, run - 4};
    m.minutes = {run - 4, run - 2};
    m.seconds = {run - 2, end};
    m.ok = t.mark_then_blanks_to_end(end);
    return m;
}

Match symbol(PyObject* s) {
    Text t(s);
    Match m;
    Py_ssize_t i = t.sign(t.skip_blanks(0), &m.negative);
    // Each part is a digit run closed by its own mark; a run closed by a
    // part's mark can belong to no other part, so an invalid one fails.
    Py_ssize_t run = t.digits(i);
    if (run > i && t.degree_mark(run)) {
        if (!degrees_run(t, i, run)) return m;
        m.degrees = {i, run};
        i = run + 1;
    }
    run = t.digits(i);
    if (run > i && (t.at(run) == kMinuteMark || t.at(run) == kFen)) {
        if (!unicode_sixty(t, i, run)) return m;
        m.minutes = {i, run};
        i = run + 1;
    }
    run = t.digits(i);
    const Py_ssize_t end = t.fraction(run);
    if (run > i && (t.at(end) == kSecondMark || t.at(end) == kMiao)) {
        if (!unicode_sixty(t, i, run)) return m;
        m.seconds = {i, end};
        i = end + 1;
    }
    m.ok = t.blanks_to_end(i);
    return m;
}

}  // namespace projection::angle_text
