// The arguments sun and moon share, and their time stamps; see observation.h.
#include "astronomy/observation.h"

#include "astronomy/bodies.h"
#include "astronomy/datetimes.h"
#include "astronomy/names.h"
#include "runtime/globals.h"
#include "runtime/messages.h"
#include "runtime/pytext.h"

#include <cmath>
#include <string>

namespace astronomy {

namespace {


// name holds the address of the interned name's slot, not its value, so the static table can be
// built before start-up fills the slot.
struct FieldRange {
    PyObject* const* name;
    long low, high;
};

// The six rows must follow the order of the parameters from P::year onward and of
// Observation::fields, because observe pairs a.obj[P::year + i] with kFields[i]. Both bounds are
// inclusive.
const FieldRange kFields[6] = {
    {&names::year, 1, 9999}, {&names::month, 1, 12}, {&names::day, 1, 31},
    {&names::hour, 0, 23},   {&names::minute, 0, 59}, {&names::second, 0, 61},
};

// A field given as None takes the clock's; any other is held to its range
// by the host's ordering (bounds pass; NaN passes and fails later in int()).
Ref settle(PyObject* value, const FieldRange& r, PyObject* now) {
    // Every field given as None is read from the same clock instant, `now`.
    if (value == Py_None) return take(PyObject_GetAttr(now, *r.name));
    Ref low = take(PyLong_FromLong(r.low)), high = take(PyLong_FromLong(r.high));
    // A value outside the bounds is reported by its own name and span; for example month 13 is
    // compared against 12 and gives not_in_span(13, 1, 12, "month").
    if (require(PyObject_RichCompareBool(value, low.get(), Py_LT)) ||
        require(PyObject_RichCompareBool(value, high.get(), Py_GT))) {
        msg::not_in_span(value, r.low, r.high, PyUnicode_AsUTF8(*r.name));
    }
    // The caller's value is kept unconverted, so a second such as 30.5 still carries its fraction
    // into microsecond_of.
    return Ref::newref(value);
}

// The microsecond from the fraction of `second`, in the value's own
// arithmetic: (second - int(second)) * 1000 * 1000, truncated.
Ref microsecond_of(PyObject* second, PyObject* whole) {
    // An exact float takes the double path: 30.25 gives 0.25 * 1e6 = 250000, and PyLong_FromDouble
    // truncates toward zero.
    if (PyFloat_CheckExact(second)) {
        double s = PyFloat_AS_DOUBLE(second);
        return take(PyLong_FromDouble((s - std::trunc(s)) * 1000 * 1000));
    }
    // Any other numeric type does the same arithmetic in its own type; a plain int gives a
    // fraction of 0 and so 0 microseconds.
    Ref thousand = take(PyLong_FromLong(1000));
    Ref fraction = take(PyNumber_Subtract(second, whole));
    Ref milli = take(PyNumber_Multiply(fraction.get(), thousand.get()));
    Ref micro = take(PyNumber_Multiply(milli.get(), thousand.get()));
    return to_int(micro.get());
}

Ref input_datetime(const Ref (&fields)[6]) {
    Ref ints[6];
    for (int i = 0; i < 6; ++i) ints[i] = to_int(fields[i].get());
    // The microsecond uses the unconverted second together with its integer part ints[5], so their
    // difference is the fraction.
    Ref micro = microsecond_of(fields[5].get(), ints[5].get());
    Ref zone = utc_zone();
    Ref cls = runtime::global(names::datetime);
    Ref args = take(PyTuple_Pack(7, ints[0].get(), ints[1].get(), ints[2].get(), ints[3].get(), ints[4].get(),
                                 ints[5].get(), micro.get()));
    Ref kwargs = take(PyDict_New());
    require(PyDict_SetItem(kwargs.get(), names::tzinfo, zone.get()));
    return take(PyObject_Call(cls.get(), args.get(), kwargs.get()));
}

// str(dt); a date-time in pytz's UTC zone is written directly.
Ref text_of(PyObject* dt) {
    Stamp s;
    if (is_utc_datetime(dt) && stamp_of(dt, &s))
        return utc_text({static_cast<double>(s.year), s.month, s.day, s.hour, s.minute, s.second, s.microsecond});
    return take(PyObject_Str(dt));
}

}  // namespace

// The ranges are checked before the clock is read. utc_now is read once so that all None fields
// come from one instant and cannot straddle a tick.
Observation observe(Args& a, bool test_elevation) {
    namespace P = param::observation;
    Observation o{a.num[P::longitude], a.num[P::latitude], a.num[P::elevation]};
    msg::check_within(o.longitude, 180, "longitude");
    msg::check_within(o.latitude, 90, "latitude");
    if (test_elevation) msg::check_within(o.elevation, 10000, "elevation");
    Ref now = utc_now();
    for (int i = 0; i < 6; ++i) o.fields[i] = settle(a.obj[P::year + i], kFields[i], now.get());
    o.input = input_datetime(o.fields);
    Ref tz = runtime::global(names::tz);
    Ref local = take(PyObject_CallMethodNoArgs(tz.get(), names::tzlocal));
    // The input instant is converted to the zone returned by tz.tzlocal(); the server's zone name
    // is then read from that result.
    o.server = take(PyObject_CallMethodOneArg(o.input.get(), names::astimezone, local.get()));
    o.server_zone = take(PyObject_CallMethodNoArgs(o.server.get(), names::tzname));
    return o;
}

Ref time_stamp(const Observation& o) {
    Ref stamp = new_dict(3);
    Ref utc = text_of(o.input.get());
    Ref server = take(PyObject_Str(o.server.get()));
    require(PyDict_SetItem(stamp.get(), names::UTC, utc.get()));
    require(PyDict_SetItem(stamp.get(), names::ServerDateTime, server.get()));
    require(PyDict_SetItem(stamp.get(), names::ServerTimeZone, o.server_zone.get()));
    return stamp;
}

Ref location(double longitude, double latitude, double elevation) {
    Ref place = new_dict(3);
    const std::pair<PyObject*, double> items[] = {
        {names::Longitude, longitude}, {names::Latitude, latitude}, {names::Elevation, elevation}};
    for (const auto& [key, value] : items) require(PyDict_SetItem(place.get(), key, float_obj(value).get()));
    return place;
}

}  // namespace astronomy
