// Moon rise and set within the 24 hours after an instant.
//
// The altitude is sampled at every whole hour; each two-hour stretch
// (hours i-1, i, i+1 for odd i) is replaced by the parabola through its
// three samples, whose zeros within the stretch are the horizon crossings
// (quadratic interpolation). Altitudes are reduced by `hc` first, so a
// crossing is where the sampled altitude passes hc.
#pragma once
#include "core/hostmath.h"

#include <optional>

namespace astronomy::astro {

struct RiseSet {
    std::optional<double> rise, set;  // hours after the instant
    bool always_up = false, always_down = false;
};

// Zeros of y(x) = a x^2 + b x + c on [-1, 1] for the stretch samples
// (y0, y1, y2) at x = -1, 0, 1, with the rise or set each one is.
struct StretchCrossings {
    int roots = 0;
    double x1 = 0, x2 = 0;
    double ye = 0;  // the parabola's value at its vertex
};

inline StretchCrossings stretch_crossings(double h0, double h1, double h2) {
    StretchCrossings s;
    double a = ((h0 + h2) / 2) - h1;
    double b = (h2 - h0) / 2;
    if (a == 0) {  // the samples lie on a line: its zero, if any
        s.ye = h1;
        if (b != 0) {
            s.x1 = (-h1) / b;
            if (core::hm::fabs(s.x1) <= 1) s.roots = 1;
        }
        return s;
    }
    double xe = (-b) / (2 * a);
    s.ye = ((a * xe) + b) * xe + h1;
    double d = (b * b) - ((4 * a) * h1);
    if (d >= 0) {
        double dx = core::hm::sqrt(d) / (core::hm::fabs(a) * 2);
        s.x1 = xe - dx;
        s.x2 = xe + dx;
        if (core::hm::fabs(s.x1) <= 1) s.roots += 1;
        if (core::hm::fabs(s.x2) <= 1) s.roots += 1;
        if (s.x1 < -1) s.x1 = s.x2;
    }
    return s;
}

inline void keep_first(std::optional<double>& event, double hours) {
    if (!event) event = hours;
}

// `altitude_at(hour)` gives the altitude `hour` whole hours after the
// instant; `altitude0` is the one at the instant.
template <class AltitudeAt>
RiseSet find_rise_set(double altitude0, double hc, AltitudeAt&& altitude_at) {
    RiseSet out;
    double h0 = altitude0 - hc;
    bool all_above = h0 > 0;  // every sample so far above the reduced horizon
    for (int i = 1; i <= 23; i += 2) {
        double h1 = altitude_at(i) - hc;
        double h2 = altitude_at(i + 1) - hc;
        all_above = all_above && h1 > 0 && h2 > 0;
        StretchCrossings s = stretch_crossings(h0, h1, h2);
        // The first rise and the first set are kept: a later brief
        // re-rise (or re-set) within the window does not replace them.
        if (s.roots == 1) {
            if (h0 < 0)
                keep_first(out.rise, i + s.x1);
            else
                keep_first(out.set, i + s.x1);
        } else if (s.roots == 2) {
            keep_first(out.rise, i + (s.ye < 0 ? s.x2 : s.x1));
            keep_first(out.set, i + (s.ye < 0 ? s.x1 : s.x2));
        }
        if (out.rise && out.set) break;
        h0 = h2;
    }
    // Without a crossing no sample changed side: the samples say which.
    if (!out.rise && !out.set) {
        out.always_up = all_above;
        out.always_down = !all_above;
    }
    return out;
}

}  // namespace astronomy::astro
