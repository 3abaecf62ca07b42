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
// segments meet (line_runs.h), and only runs whose boxes overlap are put
// beside each other: for few runs in the order of their west bounds, for
// many through a tree of their boxes in the order of the line. Where that
// costs too much (runs lying side by side in numbers, as in a narrow band or
// a spiral), a sweep across the plane compares only runs that come next to
// each other (run_sweep.h). Each search gives up after a number of steps
// proportional to the segments; after the sweep the answer is too_costly,
// so that no shape makes the proof cost much more than the engine's own
// test, to which the caller may hand the line then.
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
