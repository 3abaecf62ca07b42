// The sheet number patterns, matched over code points with the semantics of
// the host's regular expressions under IGNORECASE | MULTILINE: "^" at the
// start of every line, "$" at the end of every line, "\s" any Unicode blank,
// "\d" any Unicode decimal digit, letters compared by the host's case rules.
// Blanks are possessive ("\s*+"): on the texts each pattern is given that
// matches the same texts, and a search runs in time linear in its text (the
// host's backtracking takes cubic time on many line breaks). Codes are also
// bounded in length before they get here.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace mapgrid::pattern {

using Text = std::u32string_view;

enum class Id {
    corner,    // ^\s*([NS]?)\s*([A-W]{1})\s*[-]?\s*(([1-5][0-9])|(0[1-9])|(60))
    hyphen,    // ^\s*([NS]?)\s*(\*?[A-W]{1})\s*-\s*(column)(.*)$
    plain,     // ^\s*([NS]?)\s*(\*?[A-W]{1})\s*(column)(.*)$
    new_bi,    // ^\s*([B-I])\s*(\d{3})\s*(\d{3})\s*$
    new_jk,    // ^\s*([JK])\s*(\d{4})\s*(\d{4})\s*$
    old_500k,  // ^\s*-\s*([A-D])\s*$
    old_250k,  // ^\s*-\s*\[(\d{1,2})\]\s*$
    old_200k,  // ^\s*-\s*\((\d{1,2})\)\s*$
    old_100k,  // ^\s*-\s*(\d{1,3})(.*)$
    old_50k,   // ^\s*-\s*([A-D])(.*)$
    old_25k,   // ^\s*-\s*([1-4])\s*$
    old_10k,   // ^\s*-\s*\((\d{1,2})\)(.*)$
    old_5k,    // ^\s*-\s*([abcd])(.*)$
    old_2k,    // ^\s*-\s*([1-9])(.*)$
    old_1k,    // ^\s*-\s*([1-4])(.*)$
};

constexpr int kGroups = 8;

// Groups are set by a successful search only (left unset otherwise: this
// runs a dozen times per call and clearing them showed in profiles).
struct Match {
    Text text;
    std::size_t begin[kGroups];
    std::size_t end[kGroups];
    Text group(int g) const { return text.substr(begin[g], end[g] - begin[g]); }
};

// The first match of pattern `id` in `text`, scanning line starts from the
// front (re.search). Groups are numbered as in the host pattern. One
// instance per pattern, so each is compiled for its own elements.
template <Id id>
bool search(Text text, Match& m);

// The character after "^\s*-\s*" at the start of a one-line text, or 0:
// what tells the old-form suffix patterns apart.
char32_t after_dash(Text t);

// Unicode character rules of the host, shared with the bodies.
bool is_row_letter(char32_t c);  // matches [A-W] under IGNORECASE
bool is_space(char32_t c);
int decimal_value(char32_t c);  // -1 when c is no decimal digit
// The host's str.upper() for the characters that the letter classes admit.
char32_t upper(char32_t c);
// str.strip(): Unicode blanks removed at both ends.
Text strip(Text t);
// int() of a run of decimal digits (at most four here).
long long digits_value(Text t);

}  // namespace mapgrid::pattern
