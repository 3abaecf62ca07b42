// A shapely geometry read in GEOS; see geos_reader.h.
#include "geometry/geos_reader.h"

#include "core/interrupt.h"
#include "geometry/names.h"

#include <dlfcn.h>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace geometry {
namespace {

constexpr int kCollectionType = 7;

using Context = void*;
using Geom = const void*;

// shapely's public function that gives the GEOS geometry of an object: 1 and
// the pointer for a geometry (of any subclass), 1 and null for None, 0 for
// anything else; entry 1 of the table in the capsule shapely.lib._C_API (the
// order of shapely's _pygeos_api.pxd). It runs no Python code.
using GetGeometry = char (*)(PyObject* object, void** out);
constexpr int kGetGeometryEntry = 1;
// shapely's public function that makes the shapely object of a GEOS geometry
// (the class shapely.lib.registry holds for its type), which then owns it:
// entry 0 of the same table. A new reference; None for null, and null where
// the type cannot be told (an error set, or, for a type GEOS fails to tell,
// none).
using CreateGeometry = PyObject* (*)(void* geometry, void* context);
constexpr int kCreateGeometryEntry = 0;

// GEOS's flavour of WKB that carries an SRID and writes Z and M as flags on
// the type number, as shapely.to_wkb writes by default.
constexpr int kExtendedWkb = 1;
// Every ordinate the geometry has: x and y, and z and m where it has them.
constexpr int kEveryOrdinate = 4;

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
    int (*copy_to_buffer)(Context, const void*, double*, int, int);
    void* (*sequence_from_buffer)(Context, const double*, unsigned int, int, int);
    void* (*line_of_sequence)(Context, void*);
    char (*is_simple)(Context, Geom);
    void (*destroy)(Context, void*);
    char (*has_m)(Context, Geom);
    int (*coordinate_count)(Context, Geom);
    int (*extent)(Context, Geom, double*, double*, double*, double*);
    void* (*point_of)(Context, double, double);
    unsigned char* (*wkb_write)(Context, void*, Geom, std::size_t*);
    void* (*wkb_read)(Context, void*, const unsigned char*, std::size_t);
    void (*free)(Context, void*);
    void* wkb_writer;  // writes what shapely.to_wkb(g, include_srid=True) writes
    void* wkb_reader;
    const char* version;
    void* library;             // shapely.lib's handle
    std::string library_file;  // and its file
    GetGeometry geometry_of;
    CreateGeometry create;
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
bool geos_has_members(int type) { return (type >= 4 && type <= kCollectionType) || type == 11 || type == 12; }

// Fails the import with ImportError naming what shapely or its GEOS lacks
// (the lookup's own error, if any, as its cause): without it no shapely
// geometry could be measured, and the RecursionError promised for deep
// collections would lapse without a word. A lookup's error that says
// nothing of what is missing (an interruption, MemoryError) fails the
// import as it is.
[[noreturn]] void missing(const char* what) {
    const bool lookup = !PyErr_Occurred() || PyErr_ExceptionMatches(PyExc_ImportError) ||
                        PyErr_ExceptionMatches(PyExc_AttributeError) || PyErr_ExceptionMatches(PyExc_ValueError);
    if (!lookup) throw PyErrorSet{};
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

// The WKB writer and reader of the module's copies, made once in the module's
// context.
void make_wkb_codecs(void* library, Geos& g) {
    void* (*writer)(Context) = nullptr;
    void (*dimension)(Context, void*, int) = nullptr;
    void (*srid)(Context, void*, char) = nullptr;
    void (*flavour)(Context, void*, int) = nullptr;
    void* (*reader)(Context) = nullptr;
    symbol(library, "GEOSWKBWriter_create_r", writer);
    symbol(library, "GEOSWKBWriter_setOutputDimension_r", dimension);
    symbol(library, "GEOSWKBWriter_setIncludeSRID_r", srid);
    symbol(library, "GEOSWKBWriter_setFlavor_r", flavour);
    symbol(library, "GEOSWKBReader_create_r", reader);
    g.wkb_writer = writer(g.context);
    g.wkb_reader = reader(g.context);
    if (!g.wkb_writer || !g.wkb_reader) missing("GEOS's WKB writer and reader");
    dimension(g.context, g.wkb_writer, kEveryOrdinate);
    srid(g.context, g.wkb_writer, 1);
    flavour(g.context, g.wkb_writer, kExtendedWkb);
}

// Several copies of GEOS may be loaded (GDAL brings the system's, shapely its
// own), and only the copy shapely's extension module was linked with may
// touch its geometries: looked up through that module's handle, a GEOS
// function is found in the libraries it depends on, never in another copy.
const Geos* load() {
    auto* api = static_cast<void**>(PyCapsule_Import("shapely.lib._C_API", 0));
    if (!api || !api[kGetGeometryEntry] || !api[kCreateGeometryEntry])
        missing("shapely's C interface shapely.lib._C_API");
    Geos g{};
    g.geometry_of = reinterpret_cast<GetGeometry>(api[kGetGeometryEntry]);
    g.create = reinterpret_cast<CreateGeometry>(api[kCreateGeometryEntry]);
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
    symbol(library, "GEOSCoordSeq_copyToBuffer_r", g.copy_to_buffer);
    symbol(library, "GEOSCoordSeq_copyFromBuffer_r", g.sequence_from_buffer);
    symbol(library, "GEOSGeom_createLineString_r", g.line_of_sequence);
    symbol(library, "GEOSisSimple_r", g.is_simple);
    symbol(library, "GEOSGeom_destroy_r", g.destroy);
    symbol(library, "GEOSHasM_r", g.has_m);
    symbol(library, "GEOSGetNumCoordinates_r", g.coordinate_count);
    symbol(library, "GEOSGeom_getExtent_r", g.extent);
    symbol(library, "GEOSGeom_createPointFromXY_r", g.point_of);
    symbol(library, "GEOSWKBWriter_write_r", g.wkb_write);
    symbol(library, "GEOSWKBReader_read_r", g.wkb_read);
    symbol(library, "GEOSFree_r", g.free);
    const char* (*version)() = nullptr;
    symbol(library, "GEOSversion", version);
    g.version = version();
    if (!g.version) missing("GEOS's version");
    g.context = init();
    if (!g.context) missing("a GEOS context");
    g.library = library;
    g.library_file = path;
    make_wkb_codecs(library, g);
    return new Geos(g);
}

// The GEOS geometry a shapely object keeps; null for any other object.
Geom geos_of(PyObject* shape) {
    void* p = nullptr;
    return g_geos->geometry_of(shape, &p) == 1 ? p : nullptr;
}

}  // namespace

void capture_geos() { g_geos = load(); }

namespace geos {
Geom geometry_of(PyObject* shape) { return geos_of(shape); }
int type_id(Geom g) { return g_geos->type_id(g_geos->context, g); }
int member_count(Geom g) { return g_geos->count(g_geos->context, g); }
Geom member(Geom g, int i) { return g_geos->member(g_geos->context, g, i); }

const char* version() { return g_geos->version; }
void* symbol(const char* name) { return dlsym(g_geos->library, name); }
void* context() { return g_geos->context; }
const char* shapely_library() { return g_geos->library_file.c_str(); }

int has_m(Geom g) {
    const char m = g_geos->has_m(g_geos->context, g);
    return m == 0 || m == 1 ? m : -1;
}

int is_empty(Geom g) {
    const char e = g_geos->is_empty(g_geos->context, g);
    return e == 0 || e == 1 ? e : -1;
}

int vertex_count(Geom g) { return g_geos->coordinate_count(g_geos->context, g); }

// GEOS reports an empty geometry's extent as an error: asked only of one
// that is not.
bool box(Geom g, double (&out)[4]) {
    if (g_geos->is_empty(g_geos->context, g) != 0) return false;
    return g_geos->extent(g_geos->context, g, &out[0], &out[1], &out[2], &out[3]) == 1;
}

bool wkb(Geom g, std::string& out) {
    std::size_t size = 0;
    unsigned char* bytes = g_geos->wkb_write(g_geos->context, g_geos->wkb_writer, g, &size);
    if (!bytes) return false;
    out.assign(reinterpret_cast<const char*>(bytes), size);
    g_geos->free(g_geos->context, bytes);
    return true;
}

namespace {
// The shapely object of a new GEOS geometry, which it then owns; null, with
// no error set, where GEOS made none or shapely cannot tell its type (the
// geometry is then released here).
Ref adopted(void* made) {
    if (!made) return Ref();
    PyObject* shape = g_geos->create(made, g_geos->context);
    if (shape) return Ref::steal(shape);
    g_geos->destroy(g_geos->context, made);
    if (PyErr_Occurred()) throw PyErrorSet{};
    return Ref();
}
}  // namespace

Ref from_wkb(const unsigned char* data, std::size_t size) {
    return adopted(g_geos->wkb_read(g_geos->context, g_geos->wkb_reader, data, size));
}

Ref point(double x, double y) { return adopted(g_geos->point_of(g_geos->context, x, y)); }

int line_is_simple(const std::vector<double>& xy) {
    const std::size_t n = xy.size() / 2;
    if (n < 2 || n > std::numeric_limits<unsigned int>::max()) return -1;
    void* sequence = g_geos->sequence_from_buffer(g_geos->context, xy.data(), static_cast<unsigned int>(n), 0, 0);
    if (!sequence) return -1;
    void* line = g_geos->line_of_sequence(g_geos->context, sequence);  // owns the sequence from here
    if (!line) return -1;
    const char simple = g_geos->is_simple(g_geos->context, line);
    g_geos->destroy(g_geos->context, line);
    return simple == 0 || simple == 1 ? simple : -1;
}
}  // namespace geos

// read_shapely's walk: the members still to read wait on a stack of their
// own, each with the number of collections above it, pushed last first so
// that they come off in order. Each member is a step of the interruption
// count (core/interrupt.h): the signal handlers it may run cannot change a
// geometry, which shapely keeps as it was made, nor free it, which the
// caller holds. GEOS's own emptiness test stands for every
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
        // GEOS numbers its types from 0 and has a linear ring, which WKB writes
        // as a line; it answers -1 where it fails to tell the type.
        found.type = type < 0 ? 0u : static_cast<std::uint32_t>(type == kGeosLinearRing ? 2 : type + (type < kGeosLinearRing));
        found.depth = depth;
        found.geos = x;
        const int count = geos_has_members(type) ? std::max(g->count(g->context, x), 0) : 0;
        found.parts = static_cast<std::uint32_t>(count);
        if (reader.reads == GeosReader::Reads::types) {
            if (reader.geometry(found)) push_members(x, depth, count);
            return;
        }
        found.empty = g->is_empty(g->context, x) != 0;
        const bool surface = type == kGeosPolygon;
        const bool rings = surface && (!found.empty || reader.reads == GeosReader::Reads::every_ring);
        const int holes = rings ? std::max(g->holes(g->context, x), 0) : 0;
        if (surface) found.parts = rings ? static_cast<std::uint32_t>(holes) + 1 : 0;
        if (!reader.geometry(found)) return;
        if (type < kGeosPolygon) {
            GeosRun run = run_of(x, -1);
            run.empty_ = found.empty;
            reader.vertices(run, 0);
        } else if (rings) {
            // A polygon is empty exactly when its exterior ring is.
            GeosRun shell = run_of(x, 0);
            shell.empty_ = found.empty;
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
            core::step();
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

// Copies the ordinates into the walk's buffer, at `out`, z among them where
// asked (GEOS fills in NaN where it holds none); false when GEOS fails to.
bool GeosRun::copy(int hasZ, double*& out) {
    count();
    const Geos* g = walk_->g;
    const std::size_t n = (2 + hasZ) * size_;
    out = walk_->inline_xy;
    if (n > kInline) {
        walk_->buffer.resize(n);
        out = walk_->buffer.data();
    }
    return size_ == 0 || g->copy_to_buffer(g->context, sequence_, out, hasZ, 0);
}

// GEOS copies any sequence it lent; should it ever fail, the vertices read
// as NaN, which no guard lets through as harmless.
const double* GeosRun::xy() {
    double* out = nullptr;
    if (!copy(0, out)) std::fill(out, out + 2 * size_, std::numeric_limits<double>::quiet_NaN());
    return out;
}

const double* GeosRun::xyz() {
    double* out = nullptr;
    return copy(1, out) ? out : nullptr;
}

bool read_shapely(PyObject* shape, GeosReader& reader) {
    Geom root = geos_of(shape);
    if (!root) return false;
    GeosWalk(g_geos, reader).walk(root);
    return true;
}

}  // namespace geometry
