// WKT walked node by node for the coordinate-system screen; see screen.h.
// The walk keeps its open nodes on a stack of its own, so any depth of
// nesting costs heap, not C stack.
#include "crs/screen.h"

#include <string>
#include <vector>

namespace crs {

namespace {

enum class Tok { word, text, number, open, close, comma, end, bad };

// Tokens of WKT: keywords and enumerated words, quoted texts (a doubled
// quote stands for one), numbers, brackets of either shape and commas.
struct Lexer {
    std::string_view s;
    std::size_t i = 0;
    std::string_view token;  // the word or number just read
    std::string text;        // the quoted text just read, unescaped

    explicit Lexer(std::string_view input) : s(input) {}

    void skip_blanks() {
        while (i < s.size() && ascii_space(s[i])) ++i;
    }
    bool at_open() {
        skip_blanks();
        return i < s.size() && (s[i] == '[' || s[i] == '(');
    }
    Tok next() {
        skip_blanks();
        if (i == s.size()) return Tok::end;
        const char c = s[i++];
        if (c == '[' || c == '(') return Tok::open;
        if (c == ']' || c == ')') return Tok::close;
        if (c == ',') return Tok::comma;
        if (c == '"') return quoted();
        if (ascii_alpha(c) || c == '_') return run(Tok::word);
        if (ascii_digit(c) || c == '+' || c == '-' || c == '.') return run(Tok::number);
        return Tok::bad;
    }
    Tok quoted() {
        text.clear();
        while (i < s.size()) {
            const char c = s[i++];
            if (c != '"') text += c;
            else if (i < s.size() && s[i] == '"') text += s[i++];
            else return Tok::text;
        }
        return Tok::bad;  // unterminated
    }
    Tok run(Tok kind) {
        const std::size_t from = i - 1;
        while (i < s.size() && (ascii_alnum(s[i]) || s[i] == '_' || s[i] == '.' ||
                                s[i] == '+' || s[i] == '-'))
            ++i;
        token = s.substr(from, i - from);
        if (kind == Tok::number) return is_number(token) ? Tok::number : Tok::bad;
        for (char c : token)
            if (!ascii_alnum(c) && c != '_') return Tok::bad;
        return Tok::word;
    }
};

// Nodes whose children the screen reads: authorities (GDAL opens an
// unknown "<authority>:<code>" as a file), GDAL's PROJ4 extension (a PROJ
// string), parameters and methods (PROJ turns the parameters of a
// "PROJ <operation>" method into PROJ parameters, names as written) and
// geoid models (PROJ opens the grid a "PROJ <grid>" model names).
enum class Role { other, authority, extension, parameter, method, geoid_model };

Role role_of(std::string_view keyword) {
    if (equals_ci(keyword, "AUTHORITY") || equals_ci(keyword, "ID")) return Role::authority;
    if (equals_ci(keyword, "EXTENSION")) return Role::extension;
    if (equals_ci(keyword, "PARAMETER")) return Role::parameter;
    if (equals_ci(keyword, "METHOD") || equals_ci(keyword, "PROJECTION")) return Role::method;
    if (equals_ci(keyword, "GEOIDMODEL")) return Role::geoid_model;
    return Role::other;
}

// An open node. The methods and parameters among its children, whichever
// comes first, are judged together when it closes: a method PROJ reads as
// "PROJ <operation>" takes plain parameters only.
struct Node {
    Role role;
    int children = 0;
    bool proj_method = false;
    bool loose_parameter = false;
};

// A child of `node` at its next position: a node, a word, a number (its
// text in `value`) or a quoted text (unescaped in `value`).
bool child_is_safe(const Node& node, Tok kind, std::string_view value) {
    if (kind == Tok::text && !text_is_safe(value)) return false;
    const int at = node.children;
    switch (node.role) {
    case Role::authority:
        if (at == 0) return kind == Tok::text && is_registry(value);
        if (at == 1) return (kind == Tok::text || kind == Tok::number) && is_plain_code(value);
        return true;
    case Role::extension:
        if (at == 0) return kind == Tok::text && equals_ci(value, "PROJ4");
        return at == 1 && kind == Tok::text && proj_is_safe(value);
    case Role::parameter:
        if (at == 0) return kind == Tok::text && !is_file_parameter(value);
        return at != 1 || kind == Tok::number;
    case Role::geoid_model:
        return at != 0 || !read_as_proj(value);
    case Role::method:
    case Role::other:
        return true;
    }
    return false;
}

// A node is complete when its authority or extension has both its parts,
// and sound when no PROJ method of it has a parameter that is not plain.
bool complete(const Node& node) {
    if (node.proj_method && node.loose_parameter) return false;
    if (node.role == Role::authority) return node.children >= 2;
    if (node.role == Role::extension) return node.children == 2;
    return true;
}

// The walk: after an opening bracket or a comma an item (or the end of an
// empty node), after an item a comma or a closing bracket; after the root
// nothing, or a comma and another root.
class Walk {
public:
    explicit Walk(std::string_view s) : lx_(s) {}

