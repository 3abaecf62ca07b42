// Astronomy.UTCtoJulian and Astronomy.JulianToUTC.
#include "astronomy/calendar.h"
#include "astronomy/datetimes.h"
#include "astronomy/dispatch.h"
#include "module/bodies.h"
#include "module/globals.h"
#include "module/names.h"
#include "module/pytext.h"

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
    if (n < 6) raise(PyExc_ValueError, "need more than %zd value%.1s to unpack", n, n == 1 ? "" : "s");
    if (n > 6) raise(PyExc_ValueError, "too many values to unpack (expected %zd)", Py_ssize_t{6});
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
        raise_exception("[%S] should be UTC time zone in [year] parameter.", dt);
    DateTimeFields d = fields_of(dt);
    f.year = std::move(d.year);
    Ref* rest[4] = {&d.month, &d.day, &d.hour, &d.minute};
    for (int i = 0; i < 4; ++i) {
        require_exact_int(rest[i]->get());
        f.rest[i] = std::move(*rest[i]);
    }
    f.second = as_double(d.second.get());
}

// Raises the host's error of the first operation that meets a value which
// is no number: the year (from a tuple) in the month shift or the
// Gregorian test, then a None month, day, hour or minute where the
// arithmetic first uses it.
double year_value(const Fields& f, bool shifted) {
    PyObject* y = f.year.get();
    if (PyFloat_CheckExact(y)) return PyFloat_AS_DOUBLE(y);
    if (PyLong_Check(y)) return int_value(y);
    Ref one = take(PyLong_FromLong(shifted ? 1 : 1582));
    if (shifted)
        take(PyNumber_Subtract(y, one.get()));
    else
        take(PyObject_RichCompare(y, one.get(), Py_GT));
    return as_double(y);
}

void none_errors(const Fields& f, double year) {
    PyObject* month = f.rest[0].get();
    PyObject* day = f.rest[1].get();
    Ref lit;
    auto number = [&lit](long v) { lit = take(PyLong_FromLong(v)); return lit.get(); };
    if (year == 1582) {  // only then does the Gregorian test read month and day
        if (month == Py_None) take(PyObject_RichCompare(month, number(10), Py_GT));
        if (int_value(month) == 10 && day == Py_None) take(PyObject_RichCompare(day, number(15), Py_GE));
    }
    if (month == Py_None) take(PyNumber_Add(month, number(1)));
    if (day == Py_None) take(PyNumber_Add(number(0), day));
    if (f.rest[2].get() == Py_None) take(PyNumber_TrueDivide(f.rest[2].get(), number(24)));
    if (f.rest[3].get() == Py_None) take(PyNumber_TrueDivide(f.rest[3].get(), number(60)));
}

double julian_of_fields(const Fields& f) {
    PyObject* month = f.rest[0].get();
    bool shifted = month != Py_None && (int_value(month) == 1 || int_value(month) == 2);
    double year = year_value(f, shifted);
    double shifted_year = shifted ? year - 1 : year;
    none_errors(f, shifted_year);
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
        Ref parser = module::global(names::parser);
        Ref parse = take(PyObject_GetAttr(parser.get(), names::parse));
        y = take(PyObject_CallOneArg(parse.get(), year));
    }
    Ref datetime = module::global(names::datetime);
    if (reinterpret_cast<PyObject*>(Py_TYPE(y.get())) == datetime.get())
        read_datetime(y.get(), f);
    else
        f.year = to_int(y.get());
    return julian_of_fields(f);
}

Ref small_int(long v) { return take(PyLong_FromLong(v)); }

}  // namespace

double own::UTCtoJulian(PyObject* date) {
    return julian_of(date, Fields{{}, {small_int(1), small_int(1), small_int(0), small_int(0)}, 0.0});
}

Ref own::JulianToUTC(double jd) {
    astro::CivilTime t;
    switch (astro::civil_of_julian(jd, &t)) {
    case astro::CivilStatus::nan: raise(PyExc_ValueError, "cannot convert float NaN to integer");
    case astro::CivilStatus::infinite: raise(PyExc_OverflowError, "cannot convert float infinity to integer");
    case astro::CivilStatus::ok: break;
    }
    Ref zone = utc_zone();
    return new_datetime(t, zone.get());
}

PyObject* UTCtoJulian(Args& a) {
    Fields f{{}, {Ref::newref(a.obj[1]), Ref::newref(a.obj[2]), Ref::newref(a.obj[3]), Ref::newref(a.obj[4])}, a.num[5]};
    return float_obj(julian_of(a.obj[0], std::move(f))).release();
}

PyObject* JulianToUTC(Args& a) { return own::JulianToUTC(a.num[0]).release(); }

}  // namespace astronomy
