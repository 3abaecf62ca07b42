// Shared pieces of the measuring cores (area and length on a datum): the
// datum constants and the range check of the cores. The plane distance of
// the cores is core::hm::plane_distance.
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

}  // namespace topology::measure
