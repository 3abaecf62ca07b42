// Shared pieces of the measuring cores (area and length on a datum): the
// datum constants, the faults the cores report and the host's float power.
// Plain C++, no Python.
#pragma once
#include "core/datum.h"
#include "projection/gauss_kruger.h"

#include <cmath>
#include <cstddef>

namespace topology::measure {

// One of the four datums: semi-major axis a (metres), flattening f and the
// Gauss-Krüger series of the datum.
struct Datum {
    double a, f;
    const projection::gk::Series* series;
};

// The datum of crs code 1954, 1980, 1984 or 2000; nullptr for any other code.
const Datum* datum_of(long long crs);

// Semi-major axis of the 1984 datum, the sphere of the equator-crossing plane.
constexpr double kSphereRadius = core::kWgs84.a;

// A value a projection refuses ("Invalid [name: value] parameter. Should be
// between -limit and +limit."), or a float power that overflows (the host's
// OverflowError with errno ERANGE). Thrown by the cores; the bodies turn it
// into the host's exception. Arithmetic errors travel as core::hm::MathError.
struct Fault {
    enum Kind { out_of_range, power_overflow } kind;
    const char* name;
    double value;
    int limit;
};

// -limit <= v <= limit, else Fault (NaN fails).
inline void check_range(const char* name, double v, int limit) {
    if (!(v >= -limit && v <= limit)) throw Fault{Fault::out_of_range, name, v, limit};
}

// x ** y of the host for a finite exponent: the C library's pow, and an
// overflow error when a finite base gives an infinite power. The exponent
// passes through a volatile so that pow(x, 2.0) stays a call of pow.
inline double host_power(double x, double y) {
    volatile double exponent = y;
    const double r = std::pow(x, exponent);
    if (std::isinf(r) && std::isfinite(x)) throw Fault{Fault::power_overflow, nullptr, 0.0, 0};
    return r;
}

// (dx ** 2 + dy ** 2) ** 0.5, as the host evaluates it.
inline double plane_distance(double dx, double dy) {
    return host_power(host_power(dx, 2.0) + host_power(dy, 2.0), 0.5);
}

}  // namespace topology::measure
