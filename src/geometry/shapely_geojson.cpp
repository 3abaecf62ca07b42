// The direct road of Geometry.fromShapely; see shapely_geojson.h.
#include "geometry/shapely_geojson.h"

#include "core/interrupt.h"
#include "geometry/decoding.h"
#include "geometry/encoding.h"
#include "geometry/foreign_depth.h"
#include "geometry/geos_reader.h"
#include "geometry/names.h"
#include "geometry/walker.h"
#include "geometry/wkb_reader.h"
#include "runtime/errors.h"
#include "runtime/globals.h"
#include "runtime/own_function.h"
#include "runtime/sized_list.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace geometry::decoding {
namespace {

// ---- the classes of shapely's geometries --------------------------------------

// shapely.lib.registry, as shapely's compiled module made it, as a
// tuple: the class of each GEOS type id; null (the road closed) where it
// cannot be read. Kept for the life of the process.
PyObject* g_classes = nullptr;

// What the module global `module` holds under `name`, borrowed, read from
// the module's dictionary without running Python code; null where the
// global is no plain module or lacks the name (the text route then looks
// them up as CPython does, and raises what CPython raises).
PyObject* module_entry(PyObject* module, PyObject* name) {
    PyObject* m = PyDict_GetItemWithError(runtime::dict(), module);
    PyObject* entry = m && PyModule_CheckExact(m) ? PyDict_GetItemWithError(PyModule_GetDict(m), name) : nullptr;
    if (!entry && PyErr_Occurred()) throw PyErrorSet{};
    return entry;
}

// The functions in place are shapely's and CPython's own, and `shape`
// (whose GEOS geometry is `g`) is of the class shapely makes for its type.
bool road_open(PyObject* shape, geos::Geom g) {
    if (!own_text_route()) return false;
    const int type = geos::type_id(g);
    PyObject* classes = g_classes;
    PyObject* cls = reinterpret_cast<PyObject*>(Py_TYPE(shape));
    return type >= 0 && type < PyTuple_GET_SIZE(classes) && PyTuple_GET_ITEM(classes, type) == cls;
}

// ---- the dictionary --------------------------------------------------------

// The GeoJSON names of WKB's type numbers 1 to 7.
PyObject* name_of(std::uint32_t type) {
    static constexpr walk::Type kTypes[] = {walk::Type::point,       walk::Type::line,       walk::Type::polygon,
                                            walk::Type::multi_point, walk::Type::multi_line, walk::Type::multi_polygon,
                                            walk::Type::collection};
    return walk::name_of(kTypes[type - 1]);
}

// A NaN whose quiet bit is clear.
bool signalling(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return std::isnan(v) && (bits & (std::uint64_t{1} << 51)) == 0;
}

// An ordinate as CPython's json reader reads GEOS's text of it: a float of
// the same bits, None for NaN and the infinities.
PyObject* ordinate(double v) { return std::isfinite(v) ? require(PyFloat_FromDouble(v)) : Py_NewRef(Py_None); }

// [x, y], or [x, y, z] where z is no NaN, from x, y and z at `p`; null for a
// signalling NaN among them, whose test raises a floating-point exception in
// GEOS's writer.
Ref vertex(const double* p) {
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(p[i]) && signalling(p[i])) return Ref();
    const Py_ssize_t n = std::isnan(p[2]) ? 2 : 3;
    Ref v = take(PyList_New(n));
    for (Py_ssize_t i = 0; i < n; ++i) PyList_SET_ITEM(v.get(), i, ordinate(p[i]));
    return v;
}

// The vertices of a line or ring; null as vertex() answers.
Ref vertex_list(const double* p, std::size_t n) {
    runtime::SizedList list(static_cast<Py_ssize_t>(n));
    for (std::size_t i = 0; i < n; ++i) {
        core::step();
        Ref v = vertex(p + 3 * i);
        if (!v) return Ref();
        list.append(std::move(v));
    }
    return list.done();
}

void append(PyObject* list, PyObject* value) { require(PyList_Append(list, value)); }

// Builds the dictionary from the walk: a geometry's dictionary (or, for a
// part of a multi-geometry, its coordinates alone) goes into the list of the
// collection or multi-geometry that holds it, open at the depth above.
class DictBuilder final : public GeosReader {
public:
    DictBuilder() : GeosReader(Reads::every_ring) {}

