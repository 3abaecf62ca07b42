// Bodies of Projection.zone and Projection.centralMeridian.
#include "module/bodies.h"
#include "module/names.h"
#include "module/own_method.h"
#include "projection/common.h"
#include "projection/zones.h"

namespace projection {

namespace {

// An exact int argument as a long long; `fits` is false when it does not fit.
long long int_value(PyObject* o, bool* fits) {
    int overflow = 0;
    long long v = require_ll(PyLong_AsLongLongAndOverflow(o, &overflow));
    *fits = overflow == 0;
    return v;
}

bool is_three(PyObject* zoneCode) {
    bool fits = false;
    long long v = int_value(zoneCode, &fits);
    return fits && v == 3;
}

Ref zone_of(double longitude, PyObject* zoneCode) {
    check_range("longitude", longitude, 180);
    const long long z = is_three(zoneCode) ? zones::zone3(longitude) : zones::zone6(longitude);
    return take(PyLong_FromLongLong(z));
}

// cls.zone(longitude=..., zoneCode=...), whose result must be an int or None.
// `longitude` is an exact float and `zoneCode` an exact int, so the module's
// own zone would take them unconverted.
Ref zone_through_class(PyObject* cls, PyObject* longitude, PyObject* zoneCode) {
    if (resolves_to_own(cls, names::zone, &zone)) return zone_of(PyFloat_AS_DOUBLE(longitude), zoneCode);
    PyObject* args[] = {cls, longitude, zoneCode};
    Ref z = take(PyObject_VectorcallMethod(names::zone, args, 1, consts::kw_zone));
    if (z.get() != Py_None && !PyLong_CheckExact(z.get()))
        raise(PyExc_TypeError, "Expected %s, got %.200s", "int", Py_TYPE(z.get())->tp_name);
    return z;
}

[[noreturn]] void zone_range_error(PyObject* zone, int top) {
    raise_exception("Invalid [zone: %S] parameter. Should be between 1 and %d.", zone, top);
}

}  // namespace

PyObject* zone(Args& a) { return zone_of(a.num[0], a.obj[1]).release(); }

Ref central_meridian(PyObject* cls, PyObject* longitude, PyObject* zone_arg, PyObject* zoneCode) {
    Ref zone = Ref::newref(zone_arg);
    if (longitude != Py_None) zone = zone_through_class(cls, longitude, zoneCode);
    if (zone.get() == Py_None) invalid("zone");
    const bool three = is_three(zoneCode);
    bool fits = false;
    const long long z = int_value(zone.get(), &fits);
    const long long top = three ? 120 : 60;
    if (!fits || z < 1 || z > top) zone_range_error(zone.get(), static_cast<int>(top));
    if (three) return take(PyLong_FromLongLong(zones::meridian3(z)));
    return take(PyFloat_FromDouble(zones::meridian6(z)));
}

PyObject* centralMeridian(Args& a) { return central_meridian(a.self, a.obj[0], a.obj[1], a.obj[2]).release(); }

}  // namespace projection
