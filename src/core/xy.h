// A point of the plane: x (easting or longitude) and y (northing or
// latitude), for the plain C++ cores that take lines and rings as vectors of
// points.
#pragma once

namespace core {

struct XY {
    double x, y;
};

}  // namespace core
