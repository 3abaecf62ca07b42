// Linear-time scanners for geometry text.
//
// Each scanner gives exactly the answer (match, groups, list of matches) of
// one regular expression as the host's `re` module applies it, but walks the
// text once instead of backtracking: the module never releases the
// interpreter lock, so a pattern that backtracks on a hostile text would
// stall the whole process. The pattern each function stands for is written
// above it; the tests compare every one with `re` on random texts.
//
// Texts are read in their own storage width (C is Py_UCS1, Py_UCS2 or
// Py_UCS4) and addressed by absolute positions [a, b), so a part of a text
// (a collection member) is read without copying it. `\s` is the host's
// Unicode whitespace (str.isspace), U+3000 and U+00A0 included.
//
// A scan takes a step of the interruption count (core/interrupt.h) for each
// token, group, member or bracket it finds. The parentheses of a group are
// found in the index of the text's brackets, so that no group is passed
// character by character; a run of characters between two tokens is. The
// text is the caller's str, which no signal handler can change.
#pragma once
#include "core/interrupt.h"
#include "runtime/ref.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace geometry::scan {

using Pos = Py_ssize_t;
using Span = std::pair<Pos, Pos>;  // [first, last) positions

// The host's whitespace below 128 (str.isspace): tab to carriage return,
// the four separators 0x1C to 0x1F, and the blank; a table of the module's
// own, which a scan keeps at hand beside the text, where the host's (the
// same bits) would be looked up in the host's library again at every
// character of a loop that may call out to check for signals.
inline constexpr bool kAsciiSpace[128] = {
    false, false, false, false, false, false, false, false, false, true,  true,  true,  true,  true,  false, false,
    false, false, false, false, false, false, false, false, false, false, false, false, true,  true,  true,  true,
    true,
};

template <class C>
inline bool is_space(C c) {
    const auto u = static_cast<Py_UCS4>(c);
    return u < 128 ? kAsciiSpace[u] : Py_UNICODE_ISSPACE(u);
}

template <class C>
inline bool is_paren(C c) {
    return c == '(' || c == ')';
}

template <class C>
inline Pos skip_spaces(const C* s, Pos i, Pos b) {
    while (i < b && is_space(s[i])) ++i;
    return i;
}

// Brackets found between two steps of the interruption count.
inline constexpr Pos kBracketsPerStep = 256;

// Positions of the four bracket characters of a whole text, found in one
// pass, so that the bracket questions about any part of the text are answered
// by binary search, and the partner of every "(" is found once.
template <class C>
class BracketIndex {
public:
    BracketIndex(const C* s, Pos n) {
        if constexpr (sizeof(C) == 1) {
            // Bracket characters are rare in geometry text: jump between them.
            collect(s, n, '[', square_open_);
            collect(s, n, ']', square_close_);
            collect(s, n, '(', open_);
            collect(s, n, ')', close_);
            return;
        }
        for (Pos i = 0; i < n; ++i) {
            if (i % (kBracketsPerStep * 16) == 0) core::step();
            C c = s[i];
            if (c != '[' && c != ']' && c != '(' && c != ')') continue;
            switch (c) {
            case '[': square_open_.push_back(i); break;
            case ']': square_close_.push_back(i); break;
            case '(': open_.push_back(i); break;
            case ')': close_.push_back(i); break;
            default: break;
            }
        }
    }

    // re.search(r"\[[\s\S]+?\]", text[a:b]) is not None
    bool square_pair(Pos a, Pos b) const { return pair(square_open_, square_close_, a, b); }
    // re.search(r"\([\s\S]+?\)", text[a:b]) is not None
    bool paren_pair(Pos a, Pos b) const { return pair(open_, close_, a, b); }

    // First "(" in [a, b), or -1.
    Pos first_open(Pos a, Pos b) const { return first_in(open_, a, b); }
    // Last ")" in [a, b), or -1.
    Pos last_close(Pos a, Pos b) const { return last_in(close_, a, b); }
    // Whether [a, b) holds a parenthesis.
    bool any_paren(Pos a, Pos b) const { return first_in(open_, a, b) >= 0 || first_in(close_, a, b) >= 0; }
    // The first "(" in [a, b), or b.
    Pos next_open(Pos a, Pos b) const {
        Pos p = first_in(open_, a, b);
        return p < 0 ? b : p;
    }
    // The first parenthesis in [a, b), or b.
    Pos next_paren(Pos a, Pos b) const {
        Pos p = first_in(open_, a, b), q = first_in(close_, a, b);
        return p < 0 ? (q < 0 ? b : q) : (q < 0 || p < q ? p : q);
    }

