// Astronomy.moon: the moon's place, illumination, phase name and its rise
// and set within the next 24 hours, geocentric.
#include "astronomy/bodies.h"
#include "astronomy/celestial.h"
#include "astronomy/datetimes.h"
#include "astronomy/dispatch.h"
#include "astronomy/names.h"
#include "astronomy/observation.h"
#include "astronomy/rise_set.h"
#include "astronomy/utc_clock.h"
#include "runtime/pytext.h"

#include <cmath>

namespace astronomy {

namespace {

struct MoonCoords {
    double ra, dec, dist;
};

// The ecliptic coordinates come from astro::moon_ecliptic, while right ascension and declination
// go through the class's own formulas, so a subclass that rebinds those formulas changes the
// moon's position. Unlike the sun's zero latitude, the latitude b is passed as a float.
MoonCoords moon_coords(PyObject* cls, double d) {
    astro::MoonEcliptic e = astro::moon_ecliptic(d, rad(cls));
    double ra = rightAscension(cls, e.l, e.b);
    double dec = declination(cls, e.l, e.b);
    return {ra, dec, e.dist};
}

// A UTC instant as the whole fields the moon's position is computed from;
// `second` carries the microseconds as a fraction.
struct Instant {
    astro::CivilTime t;
    double second;
};

struct MoonPosition {
    double azimuth, altitude, distance, parallactic;  // radians, refracted altitude, km
};

// Days since J2000 of the date-time made from the instant's fields.
double days_of(PyObject* cls, const UtcClock& clock, const Instant& at) {
    // Splits the fractional second into whole seconds and microseconds: 12.25 becomes second 12
    // and microsecond 250000. When the clock can't give the day count, a UTC date-time is built
    // from the fields and passed through the class's to2000Year.
    astro::CivilTime t = at.t;
    t.second = static_cast<int>(std::trunc(at.second));
    t.microsecond = static_cast<int>((at.second - std::trunc(at.second)) * 1000 * 1000);
    if (auto d = clock.days(t)) return *d;
    Ref zone = utc_zone();
    Ref when = new_datetime(t, zone.get());
    return to2000Year(cls, when.get());
}

MoonPosition moon_position(PyObject* cls, const UtcClock& clock, double longitude, double latitude,
                           const Instant& at) {
    // lw is the longitude negated and taken to radians, and the hour angle H is sidereal time
    // minus the moon's right ascension. Refraction is added to the altitude after the parallactic
    // angle is taken, and the azimuth is computed last from the same H.
    double d = days_of(cls, clock, at);
    double lw = (-longitude) * rad(cls);
    double phi = latitude * rad(cls);
    MoonCoords c = moon_coords(cls, d);
    double H = siderealTime(cls, d, lw) - c.ra;
    double h = altitude(cls, H, phi, c.dec);
    double pa = astro::parallactic_angle(H, phi, c.dec);
    h = h + astro::astro_refraction(h);
    return {azimuth(cls, H, phi, c.dec), h, c.dist, pa};
}

// The settled date fields enter the position as exact integers.
Instant instant_of_fields(const Observation& o) {
    // The first five fields, year to minute, must be exact ints that fit a long long. The second
    // keeps its fraction as a double, so microsecond stays 0.
    int v[5];
    for (int i = 0; i < 5; ++i) {
        PyObject* f = o.fields[i].get();
        require_exact_int(f);
        v[i] = static_cast<int>(require_ll(PyLong_AsLongLong(f)));  // the input date-time holds them
    }
    return {{static_cast<double>(v[0]), v[1], v[2], v[3], v[4], 0, 0}, as_double(o.fields[5].get())};
}

// A date-time that stamp_of accepts is read directly. Otherwise its fields are read one by one,
// and year, month, day, hour and minute must be exact ints.
Instant instant_of_datetime(PyObject* dt) {
    Stamp s;
    if (stamp_of(dt, &s)) {
        return {{static_cast<double>(s.year), s.month, s.day, s.hour, s.minute, 0, 0},
                s.second + static_cast<double>(s.microsecond) / 1000 / 1000};
    }
    DateTimeFields f = fields_of(dt);
    auto whole = [](const Ref& r) {
        require_exact_int(r.get());
        return static_cast<int>(int_value(r.get()));
    };
    double second = int_value(f.second.get()) + int_value(f.microsecond.get()) / 1000 / 1000;
    require_exact_int(f.year.get());
    return {{int_value(f.year.get()), whole(f.month), whole(f.day), whole(f.hour), whole(f.minute), 0, 0}, second};
}

// `date` moved on by `hours`, through the Julian day.
Ref hours_later(PyObject* cls, PyObject* date, double hours) {
    // The hours become a fraction of a day: 6 hours adds 0.25 to the Julian day.
    return JulianToUTC(cls, UTCtoJulian(cls, date) + hours / 24);
}

// For example, 30 seconds and 500000 microseconds give a second of 30.5.
Instant instant_of(const astro::CivilTime& t) {
    return {t, t.second + static_cast<double>(t.microsecond) / 1000 / 1000};
}

// PyDict_SetItem adds its own reference, so the Ref passed by value drops the caller's reference
// when it goes out of scope.
void set(PyObject* dict, PyObject* key, Ref value) { require(PyDict_SetItem(dict, key, value.get())); }

// Gives None when no crossing was found. Otherwise it gives the moment that many hours after the
// input, as text: through the clock's Julian day when it has one, else as str of the date-time
// from hours_later.
Ref moment_text(PyObject* cls, const UtcClock& clock, PyObject* input, const std::optional<double>& hours) {
    if (!hours) return Ref::newref(Py_None);
    if (auto j = clock.julian(input)) return clock.text(*j + *hours / 24);
    Ref when = hours_later(cls, input, *hours);
    return take(PyObject_Str(when.get()));
}

// Lit fraction, phase name and bright-limb angle at the input instant.
void add_illumination(PyObject* cls, PyObject* phase, PyObject* input) {
    // The illumination is taken at the input instant through the class's to2000Year. sunCoords
    // returns declination first, then right ascension.
    double d = to2000Year(cls, input);
    MoonCoords m = moon_coords(cls, d);
    auto [sdec, sra] = sunCoords(cls, d);
    astro::Illumination ill = astro::moon_illumination(m.ra, m.dec, m.dist, sdec, sra);
    set(phase, names::fraction, float_obj(ill.fraction));
    set(phase, names::phaseName, take(PyUnicode_FromString(astro::phase_name(ill.phase))));
    set(phase, names::angle, float_obj(in_degrees(cls, ill.angle)));
}

void add_rise_set(PyObject* cls, const UtcClock& clock, PyObject* phase, const Observation& o, double altitude0) {
    // altitude_at gives the refracted altitude a whole number of hours after the input. It uses
    // the clock's fields when the clock has a starting Julian day, else a date-time moved by
    // hours_later. The search starts from altitude0, the altitude moon() already computed at the
    // input, with a threshold of 0.133 times cls._rad.
    std::optional<double> start = clock.julian(o.input.get());
    auto altitude_at = [&](int hour) {
        std::optional<astro::CivilTime> t;
        if (start) t = clock.fields(*start + static_cast<double>(hour) / 24);
        if (t) return moon_position(cls, clock, o.longitude, o.latitude, instant_of(*t)).altitude;
        Ref when = hours_later(cls, o.input.get(), hour);
        return moon_position(cls, clock, o.longitude, o.latitude, instant_of_datetime(when.get())).altitude;
    };
    astro::RiseSet rs = astro::find_rise_set(altitude0, 0.133 * rad(cls), altitude_at);
    set(phase, names::Rise, moment_text(cls, clock, o.input.get(), rs.rise));
    set(phase, names::Set, moment_text(cls, clock, o.input.get(), rs.set));
    set(phase, names::AlwaysUp, Ref::newref(rs.always_up ? Py_True : Py_False));
    set(phase, names::AlwaysDown, Ref::newref(rs.always_down ? Py_True : Py_False));
}

}  // namespace

PyObject* moon(Args& a) {
    PyObject* cls = a.self;
    Observation o = observe(a, false);
    UtcClock clock(cls);
    MoonPosition p = moon_position(cls, clock, o.longitude, o.latitude, instant_of_fields(o));

    // Seven entries follow: Body, TimeStamp, Location, Azimuth, Altitude, Distance and Phase.
    // Phase is sized for its eight entries, and the azimuth has 180 degrees added.
    Ref result = new_dict(7);
    PyObject* r = result.get();
    set(r, names::Body, Ref::newref(names::Moon));
    set(r, names::TimeStamp, time_stamp(o));
    set(r, names::Location, location(o.longitude, o.latitude, o.elevation));
    set(r, names::Azimuth, float_obj(180 + in_degrees(cls, p.azimuth)));
    set(r, names::Altitude, float_obj(in_degrees(cls, p.altitude)));
    set(r, names::Distance, float_obj(p.distance));
    Ref phase = new_dict(8);
    set(phase.get(), names::parallacticAngle, float_obj(in_degrees(cls, p.parallactic)));
    add_illumination(cls, phase.get(), o.input.get());
    add_rise_set(cls, clock, phase.get(), o, p.altitude);
    set(r, names::Phase, phase);
    return result.release();
}

}  // namespace astronomy
