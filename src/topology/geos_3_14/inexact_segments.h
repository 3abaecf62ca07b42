// The segments of a line against which GEOS's orientation test may not be
// exact, found so that a proof made with exact arithmetic can stand for GEOS
// everywhere else.
//
// GEOS decides two segments only where their boxes meet, from orientation
// tests on their four ends (line_intersector.h): a floating-point filter,
// then double-double arithmetic on the differences of the coordinates
// (geos::algorithm::CGAlgorithmsDD::orientationIndex, arithmetic.h). Both
// are exact when those differences are doubles exactly and nothing
// overflows or underflows: the filter is sound then, and the double-double
// products of doubles and their sum keep every bit. So a segment is called exact here
// when, along x and along y alike, its ends are whole multiples of 2^E (E
// the place of their lowest set bit) and both its own extent and a bound Λ
// on the extent of its partners lie within 2^(E+50): for two such segments
// whose boxes meet, all four ends lie within 2Λ of each other, whole
// multiples of the coarser of the two 2^E, and every difference is exact.
// Segments longer than Λ, or whose lowest bits are too fine for it, are
// inexact; Λ, a power of two, is chosen per axis to leave the fewest.
//
// Lines on a grid (integers, decimals with few digits, any shape on a
// common power-of-two step) have none; lines of computed coordinates have
// few, where a coordinate passes near zero or a segment is much longer than
// the rest.
//
// Plain C++ (no Python.h).
#pragma once
#include "core/interrupt.h"
#include "core/xy.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace topology::geos_3_14 {

// The inexact segments of the line `p` (segment i joins p[i] and p[i + 1]),
// in order; nothing where there are more than `most` of them. The caller
// keeps every coordinate within the range where orientation is exact
// (core::exact_for_orientation).
std::optional<std::vector<std::size_t>> inexact_segments(const std::vector<core::XY>& p, std::size_t most);

}  // namespace topology::geos_3_14
