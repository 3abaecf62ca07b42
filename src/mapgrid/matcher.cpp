#include "mapgrid/matcher.h"

#include <Python.h>  // the host's Unicode database only

namespace mapgrid::pattern {

bool is_space(char32_t c) { return Py_UNICODE_ISSPACE(static_cast<Py_UCS4>(c)); }

int decimal_value(char32_t c) { return Py_UNICODE_TODECIMAL(static_cast<Py_UCS4>(c)); }

char32_t upper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    if (c == 0x131) return U'I';  // dotless i
    if (c == 0x17F) return U'S';  // long s
    return c;                     // capital I with dot and Kelvin sign stay
}

Text strip(Text t) {
    std::size_t b = 0, e = t.size();
    while (b < e && is_space(t[b])) ++b;
    while (e > b && is_space(t[e - 1])) --e;
    return t.substr(b, e - b);
}

long long digits_value(Text t) {
    long long v = 0;
    for (char32_t c : t) v = v * 10 + decimal_value(c);
    return v;
}

namespace {

// The lower-case ASCII letter that a character matches under the host's
// case-insensitive Unicode matching, or 0. Besides the ASCII letters only
// four characters fold into the ranges used here (checked exhaustively by
// the tests): capital I with dot and dotless i (i), long s (s), Kelvin sign (k).
char32_t fold(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c >= U'a' && c <= U'z') return c;
    if (c == 0x130 || c == 0x131) return U'i';
    if (c == 0x17F) return U's';
    if (c == 0x212A) return U'k';
    return 0;
}

enum class Op : unsigned char { blanks, letters, digits, udigits, literal, column, rest, end, open, close };

struct Elem {
    Op op;
    char32_t lo = 0, hi = 0;  // letters (lower case) or ASCII digits; literal in lo
    unsigned char min = 1, max = 1;
    unsigned char group = 0;  // open/close
};

constexpr Elem B{Op::blanks};
constexpr Elem O(unsigned char g) { return {Op::open, 0, 0, 1, 1, g}; }
constexpr Elem C(unsigned char g) { return {Op::close, 0, 0, 1, 1, g}; }
constexpr Elem L(char32_t lo, char32_t hi, unsigned char min = 1) { return {Op::letters, lo, hi, min, 1}; }
constexpr Elem D(char32_t lo, char32_t hi) { return {Op::digits, lo, hi}; }
constexpr Elem U(unsigned char min, unsigned char max) { return {Op::udigits, 0, 0, min, max}; }
constexpr Elem Lit(char32_t c, unsigned char min = 1) { return {Op::literal, c, c, min, 1}; }
constexpr Elem Col{Op::column};
constexpr Elem Rest{Op::rest};
constexpr Elem End{Op::end};
constexpr Elem Stop{Op::end, 1};  // end of the element list (lo = 1 marks it)

// Each pattern as a list of elements, ended by Stop.
const Elem kCorner[] = {B, O(1), L('n', 'n', 0), C(1), B, O(2), L('a', 'w'), C(2), B, Lit('-', 0), B,
                        O(3), Col, C(3), Stop};
const Elem kHyphen[] = {B, O(1), L('n', 'n', 0), C(1), B, O(2), Lit('*', 0), L('a', 'w'), C(2), B, Lit('-'), B,
                        O(3), Col, C(3), O(7), Rest, C(7), End, Stop};
const Elem kPlain[] = {B, O(1), L('n', 'n', 0), C(1), B, O(2), Lit('*', 0), L('a', 'w'), C(2), B,
                       O(3), Col, C(3), O(7), Rest, C(7), End, Stop};
