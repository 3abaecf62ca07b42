// Calendar dates and Julian days, both ways (Meeus' reckoning).
//
// Julian days count from noon UTC of 1 January 4713 BC. Dates from
// 1582-10-15 on are Gregorian, earlier ones Julian; inside both directions
// January and February are months 13 and 14 of the previous year so that a
// leap day ends its year. Every "trunc" below is the host's int() of a
// float: toward zero. The whole-number parts are held in doubles, exact for
// values below 2**53, which covers every date the host's date-time can hold.
#pragma once
#include <cstdint>

namespace astronomy::astro {

// Julian day of calendar fields. No field is range-tested: hour 24 is the
// next midnight, month 13 the next January. `year` may carry a fraction.
double julian_day(double year, double month, double day, double hour, double minute, double second);

// The fields of the UTC date-time of a Julian day, every part truncated.
struct CivilTime {
    double year;  // may lie outside any calendar; the caller's date-time refuses it
    int month, day, hour, minute, second, microsecond;
};

enum class CivilStatus {
    ok,
    nan,       // int() of NaN: ValueError
    infinite,  // int() of an infinity: OverflowError
};

// Dates whose year lies outside [1, 9999] stop before the month search (which
// would not end for absurd day numbers); their month and day are then 1.
CivilStatus civil_of_julian(double julian, CivilTime* out);

}  // namespace astronomy::astro
