// Date-times of the host's `datetime` class in pytz's UTC zone, looked up as
// module globals (`datetime`, `pytz`) at each use.
#pragma once
#include "astronomy/calendar.h"
#include "runtime/ref.h"

namespace astronomy {

// Prepares the date-time C interface; once, at start-up.
void datetime_init();

// pytz.timezone("UTC")
Ref utc_zone();
// datetime.now(pytz.timezone("UTC"))
Ref utc_now();
// datetime(year, month, ..., microsecond, tzinfo=tz); the class's own
// errors for a date it does not have.
Ref new_datetime(const astro::CivilTime& t, PyObject* tz);

// True when the global `datetime` is the host's class and `zone` is pytz's
// UTC singleton (remembered at start-up), whose offset is zero.
bool plain_utc_datetimes(PyObject* zone);
// An exact host date-time whose zone is pytz's UTC singleton.
bool is_utc_datetime(PyObject* dt);
// Whether the date-time class takes these fields (a real date, 1 to 9999).
bool datetime_accepts(const astro::CivilTime& t);
// The host's text of such a date-time in UTC: "2024-07-22 05:20:33.406157+00:00",
// the fraction only when the microsecond is not 0.
Ref utc_text(const astro::CivilTime& t);

// The fields of a C-level date-time, without a detour through objects;
// false when `dt` is no instance of the host's date-time class.
struct Stamp {
    int year, month, day, hour, minute, second, microsecond;
};
bool stamp_of(PyObject* dt, Stamp* out);

// The fields of any date-time, read as the attributes of the same names.
struct DateTimeFields {
    Ref year, month, day, hour, minute, second, microsecond;
};
DateTimeFields fields_of(PyObject* dt);

// A value declared `int` must be exactly an integer: TypeError
// "Expected int, got <type>" otherwise.
void require_exact_int(PyObject* v);

// The host's int() of any value.
Ref to_int(PyObject* v);
// A host integer as a double (OverflowError beyond the double range).
double int_value(PyObject* v);

}  // namespace astronomy
