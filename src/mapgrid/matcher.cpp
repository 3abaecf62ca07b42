// The sheet number patterns, matched over code points; see matcher.h.
#include "mapgrid/matcher.h"

#include <Python.h>  // the host's Unicode database only

namespace mapgrid::pattern {

bool is_space(char32_t c) { return Py_UNICODE_ISSPACE(static_cast<Py_UCS4>(c)); }

int decimal_value(char32_t c) {
    if (c < 128) return c >= U'0' && c <= U'9' ? static_cast<int>(c - U'0') : -1;
    return Py_UNICODE_TODECIMAL(static_cast<Py_UCS4>(c));
}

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

}  // namespace

bool is_row_letter(char32_t c) {
    char32_t f = fold(c);
    return f && f <= U'w';
}

namespace {

bool decimal(char32_t c) {
    return c < 128 ? (c >= U'0' && c <= U'9') : Py_UNICODE_ISDECIMAL(static_cast<Py_UCS4>(c));
}

// A cursor over one line-start attempt. Every element of these patterns
// either cannot give back what it took without failing at the next element
// (blanks before a non-blank, digits before a bracket, "*" before a letter,
// "-" before blanks and digits), or is the optional sign, which the
// 1:1,000,000 reader retries without. So one greedy pass per choice of the
// sign decides the match exactly as the host's backtracking does.
struct Cursor {
    Text t;
    std::size_t i;

    bool at(std::size_t k) const { return k < t.size(); }
    void blanks() {
        while (at(i) && is_space(t[i])) ++i;
    }
    bool lit(char32_t c) {
        if (!at(i) || t[i] != c) return false;
        ++i;
        return true;
    }
    bool letter(char32_t lo, char32_t hi) {
        if (!at(i)) return false;
        char32_t f = fold(t[i]);
        if (!f || f < lo || f > hi) return false;
        ++i;
        return true;
    }
    bool digit(char32_t lo, char32_t hi) {
        if (!at(i) || t[i] < lo || t[i] > hi) return false;
        ++i;
        return true;
    }
    // \d{min,max}, greedy.
    bool digits(std::size_t min, std::size_t max) {
        std::size_t n = 0;
        while (n < max && at(i + n) && decimal(t[i + n])) ++n;
        if (n < min) return false;
        i += n;
        return true;
    }
    // ([1-5][0-9])|(0[1-9])|(60): the alternatives differ in their first digit.
    bool column() {
        if (!at(i + 1)) return false;
        char32_t a = t[i], b = t[i + 1];
        bool ok = (a >= U'1' && a <= U'5') ? (b >= U'0' && b <= U'9')
                  : a == U'0'              ? (b >= U'1' && b <= U'9')
                                           : (a == U'6' && b == U'0');
        if (ok) i += 2;
        return ok;
    }
    void rest() {
        while (at(i) && t[i] != U'\n') ++i;
    }
    bool end() const { return !at(i) || t[i] == U'\n'; }
};

enum class Dash { none, optional, required };

// ^\s*([NS]?)\s*(\*?[A-W]{1})\s*<dash>\s*(column) and, with `tail`, (.*)$.
[[gnu::always_inline]] inline bool million_from(Cursor c, bool signed_, bool star, Dash dash, bool tail, Match& m) {
    c.blanks();
    m.begin[1] = c.i;
    if (signed_ && !c.letter(U'n', U'n') && !c.letter(U's', U's')) return false;
    m.end[1] = c.i;
    c.blanks();
    m.begin[2] = c.i;
    if (star) c.lit(U'*');
    if (!c.letter(U'a', U'w')) return false;
    m.end[2] = c.i;
    c.blanks();
    if (dash != Dash::none && !c.lit(U'-') && dash == Dash::required) return false;
    if (dash != Dash::none) c.blanks();
    m.begin[3] = c.i;
    if (!c.column()) return false;
    m.end[3] = c.i;
    if (!tail) return true;
    m.begin[7] = c.i;
    c.rest();
    m.end[7] = c.i;
    return c.end();
}

[[gnu::always_inline]] inline bool million(Cursor c, bool star, Dash dash, bool tail, Match& m) {
    return million_from(c, true, star, dash, tail, m) || million_from(c, false, star, dash, tail, m);
}

// ^\s*([letters])\s*(\d{n})\s*(\d{n})\s*$
[[gnu::always_inline]] inline bool new_form(Cursor c, char32_t lo, char32_t hi, std::size_t n, Match& m) {
    c.blanks();
    m.begin[1] = c.i;
    if (!c.letter(lo, hi)) return false;
    m.end[1] = c.i;
    for (int g = 2; g <= 3; ++g) {
        c.blanks();
        m.begin[g] = c.i;
        if (!c.digits(n, n)) return false;
        m.end[g] = c.i;
    }
    c.blanks();
    return c.end();
}

// The item of an old-form suffix.
enum class Item { letters, digit, bracketed, parenthesised, number };

// ^\s*-\s*(item) then \s*$ (closed) or (.*)$ as group 2.
[[gnu::always_inline]] inline bool old_suffix(Cursor c, Item item, char32_t lo, char32_t hi, bool closed, Match& m) {
    c.blanks();
    if (!c.lit(U'-')) return false;
    c.blanks();
    char32_t close = item == Item::bracketed ? U']' : U')';
    if ((item == Item::bracketed && !c.lit(U'[')) || (item == Item::parenthesised && !c.lit(U'('))) return false;
    m.begin[1] = c.i;
    bool ok = item == Item::letters ? c.letter(lo, hi)
              : item == Item::digit ? c.digit(lo, hi)
              : item == Item::number ? c.digits(1, 3)
                                     : c.digits(1, 2);
    if (!ok) return false;
    m.end[1] = c.i;
    if ((item == Item::bracketed || item == Item::parenthesised) && !c.lit(close)) return false;
    if (closed) {
        c.blanks();
        return c.end();
    }
    m.begin[2] = c.i;
    c.rest();
    m.end[2] = c.i;
    return c.end();
}

template <Id id>
[[gnu::always_inline]] inline bool match_at(Cursor c, Match& m) {
    switch (id) {  // resolved when the template is instantiated
    case Id::corner: return million(c, false, Dash::optional, false, m);
    case Id::hyphen: return million(c, true, Dash::required, true, m);
    case Id::plain: return million(c, true, Dash::none, true, m);
    case Id::new_bi: return new_form(c, U'b', U'i', 3, m);
    case Id::new_jk: return new_form(c, U'j', U'k', 4, m);
    case Id::old_500k: return old_suffix(c, Item::letters, U'a', U'd', true, m);
    case Id::old_250k: return old_suffix(c, Item::bracketed, 0, 0, true, m);
    case Id::old_200k: return old_suffix(c, Item::parenthesised, 0, 0, true, m);
    case Id::old_100k: return old_suffix(c, Item::number, 0, 0, false, m);
    case Id::old_50k: return old_suffix(c, Item::letters, U'a', U'd', false, m);
    case Id::old_25k: return old_suffix(c, Item::digit, U'1', U'4', true, m);
    case Id::old_10k: return old_suffix(c, Item::parenthesised, 0, 0, false, m);
    case Id::old_5k: return old_suffix(c, Item::letters, U'a', U'd', false, m);
    case Id::old_2k: return old_suffix(c, Item::digit, U'1', U'9', false, m);
    case Id::old_1k: return old_suffix(c, Item::digit, U'1', U'4', false, m);
    }
    return false;
}

}  // namespace