const Elem kNewBI[] = {B, O(1), L('b', 'i'), C(1), B, O(2), U(3, 3), C(2), B, O(3), U(3, 3), C(3), B, End, Stop};
const Elem kNewJK[] = {B, O(1), L('j', 'k'), C(1), B, O(2), U(4, 4), C(2), B, O(3), U(4, 4), C(3), B, End, Stop};
const Elem kOld500k[] = {B, Lit('-'), B, O(1), L('a', 'd'), C(1), B, End, Stop};
const Elem kOld250k[] = {B, Lit('-'), B, Lit('['), O(1), U(1, 2), C(1), Lit(']'), B, End, Stop};
const Elem kOld200k[] = {B, Lit('-'), B, Lit('('), O(1), U(1, 2), C(1), Lit(')'), B, End, Stop};
const Elem kOld100k[] = {B, Lit('-'), B, O(1), U(1, 3), C(1), O(2), Rest, C(2), End, Stop};
const Elem kOld50k[] = {B, Lit('-'), B, O(1), L('a', 'd'), C(1), O(2), Rest, C(2), End, Stop};
const Elem kOld25k[] = {B, Lit('-'), B, O(1), D('1', '4'), C(1), B, End, Stop};
const Elem kOld10k[] = {B, Lit('-'), B, Lit('('), O(1), U(1, 2), C(1), Lit(')'), O(2), Rest, C(2), End, Stop};
const Elem kOld5k[] = {B, Lit('-'), B, O(1), L('a', 'd'), C(1), O(2), Rest, C(2), End, Stop};
const Elem kOld2k[] = {B, Lit('-'), B, O(1), D('1', '9'), C(1), O(2), Rest, C(2), End, Stop};
const Elem kOld1k[] = {B, Lit('-'), B, O(1), D('1', '4'), C(1), O(2), Rest, C(2), End, Stop};

const Elem* program(Id id) {
    switch (id) {
    case Id::corner: return kCorner;
    case Id::hyphen: return kHyphen;
    case Id::plain: return kPlain;
    case Id::new_bi: return kNewBI;
    case Id::new_jk: return kNewJK;
    case Id::old_500k: return kOld500k;
    case Id::old_250k: return kOld250k;
    case Id::old_200k: return kOld200k;
    case Id::old_100k: return kOld100k;
    case Id::old_50k: return kOld50k;
    case Id::old_25k: return kOld25k;
    case Id::old_10k: return kOld10k;
    case Id::old_5k: return kOld5k;
    case Id::old_2k: return kOld2k;
    case Id::old_1k: return kOld1k;
    }
    return kCorner;
}

// [NS]: the sign class is the only letter class that is not a range.
bool in_letters(const Elem& e, char32_t c) {
    char32_t f = fold(c);
    if (!f) return false;
    if (e.lo == 'n' && e.hi == 'n') return f == 'n' || f == 's';
    return f >= e.lo && f <= e.hi;
}

bool accepts(const Elem& e, char32_t c) {
    switch (e.op) {
    case Op::letters: return in_letters(e, c);
    case Op::digits: return c >= e.lo && c <= e.hi;
    case Op::udigits: return Py_UNICODE_ISDECIMAL(static_cast<Py_UCS4>(c));
    case Op::literal: return c == e.lo;
    default: return false;
    }
}

// ([1-5][0-9])|(0[1-9])|(60): the alternatives differ in their first digit,
// so at most one can match.
bool column_at(Text t, std::size_t i) {
    if (i + 2 > t.size()) return false;
    char32_t a = t[i], b = t[i + 1];
    if (a >= '1' && a <= '5') return b >= '0' && b <= '9';
    if (a == '0') return b >= '1' && b <= '9';
    return a == '6' && b == '0';
}

// Backtracking over the element list; only the optional or counted sets
// ([NS]?, \*?, [-]?, \d{1,3}) give choices, tried longest first as the host does.
bool run(const Elem* e, Text t, std::size_t i, Match& m) {
    for (;; ++e) {
        switch (e->op) {
        case Op::blanks:
            while (i < t.size() && is_space(t[i])) ++i;
            continue;
        case Op::open: m.begin[e->group] = i; continue;
        case Op::close: m.end[e->group] = i; continue;
        case Op::column:
            if (!column_at(t, i)) return false;
            i += 2;
            continue;
        case Op::rest:
            while (i < t.size() && t[i] != U'\n') ++i;
            continue;
        case Op::end:
            if (e->lo) return true;
            if (i < t.size() && t[i] != U'\n') return false;
            continue;
        default: break;
        }
        std::size_t n = 0;
        while (n < e->max && i + n < t.size() && accepts(*e, t[i + n])) ++n;
        if (n < e->min) return false;
        if (n == e->min) {  // no choice left: go on in the loop
            i += n;
            continue;
        }
        for (std::size_t k = n + 1; k-- > e->min;)
            if (run(e + 1, t, i + k, m)) return true;
        return false;
    }
}

}  // namespace

bool search(Id id, Text text, Match& m) {
    const Elem* prog = program(id);
    m.text = text;
    for (std::size_t start = 0;;) {
        if (run(prog, text, start, m)) return true;
        std::size_t nl = text.find(U'\n', start);
        if (nl == Text::npos) return false;
        start = nl + 1;
    }
}

}  // namespace mapgrid::pattern