    // ESRI writes a compound system as its parts side by side:
    // "PROJCS[...],VERTCS[...]"; each root is walked like the first.
    bool run() {
        for (;;) {
            if (lx_.next() != Tok::word || !enter() || !node()) return false;
            const Tok t = lx_.next();
            if (t == Tok::end) return true;
            if (t != Tok::comma) return false;
        }
    }

private:
    Lexer lx_;
    std::vector<Node> stack_;
    bool just_entered_ = false;

    // The rest of the node just entered, down to its closing bracket.
    bool node() {
        bool expect_item = true;
        while (!stack_.empty()) {
            const Tok t = lx_.next();
            if (t == Tok::close && (!expect_item || stack_.back().children == 0)) {
                if (!leave()) return false;
                expect_item = false;
            } else if (expect_item) {
                if (!item(t)) return false;
                expect_item = just_entered_;
            } else if (t == Tok::comma) {
                expect_item = true;
            } else {
                return false;
            }
        }
        return true;
    }

    // The keyword just read opens a node; one that names a file is refused.
    bool enter() {
        const std::string_view keyword = lx_.token;
        if (names_file(keyword) || !lx_.at_open()) return false;
        lx_.next();
        stack_.push_back(Node{role_of(keyword)});
        return true;
    }
    bool add(Tok kind, std::string_view value) {
        Node& node = stack_.back();
        if (!child_is_safe(node, kind, value)) return false;
        if (node.children++ == 0 && stack_.size() > 1) name_in_parent(node.role, value);
        return true;
    }
    // The name of a method or parameter, marked on the node around it.
    void name_in_parent(Role role, std::string_view name) {
        Node& parent = stack_[stack_.size() - 2];
        if (role == Role::method && read_as_proj(name)) parent.proj_method = true;
        if (role == Role::parameter && !is_plain_parameter(name)) parent.loose_parameter = true;
    }
    bool item(Tok t) {
        just_entered_ = false;
        if (t == Tok::word && lx_.at_open()) return just_entered_ = enter();
        if (t == Tok::word || t == Tok::number) return add(t, lx_.token);
        if (t == Tok::text) return add(t, lx_.text);
        return false;
    }
    bool leave() {
        if (!complete(stack_.back())) return false;
        stack_.pop_back();
        return stack_.empty() || add(Tok::open, {});
    }
};

}  // namespace

// PROJ also takes the curly quotes U+201C and U+201D for quote marks, where
// GDAL and this walk see plain characters; text holding them is refused
// rather than read two ways.
bool wkt_is_safe(std::string_view text) {
    if (text.find("\xE2\x80\x9C") != text.npos || text.find("\xE2\x80\x9D") != text.npos) return false;
    return Walk(text).run();
}

}  // namespace crs
