// Points told apart as the engine tells them; see point_set.h.
#include "topology/geos_3_14/point_set.h"

#include <bit>
#include <chrono>
#include <cmath>

namespace topology::geos_3_14 {
namespace {

// splitmix64's finaliser: every bit of the input moves every bit of the
// output.
std::uint64_t mix(std::uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Drawn once per process, from where its code was loaded and when it first
// asked.
std::uint64_t salt() {
    static const std::uint64_t drawn =
        mix(reinterpret_cast<std::uintptr_t>(&drawn) ^
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return drawn;
}

// -0 and 0 are one ordinate.
std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v + 0.0); }

bool has_nan(core::XY p) { return std::isnan(p.x) || std::isnan(p.y); }

}  // namespace

std::size_t PointSet::home(core::XY p) const {
    return static_cast<std::size_t>(mix(bits(p.x) ^ salt()) ^ mix(bits(p.y) + salt())) & mask_;
}

PointSet::PointSet(std::span<const core::XY> points) {
    std::size_t size = 16;
    while (size < 2 * points.size()) size *= 2;
    slots_.assign(size, kNone);
    mask_ = size - 1;
    for (const core::XY p : points) {
        if (has_nan(p)) continue;
        std::size_t s = home(p);
        while (slots_[s] != kNone && !(points_[slots_[s]].x == p.x && points_[slots_[s]].y == p.y)) s = (s + 1) & mask_;
        if (slots_[s] != kNone) continue;
        slots_[s] = static_cast<std::uint32_t>(points_.size());
        points_.push_back(p);
    }
}

std::uint32_t PointSet::find(core::XY p) const {
    if (slots_.empty() || has_nan(p)) return kNone;
    for (std::size_t s = home(p);; s = (s + 1) & mask_) {
        const std::uint32_t n = slots_[s];
        if (n == kNone || (points_[n].x == p.x && points_[n].y == p.y)) return n;
    }
}

}  // namespace topology::geos_3_14
