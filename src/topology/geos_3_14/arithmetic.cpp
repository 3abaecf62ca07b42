// GEOS's own geometric primitives; see arithmetic.h.
#include "topology/geos_3_14/arithmetic.h"

#include <cmath>
#include <cstddef>

namespace topology::geos_3_14 {
namespace {

using core::XY;

// A double-double number, hi + lo, with GEOS's sum and product (Dekker's,
// splitting by 2^27 + 1): geos::math::DD.
struct DD {
    double hi, lo;

    // geos::math::DD::selfAdd(double yhi, double ylo)
    DD operator+(DD y) const {
        const double S = hi + y.hi, T = lo + y.lo;
        double e = S - hi;
        const double f = T - lo;
        double s = S - e, t = T - f;
        s = (y.hi - e) + (hi - s);
        t = (y.lo - f) + (lo - t);
        e = s + T;
        const double H = S + e;
        const double h = e + (S - H);
        e = t + h;
        const double zhi = H + e;
        return {zhi, e + (H - zhi)};
    }
    // geos::math::DD::selfSubtract, a sum with the negation
    DD operator-(DD y) const { return *this + DD{-1 * y.hi, -1 * y.lo}; }
    // geos::math::DD::selfMultiply(double yhi, double ylo)
    DD operator*(DD y) const {
        constexpr double kSplit = 134217729.0;
        double C = kSplit * hi, hx = C - hi, c = kSplit * y.hi;
        hx = C - hx;
        const double tx = hi - hx;
        double hy = c - y.hi;
        C = hi * y.hi;
        hy = c - hy;
        const double ty = y.hi - hy;
        c = ((((hx * hy - C) + hx * ty) + tx * hy) + tx * ty) + (hi * y.lo + lo * y.hi);
        const double zhi = C + c;
        hx = C - zhi;
        return {zhi, c + hx};
    }
    // geos::math::DD::signum
    int sign() const {
        if (hi < 0 || (hi == 0 && lo < 0)) return -1;
        if (hi > 0 || (hi == 0 && lo > 0)) return 1;
        return 0;
    }
};

DD dd(double x) { return {x, 0.0}; }

}  // namespace

// The rest of geos::algorithm::CGAlgorithmsDD::orientationIndex, past its
// filter.
int orientation_in_double_double(XY p1, XY p2, XY q) {
    const DD dx1 = dd(p2.x) + dd(-p1.x), dy1 = dd(p2.y) + dd(-p1.y);
    const DD dx2 = dd(q.x) + dd(-p2.x), dy2 = dd(q.y) + dd(-p2.y);
    return (dx1 * dy2 - dy1 * dx2).sign();
}

// geos::geom::Quadrant::quadrant(double dx, double dy)
int quadrant(double dx, double dy) {
    if (dx == 0.0 && dy == 0.0) throw Raise{};
    if (dx >= 0) return dy >= 0 ? 0 : 3;
    return dy >= 0 ? 1 : 2;
}

// geos::algorithm::PolygonNodeTopology::compareAngle
int compare_angle(XY origin, XY p, XY q) {
    const int qp = quadrant(p.x - origin.x, p.y - origin.y);
    const int qq = quadrant(q.x - origin.x, q.y - origin.y);
    if (qp != qq) return qp > qq ? 1 : -1;
    return orientation(origin, q, p);
}

// geos::algorithm::Orientation::isCCW(const CoordinateSequence*)
bool counter_clockwise(std::span<const XY> ring) {
    if (ring.size() < 4) return false;
    const std::size_t n = ring.size() - 1;
    // The first highest vertex reached by a rising segment.
    std::size_t up = 0;
    XY high = ring[0], low{};
    double previous = high.y;
    for (std::size_t i = 1; i <= n; ++i) {
        const double y = ring[i].y;
        if (y > previous && y >= high.y) {
            up = i;
            high = ring[i];
            low = ring[i - 1];
        }
        previous = y;
    }
    if (up == 0) return false;  // flat
    // The first vertex below it after it, and the one before that.
    std::size_t down = up;
    do down = (down + 1) % n;
    while (down != up && ring[down].y == high.y);
    const XY down_low = ring[down];
    const XY down_high = ring[down > 0 ? down - 1 : n - 1];
    if (same(high, down_high)) {
        if (same(low, high) || same(down_low, high) || same(low, down_low)) return false;
        return orientation(low, high, down_low) == 1;
    }
    return down_high.x - high.x < 0;  // a flat top: its direction tells
}

}  // namespace topology::geos_3_14
