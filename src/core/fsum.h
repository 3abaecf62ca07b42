// The compensated sum of the host's built-in sum() over floats (Python 3.12):
// Neumaier's improvement of Kahan-Babuska summation, the compensation added
// once at the end, and only while it is finite so that an infinite or
// overflowed total stays as it is instead of becoming NaN.
//
// Use: `core::FloatSum s; for (double x : xs) s.add(x); double total = s.total();`
// gives sum(xs) for a list of floats, bit for bit (sum([]) is the int 0,
// which the caller decides about; total() of no terms is 0.0).
#pragma once
#include <cmath>

namespace core {

class FloatSum {
public:
    void add(double x) {
        const double t = sum_ + x;
        if (std::fabs(sum_) >= std::fabs(x))
            c_ += (sum_ - t) + x;
        else
            c_ += (x - t) + sum_;
        sum_ = t;
    }
    double total() const {
        if (c_ != 0.0 && std::isfinite(c_)) return sum_ + c_;
        return sum_;
    }

private:
    double sum_ = 0.0;
    double c_ = 0.0;
};

}  // namespace core
