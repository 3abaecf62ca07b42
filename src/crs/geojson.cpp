// The "crs" members of GeoJSON text, checked before OGR's GeoJSON reader
// sees the text; see screen.h.
//
// OGR finds member names in any ASCII letter case and keeps them as C
// strings, so that a key "crs\u0000x" is "crs" to it; keys are compared
// here the same way. Every member so named is checked wherever it sits
// (but inside the value of another, which OGR never reads as a geometry):
// OGR reads the "crs" of the root and of each member of a collection, and
// one found anywhere else is held to the same rule rather than left to a
// second model of OGR's walk. Text that is not plain JSON (which json.dumps
// never writes) is refused. The text is read in one pass, with a stack of
// its own for the containers, so any depth of nesting costs heap, not C
// stack.
#include "crs/screen.h"

#include <string>
#include <vector>

namespace crs {

namespace {

int hex_digit(char c) {
    if (ascii_digit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void put_utf8(std::string& out, unsigned cp) {
    auto put = [&](unsigned byte) { out += static_cast<char>(byte); };
    if (cp < 0x80) {
        put(cp);
    } else if (cp < 0x800) {
        put(0xC0 | cp >> 6), put(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        put(0xE0 | cp >> 12), put(0x80 | (cp >> 6 & 0x3F)), put(0x80 | (cp & 0x3F));
    } else {
        put(0xF0 | cp >> 18), put(0x80 | (cp >> 12 & 0x3F)), put(0x80 | (cp >> 6 & 0x3F)), put(0x80 | (cp & 0x3F));
    }
}

// A cursor over JSON text: strings decoded to UTF-8, other values skipped.
struct Json {
    std::string_view s;
    std::size_t i = 0;
    bool lone_surrogate = false;  // set by a string holding one

    bool done() {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
        return i == s.size();
    }
    bool at(char c) { return !done() && s[i] == c; }
    bool eat(char c) { return at(c) && (++i, true); }

    bool hex4(unsigned& out) {
        if (s.size() - i < 4) return false;
        out = 0;
        for (int k = 0; k < 4; ++k) {
            const int d = hex_digit(s[i++]);
            if (d < 0) return false;
            out = out * 16 + static_cast<unsigned>(d);
        }
        return true;
    }
    // The code point of a \u escape, with the low half of a surrogate pair
    // when one follows; a lone surrogate becomes U+FFFD and is noted.
    bool escaped_code_point(unsigned& cp) {
        if (!hex4(cp)) return false;
        if (cp < 0xD800 || cp > 0xDFFF) return true;
        const std::size_t back = i;
        unsigned low = 0;
        if (cp < 0xDC00 && s.substr(i, 2) == "\\u" && (i += 2, hex4(low)) && low >= 0xDC00 && low <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            return true;
        }
        i = back;
        cp = 0xFFFD;
        lone_surrogate = true;
        return true;
    }
    // The string at the cursor, decoded.
    bool string(std::string& out) {
        static constexpr std::string_view kEscapes = "\"\\/bfnrt", kMeanings = "\"\\/\b\f\n\r\t";
        if (!eat('"')) return false;
        out.clear();
        while (i < s.size()) {
            const char c = s[i++];
            if (c == '"') return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            const std::size_t e = i < s.size() ? kEscapes.find(s[i++]) : kEscapes.npos;
            unsigned cp = 0;
            if (e != kEscapes.npos) out += kMeanings[e];
            else if (s[i - 1] == 'u' && escaped_code_point(cp)) put_utf8(out, cp);
            else return false;
        }
        return false;
    }
    // A number or a literal (true, false, null, NaN, Infinity, -Infinity).
    bool scalar() {
        const std::size_t from = i;
        while (i < s.size() && (ascii_alnum(s[i]) || s[i] == '+' || s[i] == '-' || s[i] == '.')) ++i;
        return i > from;
    }
    bool literal(std::string_view word) {
        done();
        const std::size_t from = i;
        return scalar() && s.substr(from, i - from) == word;
    }
    // Any value, its strings and nesting followed.
    bool skip_value() {
        std::string ignored;
        int depth = 0;
        do {
            if (eat('{') || eat('[')) {
                ++depth;
                continue;
            }
            if (eat('}') || eat(']')) --depth;
            else if (!(at('"') ? string(ignored) : scalar())) return false;
            if (depth > 0 && !eat(',') && !eat(':') && !at('}') && !at(']')) return false;
        } while (depth > 0);
        return depth == 0;
    }
};

// A member name as OGR compares it: up to its first NUL, in any letter case.
bool key_is(std::string_view key, std::string_view name) { return equals_ci(key.substr(0, key.find('\0')), name); }

// Calls read(key) for each member of the object at the cursor; read takes
// the member's value. False at the first failure.
template <class F>
bool each_member(Json& j, F&& read) {
    if (!j.eat('{')) return false;
    if (j.eat('}')) return true;
    std::string key;
    do {
        if (!j.string(key) || !j.eat(':') || !read(key)) return false;
    } while (j.eat(','));
    return j.eat('}');
}

// A string value that is "name" in any letter case.
bool name_type(Json& j) {
    std::string type;
    return j.string(type) && equals_ci(type, "name");
}

// A string value that passes the coordinate-system screen.
bool screened_name(Json& j) {
    std::string name;
    j.lone_surrogate = false;
    return j.string(name) && !j.lone_surrogate && is_safe(name);
}

// {"type": "name", "properties": {"name": <text>}}: each such member,
// however often given, holds that; other members are skipped.
bool named_system(Json& j) {
    bool typed = false, named = false;
    const bool read = each_member(j, [&](const std::string& key) {
        if (key_is(key, "type")) return typed = name_type(j);
        if (!key_is(key, "properties")) return j.skip_value();
        return each_member(j, [&](const std::string& inner) {
            return key_is(inner, "name") ? (named = screened_name(j)) : j.skip_value();
        });
    });
    return read && typed && named;
}

// The value of a "crs" member: null (no system) or a named system.
bool crs_is_safe(Json& j) { return j.at('{') ? named_system(j) : j.literal("null"); }

// A member's key and colon; a "crs" member's value is read and checked too.
enum class Member { refused, read, value_next };

Member member(Json& j) {
    std::string key;
    if (!j.string(key) || !j.eat(':')) return Member::refused;
    if (!key_is(key, "crs")) return Member::value_next;
    return crs_is_safe(j) ? Member::read : Member::refused;
}

}  // namespace

bool geojson_crs_is_safe(std::string_view json) {
    Json j{json};
    std::vector<char> open;  // the closing brackets of the containers around the cursor
    std::string text;
    for (;;) {
        // A value: a container opens (with its first member's key), anything
        // else is read whole.
        if (j.eat('{')) {
            open.push_back('}');
            if (!j.at('}')) {
                const Member m = member(j);
                if (m == Member::refused) return false;
                if (m == Member::value_next) continue;
            }
        } else if (j.eat('[')) {
            open.push_back(']');
            if (!j.at(']')) continue;
        } else if (!(j.at('"') ? j.string(text) : j.scalar())) {
            return false;
        }
        // After a value: containers close, or the next item or member begins.
        for (;;) {
            if (open.empty()) return j.done();
            if (j.eat(open.back())) {
                open.pop_back();
                continue;
            }
            if (!j.eat(',')) return false;
            if (open.back() == ']') break;
            const Member m = member(j);
            if (m == Member::refused) return false;
            if (m == Member::value_next) break;
        }
    }
}

}  // namespace crs
