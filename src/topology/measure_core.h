// Shared pieces of the measuring cores (area and length on a datum): the
// datum constants, the range check of the cores and the host's float power.
// Plain C++, no Python.
#pragma once
#include "core/datum.h"
#include "core/hostmath.h"
#include "core/range.h"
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

// A value a core refuses throws core::RangeFault ("Invalid [name: value]
// parameter. Should be between -limit and +limit."), arithmetic errors
// core::hm::MathError; the boundary turns both into the host's exceptions.
using core::check_range;

// x ** y of the host for a finite exponent: the C library's pow, and an
// overflow error when a finite base gives an infinite power. The exponent
// passes through a volatile so that pow(x, 2.0) stays a call of pow.
inline double host_power(double x, double y) {
    volatile double exponent = y;
    const double r = std::pow(x, exponent);
    if (std::isinf(r) && std::isfinite(x)) core::hm::fail(core::hm::MathErrc::power_overflow);
    return r;
}

// (dx ** 2 + dy ** 2) ** 0.5, as the host evaluates it.
inline double plane_distance(double dx, double dy) {
    return host_power(host_power(dx, 2.0) + host_power(dy, 2.0), 0.5);
}

}  // namespace topology::measure
