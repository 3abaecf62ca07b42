// The segments against which GEOS's orientation test may not be exact; see
// inexact_segments.h.
#include "topology/geos_3_14/inexact_segments.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace topology::geos_3_14 {
namespace {

// Powers of two considered for Λ: beyond every place a double's bit or
// extent can take.
constexpr int kLeast = -1100, kMost = 1100;

constexpr std::uint64_t kFraction = (std::uint64_t{1} << 52) - 1;

int biased_exponent(std::uint64_t bits) { return static_cast<int>((bits >> 52) & 0x7ff); }

// The place of the lowest set bit of v (v = m * 2^place, m odd); kMost for
// 0, which is a multiple of every power.
int lowest_bit(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const int biased = biased_exponent(bits);
    if (biased == 0 && (bits & kFraction) == 0) return kMost;
    const std::uint64_t whole = biased ? (bits & kFraction) | (kFraction + 1) : bits & kFraction;
    return (biased ? biased : 1) - 1075 + std::countr_zero(whole);  // v = whole * 2^(exponent - 1075)
}

// The least k with extent <= 2^k; kLeast for 0.
int extent_place(double extent) {
    if (extent == 0.0) return kLeast;
    const auto bits = std::bit_cast<std::uint64_t>(extent);
    const int biased = biased_exponent(bits);
    if (biased == 0) return -1022;  // below the normal range
    return biased - 1023 + ((bits & kFraction) == 0 ? 0 : 1);
}

// The places k for which segment a-b is exact along one axis with Λ = 2^k:
// from its extent's place up to 50 above its ends' lowest bits (empty where
// the first exceeds the second).
struct Places {
    int from, to;
    bool hold(int k) const { return from <= k && k <= to; }
};

Places places_of(double a, double b) {
    const int low = std::min(lowest_bit(a), lowest_bit(b));
    return {extent_place(std::fabs(b - a)), std::min(kMost, low + 50)};
}

// The place k that leaves the most segments of `p` exact along `axis`.
int best_place(const std::vector<core::XY>& p, double core::XY::*axis) {
    std::vector<long> change(kMost - kLeast + 2, 0);
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        core::step();
        const Places k = places_of(p[i].*axis, p[i + 1].*axis);
        if (k.from > k.to) continue;
        ++change[k.from - kLeast];
        --change[k.to - kLeast + 1];
    }
    long exact = 0, most = -1;
    int best = kLeast;
    for (int k = kLeast; k <= kMost; ++k) {
        exact += change[k - kLeast];
        if (exact > most) most = exact, best = k;
    }
    return best;
}

}  // namespace

std::optional<std::vector<std::size_t>> inexact_segments(const std::vector<core::XY>& p, std::size_t most) {
    const int kx = best_place(p, &core::XY::x), ky = best_place(p, &core::XY::y);
    std::vector<std::size_t> inexact;
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        core::step();
        if (places_of(p[i].x, p[i + 1].x).hold(kx) && places_of(p[i].y, p[i + 1].y).hold(ky)) continue;
        if (inexact.size() == most) return std::nullopt;
        inexact.push_back(i);
    }
    return inexact;
}

}  // namespace topology::geos_3_14
