// The nesting measures of the geometry libraries' checks; see foreign_depth.h.
#include "geometry/foreign_depth.h"

#include "geometry/names.h"
#include "geometry/wkb_reader.h"
#include "runtime/compat.h"
#include "runtime/globals.h"
#include "runtime/pytext.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <limits>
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

using Context = void*;
using Geom = const void*;

// shapely's public function that gives the GEOS geometry of an object: 1 and
// the pointer for a geometry (of any subclass), 1 and null for None, 0 for
// anything else; entry 1 of the table in the capsule shapely.lib._C_API (the
// order of shapely's _pygeos_api.pxd). It runs no Python code.
using GetGeometry = char (*)(PyObject* object, void** out);
constexpr int kGetGeometryEntry = 1;

// GEOS's C interface as far as the walks need it, with a context of the
// module's own, and shapely's accessor of the GEOS pointer. Made once, at
// start-up; null when any part is missing.
struct Geos {
    Context context;
    int (*type_id)(Context, Geom);
    int (*count)(Context, Geom);
    Geom (*member)(Context, Geom, int);
    int (*holes)(Context, Geom);
    Geom (*hole)(Context, Geom, int);
    char (*is_empty)(Context, Geom);
    Geom (*exterior)(Context, Geom);
    const void* (*sequence)(Context, Geom);
    int (*sequence_size)(Context, const void*, unsigned int*);
    int (*copy_xy)(Context, const void*, double*, int, int);
    int (*x_min)(Context, Geom, double*);
    int (*y_min)(Context, Geom, double*);
    int (*x_max)(Context, Geom, double*);
    int (*y_max)(Context, Geom, double*);
    GetGeometry geometry_of;
};
const Geos* g_geos = nullptr;

// GEOS's type ids: 3 the polygon, 4 to 6 the multi-geometries, 7 the
// collection, 9 to 12 the curved types made of parts (compound curve, curve
// polygon, multicurve, multisurface). Of those, only the multi-geometries,
// the collection, the multicurve and the multisurface hold their parts as
// members: GEOS answers a compound curve's or a curve polygon's first
// "member" with the geometry itself.
constexpr int kGeosLinearRing = 2;
constexpr int kGeosPolygon = 3;
constexpr int kGeosCircularString = 8;
constexpr int kGeosCurvePolygon = 10;
Kind geos_kind(int type) {
    if (type == kCollectionType) return Kind::collection;
    return (type >= 4 && type <= 6) || (type >= 9 && type <= 12) ? Kind::parts : Kind::single;
}
bool geos_has_members(int type) { return (type >= 4 && type <= kCollectionType) || type == 11 || type == 12; }

// Fails the import with ImportError naming what shapely or its GEOS lacks
// (the lookup's own error, if any, as its cause): without it no shapely
// geometry could be measured, and the RecursionError promised for deep
// collections would lapse without a word.
[[noreturn]] void missing(const char* what) {
    Ref cause = Ref::steal(PyErr_GetRaisedException());
    PyErr_Format(PyExc_ImportError, "cannot measure the nesting of shapely geometries: %s not found", what);
    if (cause) {
        Ref error = Ref::steal(PyErr_GetRaisedException());
        PyException_SetContext(error.get(), Ref::newref(cause.get()).release());
        PyException_SetCause(error.get(), cause.release());
        PyErr_SetRaisedException(error.release());
    }
    throw PyErrorSet{};
}

template <class F>
void symbol(void* library, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(library, name));
    if (!out) missing(name);
}

