// The simple-line proof's search for lines whose runs lie side by side in
// numbers: a sweep across the plane in the order of x (and of y where x
// repeats), holding the runs it crosses in their order from south to north
// and testing each pair of runs that come next to each other in that order.
// The first point where two runs meet is found by the time the sweep reaches
// it, as two curves that meet there lie next to each other just before it;
// so the cost grows with the runs and the logarithm of the runs crossed at
// once, however closely they lie.
//
// That reasoning holds for exact arithmetic only: the order of the runs is
// kept with exact orientation tests, and the pairs it passes over are
// passed over by what exact geometry says of them. The caller makes the
// sweep's answer GEOS's where GEOS's arithmetic is exact too
// (geos_3_14/inexact_segments.h).
//
// Plain C++ (no Python.h).
#pragma once
#include "topology/check/line_runs.h"

#include <vector>

namespace topology::simple {

// Whether two of the runs `runs` (runs_of the line of `meetings`) meet, but
// as neighbouring stretches of a simple line do; or the budget ran out
// (meetings.exhausted()). `meetings` tests with exact orientations, and
// every coordinate lies where they are exact (core/orientation.h).
bool runs_meet_in_sweep(Meetings& meetings, const std::vector<Stretch>& runs);

}  // namespace topology::simple
