// Calls and constants reached through the class a method was called on.
//
// Every Astronomy method reads `_rad`, `_alfa`, `_J20000101`, `_sunshine`,
// the nine private formulas and the two calendar conversions through `cls`
// at each use, so a subclass that rebinds one changes the results of calls
// made through it. When the attribute found on `cls` is still the module's
// own method, the formula runs here directly instead of through a Python
// call: the result is the same, only faster. Anything else is called as
// Python would call it, its arguments by position.
#pragma once
#include "astronomy/methods.def"
#include "core/pair.h"
#include "runtime/ref.h"

namespace astronomy {

// One per row of methods.def, named for its body; its interned name is
// names::<body> (astronomy/names.h).
#define ASTRONOMY_OWN_ENUMERATOR(ns, cls, body, name, kind, params, returns, doc, data) body,
enum class Own { ASTRONOMY_METHODS(ASTRONOMY_OWN_ENUMERATOR) count };
#undef ASTRONOMY_OWN_ENUMERATOR

// Whether `cls` still finds the module's own method under that name
// (::reaches_own of runtime/own_method.h with the method's name and body).
bool reaches_own(PyObject* cls, Own m);

// The class constants, as doubles, read at each use.
double rad(PyObject* cls);
double alfa(PyObject* cls);
double j2000(PyObject* cls);
// An angle in radians over cls._rad, divided as the host divides: a class
// whose _rad is 0 raises ZeroDivisionError rather than giving inf.
double in_degrees(PyObject* cls, double radians);
// Any class attribute (a new reference).
Ref class_attribute(PyObject* cls, PyObject* name);

// Julian day of a date-time (or anything UTCtoJulian takes as its year).
double UTCtoJulian(PyObject* cls, PyObject* date);
// cls.JulianToUTC(jd): a date-time.
Ref JulianToUTC(PyObject* cls, double jd);
double to2000Year(PyObject* cls, PyObject* date);
double solarMeanAnomaly(PyObject* cls, double d);
double eclipticLongitude(PyObject* cls, double M);
// `b_integer`: b is passed as the integer 0 (the sun's ecliptic latitude).
double declination(PyObject* cls, double l, double b, bool b_integer = false);
double rightAscension(PyObject* cls, double l, double b, bool b_integer = false);
double siderealTime(PyObject* cls, double d, double lw);
double azimuth(PyObject* cls, double H, double phi, double dec);
double altitude(PyObject* cls, double H, double phi, double dec);
// (declination, right ascension)
core::Pair sunCoords(PyObject* cls, double d);
// cls.__sunCoords of a day count that is no float: each formula called
// through the class with the values as they come, as Python would call them.
Ref sun_coords_objects(PyObject* cls, PyObject* d);

// The formulas as the module's own methods compute them (the bodies).
namespace own {
double to2000Year(PyObject* cls, PyObject* date);
core::Pair sunCoords(PyObject* cls, double d);
double UTCtoJulian(PyObject* date);
Ref JulianToUTC(double jd);
}  // namespace own

// A Python float as a double; the host's conversion errors otherwise.
double as_double(PyObject* v);

}  // namespace astronomy
