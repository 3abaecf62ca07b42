// The simple-line proof's first search for lines whose segments, along x or
// along y, each overlap few others (a line drawn one way, a zig-zag, a
// channel, a smooth ring, a meander): the segments in the order of their
// least ordinate along that axis, each put beside those that start before
// its greatest and whose extent along the other axis meets its own. So
// every pair of segments whose boxes meet is decided, as `Meetings`
// decides it, at a cost that grows with the pairs that overlap along the
// axis: the segments times the mean number of segments over a point of
// the axis (`crowding`).
//
// The bounds of a line's segments come in long runs that rise or fall (a
// ring has a few, a line drawn from west to east one): they are sorted by
// merging those runs, in far fewer steps than a sort that ignores them.
//
// Plain C++ (no Python.h).
#pragma once
#include "topology/check/line_runs.h"

namespace topology::simple {

// The mean number of segments of the line `p` over a point of its extent
// along `axis`: the sum of their extents over the line's; infinite for a
// line of no extent along it.
double crowding(const std::vector<core::XY>& p, double core::XY::*axis);

// Whether two segments of the line of `m` meet, but as neighbours do; or
// the budget of `m` ran out (m.exhausted()).
bool sorted_segments_meet(Meetings& m, double core::XY::*axis, core::Countdown& countdown);

}  // namespace topology::simple
