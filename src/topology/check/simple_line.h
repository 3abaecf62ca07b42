// Whether GEOS's noding finds no point where a line meets itself: no two of
// its segments meet except neighbours at their shared vertex (and, for a
// closed line, the first and last segment at the closing vertex), each pair
// decided as GEOS decides it.
//
// Used to pass over the union that the self-intersection check asks for:
// where GEOS's noding finds nothing, the union of the line has no node but
// its own ends, so it can only report nothing. GEOS puts two segments beside
// each other only where their boxes meet, and decides them by its line
// intersector's rules (geos_3_14/line_intersector.h) from orientation tests
// in its own arithmetic, which is not exact: a vertex 2^-104 off a segment
// may be on it for GEOS. So the proof decides every such pair as GEOS does,
// with GEOS's own orientation test (geos_3_14/arithmetic.h, while the GEOS
// loaded is the build reproduced there, geos_3_14/engine_tie.h), or, on any
// other GEOS, only where a sound floating-point filter settles the sign,
// which every GEOS's test then shares.
//
// The line is cut into runs monotone in x and y, within which no two
// segments meet or even have boxes that meet (line_runs.h). Every pair of
// segments whose boxes meet is then decided: for few runs, run against run
// in the order of their west bounds; for lines whose segments overlap few
// others along x or y, segment against segment in the order of their bounds
// along that axis (sorted_segments.h); for others, through a tree of the
// runs' boxes in the order of the line. Where that costs too much (runs
// lying side by side in numbers, as in a narrow band or a spiral), a sweep
// across the plane compares only runs that come next to each other
// (run_sweep.h). The sweep reasons in exact arithmetic, so it stands for
// GEOS only where GEOS's arithmetic is exact: for the segments where it may
// not be (geos_3_14/inexact_segments.h), every segment whose box meets
// theirs is then decided in GEOS's arithmetic too. Each search gives up
// after a number of steps proportional to the segments; beyond them the
// answer is too_costly, so that no shape makes the proof cost much more than
// GEOS's own test, to which the caller may hand the line then. CPython's
// signal handlers may stop any search (core/interrupt.h).
//
// Plain C++ (no Python.h).
#pragma once
#include "core/xy.h"

#include <vector>

namespace topology {

enum class Simplicity {
    simple,
    not_shown,   // two segments meet, or may for GEOS; or the line is degenerate
    too_costly,  // the search gave up
};

// How the proof tells the side of a point.
enum class Arithmetic {
    engine,   // GEOS's own test, reproduced operation for operation
    settled,  // signs a sound filter settles (a GEOS this module does not reproduce)
};

Simplicity shown_simple(const std::vector<core::XY>& points, Arithmetic arithmetic);

}  // namespace topology
