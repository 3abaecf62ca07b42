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

#include <algorithm>
#include <cmath>

namespace topology::simple {

// The mean number of segments of a line over a point of its extent along x
// and along y: the sum of their extents over the line's; infinite for a line
// of no extent along the axis. Segments are added in the order of the line.
class Crowding {
public:
    explicit Crowding(core::XY first) : west_(first.x), east_(first.x), south_(first.y), north_(first.y) {}
    // Inline, as it is asked of every segment.
    void add(core::XY a, core::XY b) {
        sum_x_ += std::fabs(b.x - a.x);
        sum_y_ += std::fabs(b.y - a.y);
        west_ = std::min(west_, b.x), east_ = std::max(east_, b.x);
        south_ = std::min(south_, b.y), north_ = std::max(north_, b.y);
    }
    double along_x() const { return mean(sum_x_, west_, east_); }
    double along_y() const { return mean(sum_y_, south_, north_); }

private:
    static double mean(double sum, double least, double most);
    double sum_x_ = 0.0, sum_y_ = 0.0;
    double west_, east_, south_, north_;
};

// Whether two segments of the line of `m` meet, but as neighbours do; or
// the budget of `m` ran out (m.exhausted()).
bool sorted_segments_meet(Meetings& m, double core::XY::*axis);

}  // namespace topology::simple
