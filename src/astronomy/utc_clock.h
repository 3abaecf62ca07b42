// UTC instants held as Julian days, without making date-time objects.
//
// `sun` writes fourteen event times as text and `moon` samples the moon 24
// times through date-times: made by cls.JulianToUTC, read back by
// cls.UTCtoJulian. While those conversions are the module's own, the
// date-time class is the host's and pytz's UTC zone is its plain singleton,
// the objects would only carry the calendar fields from one step to the
// next, so this clock carries the fields itself: the numbers and texts are
// the same, the objects are skipped. Otherwise, and for any date the
// date-time class would refuse, it goes through the objects, so their
// errors and any override are honoured.
#pragma once
#include "astronomy/calendar.h"
#include "runtime/ref.h"

#include <optional>

namespace astronomy {

class UtcClock {
public:
    explicit UtcClock(PyObject* cls);

    // str(cls.JulianToUTC(jd))
    Ref text(double jd) const;
    // The fields of cls.JulianToUTC(jd), when they need no date-time object.
    std::optional<astro::CivilTime> fields(double jd) const;
    // cls.UTCtoJulian(dt) for a date-time in pytz's UTC zone, when direct.
    std::optional<double> julian(PyObject* dt) const;
    // Days since J2000 of a date-time made from `t`, whole seconds only, as
    // cls.__to2000Year would count them, when direct.
    std::optional<double> days(const astro::CivilTime& t) const;

private:
    PyObject* cls_;
    bool objects_plain_ = false;  // date-time class and UTC zone are the host's and pytz's
    bool to_utc_ = false;         // JulianToUTC is the module's own
    bool to_julian_ = false;      // UTCtoJulian and __to2000Year are the module's own
};

}  // namespace astronomy
