// Whether the self-intersection check may pass over a line's union: the
// line shown simple by the proof of simple_line.h or, where that search
// gives up, by the engine's own test.
#pragma once
#include "core/xy.h"

#include <vector>

namespace topology::checking {

bool known_simple(const std::vector<core::XY>& points);

}  // namespace topology::checking
