// The guards that stand before a package call on the geometries the engine
// faults on; see spatial_frame.h. What a geometry holds is read through the
// package (its coordinates as an array, its WKB), or taken from what its
// conversion read of a plain dictionary, and judged by shape_scan.
#include "geometry/encoding.h"
#include "module/messages.h"
#include "topology/names.h"
#include "topology/host_ops.h"
#include "topology/shape_scan.h"
#include "topology/spatial_frame.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace topology::spatial {
namespace {

// Whether `g` is a shapely geometry whose class bears one of `names`. The
// name is read first, at no cost; anything else (None, or an object that
// only bears a geometry type's name) is left to the package.
bool geometry_named(PyObject* g, std::initializer_list<const char*> names) {
    const char* own = Py_TYPE(g)->tp_name;
    bool named = false;
    for (const char* n : names) named = named || std::strcmp(own, n) == 0;
    if (!named) return false;
    Ref base = geometry::encoding::package_attr(names::shapely, names::Geometry);
    return require(PyObject_IsInstance(g, base.get())) == 1;
}

bool lineal(PyObject* g) { return geometry_named(g, {"LineString", "MultiLineString"}); }

bool any_geometry(PyObject* g) {
    return geometry_named(g, {"Point", "LineString", "Polygon", "MultiPoint", "MultiLineString", "MultiPolygon",
                              "GeometryCollection"});
}

// The x and y ordinates of every vertex, read from shapely.get_coordinates.
shape::Ordinates ordinates_of(PyObject* g) {
    Ref array = call(names::get_coordinates, &g, 1);
    Py_buffer view;
    require(PyObject_GetBuffer(array.get(), &view, PyBUF_C_CONTIGUOUS | PyBUF_FORMAT));
    const bool pairs = view.ndim == 2 && view.shape[1] == 2 && view.format && std::strcmp(view.format, "d") == 0;
    shape::Ordinates o;
    if (pairs) o = shape::scan_ordinates(static_cast<const double*>(view.buf), static_cast<std::size_t>(view.shape[0]));
    PyBuffer_Release(&view);
    if (!pairs) raise(PyExc_TypeError, "unexpected coordinate array from shapely.get_coordinates");
    return o;
}

// The same for the call's i-th argument, from what its conversion read when
// that is known to be the same array.
shape::Ordinates ordinates_of(const Call& c, std::size_t i) {
    if (const std::vector<double>* xy = known_xy(c, i)) return shape::scan_ordinates(xy->data(), xy->size() / 2);
    return ordinates_of(c.args[i]);
}

// shapely.to_wkb(g) as bytes.
Ref wkb_of(PyObject* g) {
    Ref wkb = call(names::to_wkb, &g, 1);
    if (!PyBytes_Check(wkb.get())) msg::expected("bytes", wkb.get());
    return wkb;
}

const unsigned char* bytes_of(const Ref& wkb) {
    return reinterpret_cast<const unsigned char*>(PyBytes_AS_STRING(wkb.get()));
}

shape::Parts parts_of(PyObject* g) {
    Ref wkb = wkb_of(g);
    return shape::scan_parts(bytes_of(wkb), static_cast<std::size_t>(PyBytes_GET_SIZE(wkb.get())));
}

// shapely.from_wkb of the given bytes: a new, unprepared geometry.
Ref from_wkb(const char* data, std::size_t size) {
    Ref bytes = take(PyBytes_FromStringAndSize(data, static_cast<Py_ssize_t>(size)));
    PyObject* arg = bytes.get();
    return call(names::from_wkb, &arg, 1);
}

void replace(Call& c, std::size_t i, Ref g) {
    if (g.get() == c.args[i]) return;
    c.held[i] = std::move(g);
    c.args[i] = c.held[i].get();
}

// `g` (a collection), or a copy of it without its empty members when it has
// some (and, when `same_dimension` is asked, none of them has a higher
// dimension than its non-empty parts, so the copy keeps the dimension).
Ref without_empty_parts(PyObject* g, bool same_dimension) {
    Ref wkb = wkb_of(g);
    const auto size = static_cast<std::size_t>(PyBytes_GET_SIZE(wkb.get()));
    const shape::Parts parts = shape::scan_parts(bytes_of(wkb), size);
    if (!parts.empty_member || (same_dimension && parts.empty_dimension > parts.kept_dimension))
        return Ref::newref(g);
    const std::string kept = shape::without_empty_members(bytes_of(wkb), size);
    return kept.empty() ? Ref::newref(g) : from_wkb(kept.data(), kept.size());
}

}  // namespace

Ref without_empty_parts_of_same_dimension(PyObject* g) {
    if (!geometry_named(g, {"GeometryCollection"})) return Ref::newref(g);
    return without_empty_parts(g, true);
}

void guard_areas(Call& c) {
    for (std::size_t i = 0; i < 2; ++i) replace(c, i, without_empty_parts_of_same_dimension(c.args[i]));
}

void guard_line_parts(Call& c) {
    if (geometry_named(c.args[0], {"GeometryCollection", "MultiLineString"}))
        replace(c, 0, without_empty_parts(c.args[0], false));
}

void guard_nearest(Call& c) {
    PyObject* a = c.args[0];
    PyObject* b = c.args[1];
    if (!lineal(a) || !any_geometry(b)) return;
    const shape::Ordinates oa = ordinates_of(c, 0), ob = ordinates_of(c, 1);
    const shape::Ordinates both = shape::merged(oa, ob);
    if (both.nan || both.infinite || shape::squares_overflow(both)) msg::invalid("geometry");
    if ((oa.repeated && parts_of(a).collapsed) || (ob.repeated && parts_of(b).collapsed)) {
        Ref wkb = wkb_of(a);
        replace(c, 0, from_wkb(PyBytes_AS_STRING(wkb.get()), static_cast<std::size_t>(PyBytes_GET_SIZE(wkb.get()))));
    }
}

void guard_squares(Call& c) {
    if (any_geometry(c.args[0]) && shape::squares_overflow(ordinates_of(c, 0))) msg::invalid("geometry");
}

void guard_repair(Call& c) {
    if (!any_geometry(c.args[0])) return;
    const shape::Ordinates o = ordinates_of(c, 0);
    if (o.infinite && shape::squares_overflow(o)) msg::invalid("geometry");
}

// The distance is the second argument, a float made by the frame.
void guard_buffer(Call& c) {
    if (!(PyFloat_AS_DOUBLE(c.args[1]) > 0) || !any_geometry(c.args[0])) return;
    const shape::Ordinates o = ordinates_of(c, 0);
    if ((o.nan || o.infinite) && parts_of(c.args[0]).undefined_segment) msg::invalid("geometry");
}

// The bounds follow the geometry, as floats made by the frame.
void guard_clip(Call& c) {
    if (!any_geometry(c.args[0])) return;
    static const char* const bounds[] = {"west", "south", "east", "north"};
    for (std::size_t i = 0; i < 4; ++i)
        if (std::isnan(PyFloat_AS_DOUBLE(c.args[1 + i]))) msg::invalid(bounds[i]);
}

void guard_point(Call& c) {
    msg::check_within(PyFloat_AS_DOUBLE(c.args[1]), 180, "longitude");
    msg::check_within(PyFloat_AS_DOUBLE(c.args[2]), 90, "latitude");
    replace(c, 0, without_empty_parts_of_same_dimension(c.args[0]));
}

}  // namespace topology::spatial
