// The nesting measures of the geometry libraries' checks; see foreign_depth.h.
#include "geometry/foreign_depth.h"

#include "geometry/geos_reader.h"
#include "geometry/names.h"
#include "geometry/wkb_reader.h"
#include "runtime/compat.h"
#include "runtime/globals.h"
#include "runtime/object_memo.h"
#include "runtime/pytext.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace geometry {
namespace {

// ---- nested collections ----------------------------------------------------

// The geometry collection's type number, in GEOS's type ids and OGR's
// geometry types alike: the only type whose members may be collections.
constexpr int kCollectionType = 7;

// What a geometry is to the depth of its collections.
enum class Kind { single, parts, collection };

// The depth of nested collections under `root`, read through the library's
// `kind_of(x)`, `count(x)` and `member(x, i)`: 0 for a single geometry, 1 for
// one of parts, one more for each level of collections within collections;
// counting stops once `limit` is passed. The collections still to open wait
// on a stack of their own, with the number of collections above them.
template <class Node, class KindOf, class Count, class Member>
Py_ssize_t collection_depth(Node root, Py_ssize_t limit, KindOf&& kind_of, Count&& count, Member&& member) {
    std::vector<std::pair<Node, Py_ssize_t>> todo;
    Py_ssize_t deepest = 0;
    auto visit = [&](Node x, Py_ssize_t above) {
        const Kind kind = kind_of(x);
        if (kind != Kind::single) deepest = std::max(deepest, above + 1);
        if (kind == Kind::collection) todo.emplace_back(std::move(x), above + 1);
    };
    visit(std::move(root), 0);
    while (!todo.empty() && deepest <= limit) {
        auto [x, above] = std::move(todo.back());
        todo.pop_back();
        const auto n = count(x);
        for (std::remove_const_t<decltype(n)> i = 0; i < n && deepest <= limit; ++i) visit(member(x, i), above);
    }
    return deepest;
}

// ---- shapely geometries, read in GEOS ----------------------------------------

using geos::Geom;

// GEOS's type ids: 4 to 6 the multi-geometries, 7 the collection, 9 to 12
// the curved types made of parts (compound curve, curve polygon, multicurve,
// multisurface).
Kind geos_kind(int type) {
    if (type == kCollectionType) return Kind::collection;
    return (type >= 4 && type <= 6) || (type >= 9 && type <= 12) ? Kind::parts : Kind::single;
}

// The collection depth of a shapely geometry, 0 for any other object. Runs
// no Python code, so the nesting measures of runtime/foreign_stack.h take it
// for the shapely geometries they meet (whose text form GEOS writes by
// recursion).
Py_ssize_t shapely_collection_depth(PyObject* shape, Py_ssize_t limit) {
    Geom root = geos::geometry_of(shape);
    if (!root) return 0;
    return collection_depth(
        root, limit, [](Geom x) { return geos_kind(geos::type_id(x)); }, &geos::member_count, &geos::member);
}

// GEOS's first curved type id: the circular string.
constexpr int kFirstCurvedType = 8;

// What the measure of a shapely geometry's collections found, read to the
// end: its depth, and whether a curved type was among the geometries it
// read.
struct Measure {
    Py_ssize_t depth = 0;
    bool curved = false;
};

// The measures of geometries whose collections hold many members, kept
// while each geometry lives (GEOS holds it as shapely made it); the room
// left on the stack is compared anew at each call.
runtime::ObjectMemo<Measure>& measures() {
    static auto* memo = new runtime::ObjectMemo<Measure>();  // never destroyed: it holds references
    return *memo;
}

// The measure of the shapely geometry `shape`, whose GEOS geometry is
// `root`, counted up to `limit`: kept, or read and kept where it was read to
// the end over enough members.
Measure measure(PyObject* shape, Geom root, Py_ssize_t limit) {
    if (std::optional<Measure> kept = measures().find(shape, root)) return *kept;
    Measure m;
    std::size_t steps = 0;
    const auto kind = [&](Geom x) {
        const int type = geos::type_id(x);
        m.curved |= type >= kFirstCurvedType;
        ++steps;
        return geos_kind(type);
    };
    m.depth = collection_depth(root, limit, kind, &geos::member_count, &geos::member);
    if (m.depth <= limit && steps >= runtime::kWorthKeeping) measures().keep(shape, root, m);
    return m;
}

// ---- OGR geometries --------------------------------------------------------

long call_long(PyObject* obj, PyObject* name) {
    Ref r = take(PyObject_CallMethodNoArgs(obj, name));
    return static_cast<long>(require_ll(PyLong_AsLongLong(r.get())));
}

// OGR's geometry types, without their dimension flags: 7 the collection, 4
// to 6 the multi-geometries, 9 to 12 and 15 and 16 the others of parts.
Kind ogr_kind(long type) {
    const int flat = static_cast<int>((type & 0x7fffffffL) % 1000);
    if (flat == kCollectionType) return Kind::collection;
    return (flat >= 4 && flat <= 12 && flat != 8) || flat == 15 || flat == 16 ? Kind::parts : Kind::single;
}

// Read through the geometry's methods, in the order GetGeometryType, then
// for a collection GetGeometryCount and each member's GetGeometryRef.
Py_ssize_t ogr_depth(PyObject* geometry, Py_ssize_t limit) {
    return collection_depth(
        Ref::newref(geometry), limit, [](const Ref& g) { return ogr_kind(call_long(g.get(), names::GetGeometryType)); },
        [](const Ref& g) { return call_long(g.get(), names::GetGeometryCount); },
        [](const Ref& g, long i) {
            Ref index = take(PyLong_FromLong(i));
            return take(PyObject_CallMethodOneArg(g.get(), names::GetGeometryRef, index.get()));
        });
}

// ---- geometry dictionaries -------------------------------------------------

// A dictionary's value for an exact text key, borrowed; null when absent.
// Keys are compared as texts only, so no Python code runs.
PyObject* text_key(PyObject* dict, PyObject* key) {
    Py_ssize_t pos = 0;
    PyObject *k, *v;
    while (PyDict_Next(dict, &pos, &k, &v))
        if (PyUnicode_CheckExact(k) && (k == key || PyUnicode_Compare(k, key) == 0)) return v;
    return nullptr;
}

struct GeometryNesting {
    Py_ssize_t collections;
    Py_ssize_t members;
};

// How deep the dictionaries nest through "geometries" (a list or tuple of
// members) and "geometry" (a feature's), counted up to `collection_limit`
// (-1: not needed; a dictionary that holds itself passes any limit), and the
// greatest of member_depth(d, member_limit) over the dictionaries d, up to
// `member_limit` (-1: not needed).
template <class MemberDepth>
GeometryNesting geometry_nesting(PyObject* dict, Py_ssize_t collection_limit, Py_ssize_t member_limit,
                                 MemberDepth&& member_depth) {
    Py_ssize_t members = 0;
    auto next = [&](NestingFrame& f) -> PyObject* {
        if (!f.started) {
            f.started = true;
            if (member_limit >= 0 && members <= member_limit)
                members = std::max(members, member_depth(f.node, member_limit));
            f.value = text_key(f.node, names::geometry);
            PyObject* list = text_key(f.node, names::geometries);
            if (list && (PyList_Check(list) || PyTuple_Check(list))) f.seq = list;
        }
        if (member_limit >= 0 && members > member_limit) return nullptr;
        if (PyObject* feature = std::exchange(f.value, nullptr))
            if (PyDict_Check(feature)) return feature;
        while (f.seq && f.pos < PySequence_Fast_GET_SIZE(f.seq)) {
            PyObject* member = PySequence_Fast_GET_ITEM(f.seq, f.pos++);
            if (PyDict_Check(member)) return member;
        }
        return nullptr;
    };
    // The height counts the dictionary itself. Without a limit of its own,
    // the walk still ends on a dictionary that holds itself: no deeper than
    // the frames of a recursion in Python could go.
    const Py_ssize_t walk_limit = collection_limit >= 0 ? collection_limit : Py_GetRecursionLimit();
    const Py_ssize_t height = nesting_height(dict, walk_limit + 1, Cycles::endless, next);
    return {height - 1, members};
}

// The nesting under "coordinates", where the builder's emptiness test goes
// round a cycle without end.
Py_ssize_t coordinates_depth(PyObject* dict, Py_ssize_t limit) {
    PyObject* c = text_key(dict, names::coordinates);
    return c ? nesting_depth(c, limit, Cycles::endless) : 0;
}

// The nesting under every member but "geometries", which the encoder
// writes with str() (which stops at a cycle).
Py_ssize_t written_depth(PyObject* dict, Py_ssize_t limit) {
    Py_ssize_t pos = 0, deepest = 0;
    PyObject *k, *v;
    while (PyDict_Next(dict, &pos, &k, &v) && deepest <= limit)
        if (!PyUnicode_CheckExact(k) || PyUnicode_Compare(k, names::geometries) != 0)
            deepest = std::max(deepest, nesting_depth(v, limit, Cycles::stop));
    return deepest;
}

// ---- WKB -------------------------------------------------------------------

// The depth of collections in WKB, read as far as GEOS's reader would read
// (vertices skipped); `In` reads hexadecimal text or bytes.
template <class In>
Py_ssize_t wkb_depth(In in, Py_ssize_t limit) {
    Py_ssize_t deepest = 0;
    wkb::read_tree(
        [&](std::size_t depth, std::uint32_t& members) {
            wkb::Header h;
            if (!wkb::read_header(in, h) || !wkb::read_body(in, h, members, [&](std::uint32_t count, std::uint32_t) {
                    return in.skip(count * h.vertex_size());
                }))
                return false;
            if (members > 0) deepest = std::max(deepest, static_cast<Py_ssize_t>(depth) + 1);
            return deepest <= limit;
        },
        [](std::size_t, std::size_t) {});
    return deepest;
}

}  // namespace

