// The nine private formulas of Astronomy, as class methods.
#include "astronomy/celestial.h"
#include "astronomy/dispatch.h"
#include "module/bodies.h"
#include "module/pytext.h"

namespace astronomy {

namespace {

// An untested parameter enters the arithmetic as it is. A value that is no
// real number fails where the formula first uses it: in a math function
// (whose message the float conversion shares) or in an operator, whose own
// message the host operation gives.
enum class FirstUse { math, times, minus };

// Reads v as a double, or throws with the error that the formula's first use of v would raise.
// Exact floats skip conversion. PyFloat_AsDouble signals failure as -1.0 with an error set, so
// -1.0 with no error is a real value. A math first use, or any error other than TypeError, keeps
// the conversion's error. For an operator first use, the conversion's TypeError is held while
// other * v or other - v is tried: if that fails, its error replaces the held one; if it succeeds,
// the held error is restored.
double operand(PyObject* v, FirstUse use, double other = 0.0) {
    if (PyFloat_CheckExact(v)) return PyFloat_AS_DOUBLE(v);
    double x = PyFloat_AsDouble(v);
    if (x != -1.0 || !PyErr_Occurred()) return x;
    if (use == FirstUse::math || !PyErr_ExceptionMatches(PyExc_TypeError)) throw PyErrorSet{};
    PyObject *type, *value, *tb;
    PyErr_Fetch(&type, &value, &tb);
    Ref o = float_obj(other);
    PyObject* r = use == FirstUse::times ? PyNumber_Multiply(o.get(), v) : PyNumber_Subtract(o.get(), v);
    if (!r) {
        Py_XDECREF(type);
        Py_XDECREF(value);
        Py_XDECREF(tb);
        throw PyErrorSet{};
    }
    Py_DECREF(r);
    PyErr_Restore(type, value, tb);
    throw PyErrorSet{};
}

PyObject* result(double x) { return float_obj(x).release(); }

}  // namespace

double own::to2000Year(PyObject* cls, PyObject* date) { return astronomy::UTCtoJulian(cls, date) - j2000(cls); }

std::pair<double, double> own::sunCoords(PyObject* cls, double d) {
    double M = solarMeanAnomaly(cls, d);
    double L = eclipticLongitude(cls, M);
    double dec = declination(cls, L, 0, true);
    double ra = rightAscension(cls, L, 0, true);
    return {dec, ra};
}

PyObject* to2000Year(Args& a) { return result(own::to2000Year(a.self, a.obj[0])); }

PyObject* rightAscension(Args& a) { return result(astro::right_ascension(a.num[0], a.num[1], alfa(a.self))); }

PyObject* declination(Args& a) { return result(astro::declination(a.num[0], a.num[1], alfa(a.self))); }

PyObject* azimuth(Args& a) {
    double H = operand(a.obj[0], FirstUse::math);
    double phi = operand(a.obj[1], FirstUse::math);
    double dec = operand(a.obj[2], FirstUse::math);
    return result(astro::azimuth(H, phi, dec));
}

// phi and dec are converted before H, so when several arguments are bad, phi's error is reported
// first, then dec's.
PyObject* altitude(Args& a) {
    double phi = operand(a.obj[1], FirstUse::math);
    double dec = operand(a.obj[2], FirstUse::math);
    double H = operand(a.obj[0], FirstUse::math);
    return result(astro::altitude(H, phi, dec));
}

// d first meets a multiplication by 360.9856235 and lw a subtraction, so a non-float argument
// fails with that operator's error.
PyObject* siderealTime(Args& a) {
    double d = operand(a.obj[0], FirstUse::times, 360.9856235);
    double lw = operand(a.obj[1], FirstUse::minus);
    return result(astro::sidereal_time(d, lw, rad(a.self)));
}

PyObject* solarMeanAnomaly(Args& a) {
    return result(astro::solar_mean_anomaly(operand(a.obj[0], FirstUse::times, 0.98560028), rad(a.self)));
}

PyObject* eclipticLongitude(Args& a) {
    return result(astro::ecliptic_longitude(operand(a.obj[0], FirstUse::math), rad(a.self)));
}

// The day count is converted as solarMeanAnomaly would first meet it, multiplied by 0.98560028,
// because that is the first formula own::sunCoords runs on it.
PyObject* sunCoords(Args& a) {
    auto [dec, ra] = own::sunCoords(a.self, operand(a.obj[0], FirstUse::times, 0.98560028));
    Ref d = float_obj(dec), r = float_obj(ra);
    return take(PyTuple_Pack(2, d.get(), r.get())).release();
}

}  // namespace astronomy
