// MapGrid.parse: the scale and boundary of a sheet number, new or old form.
// Old numbers are turned into the new number of the same sheet and answered
// by parse again, through the class.
#include "mapgrid/bodies.h"
#include "mapgrid/dispatch.h"
#include "mapgrid/names.h"
#include "runtime/messages.h"

namespace mapgrid {

namespace {

using pattern::Id;
using pattern::Match;

// What an old-form reader works on: the 1:1,000,000 part rebuilt ("N" or
// "S", row letter with its "*", column), its corner, and the code as given,
// for the 1:25,000 message.
struct Request {
    PyObject* cls;
    Text code;
    char32_t part_chars[5];
    std::size_t part_size;
    sheet::Corner corner;
    // Nonzero when parse and the corner helper were MapGrid's own once the
    // corner was found, with the class settled at this version.
    unsigned int version;

    Text part() const { return Text(part_chars, part_size); }
    void add(char32_t c) { part_chars[part_size++] = c; }
};

Ref parse_code(PyObject* cls, Text code);

// "[shown] should be between [1～high] in [code] parameter."
[[noreturn]] void fail_between(Text shown, long long high) {
    msg::not_in_span(text_obj(shown).get(), 1, high, "code");
}

Ref extent(long long scale, Ref boundary) {
    Ref d = take(PyDict_New());
    require(PyDict_SetItem(d.get(), names::scale, scale_number(scale).get()));
    require(PyDict_SetItem(d.get(), names::boundary, boundary.get()));
    return d;
}

// The new number part + letter + row + column, answered by cls.parse.
//
// When parse and the corner helper are MapGrid's own and the sheet lies in
// its 1:1,000,000 sheet, reading that number back is known in advance: the
// part (which the corner helper has just accepted) and the zero-padded
// digits match the new-form pattern, every check passes, and the corner is
// the one already found. The answer is then computed at once, provided the
// class is still the one that corner was found with: reading an alphabet
// through a descriptor may run code that redefines parse, the corner helper
// or the row letters, and that code would see the call made again.
Ref answer(const Request& q, char letter, sheet::Cell c, int digits) {
    const sheet::Scale* s = sheet::by_letter(static_cast<char32_t>(letter));
    bool inside = c.row >= 1 && c.row <= s->n && c.col >= 1 && c.col <= s->n;
    if (inside && q.version != 0 && own_version(q.cls) == q.version)
        return extent(s->denominator, float_boundary(sheet::box_of(q.corner, s->n, c.row, c.col)));
    Code text(q.part());
    text.push_back(static_cast<char32_t>(letter));
    append_int(text, c.row, digits);
    append_int(text, c.col, digits);
    if (reaches_own(q.cls, names::parse, &mapgrid::parse)) return parse_code(q.cls, text);
    Ref method = method_of(q.cls, names::parse);
    Ref arg = text_obj(text);
    return take(PyObject_CallOneArg(method.get(), arg.get()));
}

Ref new_form(const Match& m, sheet::Corner corner) {
    Text row_text = m.group(2), col_text = m.group(3);
    long long row = pattern::digits_value(row_text), col = pattern::digits_value(col_text);
    if (!(row * col > 0))
        msg::not_above(text_obj(Code(row_text) + U" " + Code(col_text)).get(), "0", "code");
    if (row > 2304) fail_between(row_text, 2304);
    if (col > 2304) fail_between(col_text, 2304);
    char32_t letter = pattern::upper(m.group(1)[0]);
    const sheet::Scale* s = sheet::by_letter(letter);
    if (!s) msg::not_one_of(text_obj(Text(&letter, 1)).get(), "BCDEFGHIJK", "code");
    if (row > s->n) fail_between(row_text, s->n);
    if (col > s->n) fail_between(col_text, s->n);
    return extent(s->denominator, float_boundary(sheet::box_of(corner, s->n, row, col)));
}

// Digits of a suffix number, checked against 1..limit.
long long suffix_number(Text digits, long long limit) {
    long long k = pattern::digits_value(digits);
    if (!(0 < k && k <= limit)) fail_between(digits, limit);
    return k;
}

long long quarter_letter(PyObject* cls, PyObject* name, char32_t letter) {
    Ref word = alphabet(cls, name);
    return find_in(word.get(), letter);
}

char32_t lower(char32_t c) { return c >= U'A' && c <= U'Z' ? c + 32 : c; }

// 1:10,000 and below: (1..64), then a..d, 1..9, 1..4, 1..4, each optional
// after the one before.
Ref ten_thousand_chain(const Request& q, Text rest, sheet::Cell c) {
    Match m;
    if (!pattern::search<Id::old_10k>(rest, m)) msg::invalid("code");
    c = sheet::numbered_child(c, 8, suffix_number(m.group(1), 64));
    rest = pattern::strip(m.group(2));
    if (rest.empty()) return answer(q, 'G', c, 3);
    if (!pattern::search<Id::old_5k>(rest, m)) msg::invalid("code");
    c = sheet::lettered_child(c, quarter_letter(q.cls, names::mapword5000, lower(m.group(1)[0])));
    rest = pattern::strip(m.group(2));
    if (rest.empty()) return answer(q, 'H', c, 3);
    if (!pattern::search<Id::old_2k>(rest, m)) msg::invalid("code");
    c = sheet::numbered_child(c, 3, pattern::digits_value(m.group(1)));
    rest = pattern::strip(m.group(2));
    if (rest.empty()) return answer(q, 'I', c, 3);
    if (!pattern::search<Id::old_1k>(rest, m)) msg::invalid("code");
    c = sheet::numbered_child(c, 2, pattern::digits_value(m.group(1)));
    rest = pattern::strip(m.group(2));
    if (rest.empty()) return answer(q, 'J', c, 4);
    if (!pattern::search<Id::old_1k>(rest, m)) msg::invalid("code");
    return answer(q, 'K', sheet::numbered_child(c, 2, pattern::digits_value(m.group(1))), 4);  // rest ignored
}

// Below a 1:100,000 number: a 1:50,000 letter and maybe a 1:25,000 digit,
// else the 1:10,000 chain.
Ref below_hundred_thousand(const Request& q, Text rest, sheet::Cell c) {
    Match m;
    if (pattern::after_dash(rest) == U'(' || !pattern::search<Id::old_50k>(rest, m))
        return ten_thousand_chain(q, rest, c);
    c = sheet::lettered_child(c, quarter_letter(q.cls, names::mapword, pattern::upper(m.group(1)[0])));
    Text after = m.group(2);
    if (after.empty()) return answer(q, 'E', c, 3);
    if (!pattern::search<Id::old_25k>(after, m))  // the message quotes the whole code
        fail_between(q.code, 4);
    return answer(q, 'F', sheet::numbered_child(c, 2, pattern::digits_value(m.group(1))), 3);
}

// The old-form suffixes after the 1:1,000,000 part, largest scale first.
// Their patterns differ in what follows the hyphen (a letter, "[", "(" or a
// digit), so only the one that can match is searched.
Ref old_form(const Request& q, Text rest) {
    Match m;
    const sheet::Cell whole{1, 1};
    char32_t next = pattern::after_dash(rest);
    bool digit = pattern::decimal_value(next) >= 0;
    if (next != U'[' && next != U'(' && !digit && pattern::search<Id::old_500k>(rest, m)) {
        char32_t letter = pattern::upper(m.group(1)[0]);
        long long p = quarter_letter(q.cls, names::mapword, letter);
        if (p < 0) msg::not_one_of(text_obj(Text(&letter, 1)).get(), "ABCD", "code");
        return answer(q, 'B', sheet::lettered_child(whole, p), 3);
    }
    if (next == U'[' && pattern::search<Id::old_250k>(rest, m))
        return answer(q, 'C', sheet::numbered_child(whole, 4, suffix_number(m.group(1), 16)), 3);
    if (next == U'(' && pattern::search<Id::old_200k>(rest, m)) {
        sheet::Cell c = sheet::numbered_child(whole, 6, suffix_number(m.group(1), 36));
        return extent(200000, float_boundary(sheet::box_of(q.corner, 6, c.row, c.col)));
    }
    if (digit && pattern::search<Id::old_100k>(rest, m)) {
        sheet::Cell c = sheet::numbered_child(whole, 12, suffix_number(m.group(1), 144));
        Text after = pattern::strip(m.group(2));
        if (after.empty()) return answer(q, 'D', c, 3);
        return below_hundred_thousand(q, after, c);
    }
    msg::invalid("code");
}

Ref parse_code(PyObject* cls, Text code) {
    if (code.size() > kMaxCode) msg::unrecognised("code");
    Match m;
    // The hyphenated form is searched over the whole text first.
    if (!pattern::search<Id::hyphen>(code, m) && !pattern::search<Id::plain>(code, m))
        msg::unrecognised("code");
    Request q{cls, code, {}, 0, {}, 0};
    Text sign = m.group(1);
    q.add(!sign.empty() && pattern::upper(sign[0]) == U'S' ? U'S' : U'N');
    for (char32_t ch : m.group(2)) q.add(pattern::upper(ch));
    for (char32_t ch : m.group(3)) q.add(ch);
    bool own_corner = reaches_own(cls, names::corner1000000, &mapgrid::corner1000000);
    q.corner = own_corner ? corner_of_part(cls, q.part()) : corner_call(cls, q.part());
    q.version = own_corner && reaches_own(cls, names::parse, &mapgrid::parse) ? own_version(cls) : 0;
    Text rest = pattern::strip(m.group(7));
    if (rest.empty()) return extent(1000000, int_boundary(q.corner));
    // The rest is stripped and holds no line break: the new-form patterns
    // need a letter at its start and every old-form pattern a hyphen, so
    // only one family can match.
    Match nf;
    if (rest[0] == U'-') return old_form(q, rest);
    if (pattern::search<Id::new_bi>(rest, nf) || pattern::search<Id::new_jk>(rest, nf)) return new_form(nf, q.corner);
    msg::invalid("code");
}

}  // namespace

PyObject* parse(Args& a) {
    PyObject* code = a.obj[param::code::code];
    if (static_cast<std::size_t>(PyUnicode_GET_LENGTH(code)) > kMaxCode)
        msg::unrecognised("code");
    char32_t buffer[kMaxCode];
    return parse_code(a.self, read_code(code, buffer)).release();
}

}  // namespace mapgrid
