// Sheet arithmetic of the national map series; see sheet.h.
#include "mapgrid/sheet.h"

#include <algorithm>
#include <cmath>

namespace mapgrid::sheet {

const Scale kTable[kScales] = {
    {1000000, 1, 0, 0, -1, 0, 1},
    {500000, 2, 3, 'B', 0, 1000000, 2},
    {250000, 4, 3, 'C', 1, 1000000, 4},
    {200000, 6, 0, 0, -1, 1000000, 6},
    {100000, 12, 3, 'D', 2, 1000000, 12},
    {50000, 24, 3, 'E', 3, 100000, 2},
    {25000, 48, 3, 'F', 4, 50000, 2},
    {10000, 96, 3, 'G', 5, 100000, 8},
    {5000, 192, 3, 'H', 6, 10000, 2},
    {2000, 576, 3, 'I', 7, 5000, 3},
    {1000, 1152, 4, 'J', 8, 2000, 2},
    {500, 2304, 4, 'K', 9, 1000, 2},
};

const Scale* by_denominator(long long denominator) {
    for (const Scale& s : kTable)
        if (s.denominator == denominator) return &s;
    return nullptr;
}

const Scale* by_letter(char32_t letter) {
    for (const Scale& s : kTable)
        if (s.letter && static_cast<char32_t>(s.letter) == letter) return &s;
    return nullptr;
}

Part part_of(double longitude, double latitude) {
    Part p;
    p.row_index = static_cast<int>(std::floor(std::fabs(latitude) / 4));
    p.south = !(latitude >= 0);
    p.column = std::min(static_cast<int>(std::floor(longitude / 6.0)) + 31, 60);
    return p;
}

Corner corner_of(long long row_index, bool south, long long column) {
    long long lat = row_index * 4;
    if (south) lat = -(4 + lat);
    return {(column - 1) * 6 - 180, lat};
}

namespace {

// floor(d * n / k) of the exact product, not of its rounded value. With the
// rounded product, a location within an ulp of every third 1:2,000 row got a
// row outside its 1:5,000 parent's block (576 = 3 x 192 does not scale
// exactly in binary), so its old number named another sheet than its new
// one. Exact floors nest at every scale. d * n = p + e exactly (fma gives
// the residual); k * f and p - k * f are exact for these magnitudes.
long long exact_floor(double d, int n, double k) {
    double p = d * n;
    double e = std::fma(d, static_cast<double>(n), -p);
    double f = std::floor(p / k);
    while (p - k * f < -e) f -= 1;           // (p + e) / k < f
    while ((p - k * f) - k >= -e) f += 1;    // (p + e) / k >= f + 1
    return static_cast<long long>(f);
}

}  // namespace

Cell cell_of(double longitude, double latitude, Corner corner, int n) {
    long long row = n - exact_floor(latitude - static_cast<double>(corner.latitude), n, 4.0);
    long long col = exact_floor(longitude - static_cast<double>(corner.longitude), n, 6.0) + 1;
    return {std::clamp<long long>(row, 1, n), std::clamp<long long>(col, 1, n)};
}

Box box_of(Corner corner, long long n, long long row, long long col) {
    double dn = static_cast<double>(n);
    double south = static_cast<double>(corner.latitude) + (static_cast<double>(n - row) * 4.0) / dn;
    double west = static_cast<double>(corner.longitude) + (static_cast<double>(col - 1) * 6.0) / dn;
    return {south + 4.0 / dn, south, west, west + 6.0 / dn};
}

long long position_in_parent(Cell cell, int m) {
    return floor_mod<long long>(cell.row - 1, m) * m + floor_mod<long long>(cell.col - 1, m);
}

// For whole k and m >= 1, ceil((k - 0.5) / m) is (k - 1) div m + 1 and
// ceil((p + 0.5) / 2) is p div 2 + 1 (floor division): the readers' float
// forms, in integers. Suffix values are a few digits, so the divisions run
// in 32 bits.
Cell numbered_child(Cell parent, int m, long long k) {
    int k1 = static_cast<int>(k - 1);
    return {(parent.row - 1) * m + floor_div(k1, m) + 1, (parent.col - 1) * m + floor_mod(k1, m) + 1};
}

Cell lettered_child(Cell parent, long long p) {
    int q = static_cast<int>(p);
    return {(parent.row - 1) * 2 + floor_div(q, 2) + 1, (parent.col - 1) * 2 + floor_mod(q, 2) + 1};
}

}  // namespace mapgrid::sheet
