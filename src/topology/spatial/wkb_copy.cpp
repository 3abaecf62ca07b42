// Copies of shapely geometries through their WKB; see wkb_copy.h.
#include "topology/spatial/wkb_copy.h"

#include "geometry/foreign_depth.h"
#include "geometry/geos_reader.h"
#include "runtime/messages.h"
#include "runtime/numpy_errstate.h"
#include "runtime/own_function.h"
#include "topology/names.h"
#include "topology/spatial/linear_wkb.h"
#include "topology/spatial/shape_facts.h"

#include <string>

namespace topology::spatial {
namespace {

// shapely.lib.prepare and shapely.lib.is_prepared as the package's compiled
// module made them (borrowed: the interpreter keeps them for the process).
// shapely.prepare and shapely.is_prepared call them with the geometry alone.
PyObject* g_prepare = nullptr;
PyObject* g_is_prepared = nullptr;

PyObject* universal(const char* name) {
    PyObject* found = own::as_initialised(name);
    if (!found) {
        PyErr_Format(PyExc_ImportError, "cannot copy shapely geometries: shapely.lib.%s not found", name);
        throw PyErrorSet{};
    }
    return found;
}

}  // namespace

void capture_copies() {
    g_prepare = universal("prepare");
    g_is_prepared = universal("is_prepared");
}

// A copy read back from these bytes keeps the caller's SRID, so the package
// answers on it as on `g`.
Ref wkb_of(PyObject* g, const char* parameter) {
    geometry::geos::Geom geom = geometry::geos::geometry_of(g);
    std::string wkb;
    if (!geom || !geometry::geos::wkb(geom, wkb)) msg::invalid(parameter);
    return take(PyBytes_FromStringAndSize(wkb.data(), static_cast<Py_ssize_t>(wkb.size())));
}

Ref from_wkb(const char* data, std::size_t size, const char* parameter) {
    Ref bytes = take(PyBytes_FromStringAndSize(data, static_cast<Py_ssize_t>(size)));
    geometry::require_wkb_room(bytes.get());  // GEOS's reader recurses over the copy's collections
    Ref copy = geometry::geos::from_wkb(reinterpret_cast<const unsigned char*>(data), size);
    if (!copy) msg::invalid(parameter);
    return copy;
}

Ref unprepared_copy(PyObject* g) {
    Ref wkb = wkb_of(g);
    return from_wkb(PyBytes_AS_STRING(wkb.get()), size_of(wkb));
}

bool is_prepared(PyObject* g) {
    if (!geometry::geos::geometry_of(g)) return false;
    Ref answer = take(PyObject_CallOneArg(g_is_prepared, g));
    return require(PyObject_IsTrue(answer.get())) == 1;
}

// Prepared inside numpy.errstate(all="ignore"): the universal function
// checks the processor's floating-point flags after its loop, and preparing
// a geometry with NaN or infinite ordinates may raise one; the copy is no
// call of the caller's and warns nowhere.
Ref as_prepared_as(PyObject* g, Ref copy) {
    if (copy.get() == g || !is_prepared(g)) return copy;
    PyObject* arg = copy.get();
    with_numpy_errstate(consts::all_ignored, [&] { return take(PyObject_CallOneArg(g_prepare, arg)); });
    return copy;
}

Ref linear_form(PyObject* g, const char* parameter) { return linear_form(g, parameter, geometry::CurvesSeen::unread); }

Ref linear_form(PyObject* g, const char* parameter, geometry::CurvesSeen seen) {
    using geometry::CurvesSeen;
    if (seen == CurvesSeen::none || (seen == CurvesSeen::unread && !shape::has_curves(g))) return Ref::newref(g);
    Ref wkb = wkb_of(g, parameter);
    std::string linear;
    if (!shape::linear_wkb(bytes_of(wkb), size_of(wkb), linear)) msg::invalid(parameter);
    return as_prepared_as(g, from_wkb(linear.data(), linear.size(), parameter));
}

}  // namespace topology::spatial
