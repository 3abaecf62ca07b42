// Geometry.loads on text: the choice of reader by the brackets found, WKT
// (with or without its keyword, under code -1 or within a family), the WKT
// body parsers, and free coordinate text with WKB hexadecimal text.
//
// A collection member is read in place, as a part of the caller's text,
// when `cls.loads` is this module's own method; an override receives the
// member text as a new str, as it would from any other caller.
#include "core/interrupt.h"
#include "geometry/bodies.h"
#include "geometry/decoding.h"
#include "geometry/foreign_depth.h"
#include "geometry/json_numbers.h"
#include "geometry/names.h"
#include "geometry/shapely_bridge.h"
#include "geometry/text_scan.h"
#include "runtime/globals.h"
#include "runtime/messages.h"
#include "runtime/own_method.h"

#include <string>

namespace geometry::decoding {
namespace {

using scan::Pos;
using scan::Span;


struct Keyword {
    const char* word;
    PyObject** type;
    int family;  // -1: accepted under every code
};

const Keyword kKeywords[] = {
    {"POINT", &names::Point, 0},          {"MULTIPOINT", &names::MultiPoint, 0},
    {"LINESTRING", &names::LineString, 1}, {"MULTILINESTRING", &names::MultiLineString, 1},
    {"POLYGON", &names::Polygon, 2},      {"MULTIPOLYGON", &names::MultiPolygon, 2},
    {"GEOMETRYCOLLECTION", &names::GeometryCollection, -1},
};

enum class Case { point, vertices, rings, members, polygons };

// One body case of a branch: the type it gives a text without keyword, and
// a second keyword type it accepts (code -1 only).
struct Step {
    Case body;
    PyObject** type;
    PyObject** also;
};

struct Plan {
    Step steps[5];
    int count;
};

const Plan& plan_of(int branch) {
    static const Plan plans[] = {
        {{{Case::point, &names::Point, nullptr},
          {Case::vertices, &names::LineString, &names::MultiPoint},
          {Case::rings, &names::Polygon, &names::MultiLineString},
          {Case::members, nullptr, nullptr},
          {Case::polygons, nullptr, nullptr}},
         5},
        {{{Case::point, &names::Point, nullptr}, {Case::vertices, &names::MultiPoint, nullptr}, {Case::members, nullptr, nullptr}},
         3},
        {{{Case::vertices, &names::LineString, nullptr},
          {Case::rings, &names::MultiLineString, nullptr},
          {Case::members, nullptr, nullptr}},
         3},
        {{{Case::rings, &names::Polygon, nullptr}, {Case::members, nullptr, nullptr}, {Case::polygons, nullptr, nullptr}},
         3},
    };
    return plans[branch + 1];
}

template <class C>
class TextReader {
public:
    explicit TextReader(PyObject* text)
        : text_(text), s_(static_cast<const C*>(PyUnicode_DATA(text))), index_(s_, PyUnicode_GET_LENGTH(text)) {}

    Ref read(PyObject* cls, Span part, PyObject* code, int branch) {
        if (index_.square_pair(part.first, part.second)) return geojson_text(cls, substring(part).get(), code, branch);
        if (index_.paren_pair(part.first, part.second)) return wkt(cls, part, code, branch);
        return free_text(cls, part, code, branch);
    }

private:
    Ref substring(Span part) const {
        if (part.first == 0 && part.second == PyUnicode_GET_LENGTH(text_)) return Ref::newref(text_);
        return take(PyUnicode_Substring(text_, part.first, part.second));
    }

    // ---- WKT -----------------------------------------------------------

    Ref wkt(PyObject* cls, Span part, PyObject* code, int branch) {
        scan::WktSplit split = scan::split_wkt(s_, index_, part.first, part.second);
        PyObject* type = keyword_type(scan::keyword_token(s_, split.name), branch);
        const Plan& plan = plan_of(branch);
        for (int i = 0; i < plan.count; ++i) {
            const Step& step = plan.steps[i];
            // A body read as polygons would replace the keyword's type: an
            // explicit GEOMETRYCOLLECTION stays a collection or is refused.
            if (step.body == Case::polygons && type == names::GeometryCollection) continue;
            if (Ref r = body_case(cls, step, type, split.body, code)) return r;
        }
        msg::invalid("coordinates");
    }

