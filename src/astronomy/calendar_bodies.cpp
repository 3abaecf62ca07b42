// Astronomy.UTCtoJulian and Astronomy.JulianToUTC.
#include "astronomy/bodies.h"
#include "astronomy/calendar.h"
#include "astronomy/datetimes.h"
#include "astronomy/dispatch.h"
#include "astronomy/names.h"
#include "core/hostmath.h"
#include "runtime/globals.h"
#include "runtime/messages.h"
#include "runtime/pytext.h"

namespace astronomy {

namespace {

// The calendar fields once the year argument has been read. month to minute
// are exact integers or (from a tuple) None.
struct Fields {
    Ref year;
    Ref rest[4];  // month, day, hour, minute
    double second;
};

// A six-item tuple carries the whole date; its year stays as given.
void read_tuple(PyObject* t, Fields& f) {
    Py_ssize_t n = PyTuple_GET_SIZE(t);
    if (n < 6) msg::need_more(n);
    if (n > 6) msg::too_many(6);
    f.year = Ref::newref(PyTuple_GET_ITEM(t, 0));
    for (int i = 0; i < 4; ++i) {
        PyObject* v = PyTuple_GET_ITEM(t, i + 1);
        if (v != Py_None) require_exact_int(v);
        f.rest[i] = Ref::newref(v);
    }
    f.second = as_double(PyTuple_GET_ITEM(t, 5));
}

// A date-time must name its zone "UTC"; no zone is converted. Microseconds
// do not count.
void read_datetime(PyObject* dt, Fields& f) {
    Ref zone = take(PyObject_CallMethodNoArgs(dt, names::tzname));
    if (!require(PyObject_RichCompareBool(zone.get(), names::UTC, Py_EQ)))
        msg::not_utc(dt, "year");
    DateTimeFields d = fields_of(dt);
    f.year = std::move(d.year);
    Ref* rest[4] = {&d.month, &d.day, &d.hour, &d.minute};
    for (int i = 0; i < 4; ++i) {
        require_exact_int(rest[i]->get());
        f.rest[i] = std::move(*rest[i]);
    }
    f.second = as_double(d.second.get());
}

Ref small_int(long v) { return take(PyLong_FromLong(v)); }

bool compares(PyObject* a, long b, int op) {
    Ref lit = small_int(b);
    return require(PyObject_RichCompareBool(a, lit.get(), op));
}

// The year as the day count reads it. Its operations that can raise are
// replayed first, in the order the count meets them, so that a year of any
// other number type (from a tuple), a NaN or infinite year, and a None
// month, day, hour or minute (from a tuple) fail with the host's own error:
// the month shift, the Gregorian test, int() of the correction and of the
// year's days, then the terms of month, day, hour and minute.
double checked_year(const Fields& f, bool shifted) {
    PyObject* month = f.rest[0].get();
    PyObject* day = f.rest[1].get();
    PyObject* given = f.year.get();
    bool plain = PyFloat_CheckExact(given) || PyLong_Check(given);
    double value = PyFloat_CheckExact(given) ? PyFloat_AS_DOUBLE(given) : (plain ? int_value(given) : 0.0);
    double y = shifted ? value - 1 : value;
    Ref year = Ref::newref(given);
    if (!plain && shifted) year = take(PyNumber_Subtract(given, small_int(1).get()));

    bool later = plain ? y > 1582 : compares(year.get(), 1582, Py_GT);
    bool gregorian = later;
    if (!later && (plain ? y == 1582 : compares(year.get(), 1582, Py_EQ))) {
        if (month == Py_None) compares(month, 10, Py_GT);  // raises
        gregorian = int_value(month) > 10;
        if (!gregorian && int_value(month) == 10) {
            if (day == Py_None) compares(day, 15, Py_GE);  // raises
            gregorian = int_value(day) >= 15;
        }
    }
    if (plain) {
        if (gregorian) core::hm::integral_check(y / 100);
        core::hm::integral_check(365.25 * (y + 4712));
    } else {
        Ref factor = float_obj(365.25);
        if (gregorian) {
            for (long divisor : {100L, 400L}) {
                Ref part = take(PyNumber_TrueDivide(year.get(), small_int(divisor).get()));
                take(PyNumber_Long(part.get()));
            }
        }
        Ref sum = take(PyNumber_Add(year.get(), small_int(4712).get()));
        Ref days = take(PyNumber_Multiply(factor.get(), sum.get()));
        take(PyNumber_Long(days.get()));
    }
    if (month == Py_None) take(PyNumber_Add(month, small_int(1).get()));
    if (day == Py_None) take(PyNumber_Add(small_int(0).get(), day));
    if (f.rest[2].get() == Py_None) take(PyNumber_TrueDivide(f.rest[2].get(), small_int(24).get()));
    if (f.rest[3].get() == Py_None) take(PyNumber_TrueDivide(f.rest[3].get(), small_int(60).get()));
    return plain ? value : as_double(given);
}

double julian_of_fields(const Fields& f) {
    PyObject* month = f.rest[0].get();
    bool shifted = month != Py_None && (int_value(month) == 1 || int_value(month) == 2);
    double year = checked_year(f, shifted);
    return astro::julian_day(year, int_value(month), int_value(f.rest[1].get()), int_value(f.rest[2].get()),
                             int_value(f.rest[3].get()), f.second);
}

double julian_of(PyObject* year, Fields f) {
    if (PyTuple_CheckExact(year)) {
        read_tuple(year, f);
        return julian_of_fields(f);
    }
    Ref y = Ref::newref(year);
    if (PyUnicode_CheckExact(year)) {
        Ref parser = runtime::global(names::parser);
        Ref parse = take(PyObject_GetAttr(parser.get(), names::parse));
        y = take(PyObject_CallOneArg(parse.get(), year));
    }
    Ref datetime = runtime::global(names::datetime);
    if (reinterpret_cast<PyObject*>(Py_TYPE(y.get())) == datetime.get())
        read_datetime(y.get(), f);
    else
        f.year = to_int(y.get());
    return julian_of_fields(f);
}

}  // namespace

double own::UTCtoJulian(PyObject* date) {
    return julian_of(date, Fields{{}, {small_int(1), small_int(1), small_int(0), small_int(0)}, 0.0});
}

Ref own::JulianToUTC(double jd) {
    astro::CivilTime t;
    switch (astro::civil_of_julian(jd, &t)) {
    case astro::CivilStatus::nan: core::hm::fail(core::hm::MathErrc::int_nan);
    case astro::CivilStatus::infinite: core::hm::fail(core::hm::MathErrc::int_infinity);
    case astro::CivilStatus::ok: break;
    }
    Ref zone = utc_zone();
    return new_datetime(t, zone.get());
}

PyObject* UTCtoJulian(Args& a) {
    namespace P = param::UTCtoJulian;
    Fields f{{},
             {Ref::newref(a.obj[P::month]), Ref::newref(a.obj[P::day]), Ref::newref(a.obj[P::hour]),
              Ref::newref(a.obj[P::minute])},
             a.num[P::second]};
    return float_obj(julian_of(a.obj[P::year], std::move(f))).release();
}

PyObject* JulianToUTC(Args& a) { return own::JulianToUTC(a.num[param::JulianToUTC::julian]).release(); }

}  // namespace astronomy
