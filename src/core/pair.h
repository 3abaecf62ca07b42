// Two doubles, the result of every forward and inverse projection:
// (easting, northing) or (longitude, latitude), in the order the method
// returns them. Use: `core::Pair r = albers::forward(...); r.first`.
#pragma once

namespace core {

struct Pair {
    double first, second;
};

}  // namespace core