    // The ")" that closes the "(" at `open` (nesting counted), or -1.
    Pos partner(Pos open) {
        if (partner_.empty() && !open_.empty()) match_all();
        auto it = std::lower_bound(open_.begin(), open_.end(), open);
        if (it == open_.end() || *it != open) return -1;
        return partner_[static_cast<std::size_t>(it - open_.begin())];
    }

private:
    static void collect(const C* s, Pos n, char c, std::vector<Pos>& out) {
        const C* p = s;
        const C* end = s + n;
        for (Pos hits = 1; p < end; ++hits) {
            const void* hit = std::memchr(p, c, static_cast<std::size_t>(end - p));
            if (!hit) break;
            p = static_cast<const C*>(hit);
            out.push_back(p - s);
            ++p;
            if (hits % kBracketsPerStep == 0) core::step();
        }
    }
    static Pos first_in(const std::vector<Pos>& v, Pos a, Pos b) {
        auto it = std::lower_bound(v.begin(), v.end(), a);
        return it != v.end() && *it < b ? *it : -1;
    }
    static Pos last_in(const std::vector<Pos>& v, Pos a, Pos b) {
        auto it = std::lower_bound(v.begin(), v.end(), b);
        if (it == v.begin()) return -1;
        --it;
        return *it >= a ? *it : -1;
    }
    // An opening bracket, at least one character, then a closing bracket.
    static bool pair(const std::vector<Pos>& open, const std::vector<Pos>& close, Pos a, Pos b) {
        Pos p = first_in(open, a, b);
        if (p < 0) return false;
        Pos q = last_in(close, a, b);
        return q >= p + 2;
    }
    void match_all() {
        partner_.assign(open_.size(), -1);
        std::vector<std::size_t> stack;
        std::size_t i = 0, j = 0;
        while (i < open_.size() || j < close_.size()) {
            core::step();
            for (Pos n = 0; n < kBracketsPerStep && (i < open_.size() || j < close_.size()); ++n) {
                if (j == close_.size() || (i < open_.size() && open_[i] < close_[j])) {
                    stack.push_back(i++);
                } else {
                    if (!stack.empty()) {
                        partner_[stack.back()] = close_[j];
                        stack.pop_back();
                    }
                    ++j;
                }
            }
        }
    }

    std::vector<Pos> square_open_, square_close_, open_, close_, partner_;
};

// re.search(r"[\s]*([^\(\)]*)[\s]*(\([\s\S]+\))", text[a:b]) on a text for
// which paren_pair(a, b) holds (so it matches): group 1 begins after the last
// ")" before the first "(" and its leading whitespace; group 2 runs from the
// first "(" to the last ")".
struct WktSplit {
    Span name;  // group 1
    Span body;  // group 2
};

template <class C>
WktSplit split_wkt(const C* s, const BracketIndex<C>& index, Pos a, Pos b) {
    Pos open = index.first_open(a, b);
    Pos close = index.last_close(a, b);
    Pos before = index.last_close(a, open);
    Pos start = skip_spaces(s, before < 0 ? a : before + 1, open);
    return {{start, open}, {open, close + 1}};
}

// The first token of the WKT keyword text:
// re.sub(r"([\S]+)[\s\S]*", r"\1", name, 0, re.MULTILINE) on a name that
// starts with a non-whitespace character. Empty when the name is only
// whitespace (name.strip() == "").
template <class C>
Span keyword_token(const C* s, Span name) {
    Pos end = name.first;
    while (end < name.second && !is_space(s[end])) ++end;
    return {name.first, end};
}

// Body case 1: re.search(r"^\(([^\(,\)]*)\)$", body); group 1 or an empty span.
// Body case 2: re.search(r"^\(([^\(\)]*)\)$", body); group 1 or an empty span.
// A body from split_wkt starts with "(" and ends with ")".
template <class C>
Span single_group(const C* s, const BracketIndex<C>& index, Span body, bool refuse_comma) {
    Pos a = body.first + 1, b = body.second - 1;
    if (index.any_paren(a, b)) return {a, a};
    if (refuse_comma)
        for (Pos i = a; i < b; ++i)
            if (s[i] == ',') return {a, a};
    return {a, b};
}

