// Pi and the degree/radian factors, defined once for every numeric core.
//
// Use: `core::kPi`; `x * core::kRadPerDeg` is math.radians(x) and
// `x * core::kDegPerRad` is math.degrees(x) (the host multiplies by the
// factor, so results match to the last bit). Formulas that the reference
// arithmetic writes as `x * pi / 180` keep that order themselves: the
// grouping changes the last bit.
#pragma once

namespace core {

inline constexpr double kPi = 3.141592653589793;  // math.pi
inline constexpr double kRadPerDeg = kPi / 180.0;  // the factor math.radians applies
inline constexpr double kDegPerRad = 180.0 / kPi;  // the factor math.degrees applies

}  // namespace core
