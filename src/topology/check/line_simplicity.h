// Whether the self-intersection check may pass over a line's union: the
// line shown simple by the proof of simple_line.h or, where that search
// gives up, by the engine's own test.
#pragma once
#include "core/xy.h"

#include <cfenv>
#include <cmath>
#include <vector>

namespace topology::checking {

bool known_simple(const std::vector<core::XY>& points);

// The floating-point exceptions (<cfenv>'s FE_ flags) the engine's
// arithmetic may raise on a line's coordinates: none on coordinates of 0 or
// of magnitudes from 2^-200 to 2^200, where nothing it computes of a line
// without crossings overflows or underflows; an underflow below; an
// overflow and an invalid operation above, where products overflow.
int exceptions_within(const std::vector<core::XY>& points);

// Those a single coordinate may bring about. Inline, as the decoding asks it
// of every one.
inline int exceptions_at(double v) {
    const double m = std::fabs(v);
    if (m == 0.0 || (m >= 0x1p-200 && m <= 0x1p200)) return 0;
    return m < 0x1p-200 ? FE_UNDERFLOW : FE_OVERFLOW | FE_INVALID;
}

}  // namespace topology::checking
