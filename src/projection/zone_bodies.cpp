// Bodies of Projection.zone and Projection.centralMeridian.
#include "projection/bodies.h"
#include "projection/common.h"
#include "projection/names.h"
#include "projection/zones.h"
#include "runtime/ints.h"
#include "runtime/messages.h"
#include "runtime/own_method.h"

namespace projection {

namespace {

bool is_three(PyObject* zoneCode) { return ints::is(zoneCode, 3); }

Ref zone_of(double longitude, PyObject* zoneCode) {
    // The longitude is checked here, so the zones:: helpers only see longitudes in range;
    // longitude 10, for example, gives 6-degree zone (10+6)//6 = 2, or 3-degree zone (10+1.5)//3 =
    // 3.
    msg::check_between("longitude", longitude, 180);
    const long long z = is_three(zoneCode) ? zones::zone3(longitude) : zones::zone6(longitude);
    return take(PyLong_FromLongLong(z));
}

// cls.zone(longitude=..., zoneCode=...), whose result must be an int or None.
// `longitude` is an exact float and `zoneCode` an exact int, so the module's
// own zone would take them unconverted.
Ref zone_through_class(PyObject* cls, PyObject* longitude, PyObject* zoneCode) {
    // While cls still reaches the module's own zone, the zone is computed directly, and no Python
    // call is made.
    if (reaches_own(cls, names::zone, &zone)) return zone_of(PyFloat_AS_DOUBLE(longitude), zoneCode);
    PyObject* args[] = {cls, longitude, zoneCode};
    // Only cls is positional; longitude and zoneCode follow as keywords.
    Ref z = take(PyObject_VectorcallMethod(names::zone, args, 1, consts::zone_keywords));
    if (z.get() != Py_None && !PyLong_CheckExact(z.get()))
        msg::expected("int", z.get());
    return z;
}

[[noreturn]] void zone_range_error(PyObject* zone, bool three) {
    msg::not_between("zone", zone, "1", three ? "120" : "60");
}

}  // namespace

PyObject* zone(Args& a) {
    namespace P = param::zone;
    return zone_of(a.num[P::longitude], a.obj[P::zoneCode]).release();
}

Ref central_meridian(PyObject* cls, PyObject* longitude, PyObject* zone_arg, PyObject* zoneCode) {
    Ref zone = Ref::newref(zone_arg);
    // A given longitude takes precedence over the zone argument.
    if (longitude != Py_None) zone = zone_through_class(cls, longitude, zoneCode);
    if (zone.get() == Py_None) msg::invalid("zone");
    const bool three = is_three(zoneCode);
    const std::optional<long long> z = ints::exact(zone.get());
    const long long top = three ? 120 : 60;
    // A missing exact value, or a zone outside 1..60 (1..120 for code 3), gets the range error.
    if (!z || *z < 1 || *z > top) zone_range_error(zone.get(), three);
    // A 3-degree zone gives an int and a 6-degree zone a float: zone 61 of 3 gives 183-360 = -177,
    // and zone 31 of 6 gives 30.5*6-360 = -177.0.
    if (three) return take(PyLong_FromLongLong(zones::meridian3(*z)));
    return take(PyFloat_FromDouble(zones::meridian6(*z)));
}

PyObject* centralMeridian(Args& a) {
    namespace P = param::centralMeridian;
    return central_meridian(a.self, a.obj[P::longitude], a.obj[P::zone], a.obj[P::zoneCode]).release();
}

}  // namespace projection