void register_shapely_measures() { set_object_nesting(&shapely_collection_depth, &require_wkt_room); }

void require_builder_room(PyObject* dict) {
    const Py_ssize_t collections = depth_limit(cost::builder_collections);
    const Py_ssize_t coordinates = depth_limit(cost::builder_coordinates);
    if ((collections < 0 && coordinates < 0) || !PyDict_Check(dict)) return;
    const GeometryNesting n = geometry_nesting(dict, collections, coordinates, coordinates_depth);
    if ((collections >= 0 && n.collections > collections) || (coordinates >= 0 && n.members > coordinates))
        raise_stack_exhausted(" while building a shapely geometry");
}

void require_encoder_room(PyObject* dict) {
    if (!PyDict_Check(dict)) return;
    require_room(cost::host_containers, " while getting the repr of an object", [dict](Py_ssize_t limit) {
        return geometry_nesting(dict, -1, limit, written_depth).members;
    });
}

void require_shapely_room(PyObject* shape, const StackCost& cost) {
    require_room(cost, " while walking a geometry collection", [shape](Py_ssize_t limit) -> Py_ssize_t {
        Geom root = geos::geometry_of(shape);
        return root ? measure(shape, root, limit).depth : 0;
    });
}

// A measure that comes back within its limit has read every geometry it
// could meet; one past it raises.
CurvesSeen require_shapely_room_seeing_curves(PyObject* shape, const StackCost& cost) {
    CurvesSeen seen = CurvesSeen::unread;
    require_room(cost, " while walking a geometry collection", [&](Py_ssize_t limit) -> Py_ssize_t {
        Geom root = geos::geometry_of(shape);
        if (!root) return 0;
        const Measure m = measure(shape, root, limit);
        seen = m.curved ? CurvesSeen::some : CurvesSeen::none;
        return m.depth;
    });
    return seen;
}

