// The nesting measures of the geometry libraries' checks; see foreign_depth.h.
#include "geometry/foreign_depth.h"

#include "geometry/geos_nesting.h"
#include "geometry/names.h"
#include "runtime/globals.h"
#include "runtime/nesting_walk.h"
#include "runtime/pytext.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace geometry {
namespace {

// ---- geometry dictionaries ------------------------------------------------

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

// ---- WKB text ------------------------------------------------------------

// The bytes of hexadecimal text, read one at a time.
template <class C>
class HexBytes {
public:
    HexBytes(const C* s, Py_ssize_t chars) : s_(s), size_(chars / 2) {}

    bool byte(std::uint8_t& out) {
        if (pos_ >= size_) return false;
        const int hi = digit(s_[2 * pos_]), lo = digit(s_[2 * pos_ + 1]);
        if (hi < 0 || lo < 0) return false;
        out = static_cast<std::uint8_t>(hi * 16 + lo);
        ++pos_;
        return true;
    }
    bool u32(bool little, std::uint32_t& out) {
        out = 0;
        for (int i = 0; i < 4; ++i) {
            std::uint8_t b;
            if (!byte(b)) return false;
            out |= little ? std::uint32_t{b} << (8 * i) : std::uint32_t{b} << (8 * (3 - i));
        }
        return true;
    }
    bool skip(std::uint64_t n) {
        if (n > static_cast<std::uint64_t>(size_ - pos_)) return false;
        pos_ += static_cast<Py_ssize_t>(n);
        return true;
    }

private:
    static int digit(C c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    const C* s_;
    Py_ssize_t size_;
    Py_ssize_t pos_ = 0;
};

// One geometry's header and, for a geometry without members, its body:
// the number of members it opens (0 for none), false where the reader
// would stop (unknown type, text ended).
template <class C>
bool wkb_geometry(HexBytes<C>& in, std::uint32_t& members) {
    std::uint8_t order;
    std::uint32_t code;
    if (!in.byte(order) || order > 1 || !in.u32(order == 1, code)) return false;
    const bool srid = code & 0x20000000u;
    std::uint32_t ordinates = 2 + ((code & 0x80000000u) != 0) + ((code & 0x40000000u) != 0);
    code &= 0x0fffffffu;
    const std::uint32_t iso = code / 1000;  // 1 z, 2 m, 3 zm
    ordinates += (iso == 1 || iso == 3) + (iso == 2 || iso == 3);
    code %= 1000;
    if (srid && !in.skip(4)) return false;
    const std::uint64_t vertex = std::uint64_t{ordinates} * 8;
    const bool little = order == 1;
    std::uint32_t n = 0;
    members = 0;
    switch (code) {
    case 1: return in.skip(vertex);                                // point
    case 2: case 8: return in.u32(little, n) && in.skip(n * vertex);  // line, circular string
    case 3: {                                                      // polygon
        std::uint32_t rings;
        if (!in.u32(little, rings)) return false;
        for (std::uint32_t r = 0; r < rings; ++r)
            if (!in.u32(little, n) || !in.skip(n * vertex)) return false;
        return true;
    }
    case 4: case 5: case 6: case 7: case 9: case 10: case 11: case 12:
        return in.u32(little, members);
    default: return false;
    }
}

// The depth of collections in WKB: the member counts of the open ones on a
// stack of their own, read as far as GEOS's reader would read.
template <class C>
Py_ssize_t wkb_depth(const C* s, Py_ssize_t chars, Py_ssize_t limit) {
    HexBytes<C> in(s, chars);
    std::vector<std::uint32_t> open;
    Py_ssize_t deepest = 0;
    for (;;) {
        std::uint32_t members;
        if (!wkb_geometry(in, members)) return deepest;
        if (members) {
            open.push_back(members);
            deepest = std::max(deepest, static_cast<Py_ssize_t>(open.size()));
            if (deepest > limit) return deepest;
        }
        while (!open.empty() && open.back() == 0) open.pop_back();
        if (open.empty()) return deepest;
        --open.back();
    }
}

// ---- OGR geometries ------------------------------------------------------

long call_long(PyObject* obj, PyObject* name) {
    Ref r = take(PyObject_CallMethodNoArgs(obj, name));
    return static_cast<long>(require_ll(PyLong_AsLongLong(r.get())));
}

// OGR's geometry types without their dimension flags: 7 the collection,
// 4 to 6 the multi-geometries, 9 to 12 and 15 and 16 the others of parts.
int flat_ogr_type(long type) { return static_cast<int>((type & 0x7fffffffL) % 1000); }

// The collections still to open wait on a stack of their own.
Py_ssize_t ogr_depth(PyObject* geometry, Py_ssize_t limit) {
    std::vector<std::pair<Ref, Py_ssize_t>> todo;
    Py_ssize_t deepest = 0;
    auto visit = [&](Ref g, Py_ssize_t above) {
        const int type = flat_ogr_type(call_long(g.get(), names::GetGeometryType));
        const bool parts = (type >= 4 && type <= 12 && type != 8) || type == 15 || type == 16;
        if (parts) deepest = std::max(deepest, above + 1);
        if (type == 7) todo.emplace_back(std::move(g), above + 1);
    };
    visit(Ref::newref(geometry), 0);
    while (!todo.empty() && deepest <= limit) {
        auto [g, above] = std::move(todo.back());
        todo.pop_back();
        const long n = call_long(g.get(), names::GetGeometryCount);
        for (long i = 0; i < n && deepest <= limit; ++i) {
            Ref index = take(PyLong_FromLong(i));
            visit(take(PyObject_CallMethodOneArg(g.get(), names::GetGeometryRef, index.get())), above);
        }
    }
    return deepest;
}

}  // namespace

void require_builder_room(PyObject* dict) {
    const Py_ssize_t collections = depth_limit(cost::builder_collections);
    const Py_ssize_t coordinates = depth_limit(cost::builder_coordinates);
    if ((collections < 0 && coordinates < 0) || !PyDict_Check(dict)) return;
    const GeometryNesting n = geometry_nesting(dict, collections, coordinates, coordinates_depth);
    if ((collections >= 0 && n.collections > collections) || (coordinates >= 0 && n.members > coordinates))
        raise_stack_exhausted(" while building a shapely geometry");
}

void require_encoder_room(PyObject* dict) {
    const Py_ssize_t limit = depth_limit(::cost::host_containers);
    if (limit < 0 || !PyDict_Check(dict)) return;
    if (geometry_nesting(dict, -1, limit, written_depth).members > limit)
        raise_stack_exhausted(" while getting the repr of an object");
}

void require_shapely_room(PyObject* shape, const StackCost& cost) {
    const Py_ssize_t limit = depth_limit(cost);
    if (limit >= 0 && shapely_collection_depth(shape, limit) > limit)
        raise_stack_exhausted(" while walking a geometry collection");
}

void require_wkb_room(PyObject* hex) {
    const Py_ssize_t limit = depth_limit(cost::wkb_reader);
    if (limit < 0 || !PyUnicode_Check(hex)) return;
    auto depth = with_code_units(hex, [limit](const auto* s, Py_ssize_t n) { return wkb_depth(s, n, limit); });
    if (depth > limit) raise_stack_exhausted(" while reading WKB");
}

void require_ogr_room(PyObject* geometry, const StackCost& cost) {
    const Py_ssize_t limit = depth_limit(cost);
    if (limit < 0) return;
    Ref ogr_geometry = take(PyObject_GetAttr(runtime::global(names::ogr).get(), names::Geometry));
    if (!require(PyObject_IsInstance(geometry, ogr_geometry.get()))) return;
    if (ogr_depth(geometry, limit) > limit) raise_stack_exhausted(" while walking a geometry collection");
}

void require_wkt_room(PyObject* geometry) {
    require_shapely_room(geometry, cost::geos_copies);
    require_ogr_room(geometry, cost::ogr_wkt_writer);
}

}  // namespace geometry
