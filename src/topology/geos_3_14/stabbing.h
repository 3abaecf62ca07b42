// Intervals of one ordinate, asked which of them hold a value: how many
// (IntervalCount, or CountsAt where the values are known before the
// intervals come), or the first of them in an order of their own, a
// segment's place in its ring or a polygon's in its part (FirstInterval).
// Built in n log n, asked in log n, whatever the intervals; infinite ends are
// ends like any other.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace topology::geos_3_14 {

struct Interval {
    double lo, hi;        // neither NaN, lo <= hi (lo < hi for half-open intervals)
    std::uint32_t order;  // its place in the order FirstInterval looks in
};

// closed: every interval holds its upper end; otherwise none does.
class IntervalCount {
public:
    IntervalCount() = default;
    IntervalCount(const std::vector<Interval>& intervals, bool closed);

    // How many of the intervals hold v (not NaN): those that start at or
    // below it, less those that end below it (or at it, where the upper ends
    // are left out).
    std::size_t count(double v) const;

private:
    std::vector<double> lo_, hi_;  // sorted
    bool closed_ = false;
};

// How many of a stream of intervals hold each of the values given first:
// each interval adds one over the run of values it holds, found by binary
// search among them; nothing of the interval is kept.
class CountsAt {
public:
    CountsAt() = default;
    explicit CountsAt(std::vector<double> values);  // none NaN

    bool empty() const { return values_.empty(); }
    void add(const Interval& i, bool closed);
    // After the last add: the counts made.
    void close();
    // How many of the intervals added hold v, one of the values.
    std::size_t count(double v) const;

private:
    std::vector<double> values_;       // sorted, distinct
    std::vector<std::int64_t> counts_;  // +1 where a run starts, -1 past its end, until close() sums them
};

// The ends split the line into slots: each end a slot, and each gap between
// two ends (and before the first, and after the last) a slot. A value falls
// in one slot, and every interval holds whole slots; so the first interval
// of each slot answers every value.
class FirstInterval {
public:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    FirstInterval() = default;
    FirstInterval(const std::vector<Interval>& intervals, bool closed);

    // The least order among the intervals that hold v (not NaN), kNone where
    // none does.
    std::uint32_t first(double v) const;

private:
    std::vector<double> ends_;          // sorted, distinct
    std::vector<std::uint32_t> first_;  // per slot

    std::size_t slot(double v) const;
};

}  // namespace topology::geos_3_14
