// Points told apart as the engine tells them (same(): x and y compared with
// ==), each numbered once and found in constant time: a table of their
// numbers, open-addressed, hashed with a salt drawn per process so that no
// choice of ordinates can make the lookups collide.
#pragma once
#include "core/xy.h"

#include <cstdint>
#include <span>
#include <vector>

namespace topology::geos_3_14 {

class PointSet {
public:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    PointSet() = default;

    // The distinct points among `points`, numbered in the order they first
    // come; a point with a NaN is the same as no point, and is left out.
    explicit PointSet(std::span<const core::XY> points);

    // The number of p (its place in points()), kNone where it is not in the
    // set.
    std::uint32_t find(core::XY p) const;

    const std::vector<core::XY>& points() const { return points_; }

private:
    std::vector<core::XY> points_;
    std::vector<std::uint32_t> slots_;  // a point's number, or kNone
    std::size_t mask_ = 0;

    std::size_t home(core::XY p) const;
};

}  // namespace topology::geos_3_14