void require_wkb_room(PyObject* wkb) {
    if (PyBytes_Check(wkb)) {
        require_room(cost::wkb_reader, " while reading WKB", [wkb](Py_ssize_t limit) {
            const auto* s = reinterpret_cast<const unsigned char*>(PyBytes_AS_STRING(wkb));
            return wkb_depth(wkb::Bytes(s, static_cast<std::size_t>(PyBytes_GET_SIZE(wkb))), limit);
        });
        return;
    }
    if (!PyUnicode_Check(wkb)) return;
    require_room(cost::wkb_reader, " while reading WKB", [wkb](Py_ssize_t limit) {
        return with_code_units(wkb, [limit](const auto* s, Py_ssize_t n) {
            using Unit = std::remove_cv_t<std::remove_pointer_t<decltype(s)>>;
            return wkb_depth(wkb::HexText<Unit>(s, static_cast<std::size_t>(n)), limit);
        });
    });
}

void require_geojson_room(PyObject* shape) {
    require_shapely_room(shape, cost::geojson_writer);
    // An object and an array of the text per collection, each a level of the
    // host's C recursion count.
    const Py_ssize_t allowance = compat::c_recursion_left() / 2;
    if (shapely_collection_depth(shape, allowance) > allowance)
        raise_stack_exhausted(" while walking a geometry collection");
}

// The functions around the reader's recursion (json.loads, the decoder's
// decode and raw_decode) take a few of the levels and frames kept spare.
bool geojson_route_has_room(PyObject* shape) {
    constexpr Py_ssize_t kSpareLevels = 16, kSpareFrames = 8;
    if (compat::python_frames_left() < kSpareFrames) return false;
    Py_ssize_t reach = compat::c_recursion_left();
    const Py_ssize_t fit = depth_limit(cost::host_containers);
    if (fit >= 0) reach = std::min(reach, fit);
    reach -= kSpareLevels;
    return reach >= 4 && 2 * shapely_collection_depth(shape, reach / 2) + 4 <= reach;
}

// ogr.Geometry is looked up, and the instance tested, only where a limit applies.
void require_ogr_room(PyObject* geometry, const StackCost& cost) {
    require_room(cost, " while walking a geometry collection", [geometry](Py_ssize_t limit) -> Py_ssize_t {
        Ref ogr_geometry = take(PyObject_GetAttr(runtime::global(names::ogr).get(), names::Geometry));
        return require(PyObject_IsInstance(geometry, ogr_geometry.get())) ? ogr_depth(geometry, limit) : 0;
    });
}

void require_wkt_room(PyObject* geometry) {
    require_shapely_room(geometry, cost::geos_copies);
    require_ogr_room(geometry, cost::ogr_wkt_writer);
}

}  // namespace geometry
