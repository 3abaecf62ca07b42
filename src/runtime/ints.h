// Host integers as C++ integers, the overflow handled once.
//
// Use: `std::optional<long long> v = ints::exact(obj);` for an exact int
// (or any int): nullopt when it does not fit a long long, PyErrorSet when
// the object is no int. `ints::saturated(obj)` clamps instead (LLONG_MIN,
// LLONG_MAX), for values that only need ordering against small bounds.
// `ints::is(obj, 3)` is `obj == 3` for an exact int without any conversion
// error. `ints::c_int(x)` is the host's conversion of a whole double to a C
// int argument ("signed integer is greater than maximum").
#pragma once
#include "runtime/messages.h"
#include "runtime/ref.h"

#include <climits>
#include <optional>

namespace ints {

inline std::optional<long long> exact(PyObject* v) {
    int overflow = 0;
    long long r = require_ll(PyLong_AsLongLongAndOverflow(v, &overflow));
    if (overflow) return std::nullopt;
    return r;
}

inline long long saturated(PyObject* v) {
    int overflow = 0;
    long long r = require_ll(PyLong_AsLongLongAndOverflow(v, &overflow));
    if (overflow) return overflow > 0 ? LLONG_MAX : LLONG_MIN;
    return r;
}

// An exact int equal to `value` (false for an int beyond long long).
inline bool is(PyObject* v, long long value) {
    std::optional<long long> r = exact(v);
    return r && *r == value;
}

// OverflowError with the host's messages beyond INT_MIN..INT_MAX.
inline int c_int(double whole) {
    if (whole > INT_MAX) msg::c_int_overflow(true);
    if (whole < INT_MIN) msg::c_int_overflow(false);
    return static_cast<int>(whole);
}

}  // namespace ints