    // The whole geometry's dictionary; null where the text route answers.
    Ref result() const { return declined_ ? Ref() : top_; }

    bool geometry(const GeosGeometry& g) override {
        // A type GEOS failed to tell (0) is the text route's to refuse.
        if (declined_ || g.type < wkb::kPoint || g.type > wkb::kCollection || g.depth > open_.size()) return decline();
        open_.resize(g.depth);
        type_ = g.type;
        part_ = g.depth > 0 && !open_.back().collection;
        if (!part_) {
            dict_ = take(PyDict_New());
            require(PyDict_SetItem(dict_.get(), names::type, name_of(g.type)));
            if (g.depth == 0) top_ = dict_;
            else append(open_.back().list.get(), dict_.get());
        }
        if (g.type == wkb::kPoint || g.type == wkb::kLine) return true;  // their run gives their coordinates
        Ref list = take(PyList_New(0));
        place(list.get());
        if (g.type == wkb::kPolygon) rings_ = std::move(list);
        else open_.push_back({std::move(list), g.type == wkb::kCollection});
        return true;
    }

    void vertices(GeosRun& run, std::uint32_t) override {
        if (declined_) return;
        const double* p = run.xyz();
        const std::size_t n = run.size();
        Ref value = p ? coordinates(p, n) : Ref();
        if (!value) return void(decline());
        // A multipoint leaves its empty points out.
        if (type_ == wkb::kPolygon) append(rings_.get(), value.get());
        else if (!(part_ && type_ == wkb::kPoint && n == 0)) place(value.get());
    }

private:
    // A collection's "geometries" or a multi-geometry's "coordinates".
    struct Open {
        Ref list;
        bool collection;
    };
    std::vector<Open> open_;  // one per depth above the geometry being read
    Ref top_, dict_, rings_;
    std::uint32_t type_ = 0;
    bool part_ = false;
    bool declined_ = false;

    bool decline() {
        declined_ = true;
        return false;
    }

    // A point's vertex ([] when it is empty), or a line's or ring's vertices.
    Ref coordinates(const double* p, std::size_t n) const {
        if (type_ != wkb::kPoint) return vertex_list(p, n);
        return n ? vertex(p) : take(PyList_New(0));
    }

    // `value` as the geometry's "coordinates" (or "geometries"), or as the
    // next part of its multi-geometry.
    void place(PyObject* value) {
        if (part_) return append(open_.back().list.get(), value);
        PyObject* key = type_ == wkb::kCollection ? names::geometries : names::coordinates;
        require(PyDict_SetItem(dict_.get(), key, value));
    }
};

// The collector held off while the dictionary is built: no Python code
// runs meanwhile (but a signal handler at a step of the interruption count),
// and every list made is reachable from the dictionary, so no collection in
// between could free anything of its making, while each would walk all of
// it again (about a quarter of the time of a long line).
// The count of new objects runs on, so the collection owed follows once the
// collector is on again. A collector already off stays off.
class CollectorPaused {
public:
    CollectorPaused() : was_on_(PyGC_Disable() != 0) {}
    ~CollectorPaused() {
        if (was_on_) PyGC_Enable();
    }
    CollectorPaused(const CollectorPaused&) = delete;
    CollectorPaused& operator=(const CollectorPaused&) = delete;

private:
    const bool was_on_;
};

}  // namespace

// A registry of another form (no sequence) leaves the road closed.
void capture_geojson_road() {
    PyObject* registry = own::as_initialised("registry");
    if (!registry || g_classes) return;
    g_classes = captured_or<Ref>(Ref(), {PyExc_TypeError}, [&] { return take(PySequence_Tuple(registry)); }).release();
}

bool own_text_route() {
    return g_classes && own::is(own::Fn::to_geojson, module_entry(names::shapely, names::to_geojson)) &&
           host_json_reader() && own::reaches_compiled(own::Fn::to_geojson);
}

Ref shapely_geojson(PyObject* shape) {
    geos::Geom g = geos::geometry_of(shape);
    if (!g || !road_open(shape, g) || !geojson_route_has_room(shape)) return Ref();
    DictBuilder builder;
    CollectorPaused paused;
    read_shapely(shape, builder);
    return builder.result();
}

}  // namespace geometry::decoding
