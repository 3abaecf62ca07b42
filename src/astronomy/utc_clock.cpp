// UTC instants held as Julian days; see utc_clock.h.
#include "astronomy/utc_clock.h"

#include "astronomy/datetimes.h"
#include "astronomy/dispatch.h"

namespace astronomy {

// The three flags are computed once, at construction. The direct paths are allowed only while the
// date-time class and the UTC zone are plain and the conversions are the class's own.
UtcClock::UtcClock(PyObject* cls) : cls_(cls) {
    Ref zone = utc_zone();
    objects_plain_ = plain_utc_datetimes(zone.get());
    to_utc_ = objects_plain_ && reaches_own(cls, Own::JulianToUTC);
    to_julian_ = objects_plain_ && reaches_own(cls, Own::UTCtoJulian) && reaches_own(cls, Own::to2000Year);
}

std::optional<astro::CivilTime> UtcClock::fields(double jd) const {
    astro::CivilTime t;
    // This returns nothing when the conversion is not direct, when civil_of_julian fails, or when
    // the date-time class would refuse the date, so text() falls back to the class.
    if (!to_utc_ || astro::civil_of_julian(jd, &t) != astro::CivilStatus::ok || !datetime_accepts(t)) return {};
    return t;
}

Ref UtcClock::text(double jd) const {
    if (auto t = fields(jd)) return utc_text(*t);
    // The fallback goes through the class, so any override or error from JulianToUTC reaches the
    // caller.
    Ref when = JulianToUTC(cls_, jd);
    return take(PyObject_Str(when.get()));
}

std::optional<double> UtcClock::julian(PyObject* dt) const {
    Stamp s;
    if (!to_julian_ || !stamp_of(dt, &s) || !is_utc_datetime(dt)) return {};
    return astro::julian_day(s.year, s.month, s.day, s.hour, s.minute, s.second);
}

std::optional<double> UtcClock::days(const astro::CivilTime& t) const {
    if (!to_julian_ || !datetime_accepts(t)) return {};
    return astro::julian_day(t.year, t.month, t.day, t.hour, t.minute, t.second) - j2000(cls_);
}

}  // namespace astronomy
