// The guard's reproduction of the engine's steps, for the tests alone: a
// shared library that tests/test_spatial_engine_steps.py builds with g++ from
// this file and the module's own sources, and calls through ctypes. Each
// answer is the engine's own code for it: -1, 0, 1 (or 0, 1), and 2 where
// the engine raises its error.
#include "topology/geos_3_14/arithmetic.h"
#include "topology/geos_3_14/library_sort.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace {

using core::XY;
using namespace topology::geos_3_14;

template <class F>
int answer(F f) {
    try {
        return f();
    } catch (const Raise&) {
        return 2;
    }
}

// Places 0 to n - 1, ordered by their keys alone: ties stay as the sort
// leaves them.
using Item = std::pair<double, std::size_t>;
std::vector<Item> items(const double* keys, std::size_t n) {
    std::vector<Item> v;
    for (std::size_t i = 0; i < n; ++i) v.emplace_back(keys[i], i);
    return v;
}
void write(const std::vector<Item>& v, std::size_t* order) {
    for (std::size_t i = 0; i < v.size(); ++i) order[i] = v[i].second;
}

}  // namespace

extern "C" {

int probe_orientation(double ax, double ay, double bx, double by, double qx, double qy) {
    return answer([&] { return orientation({ax, ay}, {bx, by}, {qx, qy}); });
}

int probe_compare_angle(double ox, double oy, double px, double py, double qx, double qy) {
    return answer([&] { return compare_angle({ox, oy}, {px, py}, {qx, qy}); });
}

int probe_counter_clockwise(const double* xy, std::size_t n) {
    std::vector<XY> ring(n);
    for (std::size_t i = 0; i < n; ++i) ring[i] = {xy[2 * i], xy[2 * i + 1]};
    return answer([&] { return counter_clockwise(ring) ? 1 : 0; });
}

// The library's sort by key (by `<=` of keys where `or_equal`), 1 where it
// would read outside the list.
int probe_library_sort(const double* keys, std::size_t n, int or_equal, std::size_t* order) {
    std::vector<Item> v = items(keys, n);
    try {
        if (or_equal) library_sort(v, [](const Item& a, const Item& b) { return a.first <= b.first; });
        else library_sort(v, [](const Item& a, const Item& b) { return a.first < b.first; });
    } catch (const OutsideList&) {
        return 1;
    }
    write(v, order);
    return 0;
}

// std::sort of this machine's C++ library by key.
void probe_std_sort(const double* keys, std::size_t n, std::size_t* order) {
    std::vector<Item> v = items(keys, n);
    std::sort(v.begin(), v.end(), [](const Item& a, const Item& b) { return a.first < b.first; });
    write(v, order);
}

// The comparisons a sort of the keys makes, the library's (`library`) or
// std::sort: how many, and a hash of the places compared in turn.
void probe_sort_trace(const double* keys, std::size_t n, int library, std::size_t* count, std::size_t* hash) {
    std::vector<Item> v = items(keys, n);
    *count = 0;
    *hash = 0;
    const auto less = [&](const Item& a, const Item& b) {
        ++*count;
        *hash = (*hash * 1000003u) ^ (a.second * 65599u + b.second);
        return a.first < b.first;
    };
    if (library) library_sort(v, less);
    else std::sort(v.begin(), v.end(), less);
}

// Keys on which std::sort's partitions go as deep as they can (McIlroy's
// adversary: values fixed only as the sort compares them, each time so that
// its pivot is the worst), so that the introsort turns to its heap sort.
void probe_adversary(std::size_t n, double* keys) {
    const std::size_t gas = n;
    std::vector<std::size_t> value(n, gas), places(n);
    std::size_t solid = 0, candidate = 0;
    for (std::size_t i = 0; i < n; ++i) places[i] = i;
    std::sort(places.begin(), places.end(), [&](std::size_t x, std::size_t y) {
        if (value[x] == gas && value[y] == gas) value[x == candidate ? x : y] = solid++;
        if (value[x] == gas) candidate = x;
        else if (value[y] == gas) candidate = y;
        return value[x] < value[y];
    });
    for (std::size_t i = 0; i < n; ++i) keys[i] = static_cast<double>(value[i] == gas ? solid++ : value[i]);
}
}
