// Astronomy.sun: the sun's position for an instant and the times of the
// fourteen day-phase events of the solar day around it.
#include "astronomy/bodies.h"
#include "astronomy/celestial.h"
#include "astronomy/dispatch.h"
#include "astronomy/names.h"
#include "astronomy/observation.h"
#include "astronomy/utc_clock.h"
#include "runtime/pytext.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace astronomy {

namespace {

struct Event {
    Ref name;
    std::optional<double> julian;  // absent: the sun never reaches the event's altitude that day
    Ref text;                      // str(cls.JulianToUTC(julian)), or None
};

// Each event's text is made as the event is listed, so that the calendar
// conversion (perhaps a subclass's) meets the events in list order.
Event event(const UtcClock& clock, Ref name, std::optional<double> julian) {
    Ref text = julian ? clock.text(*julian) : Ref::newref(Py_None);
    return {std::move(name), julian, std::move(text)};
}

// The solar day: noon, the nadir before it, and for every row of the
// class's event table (altitude text, rising name, setting name) the two
// moments at which the sun passes that altitude plus the horizon's dip.
std::vector<Event> day_events(PyObject* cls, double d, double lw, double phi, double dip) {
    double n = astro::julian_cycle(d, lw);
    double ds = astro::approx_transit(0, lw, n);
    double m = solarMeanAnomaly(cls, ds);
    double l = eclipticLongitude(cls, m);
    double dec = declination(cls, l, 0, true);
    double jnoon = astro::solar_transit_j(ds, m, l, j2000(cls));
    UtcClock clock(cls);
    std::vector<Event> events;
    events.push_back(event(clock, Ref::newref(names::noon_), jnoon));
    events.push_back(event(clock, Ref::newref(names::midnight), jnoon - 0.5));

    Ref table = class_attribute(cls, names::sunshine);
    Py_ssize_t rows = require(PyObject_Length(table.get()));
    for (Py_ssize_t i = 0; i < rows; ++i) {
        Ref row = take(PySequence_GetItem(table.get(), i));
        Ref text = take(PySequence_GetItem(row.get(), 0));
        Ref angle = take(PyNumber_Float(text.get()));
        double h0 = (PyFloat_AS_DOUBLE(angle.get()) + dip) * rad(cls);
        double c = astro::hour_angle_cosine(h0, phi, dec);
        std::optional<double> rise, set;
        if (c >= -1 && c <= 1) {
            set = astro::set_j(c, lw, n, m, l, j2000(cls));
            rise = jnoon - (*set - jnoon);
        }
        events.push_back(event(clock, take(PySequence_GetItem(row.get(), 1)), rise));
        events.push_back(event(clock, take(PySequence_GetItem(row.get(), 2)), set));
    }
    // Timed events in time order (ties keep their list order), then the
    // events that do not happen.
    std::stable_sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
        if (!x.julian || !y.julian) return x.julian.has_value() && !y.julian.has_value();
        return *x.julian < *y.julian;
    });
    return events;
}

Ref phase_dict(const std::vector<Event>& events) {
    Ref phase = new_dict(static_cast<Py_ssize_t>(events.size()));
    for (const Event& e : events) require(PyDict_SetItem(phase.get(), e.name.get(), e.text.get()));
    return phase;
}

}  // namespace

PyObject* sun(Args& a) {
    PyObject* cls = a.self;
    Observation o = observe(a, true);
    double lw = (-o.longitude) * rad(cls);
    double phi = o.latitude * rad(cls);
    double dip = astro::horizon_dip(o.elevation);
    double d = to2000Year(cls, o.input.get());
    auto [dec, ra] = sunCoords(cls, d);
    double h = siderealTime(cls, d, lw) - ra;
    double az = 180 + in_degrees(cls, azimuth(cls, h, phi, dec));
    double alt = in_degrees(cls, altitude(cls, h, phi, dec));

    Ref result = new_dict(7);
    require(PyDict_SetItem(result.get(), names::Body, names::Sun));
    require(PyDict_SetItem(result.get(), names::TimeStamp, time_stamp(o).get()));
    require(PyDict_SetItem(result.get(), names::Location, location(o.longitude, o.latitude, o.elevation).get()));
    require(PyDict_SetItem(result.get(), names::Azimuth, float_obj(az).get()));
    require(PyDict_SetItem(result.get(), names::Altitude, float_obj(alt).get()));
    Ref distance = take(PyLong_FromLong(astro::kSunDistanceKm));
    require(PyDict_SetItem(result.get(), names::Distance, distance.get()));
    std::vector<Event> events = day_events(cls, d, lw, phi, dip);
    require(PyDict_SetItem(result.get(), names::Phase, phase_dict(events).get()));
    return result.release();
}

}  // namespace astronomy
