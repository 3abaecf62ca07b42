// math.pow as the host computes it: the C library's pow.
//
// With a constant exponent 2 the compiler rewrites pow(x, 2.0) as x * x.
// The product is correctly rounded, but the library's pow can land one unit
// in the last place away from it near a tie, and the host calls the library.
// Passing the exponent through a volatile keeps the library call.
#pragma once
#include "module/hostmath.h"

namespace projection {

inline double host_pow(double x, double y) {
    volatile double exponent = y;
    return hm::pow(x, exponent);
}

}  // namespace projection