// Several copies of GEOS may be loaded (GDAL brings the system's, shapely its
// own), and only the copy shapely's extension module was linked with may
// touch its geometries: looked up through that module's handle, a GEOS
// function is found in the libraries it depends on, never in another copy.
const Geos* load() {
    auto* api = static_cast<void**>(PyCapsule_Import("shapely.lib._C_API", 0));
    if (!api || !api[kGetGeometryEntry]) missing("shapely's C interface shapely.lib._C_API");
    Geos g{};
    g.geometry_of = reinterpret_cast<GetGeometry>(api[kGetGeometryEntry]);
    Ref lib = Ref::steal(PyImport_ImportModule("shapely.lib"));
    Ref file = lib ? Ref::steal(PyObject_GetAttr(lib.get(), names::dunder_file)) : Ref();
    const char* path = file && PyUnicode_Check(file.get()) ? PyUnicode_AsUTF8(file.get()) : nullptr;
    if (!path) missing("the file of shapely.lib");
    void* library = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    if (!library) missing("shapely.lib's loaded library");
    Context (*init)() = nullptr;
    symbol(library, "GEOS_init_r", init);
    symbol(library, "GEOSGeomTypeId_r", g.type_id);
    symbol(library, "GEOSGetNumGeometries_r", g.count);
    symbol(library, "GEOSGetGeometryN_r", g.member);
    symbol(library, "GEOSGetNumInteriorRings_r", g.holes);
    symbol(library, "GEOSGetInteriorRingN_r", g.hole);
    symbol(library, "GEOSisEmpty_r", g.is_empty);
    symbol(library, "GEOSGetExteriorRing_r", g.exterior);
    symbol(library, "GEOSGeom_getCoordSeq_r", g.sequence);
    symbol(library, "GEOSCoordSeq_getSize_r", g.sequence_size);
    symbol(library, "GEOSCoordSeq_copyToBuffer_r", g.copy_xy);
    symbol(library, "GEOSGeom_getXMin_r", g.x_min);
    symbol(library, "GEOSGeom_getYMin_r", g.y_min);
    symbol(library, "GEOSGeom_getXMax_r", g.x_max);
    symbol(library, "GEOSGeom_getYMax_r", g.y_max);
    g.context = init();
    if (!g.context) missing("a GEOS context");
    return new Geos(g);
}

// The GEOS geometry a shapely object keeps; null for any other object.
Geom geos_of(PyObject* shape) {
    void* p = nullptr;
    return g_geos->geometry_of(shape, &p) == 1 ? p : nullptr;
}