    // The type the keyword names, nullptr without keyword; a keyword outside
    // the branch's table raises.
    PyObject* keyword_type(Span token, int branch) {
        if (token.first == token.second) return nullptr;
        Ref upper = upper_token(token);
        for (const Keyword& k : kKeywords) {
            if (branch != -1 && k.family != -1 && k.family != branch) continue;
            if (PyUnicode_CompareWithASCIIString(upper.get(), k.word) == 0) return *k.type;
        }
        msg::invalid_type("coordinates");
    }

    // token.upper() as the host writes it (full Unicode case mapping).
    Ref upper_token(Span token) {
        std::string ascii;
        for (Pos i = token.first; i < token.second; ++i) {
            Py_UCS4 c = s_[i];
            if (c >= 128) {
                Ref t = substring(token);
                return take(PyObject_CallMethodNoArgs(t.get(), names::upper));
            }
            ascii.push_back(static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
        }
        return take(PyUnicode_FromStringAndSize(ascii.data(), static_cast<Py_ssize_t>(ascii.size())));
    }

    // One body case; an empty Ref when it does not match.
    Ref body_case(PyObject* cls, const Step& step, PyObject* type, Span body, PyObject* code) {
        switch (step.body) {
        case Case::point: {
            Span g = scan::single_group(s_, index_, body, true);
            if (g.first == g.second) return Ref();
            PyObject* t = settled(step, type);
            return normalise(t, get_point(g).get(), code);
        }
        case Case::vertices: {
            Span g = scan::single_group(s_, index_, body, false);
            if (g.first == g.second) return Ref();
            PyObject* t = settled(step, type);
            return normalise(t, get_line_string(g).get(), code);
        }
        case Case::rings: {
            Span g = scan::ring_list(s_, index_, body);
            if (g.first >= g.second) return Ref();
            PyObject* t = settled(step, type);
            return normalise(t, get_polygon(g).get(), code);
        }
        case Case::members: {
            std::vector<Span> members = scan::collection_members(s_, index_, body);
            if (members.empty()) return Ref();
            Ref list = take(PyList_New(0));
            for (Span m : members) {
                Ref decoded = member(cls, m);
                require(PyList_Append(list.get(), decoded.get()));
            }
            return collection(list.get());
        }
        case Case::polygons: {
            std::vector<Span> polygons = scan::polygon_members(s_, index_, body);
            if (polygons.empty()) return Ref();
            return normalise(names::MultiPolygon, get_multipolygon(polygons).get(), code);
        }
        }
        return Ref();
    }

    // The type of a matched body case 1, 2 or 3: the case's own when the
    // text has no keyword; a keyword type the case does not read raises.
    static PyObject* settled(const Step& step, PyObject* type) {
        if (!type) return *step.type;
        if (type == *step.type || (step.also && type == *step.also)) return type;
        msg::invalid_type("coordinates");
    }

    Ref member(PyObject* cls, Span m) {
        if (reaches_own(cls, names::loads, &geometry::loads)) {
            RecursionGuard guard(" while decoding a collection member");
            return read(cls, m, consts::minus_one, -1);
        }
        RecursionGuard guard(" while decoding a collection member");
        Ref method = take(PyObject_GetAttr(cls, names::loads));
        Ref text = substring(m);
        return take(PyObject_CallOneArg(method.get(), text.get()));
    }

    // ---- WKT body parsers ------------------------------------------------

    // The numbers of one vertex list text: pieces between runs of commas,
    // each stripped and split at whitespace (an empty piece is an empty vertex).
    template <class Out>
    void vertex_list(Out& out, Pos a, Pos b) const {
        out.open();
        Pos start = a;
        for (Pos i = a;; ++i) {
            if (i < b && s_[i] != ',') continue;
            core::step();
            vertex(out, start, i);
            if (i >= b) break;
            while (i + 1 < b && s_[i + 1] == ',') ++i;
            start = i + 1;
        }
        out.close();
    }

    template <class Out>
    void vertex(Out& out, Pos a, Pos b) const {
        out.open();
        Pos i = scan::skip_spaces(s_, a, b);
        while (i < b) {
            Pos j = i;
            while (j < b && !scan::is_space(s_[j])) ++j;
            core::step();
            out.number({i, j});
            i = scan::skip_spaces(s_, j, b);
        }
        out.close();
    }

    template <class Out>
    void polygon(Out& out, Pos a, Pos b) const {
        out.open();
        for (Span ring : scan::flat_groups(s_, index_, a, b)) vertex_list(out, ring.first, ring.second);
        out.close();
    }

    // getPoint: the whitespace-separated tokens of the body, as one vertex.
    Ref get_point(Span g) const {
        std::vector<Span> tokens = scan::space_tokens(s_, g.first, g.second);
        return jsonnum::coordinates(s_, [&](auto& out) {
            out.open();
            for (Span t : tokens) {
                core::step();
                out.number(t);
            }
            out.close();
        });
    }

    Ref get_line_string(Span g) const {
        return jsonnum::coordinates(s_, [&](auto& out) { vertex_list(out, g.first, g.second); });
    }

    Ref get_polygon(Span g) const {
        return jsonnum::coordinates(s_, [&](auto& out) { polygon(out, g.first, g.second); });
    }

    Ref get_multipolygon(const std::vector<Span>& polygons) const {
        return jsonnum::coordinates(s_, [&](auto& out) {
            out.open();
            for (Span p : polygons) polygon(out, p.first, p.second);
            out.close();
        });
    }

    // ---- Free coordinate text and WKB -------------------------------------

    Ref free_text(PyObject* cls, Span part, PyObject* code, int branch) {
        std::vector<Span> tokens = scan::free_tokens(s_, part.first, part.second);
        std::size_t n = tokens.size();
        if (n == 1) return wkb(cls, tokens[0]);
        PyObject* type = free_text_type(n, branch);
        if (!type) msg::invalid();
        bool point = type == names::Point, ring = type == names::Polygon;
        Ref coords = jsonnum::coordinates(s_, [&](auto& out) {
            if (point) {
                out.open();
                out.number(tokens[0]);
                out.number(tokens[1]);
                out.close();
                return;
            }
            out.open();
            if (ring) out.open();
            for (std::size_t i = 0; i + 1 < n; i += 2) {
                core::step();
                out.open();
                out.number(tokens[i]);
                out.number(tokens[i + 1]);
                out.close();
            }
            if (ring) out.close();
            out.close();
        });
        return normalise(type, coords.get(), code);
    }

    static PyObject* free_text_type(std::size_t n, int branch) {
        if (n == 2) return branch <= 0 ? names::Point : nullptr;
        if (n % 2) return nullptr;
        switch (branch) {
        case 0: return names::MultiPoint;
        case 2: return n >= 6 ? names::Polygon : nullptr;
        default: return names::LineString;
        }
    }

    Ref wkb(PyObject* cls, Span token) {
        Ref hex = substring(token);
        require_wkb_room(hex.get());
        Ref shapely = runtime::global(names::shapely);
        PyObject* args[] = {shapely.get(), hex.get()};
        Ref geometry = take(PyObject_VectorcallMethod(names::from_wkb, args, 2 | PY_VECTORCALL_ARGUMENTS_OFFSET, nullptr));
        return from_shapely(cls, geometry.get());
    }

    PyObject* text_;
    const C* s_;
    scan::BracketIndex<C> index_;
};

template <class C>
Ref read_as(PyObject* cls, PyObject* text, PyObject* code, int branch) {
    TextReader<C> reader(text);
    return reader.read(cls, {0, PyUnicode_GET_LENGTH(text)}, code, branch);
}

}  // namespace

Ref read_text(PyObject* cls, PyObject* text, PyObject* code, int branch) {
    switch (PyUnicode_KIND(text)) {
    case PyUnicode_1BYTE_KIND: return read_as<Py_UCS1>(cls, text, code, branch);
    case PyUnicode_2BYTE_KIND: return read_as<Py_UCS2>(cls, text, code, branch);
    default: return read_as<Py_UCS4>(cls, text, code, branch);
    }
}

}  // namespace geometry::decoding
