// The arguments `sun` and `moon` share: a place tested against its ranges,
// six date fields (None takes the current UTC time), the input date-time
// they make, the server's local date-time and zone name, and the
// "TimeStamp" and "Location" parts of the results.
#pragma once
#include "runtime/compat.h"
#include "runtime/method.h"

namespace astronomy {

struct Observation {
    double longitude, latitude, elevation;
    Ref fields[6] = {};  // year, month, day, hour, minute, second, as settled
    Ref input = {};      // the input date-time, in pytz's UTC zone
    Ref server = {};     // the same instant in the server's zone
    Ref server_zone = {};
};

// `a` holds the nine parameters of sun and moon, in their order.
Observation observe(Args& a, bool test_elevation);

// A result dictionary sized for `n` keys up front.
inline Ref new_dict(Py_ssize_t n) { return take(compat::dict_presized(n)); }

Ref time_stamp(const Observation& o);
Ref location(double longitude, double latitude, double elevation);

}  // namespace astronomy
