// Whether a line is simple: no two of its segments meet except neighbours at
// their shared vertex (and, for a closed line, the first and last segment at
// the closing vertex). Exact orientation tests (core/orientation.h), so the
// answer is that of exact arithmetic on the doubles given; a line with a
// coordinate outside the range where those tests are exact is never shown
// simple.
//
// Used to pass over the union that the self-intersection check asks for: the
// union of a simple line has no node but its own ends, so it can only report
// nothing.
//
// The line is cut into runs monotone in x and y, within which no two
// segments meet, and only runs whose boxes overlap are searched, as the
// engine's own test does. The search gives up (too_costly) after a number of
// steps proportional to the segments, so that no shape makes it cost much
// more than the engine's test, to which the caller may hand the line then.
//
// Plain C++ (no Python.h).
#pragma once
#include "core/xy.h"

#include <vector>

namespace topology {

enum class Simplicity {
    simple,
    not_shown,   // two segments meet, or the line is degenerate or beyond exact arithmetic
    too_costly,  // the search gave up
};

Simplicity shown_simple(const std::vector<core::XY>& points);

}  // namespace topology
