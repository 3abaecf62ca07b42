#include "astronomy/datetimes.h"

#include "module/globals.h"
#include "module/names.h"

#include <climits>
#include <datetime.h>

namespace astronomy {

void datetime_init() {
    if (!PyDateTimeAPI) {
        PyDateTime_IMPORT;
        if (!PyDateTimeAPI) throw PyErrorSet{};
    }
}

Ref utc_zone() {
    Ref pytz = module::global(names::pytz);
    Ref timezone = take(PyObject_GetAttr(pytz.get(), names::timezone));
    return take(PyObject_CallOneArg(timezone.get(), names::UTC));
}

Ref utc_now() {
    Ref cls = module::global(names::datetime);
    Ref zone = utc_zone();
    return take(PyObject_CallMethodOneArg(cls.get(), names::now, zone.get()));
}

namespace {

// The year goes to the constructor as a C int; beyond that range the host
// refuses it before looking at the value.
int c_int_year(double year) {
    if (year > INT_MAX) raise(PyExc_OverflowError, "signed integer is greater than maximum");
    if (year < INT_MIN) raise(PyExc_OverflowError, "signed integer is less than minimum");
    return static_cast<int>(year);
}

}  // namespace

Ref new_datetime(const astro::CivilTime& t, PyObject* tz) {
    Ref cls = module::global(names::datetime);
    if (cls.get() == reinterpret_cast<PyObject*>(PyDateTimeAPI->DateTimeType)) {
        int year = c_int_year(t.year);
        return take(PyDateTimeAPI->DateTime_FromDateAndTime(year, t.month, t.day, t.hour, t.minute, t.second,
                                                            t.microsecond, tz, PyDateTimeAPI->DateTimeType));
    }
    Ref args = take(Py_BuildValue("(Oiiiiii)", Ref(take(PyLong_FromDouble(t.year))).get(), t.month, t.day, t.hour,
                                  t.minute, t.second, t.microsecond));
    Ref kwargs = take(PyDict_New());
    require(PyDict_SetItem(kwargs.get(), names::tzinfo, tz));
    return take(PyObject_Call(cls.get(), args.get(), kwargs.get()));
}

bool stamp_of(PyObject* dt, Stamp* out) {
    if (!PyDateTime_Check(dt)) return false;
    *out = {PyDateTime_GET_YEAR(dt),        PyDateTime_GET_MONTH(dt),         PyDateTime_GET_DAY(dt),
            PyDateTime_DATE_GET_HOUR(dt),   PyDateTime_DATE_GET_MINUTE(dt),   PyDateTime_DATE_GET_SECOND(dt),
            PyDateTime_DATE_GET_MICROSECOND(dt)};
    return true;
}

DateTimeFields fields_of(PyObject* dt) {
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

Ref to_int(PyObject* v) {
    if (PyLong_CheckExact(v)) return Ref::newref(v);
    return take(PyNumber_Long(v));
}

double int_value(PyObject* v) { return require_double(PyLong_AsDouble(v)); }

}  // namespace astronomy
