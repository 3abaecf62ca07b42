// Date-times of the host's datetime class in pytz's UTC zone; see datetimes.h.
#include "astronomy/datetimes.h"

#include "astronomy/names.h"
#include "runtime/globals.h"
#include "runtime/ints.h"
#include "runtime/messages.h"

#include <climits>
#include <datetime.h>

namespace astronomy {

// Every function below that touches PyDateTimeAPI needs this to have run first. The guard makes
// later calls do nothing. If the import fails, the error it set is carried out as PyErrorSet.
void datetime_init() {
    if (!PyDateTimeAPI) {
        PyDateTime_IMPORT;
        if (!PyDateTimeAPI) throw PyErrorSet{};
    }
}

bool plain_utc_datetimes(PyObject* zone) {
    // The zone is compared by identity with the singleton stored at start-up, so an equal but
    // distinct UTC object gives false.
    if (zone != consts::pytz_utc) return false;
    Ref cls = runtime::global(names::datetime);
    // This also checks that the module global `datetime` has not been rebound to another class.
    return cls.get() == reinterpret_cast<PyObject*>(PyDateTimeAPI->DateTimeType);
}

bool is_utc_datetime(PyObject* dt) {
    // PyDateTime_CheckExact turns away subclasses, and the zone is again compared by identity.
    return PyDateTime_CheckExact(dt) && PyDateTime_DATE_GET_TZINFO(dt) == consts::pytz_utc;
}

// This holds the fields to the ranges the date-time constructor enforces. For example, 1900 is
// divisible by 100 but not by 400, so its February has 28 days, while 2000 gets 29.
bool datetime_accepts(const astro::CivilTime& t) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The negated form also rejects a NaN year, so the int cast below only ever sees a year in [1,
    // 9999].
    if (!(t.year >= 1 && t.year <= 9999) || t.month < 1 || t.month > 12) return false;
    int y = static_cast<int>(t.year);
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    int days = kDays[t.month - 1] + (t.month == 2 && leap ? 1 : 0);
    return t.day >= 1 && t.day <= days && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 &&
           t.second >= 0 && t.second <= 59 && t.microsecond >= 0 && t.microsecond <= 999999;
}

namespace {
// Writes v as `width` decimal digits, zero-padded; returns the end.
char* digits(char* out, int v, int width) {
    // The digits are filled from the right, so 7 at width 2 gives "07". A value wider than `width`
    // would lose its leading digits, which is why the ranges are checked first.
    for (int i = width - 1; i >= 0; --i, v /= 10) out[i] = static_cast<char>('0' + v % 10);
    return out + width;
}
}  // namespace

Ref utc_text(const astro::CivilTime& t) {
    // datetime_accepts() has held every field to its range.
    char buf[40];
    // At most 4 + 5*3 + 7 + 6 = 32 characters are written, inside the 40-byte buffer.
    char* p = digits(buf, static_cast<int>(t.year), 4);
    const struct {
        char sep;
        int value;
    } parts[] = {{'-', t.month}, {'-', t.day}, {' ', t.hour}, {':', t.minute}, {':', t.second}};
    for (const auto& part : parts) {
        *p++ = part.sep;
        p = digits(p, part.value, 2);
    }
    if (t.microsecond != 0) {
        *p++ = '.';
        p = digits(p, t.microsecond, 6);
    }
    // The offset is written as a constant because the zone is always UTC.
    for (char c : {'+', '0', '0', ':', '0', '0'}) *p++ = c;
    return take(PyUnicode_FromStringAndSize(buf, p - buf));
}

Ref utc_zone() {
    // `pytz` is looked up at each call, so rebinding the module global changes the zone returned.
    Ref pytz = runtime::global(names::pytz);
    Ref timezone = take(PyObject_GetAttr(pytz.get(), names::timezone));
    return take(PyObject_CallOneArg(timezone.get(), names::UTC));
}

Ref utc_now() {
    Ref cls = runtime::global(names::datetime);
    Ref zone = utc_zone();
    return take(PyObject_CallMethodOneArg(cls.get(), names::now, zone.get()));
}

namespace {

// The year goes to the constructor as a C int; beyond that range the host
// refuses it before looking at the value.
int c_int_year(double year) { return ints::c_int(year); }

}  // namespace

Ref new_datetime(const astro::CivilTime& t, PyObject* tz) {
    Ref cls = runtime::global(names::datetime);
    // Only when the global is the host's own class is the C constructor used. Otherwise the bound
    // class is called as `cls(year, ..., tzinfo=tz)`.
    if (cls.get() == reinterpret_cast<PyObject*>(PyDateTimeAPI->DateTimeType)) {
        int year = c_int_year(t.year);
        return take(PyDateTimeAPI->DateTime_FromDateAndTime(year, t.month, t.day, t.hour, t.minute, t.second,
                                                            t.microsecond, tz, PyDateTimeAPI->DateTimeType));
    }
    // Here the year goes through PyLong_FromDouble, so a whole-number year outside C int range
    // reaches the class's own check.
    Ref args = take(Py_BuildValue("(Oiiiiii)", Ref(take(PyLong_FromDouble(t.year))).get(), t.month, t.day, t.hour,
                                  t.minute, t.second, t.microsecond));
    Ref kwargs = take(PyDict_New());
    require(PyDict_SetItem(kwargs.get(), names::tzinfo, tz));
    return take(PyObject_Call(cls.get(), args.get(), kwargs.get()));
}

bool stamp_of(PyObject* dt, Stamp* out) {
    // PyDateTime_Check accepts subclasses, unlike is_utc_datetime.
    if (!PyDateTime_Check(dt)) return false;
    *out = {PyDateTime_GET_YEAR(dt),        PyDateTime_GET_MONTH(dt),         PyDateTime_GET_DAY(dt),
            PyDateTime_DATE_GET_HOUR(dt),   PyDateTime_DATE_GET_MINUTE(dt),   PyDateTime_DATE_GET_SECOND(dt),
            PyDateTime_DATE_GET_MICROSECOND(dt)};
    return true;
}

DateTimeFields fields_of(PyObject* dt) {
    // Instances of the host class, subclasses included, are read through the C macros. Any other
    // object has its attributes read by name.
    if (PyDateTime_Check(dt)) {
        return {take(PyLong_FromLong(PyDateTime_GET_YEAR(dt))),         take(PyLong_FromLong(PyDateTime_GET_MONTH(dt))),
                take(PyLong_FromLong(PyDateTime_GET_DAY(dt))),          take(PyLong_FromLong(PyDateTime_DATE_GET_HOUR(dt))),
                take(PyLong_FromLong(PyDateTime_DATE_GET_MINUTE(dt))),  take(PyLong_FromLong(PyDateTime_DATE_GET_SECOND(dt))),
                take(PyLong_FromLong(PyDateTime_DATE_GET_MICROSECOND(dt)))};
    }
    auto get = [dt](PyObject* name) { return take(PyObject_GetAttr(dt, name)); };
    return {get(names::year), get(names::month),  get(names::day),        get(names::hour),
            get(names::minute), get(names::second), get(names::microsecond)};
}

void require_exact_int(PyObject* v) {
    // bool fails here, because it is an int subclass and not exactly int.
    if (!PyLong_CheckExact(v)) msg::expected("int", v);
}

Ref to_int(PyObject* v) {
    // An exact int comes back as a new reference to itself. Anything else goes through int(), so a
    // float is truncated toward zero.
    if (PyLong_CheckExact(v)) return Ref::newref(v);
    return take(PyNumber_Long(v));
}

double int_value(PyObject* v) { return require_double(PyLong_AsDouble(v)); }

}  // namespace astronomy
