// Bodies of Projection.zone and Projection.centralMeridian.
#include "module/bodies.h"
#include "module/names.h"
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

// cls.zone(longitude=..., zoneCode=...), whose result must be an int or None.
Ref zone_through_class(PyObject* cls, PyObject* longitude, PyObject* zoneCode) {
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

PyObject* zone(Args& a) {
    const double longitude = a.num[0];
    check_range("longitude", longitude, 180);
    const long long z = is_three(a.obj[1]) ? zones::zone3(longitude) : zones::zone6(longitude);
    return require(PyLong_FromLongLong(z));
}

PyObject* centralMeridian(Args& a) {
    Ref zone = Ref::newref(a.obj[1]);
    if (a.obj[0] != Py_None) zone = zone_through_class(a.self, a.obj[0], a.obj[2]);
    if (zone.get() == Py_None) invalid("zone");
    const bool three = is_three(a.obj[2]);
    bool fits = false;
    const long long z = int_value(zone.get(), &fits);
    const long long top = three ? 120 : 60;
    if (!fits || z < 1 || z > top) zone_range_error(zone.get(), static_cast<int>(top));
    if (three) return require(PyLong_FromLongLong(zones::meridian3(z)));
    return require(PyFloat_FromDouble(zones::meridian6(z)));
}

}  // namespace projection