// "(" then at least one character other than a parenthesis, then ")":
// the end (after the ")") of such a group at `i`, or -1.
template <class C>
Pos flat_group_end(const C* s, const BracketIndex<C>& index, Pos i, Pos b) {
    if (i >= b || s[i] != '(') return -1;
    Pos j = index.next_paren(i + 1, b);
    if (j >= b || s[j] != ')' || j == i + 1) return -1;
    return j + 1;
}

// Body case 3: re.search(r"^\(\s*((\([^\(\)]+\)\s*,?\s*)*)\s*\)$", body);
// group 1 (possibly empty) or {-1, -1} when the pattern does not match.
// The greedy path is the only one that can succeed, so no backtracking.
template <class C>
Span ring_list(const C* s, const BracketIndex<C>& index, Span body) {
    Pos b = body.second - 1;  // the final ")"
    Pos lead = skip_spaces(s, body.first + 1, b);
    Pos i = lead;
    while (i < b) {
        core::step();
        Pos end = flat_group_end(s, index, i, b);
        if (end < 0) return {-1, -1};
        i = skip_spaces(s, end, b);
        if (i < b && s[i] == ',') i = skip_spaces(s, i + 1, b);
    }
    return {lead, b};
}

// The multipolygon members of a body: re.findall of
// r"(\(\s*(\([^\(\)]+\)\s*,?\s*)+\s*\))" with group 1 of each match, i.e.
// every parenthesised group that directly holds one or more rings separated
// by whitespace and at most one comma each.
template <class C>
Pos polygon_end(const C* s, const BracketIndex<C>& index, Pos i, Pos b) {
    Pos j = skip_spaces(s, i + 1, b);
    bool any = false;
    while (j < b && s[j] == '(') {
        core::step();
        Pos end = flat_group_end(s, index, j, b);
        if (end < 0) return -1;
        any = true;
        j = skip_spaces(s, end, b);
        if (j < b && s[j] == ',') j = skip_spaces(s, j + 1, b);
    }
    if (!any || j >= b || s[j] != ')') return -1;
    return j + 1;
}

template <class C>
std::vector<Span> polygon_members(const C* s, const BracketIndex<C>& index, Span body) {
    std::vector<Span> out;
    for (Pos i = body.first; i < body.second;) {
        i = index.next_open(i, body.second);
        if (i >= body.second) break;
        core::step();
        Pos end = polygon_end(s, index, i, body.second);
        if (end < 0) {
            ++i;
            continue;
        }
        out.push_back({i, end});
        i = end;
    }
    return out;
}

// re.findall(r"\([^\(\)]*\)", text[a:b]): the rings of a polygon text, as
// the spans between their parentheses.
template <class C>
std::vector<Span> flat_groups(const C* s, const BracketIndex<C>& index, Pos a, Pos b) {
    std::vector<Span> out;
    Pos i = index.next_open(a, b);
    while (i < b) {
        core::step();
        Pos j = index.next_paren(i + 1, b);
        if (j < b && s[j] == ')') {
            out.push_back({i + 1, j});
            j = index.next_open(j + 1, b);
        }
        i = j;
    }
    return out;
}

// Case-insensitive letter test as `re` applies it under re.IGNORECASE to the
// letters of the geometry type words: ASCII case folding, plus the dotted and
// dotless capitals of i and the long s, which `re` treats as equivalent.
inline bool letter_matches(Py_UCS4 c, char lower) {
    if (c < 128) return c == static_cast<Py_UCS4>(lower) || c == static_cast<Py_UCS4>(lower - 'a' + 'A');
    if (lower == 'i') return c == 0x130 || c == 0x131;
    if (lower == 's') return c == 0x17F;
    return false;
}

// Whether a type word can begin with `c`: the first letters of the words,
// which letter_matches takes in ASCII alone.
inline bool type_word_start(Py_UCS4 c) { return c == 'p' || c == 'P' || c == 'm' || c == 'M' || c == 'l' || c == 'L'; }

