// Topology.build for collections, points and multipoints.
#include "core/hostmath.h"
#include "geometry/shapely_bridge.h"
#include "geometry/vertex_key.h"
#include "geometry/walker.h"
#include "runtime/messages.h"
#include "runtime/pytext.h"
#include "runtime/unpack.h"
#include "topology/host_ops.h"
#include "topology/label/build_branches.h"
#include "topology/names.h"

#include <cmath>
#include <limits>

namespace topology {
namespace {

using geometry::float_of;

// centroidX, centroidY = (float(v) for v in coords[:2]); any Exception is
// restated with the array's repr and the error's text.
std::pair<Ref, Ref> point_values(PyObject* coords) {
    // Slices the first two items and converts each with float(). The unpack then takes exactly two
    // values from that list, so [1, 2, 3] gives (1.0, 2.0).
    try {
        Ref head = take(PyList_GetSlice(coords, 0, 2));
        Ref floats = take(PyList_New(0));
        for (Py_ssize_t i = 0; i < PyList_GET_SIZE(head.get()); ++i) {
            Ref f = take(PyNumber_Float(PyList_GET_ITEM(head.get(), i)));
            require(PyList_Append(floats.get(), f.get()));
        }
        Ref xy[2];
        unpack(floats.get(), xy, 2);
        return {xy[0], xy[1]};
    } catch (const PyErrorSet&) {
        // Only subclasses of Exception are restated; anything else, such as KeyboardInterrupt,
        // propagates unchanged.
        if (!PyErr_ExceptionMatches(PyExc_Exception)) throw;
    }
    PyObject *type, *value, *trace;
    // Normalizing turns the pending error into an instance, so str() of it gives the message text.
    // The Refs own the three fetched references, so they are released when the function is left.
    PyErr_Fetch(&type, &value, &trace);
    PyErr_NormalizeException(&type, &value, &trace);
    Ref keep_type = Ref::steal(type), keep_value = Ref::steal(value), keep_trace = Ref::steal(trace);
    Ref text = take(PyObject_Str(keep_value.get()));
    msg::invalid_value("coordinates", coords, text.get());
}

Ref result(PyObject* type, PyObject* label, PyObject* boundary) {
    return host::dict_of({{names::type, type}, {names::centroid, label}, {names::boundary, boundary}});
}

Ref box(PyObject* west, PyObject* south, PyObject* east, PyObject* north) {
    return host::dict_of({{names::west, west}, {names::south, south}, {names::east, east}, {names::north, north}});
}

// x and y of a multipoint member: it must be a list of more than one item.
std::pair<double, double> member_xy(PyObject* member) {
    // The member is checked before any item is read, so a member that is not a list or has one
    // item is rejected. For example, [3.0] fails here.
    if (!PyList_Check(member) || PyList_GET_SIZE(member) <= 1) msg::invalid_value("coordinates", member);
    double x = float_of(geometry::walk::item(member, 0).get());
    double y = float_of(geometry::walk::item(member, 1).get());
    return {x, y};
}

// x and y of a member in the second pass, where no member test is made.
std::pair<double, double> plain_xy(PyObject* member) {
    double x = float_of(geometry::walk::item(member, 0).get());
    double y = float_of(geometry::walk::item(member, 1).get());
    return {x, y};
}

}  // namespace

Ref build_collection(PyObject* cls, PyObject* type, PyObject* dict) {
    Ref shape = geometry::to_shapely(cls, dict, Py_None);
    Ref xy = host::attr(shape.get(), names::centroid);
    Ref b[4];
    // Shapely's bounds are (minx, miny, maxx, maxy), which map in order to west, south, east and
    // north.
    unpack(host::attr(shape.get(), names::bounds).get(), b, 4);
    // Each centroid ordinate goes through float_of and then float_obj, so the label always holds
    // host floats.
    Ref x = float_obj(float_of(host::attr(xy.get(), names::x).get()));
    Ref y = float_obj(float_of(host::attr(xy.get(), names::y).get()));
    Ref label = xy_dict(x.get(), y.get());
    Ref boundary = box(b[0].get(), b[1].get(), b[2].get(), b[3].get());
    return result(type, label.get(), boundary.get());
}

Ref build_point(PyObject*, PyObject* type, PyObject* coords) {
    auto [x, y] = point_values(coords);
    // A single point gives a degenerate box with west equal to east and south equal to north.
    Ref boundary = box(x.get(), y.get(), x.get(), y.get());
    Ref label = xy_dict(x.get(), y.get());
    return result(type, label.get(), boundary.get());
}

Ref build_multipoint(PyObject*, PyObject* type, PyObject* coords) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Starting at plus or minus infinity lets the first member set all four sides. With no
    // members, the box keeps those infinities.
    double west = inf, south = inf, east = -inf, north = -inf;
    geometry::walk::for_each(coords, [&](PyObject* member) {
        auto [x, y] = member_xy(member);
        if (x < west) west = x;
        if (x > east) east = x;
        if (y < south) south = y;
        if (y > north) north = y;
    });
    Ref boundary = box(float_obj(west).get(), float_obj(south).get(), float_obj(east).get(), float_obj(north).get());
    // The label is the member nearest the box centre; for a box from 0 to 4 by 0 to 2, that centre
    // is (2, 1).
    double cx = 0.5 * (west + east), cy = 0.5 * (south + north);
    double least = inf;
    // These stay None when coords is empty or no distance compares below infinity.
    Ref lx = Ref::newref(Py_None), ly = Ref::newref(Py_None);
    geometry::walk::for_each(coords, [&](PyObject* member) {
        // The first pass has already validated every member, so this pass skips the test.
        auto [x, y] = plain_xy(member);
        double d = core::hm::plane_distance(x - cx, y - cy);
        // The strict comparison keeps the first of several equally near members.
        if (d < least) {
            least = d;
            lx = float_obj(x);
            ly = float_obj(y);
        }
    });
    Ref label = xy_dict(lx.get(), ly.get());
    return result(type, label.get(), boundary.get());
}

}  // namespace topology
