// Calls and constants reached through the class a method was called on; see dispatch.h.
#include "astronomy/dispatch.h"

#include "astronomy/bodies.h"
#include "astronomy/celestial.h"
#include "astronomy/datetimes.h"
#include "astronomy/names.h"
#include "core/hostmath.h"
#include "runtime/errors.h"
#include "runtime/globals.h"
#include "runtime/own_method.h"
#include "runtime/pytext.h"
#include "runtime/unpack.h"

#include <initializer_list>
#include <iterator>

namespace astronomy {

namespace {

// The rows of methods.def, in the order of Own: each method's interned
// name and the body its own method runs (the overloads taking Args).
struct OwnRow {
    // This holds the address of the interned-name slot rather than its value. The table is built
    // statically, and name_of reads the slot only when a call is made.
    PyObject** name;
    Body body;
};

// Each ASTRONOMY_METHODS row yields one OwnRow. The static_cast picks the Args overload out of the
// overloaded body functions.
#define ASTRONOMY_OWN_ROW(ns, cls, body, name, kind, params, returns, doc, data) \
    OwnRow{&names::body, static_cast<Body>(&astronomy::body)},
const OwnRow kOwnRows[] = {ASTRONOMY_METHODS(ASTRONOMY_OWN_ROW)};
#undef ASTRONOMY_OWN_ROW
// This keeps indexing by an Own value in bounds. The rows must also follow Own's enumerator order,
// which the assertion does not check.
static_assert(std::size(kOwnRows) == static_cast<std::size_t>(Own::count));

PyObject* name_of(Own m) { return *kOwnRows[static_cast<std::size_t>(m)].name; }

// A class constant found without running Python code is read directly; a
// custom metaclass may do anything, so it always takes the slow path.
double constant(PyObject* cls, PyObject* name) {
    // An exact float or int is taken directly; an int passes through int_value, which overflows
    // beyond the double range. A float subclass, any other type, or a name not found goes through
    // getattr and float conversion.
    PyObject* v = class_lookup(cls, name);
    if (v && PyFloat_CheckExact(v)) return PyFloat_AS_DOUBLE(v);
    if (v && PyLong_CheckExact(v)) return int_value(v);
    Ref attr = class_attribute(cls, name);
    return as_double(attr.get());
}

Ref call(PyObject* cls, Own m, std::initializer_list<PyObject*> args) {
    // The attribute is fetched from the class at every call, so a method rebound on the class or a
    // subclass is the one run.
    Ref f = class_attribute(cls, name_of(m));
    return take(PyObject_Vectorcall(f.get(), args.begin(), args.size(), nullptr));
}

double call_float(PyObject* cls, Own m, std::initializer_list<double> args) {
    // The arrays hold three items, so callers pass at most three numbers. The Refs keep each boxed
    // float alive until the call returns.
    Ref objs[3];
    PyObject* raw[3];
    std::size_t n = 0;
    for (double x : args) {
        objs[n] = float_obj(x);
        raw[n] = objs[n].get();
        ++n;
    }
    Ref f = class_attribute(cls, name_of(m));
    Ref r = take(PyObject_Vectorcall(f.get(), raw, n, nullptr));
    return as_double(r.get());
}

// The ecliptic latitude the sun's formulas pass: a float, or the integer 0.
double call_lb(PyObject* cls, Own m, double l, double b, bool b_integer) {
    // When the latitude is integral, the override receives the integer 0 rather than 0.0, so it
    // sees the same argument types the sun formulas pass.
    if (!b_integer) return call_float(cls, m, {l, b});
    Ref lo = float_obj(l);
    Ref bo = take(PyLong_FromLong(0));
    Ref r = call(cls, m, {lo.get(), bo.get()});
    return as_double(r.get());
}

}  // namespace

bool reaches_own(PyObject* cls, Own m) {
    // The leading :: calls the runtime's function of that name with this method's name and body,
    // not this overload.
    return ::reaches_own(cls, name_of(m), kOwnRows[static_cast<std::size_t>(m)].body);
}

double as_double(PyObject* v) {
    // Anything other than an exact float goes through PyFloat_AsDouble, which uses __float__ or
    // __index__. require_double handles that function's error return.
    if (PyFloat_CheckExact(v)) return PyFloat_AS_DOUBLE(v);
    return require_double(PyFloat_AsDouble(v));
}

Ref class_attribute(PyObject* cls, PyObject* name) { return take(PyObject_GetAttr(cls, name)); }

double rad(PyObject* cls) { return constant(cls, names::rad_); }
double alfa(PyObject* cls) { return constant(cls, names::alfa); }
double j2000(PyObject* cls) { return constant(cls, names::J20000101); }
// The divisor is the class's current rad, read again at each call.
double in_degrees(PyObject* cls, double radians) { return core::hm::div(radians, rad(cls)); }

double UTCtoJulian(PyObject* cls, PyObject* date) {
    // This pattern repeats below. If the class reaches its own method, the result is computed in C
    // without boxing. Otherwise the override is called and its result converted to a double.
    if (reaches_own(cls, Own::UTCtoJulian)) return own::UTCtoJulian(date);
    Ref r = call(cls, Own::UTCtoJulian, {date});
    return as_double(r.get());
}

Ref JulianToUTC(PyObject* cls, double jd) {
    if (reaches_own(cls, Own::JulianToUTC)) return own::JulianToUTC(jd);
    Ref j = float_obj(jd);
    return call(cls, Own::JulianToUTC, {j.get()});
}

double to2000Year(PyObject* cls, PyObject* date) {
    if (reaches_own(cls, Own::to2000Year)) return own::to2000Year(cls, date);
    Ref r = call(cls, Own::to2000Year, {date});
    return as_double(r.get());
}

double solarMeanAnomaly(PyObject* cls, double d) {
    // rad is read from the class on every call, so a rebound constant takes effect at once.
    if (reaches_own(cls, Own::solarMeanAnomaly)) return astro::solar_mean_anomaly(d, rad(cls));
    return call_float(cls, Own::solarMeanAnomaly, {d});
}

double eclipticLongitude(PyObject* cls, double M) {
    if (reaches_own(cls, Own::eclipticLongitude)) return astro::ecliptic_longitude(M, rad(cls));
    return call_float(cls, Own::eclipticLongitude, {M});
}

double declination(PyObject* cls, double l, double b, bool b_integer) {
    // On this path b_integer does not matter, since 0 and 0.0 give the same double; alfa supplies
    // the obliquity.
    if (reaches_own(cls, Own::declination)) return astro::declination(l, b, alfa(cls));
    return call_lb(cls, Own::declination, l, b, b_integer);
}

double rightAscension(PyObject* cls, double l, double b, bool b_integer) {
    if (reaches_own(cls, Own::rightAscension)) return astro::right_ascension(l, b, alfa(cls));
    return call_lb(cls, Own::rightAscension, l, b, b_integer);
}

double siderealTime(PyObject* cls, double d, double lw) {
    if (reaches_own(cls, Own::siderealTime)) return astro::sidereal_time(d, lw, rad(cls));
    return call_float(cls, Own::siderealTime, {d, lw});
}

double azimuth(PyObject* cls, double H, double phi, double dec) {
    if (reaches_own(cls, Own::azimuth)) return astro::azimuth(H, phi, dec);
    return call_float(cls, Own::azimuth, {H, phi, dec});
}

double altitude(PyObject* cls, double H, double phi, double dec) {
    if (reaches_own(cls, Own::altitude)) return astro::altitude(H, phi, dec);
    return call_float(cls, Own::altitude, {H, phi, dec});
}

core::Pair sunCoords(PyObject* cls, double d) {
    if (reaches_own(cls, Own::sunCoords)) return own::sunCoords(cls, d);
    Ref dobj = float_obj(d);
    Ref r = call(cls, Own::sunCoords, {dobj.get()});
    Ref dec_ra[2];
    // The override's result must unpack into exactly two items, or the unpacking raises as the
    // Python statement would.
    unpack(r.get(), dec_ra, 2);  // `dec, ra = cls.__sunCoords(d)`
    return {as_double(dec_ra[0].get()), as_double(dec_ra[1].get())};
}

Ref sun_coords_objects(PyObject* cls, PyObject* d) {
    // Each step is called through the class, so an override of any one of them is used. The
    // objects are passed on unconverted, which keeps whatever types the overrides return.
    Ref M = call(cls, Own::solarMeanAnomaly, {d});
    Ref L = call(cls, Own::eclipticLongitude, {M.get()});
    // The latitude is the integer 0, the same value call_lb sends when b_integer is set.
    Ref zero = take(PyLong_FromLong(0));
    Ref dec = call(cls, Own::declination, {L.get(), zero.get()});
    Ref ra = call(cls, Own::rightAscension, {L.get(), zero.get()});
    return take(PyTuple_Pack(2, dec.get(), ra.get()));
}

}  // namespace astronomy