// Length of the geometry type word (Point, MultiPoint, LineString,
// MultiLineString, Polygon, MultiPolygon, any letter case) at i, or 0. No
// word is a prefix of another, so at most one can match.
template <class C>
Pos type_word(const C* s, Pos i, Pos b) {
    static const char* const words[] = {"point", "multipoint", "linestring", "multilinestring", "polygon", "multipolygon"};
    for (const char* w : words) {
        Pos k = 0;
        while (w[k] && i + k < b && letter_matches(s[i + k], w[k])) ++k;
        if (!w[k]) return k;
    }
    return 0;
}

inline bool is_letter(Py_UCS4 c, char upper) { return c == static_cast<Py_UCS4>(upper) || c == static_cast<Py_UCS4>(upper + 32); }

// Where the group of a member begins after its type word ends at `i`:
// re.match(r"(?:\s+(?:ZM|Z|M))?\s*", text[i:b], re.IGNORECASE).end(). A
// dimension word stands apart from the type word, as in POINT Z (1 2 3) or
// POLYGON ZM ((...)), the way the writers of 3-D and measured geometries put it.
template <class C>
Pos member_group_start(const C* s, Pos i, Pos b) {
    Pos j = skip_spaces(s, i, b);
    if (j == i || j >= b) return j;
    Pos k = j;
    if (is_letter(s[k], 'Z')) {
        ++k;
        if (k < b && is_letter(s[k], 'M')) ++k;
    } else if (is_letter(s[k], 'M')) {
        ++k;
    }
    return k == j ? j : skip_spaces(s, k, b);
}

// The members of a WKT collection body: left to right, a geometry type word
// (any letter case, also inside a longer word), optional whitespace or a
// dimension word, and one balanced parenthesised group with something inside;
// after a member the search goes on behind it, so members of a nested
// collection join the list.
template <class C>
std::vector<Span> collection_members(const C* s, BracketIndex<C>& index, Span body) {
    std::vector<Span> out;
    Pos b = body.second;
    for (Pos i = body.first; i < b;) {
        while (i < b && !type_word_start(s[i])) ++i;
        if (i >= b) break;
        core::step();
        Pos word = type_word(s, i, b);
        if (word) {
            Pos open = member_group_start(s, i + word, b);
            Pos close = open < b && s[open] == '(' ? index.partner(open) : -1;
            if (close > open + 1 && close < b) {
                out.push_back({i, close + 1});
                i = close + 1;
                continue;
            }
        }
        ++i;
    }
    return out;
}

// The pieces of s[a:b] between runs of separator characters, as re.split
// on "[<separators>]+" gives them: a separator run at either end leaves an
// empty piece there, and an empty text is one empty piece.
template <class C, class IsSeparator>
std::vector<Span> split_runs(const C* s, Pos a, Pos b, IsSeparator is_separator) {
    std::vector<Span> out;
    Pos start = a;
    for (Pos i = a; i < b;) {
        while (i < b && !is_separator(s[i])) ++i;
        if (i >= b) break;
        core::step();
        out.push_back({start, i});
        while (i < b && is_separator(s[i])) ++i;
        start = i;
    }
    out.push_back({start, b});
    return out;
}

// Free coordinate text: the tokens that remain after str.strip(), the
// separator rewriting re.sub(r"(\s*[,，]+\s*)+", ",") and
// re.sub(r"[\s　]+", " "), and re.split(r"[,\s]+"). Every run of whitespace
// and commas (ASCII or full-width) separates; a comma at either end leaves an
// empty token there; an empty text is one empty token.
template <class C>
std::vector<Span> free_tokens(const C* s, Pos a, Pos b) {
    while (a < b && is_space(s[a])) ++a;
    while (b > a && is_space(s[b - 1])) --b;
    return split_runs(s, a, b, [](C c) { return c == ',' || static_cast<Py_UCS4>(c) == 0xFF0C || is_space(c); });
}

// re.split(r"[\s]+", text[a:b]): the tokens of a WKT point body; whitespace
// at either end gives an empty token there.
template <class C>
std::vector<Span> space_tokens(const C* s, Pos a, Pos b) {
    return split_runs(s, a, b, [](C c) { return is_space(c); });
}

}  // namespace geometry::scan
