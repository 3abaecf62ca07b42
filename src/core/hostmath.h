// Arithmetic with the host's error rules, for the numeric cores.
//
// The cores are plain C++, but their results must be those of the same
// formulas written with Python floats and the `math` module: where Python
// raises (ZeroDivisionError for x / 0.0, ValueError "math domain error" for
// sqrt(-1), asin(2), log(0), OverflowError "math range error" for exp(1000)),
// these functions throw hm::MathError instead of returning NaN or inf.
// The boundary (guarded, runtime/errors.h) turns it into the host's exception.
// Plain +, -, * never raise in Python (they give inf or nan silently), so the
// cores use the operators directly for those.
#pragma once
#include "core/angle.h"

#include <cmath>

namespace core::hm {

enum class MathErrc {
    domain,          // ValueError: math domain error
    range,           // OverflowError: math range error
    div_zero,        // ZeroDivisionError: float division by zero
    floordiv_zero,   // ZeroDivisionError: float floor division by zero
    mod_zero,        // ZeroDivisionError: float modulo
    int_infinity,    // OverflowError: cannot convert float infinity to integer
    int_nan,         // ValueError: cannot convert float NaN to integer
    power_overflow,  // OverflowError (34, 'Numerical result out of range'): x ** y
};

struct MathError {
    MathErrc code;
};

[[noreturn]] inline void fail(MathErrc c) { throw MathError{c}; }

// Python's float true division.
inline double div(double a, double b) {
    if (b == 0.0) fail(MathErrc::div_zero);
    return a / b;
}

// Python's float modulo: the result takes the sign of the divisor.
inline double mod(double a, double b) {
    if (b == 0.0) fail(MathErrc::mod_zero);
    double m = std::fmod(a, b);
    if (m != 0.0) {
        if ((b < 0.0) != (m < 0.0)) m += b;
    } else {
        m = std::copysign(0.0, b);
    }
    return m;
}

// Python's float floor division (float_floor_div / _float_div_mod).
inline double floordiv(double a, double b) {
    if (b == 0.0) fail(MathErrc::floordiv_zero);
    double m = std::fmod(a, b);
    double d = (a - m) / b;
    if (m != 0.0) {
        if ((b < 0.0) != (m < 0.0)) d -= 1.0;
    }
    double fd;
    if (d != 0.0) {
        fd = std::floor(d);
        if (d - fd > 0.5) fd += 1.0;
    } else {
        fd = std::copysign(0.0, a / b);
    }
    return fd;
}

// math_1 rules: nan from a non-nan argument is a domain error; an infinite
// result from a finite argument is a range error when the function can
// overflow, else a domain error.
inline double check1(double x, double r, bool can_overflow) {
    if (std::isnan(r)) {
        if (!std::isnan(x)) fail(MathErrc::domain);
    } else if (std::isinf(r) && std::isfinite(x)) {
        fail(can_overflow ? MathErrc::range : MathErrc::domain);
    }
    return r;
}

inline double sqrt(double x) { return check1(x, std::sqrt(x), false); }
inline double sin(double x) { return check1(x, std::sin(x), false); }
inline double cos(double x) { return check1(x, std::cos(x), false); }
inline double tan(double x) { return check1(x, std::tan(x), false); }
inline double asin(double x) { return check1(x, std::asin(x), false); }
inline double acos(double x) { return check1(x, std::acos(x), false); }
// math.sin(x) and math.cos(x) of one angle in one call. glibc's sincos
// shares its code paths with sin and cos and gives the same two doubles bit
// for bit (checked on tens of millions of arguments, all ranges and
// specials), at about two thirds of their cost; elsewhere the two are called.
inline void sincos(double x, double& s, double& c) {
#if defined(__GLIBC__)
    ::sincos(x, &s, &c);
#else
    s = std::sin(x);
    c = std::cos(x);
#endif
    check1(x, s, false);
    check1(x, c, false);
}
inline double atan(double x) { return std::atan(x); }
inline double atan2(double y, double x) { return std::atan2(y, x); }
inline double exp(double x) { return check1(x, std::exp(x), true); }
inline double fabs(double x) { return std::fabs(x); }
inline double floor(double x) { return std::floor(x); }
inline double ceil(double x) { return std::ceil(x); }

// int(x), math.floor(x) and math.ceil(x) of a float: infinity and NaN cannot
// become an integer.
inline double integral_check(double x) {
    if (std::isinf(x)) fail(MathErrc::int_infinity);
    if (std::isnan(x)) fail(MathErrc::int_nan);
    return x;
}
inline double degrees(double x) { return x * core::kDegPerRad; }
inline double radians(double x) { return x * core::kRadPerDeg; }

// math.log / math.log10: non-positive arguments are domain errors.
inline double log(double x) {
    if (std::isnan(x)) return x;
    if (x <= 0.0) fail(MathErrc::domain);
    return std::log(x);
}
inline double log10(double x) {
    if (std::isnan(x)) return x;
    if (x <= 0.0) fail(MathErrc::domain);
    return std::log10(x);
}

// math.fmod: fmod(x, 0) and fmod(inf, y) are domain errors.
inline double fmod(double x, double y) {
    if (std::isinf(y) && std::isfinite(x)) return x;
    double r = std::fmod(x, y);
    if (std::isnan(r) && !std::isnan(x) && !std::isnan(y)) fail(MathErrc::domain);
    return r;
}

// Two powers, each the host's where it is used; they differ in the errors
// they raise, and both compute through the C library's pow. The exponent
// passes through a volatile so that the compiler cannot rewrite pow(x, 2.0)
// as x * x: the product is correctly rounded, the library's pow can differ
// from it in the last place.
//
// pow: math.pow (and float ** float with finite operands): ValueError "math
// domain error" for 0 to a negative power and a negative base to a
// non-integer power, OverflowError "math range error" for an infinite power
// of finite operands; non-finite operands go to the library unchecked.
inline double pow(double x, double y) {
    volatile double exponent = y;
    y = exponent;
    if (!std::isfinite(x) || !std::isfinite(y)) return std::pow(x, y);
    if (x == 0.0 && y < 0.0) fail(MathErrc::domain);
    if (x < 0.0 && y != std::floor(y)) fail(MathErrc::domain);
    double r = std::pow(x, y);
    if (std::isinf(r)) fail(MathErrc::range);
    return r;
}

// pow_overflow_checked: the float power operator's overflow alone:
// OverflowError (34, 'Numerical result out of range') when finite operands
// give an infinite power (0 to a negative power among them); any other
// result, NaN included, comes back as the library gives it.
inline double pow_overflow_checked(double x, double y) {
    volatile double exponent = y;
    const double r = std::pow(x, exponent);
    if (std::isinf(r) && std::isfinite(x) && std::isfinite(y)) fail(MathErrc::power_overflow);
    return r;
}

// (dx ** 2 + dy ** 2) ** 0.5 as the host evaluates it, each power by
// pow_overflow_checked and dx's square first (neither hypot nor sqrt, which
// can differ from it in the last place).
inline double plane_distance(double dx, double dy) {
    return pow_overflow_checked(pow_overflow_checked(dx, 2.0) + pow_overflow_checked(dy, 2.0), 0.5);
}

}  // namespace core::hm