char32_t after_dash(Text t) {
    Cursor c{t, 0};
    c.blanks();
    if (!c.lit(U'-')) return 0;
    c.blanks();
    return c.at(c.i) ? t[c.i] : 0;
}

// Every pattern begins with "^\s*", and blanks include line breaks, so an
// attempt from a line start inside a run of blanks reaches the same place as
// the attempt from the run's first line start, and fails the same way: the
// next attempt is at the first line start after the run. That keeps a search
// linear in the text.
template <Id id>
bool search(Text text, Match& m) {
    m.text = text;
    for (std::size_t start = 0;;) {
        if (match_at<id>(Cursor{text, start}, m)) return true;
        Cursor run{text, start};
        run.blanks();
        std::size_t nl = text.find(U'\n', run.i);
        if (nl == Text::npos) return false;
        start = nl + 1;
    }
}

template bool search<Id::corner>(Text, Match&);
template bool search<Id::hyphen>(Text, Match&);
template bool search<Id::plain>(Text, Match&);
template bool search<Id::new_bi>(Text, Match&);
template bool search<Id::new_jk>(Text, Match&);
template bool search<Id::old_500k>(Text, Match&);
template bool search<Id::old_250k>(Text, Match&);
template bool search<Id::old_200k>(Text, Match&);
template bool search<Id::old_100k>(Text, Match&);
template bool search<Id::old_50k>(Text, Match&);
template bool search<Id::old_25k>(Text, Match&);
template bool search<Id::old_10k>(Text, Match&);
template bool search<Id::old_5k>(Text, Match&);
template bool search<Id::old_2k>(Text, Match&);
template bool search<Id::old_1k>(Text, Match&);

}  // namespace mapgrid::pattern
