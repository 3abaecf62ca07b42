// Calendar dates and Julian days, both ways; see calendar.h.
#include "astronomy/calendar.h"

#include <cmath>

namespace astronomy::astro {

double julian_day(double year, double month, double day, double hour, double minute, double second) {
    if (month == 1 || month == 2) {
        month = month + 12;
        year = year - 1;
    }
    double g = 0;
    if (year > 1582 || (year == 1582 && month > 10) || (year == 1582 && month == 10 && day >= 15))
        g = 2 - std::trunc(year / 100) + std::trunc(year / 400);
    // The first three terms are whole numbers: they add exactly, as the
    // host's integers do, before 63.5 makes the sum a float.
    double j = std::trunc(365.25 * (year + 4712)) + std::trunc(30.61 * (month + 1)) + day - 63.5 + g;
    return j + hour / 24 + minute / 60 / 24 + second / 60 / 60 / 24;
}

namespace {

// The day's place in the March-based year that holds it: 59 is 1 March.
void month_and_day(double julian, double year, CivilTime* out) {
    double y = year;
    double muYD = julian - std::trunc(365.25 * (y + 4712)) - 1;
    while (muYD < 59) {
        y = y - 1;
        muYD = julian - std::trunc(365.25 * (y + 4712)) - 1;
    }
    double m = std::trunc((muYD + 64) / 30.61) - 1;
    out->month = static_cast<int>(m > 12 ? m - 12 : m);
    out->day = static_cast<int>(std::trunc(muYD - std::trunc(30.61 * (m + 1)) + 64));
}

void time_of_day(double fraction, CivilTime* out) {
    double hh = 0, mm = 0;
    double re = std::modf(fraction * 24, &hh);
    re = std::modf(re * 60, &mm);
    double ss = re * 60;
    double ms = (ss - std::trunc(ss)) * 1000 * 1000;
    out->hour = static_cast<int>(hh);
    out->minute = static_cast<int>(mm);
    out->second = static_cast<int>(ss);
    out->microsecond = static_cast<int>(ms);
}

}  // namespace

CivilStatus civil_of_julian(double jd, CivilTime* out) {
    double julian = 0;
    double re = std::modf(jd + 0.5, &julian);
    if (julian >= 2299161) {
        julian = julian + 10;
        double a = (julian - 2268993) / 36524.25;
        if (std::isinf(a)) return CivilStatus::infinite;
        a = std::trunc(a);
        julian = julian + a - std::trunc((a + 3) / 4);
    }
    double y = julian / 365.25;
    if (std::isnan(y)) return CivilStatus::nan;
    if (std::isinf(y)) return CivilStatus::infinite;
    out->year = std::trunc(y) - 4712;
    out->month = out->day = 1;
    if (out->year >= 1 && out->year <= 9999) month_and_day(julian, out->year, out);
    time_of_day(re, out);
    return CivilStatus::ok;
}

}  // namespace astronomy::astro
