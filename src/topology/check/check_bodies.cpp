// Topology.check: the mask, the sorting of the geometries into points,
// lines and polygons, the point check and the result. The lines and
// polygons are checked in check_lines.cpp and check_rings.cpp.
#include "core/interrupt.h"
#include "geometry/collection_walk.h"
#include "geometry/decoding.h"
#include "geometry/geometry_content.h"
#include "geometry/vertex_key.h"
#include "geometry/walker.h"
#include "runtime/messages.h"
#include "topology/bodies.h"
#include "topology/check/check_support.h"
#include "topology/host_ops.h"
#include "topology/names.h"

namespace topology {
namespace checking {
namespace {

struct Layers {
    Ref points = take(PyList_New(0));
    Ref polylines = take(PyList_New(0));
    Ref polygons = take(PyList_New(0));
};

void append_each(PyObject* layer, PyObject* items) {
    geometry::walk::for_each(items, [&](PyObject* entry) { append(layer, entry); });
}

void sort_typed(Layers& layers, PyObject* type, PyObject* coordinates) {
    struct Slot {
        PyObject* layer;
        bool each;
    };
    const Slot slots[] = {  // walk::Type order
        {layers.points.get(), false},    {layers.points.get(), true},    {layers.polylines.get(), false},
        {layers.polylines.get(), true},  {layers.polygons.get(), false}, {layers.polygons.get(), true},
    };
    const geometry::walk::Type t = geometry::walk::coordinate_type_of(type);
    if (t == geometry::walk::Type::other) msg::invalid_geometry_type();
    const Slot& s = slots[static_cast<int>(t)];
    if (s.each) append_each(s.layer, coordinates);
    else append(s.layer, coordinates);
}

bool contains(PyObject* geometry, PyObject* key) { return require(PySequence_Contains(geometry, key)) == 1; }

// parseGeometry: sorts one geometry, and walks on into the members of a
// collection.
class Sorting : public geometry::encoding::MemberWalk {
public:
    explicit Sorting(Layers& layers) : layers_(layers) {}

    Ref enter(PyObject* cls, const geometry::encoding::Visit& at) {
        Ref geometry = Ref::newref(at.stored);
        if (!PyDict_CheckExact(at.stored)) geometry = geometry::decoding::call_loads(cls, at.stored);
        Ref type = take(PyObject_GetItem(geometry.get(), names::type));
        if (!geometry::encoding::truth(type.get())) return Ref();
        if (contains(geometry.get(), names::coordinates)) {
            Ref coordinates = take(PyObject_GetItem(geometry.get(), names::coordinates));
            sort_typed(layers_, type.get(), coordinates.get());
            return Ref();
        }
        if (!contains(geometry.get(), names::geometries)) return Ref();
        if (!geometry::walk::is_collection(type.get())) return Ref();
        Ref members = take(PyObject_GetItem(geometry.get(), names::geometries));
        return PyList_CheckExact(members.get()) ? members : Ref();
    }

private:
    Layers& layers_;
};

// point[key] through the point's own subscript, as CPython indexes it.
Ref subscript(PyObject* point, PyObject* key) { return take(PyObject_GetItem(point, key)); }

// The point tuple of an exact list whose first two items are exact floats
// or ints, which float() turns into floats without running Python code; an
// empty Ref for any other point.
Ref plain_point_tuple(PyObject* point) {
    if (!PyList_CheckExact(point)) return Ref();
    const Py_ssize_t n = PyList_GET_SIZE(point);
    for (Py_ssize_t i = 0; i < n && i < 2; ++i) {
        PyObject* v = PyList_GET_ITEM(point, i);
        if (!PyFloat_CheckExact(v) && !PyLong_CheckExact(v)) return Ref();
    }
    Ref tuple = take(PyTuple_New(n));
    for (Py_ssize_t i = 0; i < n; ++i) {
        PyObject* v = PyList_GET_ITEM(point, i);
        PyTuple_SET_ITEM(tuple.get(), i, i < 2 ? require(PyNumber_Float(v)) : Py_NewRef(v));
    }
    return tuple;
}

// (*map(float, p[:2]), *p[2:]): a point of one ordinate gives a tuple of one
// float, an empty point the empty tuple.
Ref point_tuple(PyObject* point) {
    if (Ref plain = plain_point_tuple(point)) return plain;
    Ref items = take(PyList_New(0));
    Ref first = geometry::first_two(point);
    geometry::walk::for_each(first.get(), [&](PyObject* ordinate) {
        append(items.get(), take(PyNumber_Float(ordinate)).get());
    });
    append_each(items.get(), subscript(point, consts::from_two).get());
    return take(PyList_AsTuple(items.get()));
}

void check_points(Context& c, PyObject* points) {
    Ref tuples = take(PyList_New(0));
    geometry::walk::for_each(points, [&](PyObject* point) { append(tuples.get(), point_tuple(point).get()); });
    Ref overlaps = take(PyList_New(0));
    for (auto& [tuple, count] : counted(tuples.get())) {
        core::step();
        if (count > 1) append(overlaps.get(), as_list(tuple.get()).get());
    }
    if (!non_empty(overlaps.get())) return;
    Ref records = take(PyList_New(0));
    append_record(records.get(), "Overlap", overlaps.get());
    require(PyDict_SetItem(c.result.get(), names::point, records.get()));
}

// The mask's five low bits; CPython's & gives negative masks their
// two's-complement bits.
unsigned low_bits(PyObject* mask) {
    Ref five = take(PyLong_FromLong(31));
    Ref low = take(PyNumber_And(mask, five.get()));
    return static_cast<unsigned>(require_ll(PyLong_AsLongLong(low.get())));
}

Ref run(PyObject* cls, PyObject* geometries, PyObject* mask) {
    if (!require(PyObject_IsTrue(mask))) return Ref::newref(Py_None);
    Context c{cls, low_bits(mask), take(PyDict_New())};
    Layers layers;
    Sorting sorting(layers);
    geometry::walk::for_each(geometries, [&](PyObject* item) {
        geometry::encoding::walk_collections(cls, item, sorting, " in Topology.check");
    });
    if (non_empty(layers.points.get()) && c.on(Bit::overlap)) check_points(c, layers.points.get());
    if (non_empty(layers.polylines.get())) check_lines(c, layers.polylines.get());
    if (non_empty(layers.polygons.get())) check_polygons(c, layers.polygons.get());
    if (PyDict_GET_SIZE(c.result.get()) == 0) return Ref::newref(Py_None);
    return c.result;
}

}  // namespace
}  // namespace checking

PyObject* check(Args& a) {
    namespace P = param::check;
    return checking::run(a.self, a.obj[P::geometries], a.obj[P::mask]).release();
}

}  // namespace topology
