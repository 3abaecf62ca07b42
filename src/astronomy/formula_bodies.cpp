// The nine private formulas of Astronomy, as class methods.
#include "astronomy/bodies.h"
#include "astronomy/celestial.h"
#include "astronomy/dispatch.h"
#include "astronomy/names.h"
#include "runtime/pytext.h"

namespace astronomy {

namespace {

// An untested parameter enters the arithmetic as it is. Floats and
// integers (truth values too) take the direct route; where a formula first
// hands the value to a math function, that function's float conversion
// decides (its message for anything else).
double operand(PyObject* v) {
    if (PyFloat_CheckExact(v)) return PyFloat_AS_DOUBLE(v);
    return require_double(PyFloat_AsDouble(v));
}

// Whether a value the formula's own operators meet first is a float or an
// integer. Any other number (a Decimal, a complex, a float subclass) meets
// them as the host's objects instead, so that the result, or the refusal,
// is the host's: a Decimal times a float is refused, a complex stays complex.
bool plain(PyObject* v) { return PyFloat_CheckExact(v) || PyLong_Check(v); }

Ref number(double x) { return float_obj(x); }
Ref times(PyObject* a, PyObject* b) { return take(PyNumber_Multiply(a, b)); }
Ref plus(PyObject* a, PyObject* b) { return take(PyNumber_Add(a, b)); }

// rad * (base + rate * d), with the host's operators.
Ref rad_times_linear(PyObject* cls, double base, double rate, PyObject* d) {
    Ref rad = class_attribute(cls, names::rad_);
    Ref degrees = plus(number(base).get(), times(number(rate).get(), d).get());
    return times(rad.get(), degrees.get());
}

PyObject* result(double x) { return float_obj(x).release(); }

}  // namespace

double own::to2000Year(PyObject* cls, PyObject* date) { return astronomy::UTCtoJulian(cls, date) - j2000(cls); }

core::Pair own::sunCoords(PyObject* cls, double d) {
    double M = solarMeanAnomaly(cls, d);
    double L = eclipticLongitude(cls, M);
    double dec = declination(cls, L, 0, true);
    double ra = rightAscension(cls, L, 0, true);
    return {dec, ra};
}

PyObject* to2000Year(Args& a) { return result(own::to2000Year(a.self, a.obj[param::to2000Year::date])); }

namespace LB = param::lb;
namespace HPD = param::hpd;

PyObject* rightAscension(Args& a) { return result(astro::right_ascension(a.num[LB::l], a.num[LB::b], alfa(a.self))); }

PyObject* declination(Args& a) { return result(astro::declination(a.num[LB::l], a.num[LB::b], alfa(a.self))); }

PyObject* azimuth(Args& a) {
    double H = operand(a.obj[HPD::H]);
    double phi = operand(a.obj[HPD::phi]);
    double dec = operand(a.obj[HPD::dec]);
    return result(astro::azimuth(H, phi, dec));
}

PyObject* altitude(Args& a) {
    double phi = operand(a.obj[HPD::phi]);
    double dec = operand(a.obj[HPD::dec]);
    double H = operand(a.obj[HPD::H]);
    return result(astro::altitude(H, phi, dec));
}

PyObject* siderealTime(Args& a) {
    PyObject *d = a.obj[param::dlw::d], *lw = a.obj[param::dlw::lw];
    if (plain(d) && plain(lw)) return result(astro::sidereal_time(operand(d), operand(lw), rad(a.self)));
    Ref angle = rad_times_linear(a.self, 280.16, 360.9856235, d);
    return take(PyNumber_Subtract(angle.get(), lw)).release();
}

PyObject* solarMeanAnomaly(Args& a) {
    PyObject* d = a.obj[param::days::d];
    if (plain(d)) return result(astro::solar_mean_anomaly(operand(d), rad(a.self)));
    return rad_times_linear(a.self, 357.5291, 0.98560028, d).release();
}

PyObject* eclipticLongitude(Args& a) {
    PyObject* M = a.obj[param::meanAnomaly::M];
    if (plain(M)) return result(astro::ecliptic_longitude(operand(M), rad(a.self)));
    // The sines read M, 2 * M and 3 * M as floats; the sum keeps M's type.
    double sines[3];
    for (long k = 1; k <= 3; ++k) {
        Ref factor = take(PyLong_FromLong(k));
        Ref angle = k == 1 ? Ref::newref(M) : times(factor.get(), M);
        sines[k - 1] = core::hm::sin(operand(angle.get()));
    }
    double r = rad(a.self);
    double C = r * (1.9148 * sines[0] + 0.02 * sines[1] + 0.0003 * sines[2]);
    double P = r * 102.9372;
    Ref sum = plus(M, number(C).get());
    sum = plus(sum.get(), number(P).get());
    return plus(sum.get(), number(astro::kPi).get()).release();
}

PyObject* sunCoords(Args& a) {
    PyObject* d = a.obj[param::days::d];
    if (!PyFloat_CheckExact(d)) return sun_coords_objects(a.self, d).release();
    auto [dec, ra] = own::sunCoords(a.self, PyFloat_AS_DOUBLE(d));
    Ref dr = float_obj(dec), rr = float_obj(ra);
    return take(PyTuple_Pack(2, dr.get(), rr.get())).release();
}

}  // namespace astronomy
