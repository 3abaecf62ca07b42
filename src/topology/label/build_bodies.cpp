// Topology.build: the dispatch on the exact type of the argument, the type a
// bare coordinate array takes from its nesting depth, and the branch of each
// geometry type. Every list read here may be the caller's own and may be
// rewritten by the calls back into Python (float(), cls.length, cls.area),
// so items are taken as strong references and lengths re-read.
#include "geometry/decoding.h"
#include "geometry/shapely_bridge.h"
#include "geometry/walker.h"
#include "runtime/messages.h"
#include "topology/bodies.h"
#include "topology/host_ops.h"
#include "topology/label/build_branches.h"
#include "topology/names.h"

namespace topology {
namespace {

using geometry::walk::field;

// The type a bare array takes from the first element of each level; None
// (nullptr) for an array nested deeper than a multipolygon's.
PyObject* depth_type(PyObject* list) {
    PyObject* const by_depth[] = {names::Point, names::LineString, names::Polygon, names::MultiPolygon};
    Ref level = Ref::newref(list);
    for (PyObject* name : by_depth) {
        if (PyList_GET_SIZE(level.get()) == 0) msg::index_out_of_range();
        Ref first = Ref::newref(PyList_GET_ITEM(level.get(), 0));
        if (!PyList_CheckExact(first.get())) return name;
        level = first;
    }
    return nullptr;
}

Ref rebuild(PyObject* cls, PyObject* decoded) { return host::build_through(cls, decoded); }

Ref typed(PyObject* cls, PyObject* type, PyObject* coords) {
    using Run = Ref (*)(PyObject* cls, PyObject* type, PyObject* coords);
    static constexpr Run kRuns[] = {build_point,     build_multipoint, build_line,
                                    build_multiline, build_polygon,    build_multipolygon};  // walk::Type order
    const geometry::walk::Type t = geometry::walk::coordinate_type_of(type);
    if (t == geometry::walk::Type::other) msg::unsupported_geometry(type);
    return kRuns[static_cast<int>(t)](cls, type, coords);
}

Ref from_array(PyObject* cls, PyObject* type, PyObject* coords) {
    if (type == Py_None) type = depth_type(coords);
    return typed(cls, type ? type : Py_None, coords);
}

Ref from_dict(PyObject* cls, PyObject* d) {
    if (geometry::walk::has_key(d, names::coordinates)) {
        Ref coords = field(d, names::coordinates);
        if (!PyList_CheckExact(coords.get())) msg::invalid_type("coordinates", "list");
        Ref type = Ref::newref(Py_None);
        if (geometry::walk::has_key(d, names::type)) type = field(d, names::type);
        return from_array(cls, type.get(), coords.get());
    }
    if (geometry::walk::has_key(d, names::geometries)) {
        Ref type = field(d, names::type);
        if (geometry::walk::is_collection(type.get())) return build_collection(cls, type.get(), d);
        msg::invalid_type_unstopped("coordinates");
    }
    msg::no_coordinates_member();
}

Ref build(PyObject* cls, PyObject* coordinates) {
    RecursionGuard guard(" in Topology.build");
    if (PyList_CheckExact(coordinates)) return from_array(cls, Py_None, coordinates);
    if (PyDict_CheckExact(coordinates)) return from_dict(cls, coordinates);
    if (PyUnicode_CheckExact(coordinates)) return rebuild(cls, geometry::decoding::call_loads(cls, coordinates).get());
    geometry::require_geometry_class_name(coordinates, "coordinates");
    return rebuild(cls, geometry::from_shapely(cls, coordinates).get());
}

}  // namespace

PyObject* build(Args& a) { return build(a.self, a.obj[param::build::coordinates]).release(); }

}  // namespace topology
