// The orientation of a point against a directed segment, exact for the
// doubles given: the rounded determinant decides where it stands clear of
// its own rounding error, and otherwise the sign is found without rounding,
// by error-free products and sums (expansions).
//
// Exact while every coordinate is 0 or of a magnitude from 2^-485 (about
// 1e-146) to 2^500 (about 3e150): the differences of such values, the
// products of those differences and the error terms of both then neither
// overflow nor fall below the least subnormal. Beyond that range the answer
// may be wrong; callers test exact_for_orientation first, or scale.
//
// Plain C++ (no Python.h).
#pragma once
#include "core/xy.h"

#include <cmath>

namespace core {

// The range of magnitudes in which the test is exact (0 is exact too).
constexpr double kOrientationLeast = 0x1p-485;
constexpr double kOrientationMost = 0x1p500;

inline bool exact_for_orientation(double v) {
    const double m = std::fabs(v);
    return m == 0.0 || (m >= kOrientationLeast && m <= kOrientationMost);
}

// The sign of (p2 - p1) x (q - p1) without rounding: for the cases the
// rounded determinant leaves open.
int orientation_exactly(XY p1, XY p2, XY q);

// The sign of the orientation of q against the directed segment p1-p2
// where the rounded determinant stands clear of its own rounding error:
// true with the sign in `sign` (1 left, -1 right, 0 collinear), false where
// only an exact computation can tell. Sound in the range where the whole
// test is exact (exact_for_orientation). Inline: lines and rings ask it of
// every vertex.
inline bool orientation_settled(XY p1, XY p2, XY q, int& sign) {
    const double detleft = (p2.x - p1.x) * (q.y - p1.y);
    const double detright = (p2.y - p1.y) * (q.x - p1.x);
    const double det = detleft - detright;
    sign = det > 0.0 ? 1 : (det < 0.0 ? -1 : 0);
    double detsum;
    if (detleft > 0.0) {
        if (detright <= 0.0) return true;
        detsum = detleft + detright;
    } else if (detleft < 0.0) {
        if (detright >= 0.0) return true;
        detsum = -detleft - detright;
    } else {
        return true;
    }
    const double errbound = 1e-15 * detsum;
    return det >= errbound || -det >= errbound;
}

// Sign of the orientation of q against the directed segment p1-p2: 1 left,
// -1 right, 0 collinear.
inline int orientation(XY p1, XY p2, XY q) {
    int sign;
    return orientation_settled(p1, p2, q, sign) ? sign : orientation_exactly(p1, p2, q);
}

}  // namespace core
