// Copies of shapely geometries through their WKB; see wkb_copy.h.
#include "topology/spatial/wkb_copy.h"

#include "geometry/foreign_depth.h"
#include "runtime/messages.h"
#include "runtime/numpy_errstate.h"
#include "topology/names.h"
#include "topology/spatial/linear_wkb.h"
#include "topology/spatial/shape_facts.h"
#include "topology/spatial/spatial_frame.h"

#include <string>

namespace topology::spatial {

// A copy read back from these bytes keeps the caller's SRID, so the package
// answers on it as on `g`.
Ref wkb_of(PyObject* g) {
    PyObject* args[] = {g, Py_True};
    Ref wkb = call(names::to_wkb, args, 2, consts::srid_keyword);
    if (!PyBytes_Check(wkb.get())) msg::expected("bytes", wkb.get());
    return wkb;
}

// Read inside numpy.errstate(invalid="ignore"). The package's functions are
// numpy's universal functions, which warn (or raise, as numpy is set) when
// the invalid-operation flag comes up while they run, and reading a NaN
// ordinate back raises it: a copy is no call of the caller's, and warns
// nowhere the package's own call on the same geometry does not.
Ref from_wkb(const char* data, std::size_t size) {
    Ref bytes = take(PyBytes_FromStringAndSize(data, static_cast<Py_ssize_t>(size)));
    geometry::require_wkb_room(bytes.get());  // GEOS's reader recurses over the copy's collections
    PyObject* arg = bytes.get();
    return with_numpy_errstate(consts::invalid_ignored, [&] { return call(names::from_wkb, &arg, 1); });
}

Ref unprepared_copy(PyObject* g) {
    Ref wkb = wkb_of(g);
    return from_wkb(PyBytes_AS_STRING(wkb.get()), size_of(wkb));
}

Ref as_prepared_as(PyObject* g, Ref copy) {
    if (copy.get() == g) return copy;
    Ref answer = call(names::is_prepared, &g, 1);
    if (require(PyObject_IsTrue(answer.get())) == 1) prepare(copy.get());
    return copy;
}

Ref linear_form(PyObject* g, const char* parameter) {
    if (!shape::has_curves(g)) return Ref::newref(g);
    Ref wkb = wkb_of(g);
    std::string linear;
    if (!shape::linear_wkb(bytes_of(wkb), size_of(wkb), linear)) msg::invalid(parameter);
    return as_prepared_as(g, from_wkb(linear.data(), linear.size()));
}

}  // namespace topology::spatial