// The collection depth of a shapely geometry, 0 for any other object. Runs
// no Python code, so the nesting measures of runtime/foreign_stack.h take it
// for the shapely geometries they meet (whose text form GEOS writes by
// recursion).
Py_ssize_t shapely_collection_depth(PyObject* shape, Py_ssize_t limit) {
    const Geos* g = g_geos;
    Geom root = geos_of(shape);
    if (!root) return 0;
    return collection_depth(
        root, limit, [g](Geom x) { return geos_kind(g->type_id(g->context, x)); },
        [g](Geom x) { return g->count(g->context, x); }, [g](Geom x, int i) { return g->member(g->context, x, i); });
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

void capture_geos() {
    g_geos = load();
    set_object_nesting(&shapely_collection_depth, &require_wkt_room);
}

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
    require_room(cost, " while walking a geometry collection",
                 [shape](Py_ssize_t limit) { return shapely_collection_depth(shape, limit); });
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

// read_shapely's walk: the members still to read wait on a stack of their
// own, each with the number of collections above it, pushed last first so
// that they come off in order. GEOS's own emptiness test stands for every
// geometry; a ring's or a line's vertices are looked at only when the reader
// asks (GEOS's accessors of rings and vertices cost a type test each).
struct GeosWalk {
    GeosWalk(const Geos* g, GeosReader& reader) : g(g), reader(reader) {}

    const Geos* g;
    GeosReader& reader;
    std::vector<std::pair<Geom, std::size_t>> todo;
    std::vector<double> buffer;
    double inline_xy[GeosRun::kInline];  // left unset: a run writes what it reads

    GeosRun run_of(Geom owner, int ring) {
        GeosRun run;
        run.walk_ = this;
        run.owner_ = owner;
        run.ring_ = ring;
        return run;
    }

    void visit(Geom x, std::size_t depth) {
        const int type = g->type_id(g->context, x);
        GeosGeometry found;
        // GEOS numbers its types from 0 and has a linear ring, which WKB writes as a line.
        found.type = static_cast<std::uint32_t>(type == kGeosLinearRing ? 2 : type + (type < kGeosLinearRing));
        found.depth = depth;
        const int count = geos_has_members(type) ? std::max(g->count(g->context, x), 0) : 0;
        found.parts = static_cast<std::uint32_t>(count);
        if (reader.reads == GeosReader::Reads::types) {
            if (reader.geometry(found)) push_members(x, depth, count);
            return;
        }
        found.empty = g->is_empty(g->context, x) != 0;
        // A curve polygon's rings are read as a polygon's, a circular
        // string's vertices as a line's.
        const bool surface = type == kGeosPolygon || type == kGeosCurvePolygon;
        const int holes = surface && !found.empty ? std::max(g->holes(g->context, x), 0) : 0;
        if (surface) found.parts = found.empty ? 0 : static_cast<std::uint32_t>(holes) + 1;
        if (!reader.geometry(found)) return;
        if (type < kGeosPolygon || type == kGeosCircularString) {
            GeosRun run = run_of(x, -1);
            run.empty_ = found.empty;
            reader.vertices(run, 0);
        } else if (surface && !found.empty) {
            GeosRun shell = run_of(x, 0);
            shell.empty_ = 0;
            reader.vertices(shell, 0);
            for (int i = 1; i <= holes; ++i) {
                GeosRun hole = run_of(x, i);
                reader.vertices(hole, static_cast<std::uint32_t>(i));
            }
        }
        push_members(x, depth, count);
    }

    void push_members(Geom x, std::size_t depth, int count) {
        for (int i = count; i-- > 0;) todo.emplace_back(g->member(g->context, x, i), depth + 1);
    }

    void walk(Geom root) {
        visit(root, 0);
        while (!todo.empty()) {
            const auto [x, depth] = todo.back();
            todo.pop_back();
            visit(x, depth);
        }
    }
};

const void* GeosRun::geometry() {
    if (!geometry_) {
        const Geos* g = walk_->g;
        geometry_ = ring_ < 0 ? owner_ : ring_ == 0 ? g->exterior(g->context, owner_) : g->hole(g->context, owner_, ring_ - 1);
    }
    return geometry_;
}

bool GeosRun::empty() {
    if (empty_ < 0) {
        const Geos* g = walk_->g;
        const void* x = geometry();
        empty_ = !x || g->is_empty(g->context, x) != 0;
    }
    return empty_ != 0;
}

// A sequence GEOS cannot lend counts as none.
void GeosRun::count() {
    if (counted_) return;
    counted_ = true;
    const Geos* g = walk_->g;
    const void* x = geometry();
    sequence_ = x ? g->sequence(g->context, x) : nullptr;
    unsigned int n = 0;
    if (sequence_ && g->sequence_size(g->context, sequence_, &n)) size_ = n;
}

std::size_t GeosRun::size() {
    count();
    return size_;
}

const double* GeosRun::xy() {
    count();
    const Geos* g = walk_->g;
    double* out = walk_->inline_xy;
    if (2 * size_ > kInline) {
        walk_->buffer.resize(2 * size_);
        out = walk_->buffer.data();
    }
    // GEOS copies any sequence it lent; should it ever fail, the vertices
    // read as NaN, which no guard lets through as harmless.
    if (size_ > 0 && !g->copy_xy(g->context, sequence_, out, 0, 0))
        std::fill(out, out + 2 * size_, std::numeric_limits<double>::quiet_NaN());
    return out;
}

bool read_envelope(PyObject* shape, Envelope& box) {
    const Geos* g = g_geos;
    Geom x = geos_of(shape);
    if (!x || g->is_empty(g->context, x) != 0) return false;
    return g->x_min(g->context, x, &box.min_x) && g->y_min(g->context, x, &box.min_y) &&
           g->x_max(g->context, x, &box.max_x) && g->y_max(g->context, x, &box.max_y);
}

bool read_shapely(PyObject* shape, GeosReader& reader) {
    Geom root = geos_of(shape);
    if (!root) return false;
    GeosWalk(g_geos, reader).walk(root);
    return true;
}

}  // namespace geometry
