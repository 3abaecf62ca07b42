// Whether a line is simple: no two of its segments meet except neighbours at
// their shared vertex (and, for a closed line, the first and last segment at
// the closing vertex). Exact orientation tests (core/orientation.h), so the
// answer is that of exact arithmetic on the doubles given; a line with a
// coordinate outside the range where those tests are exact is never shown
// simple.
//
// Used to pass over the union that the self-intersection check asks for: the
// union of a simple line has no node but its own ends, so it can only report
// nothing. The test may give up (answer false) when a line would cost too
// many comparisons; false only means "not shown simple".
//
// Plain C++ (no Python.h).
#pragma once
#include "core/xy.h"

#include <vector>

namespace topology {

bool shown_simple(const std::vector<core::XY>& points);

}  // namespace topology
