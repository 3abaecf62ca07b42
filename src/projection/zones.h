// Zone numbering of the 6-degree and 3-degree projection zones.
//
// 6-degree zones run 1 to 60 eastward from 0 degrees (zone k covers
// 6(k-1) <= c < 6k of the zone position c = (longitude + 360) mod 360);
// 3-degree zones run 1 to 120 about the meridians 3k, with 0 <= c < 1.5
// counted to zone 1. A longitude on a border belongs to the eastern zone.
// Plain C++; longitudes are decimal degrees already checked to lie in range.
#pragma once

#include "core/hostmath.h"

namespace projection::zones {

// (longitude + 360) modulo 360, the host's float modulo (0 <= c < 360).
inline double position(double longitude) {
    double c = core::hm::fmod(longitude + 360.0, 360.0);
    if (c < 0) c += 360.0;
    return c;
}

inline long long zone6(double longitude) {
    return static_cast<long long>(core::hm::floordiv(position(longitude) + 6, 6));
}

inline long long zone3(double longitude) {
    const long long z = static_cast<long long>(core::hm::floordiv(position(longitude) + 0.5 * 3, 3));
    return z > 1 ? z : 1;
}

// Central meridians of zones already checked to lie in 1..60 and 1..120.
inline double meridian6(long long zone) { return (zone - 0.5) * 6 - (zone <= 30 ? 0 : 360); }
inline long long meridian3(long long zone) { return zone * 3 - (zone <= 60 ? 0 : 360); }

}  // namespace projection::zones
