// What the spatial operations need to know of a geometry before the package's
// engine sees it, read from plain numbers: its x and y ordinates as one flat
// array of pairs, or its WKB bytes.
//
// The engine faults on a few kinds of input: squared distances that overflow
// (it reads memory it never wrote, loops for ever or sorts with a comparison
// that contradicts itself), a line or ring of zero length met by a prepared
// line's nearest-point search (it crashes or skips that part), an empty part
// inside a collection met by its relate machinery or its linear referencing,
// and a segment between two vertices neither of which is finite met by its
// buffer (all three crash). These scans find exactly those kinds.
#pragma once
#include <cstddef>
#include <string>

namespace topology::shape {

// The x and y ordinates of a geometry, every vertex in order.
struct Ordinates {
    bool nan = false;       // some ordinate is NaN
    bool infinite = false;  // some ordinate is +inf or -inf
    bool repeated = false;  // two consecutive vertices lie at zero squared distance
    bool finite = false;    // some vertex has both ordinates finite
    double min_x = 0, max_x = 0, min_y = 0, max_y = 0;  // of the finite ordinates
    double max_abs = 0;                                 // largest finite magnitude
};

// `xy` holds n vertices as x0, y0, x1, y1, ...
Ordinates scan_ordinates(const double* xy, std::size_t n);

// The ordinates of two geometries taken together.
Ordinates merged(const Ordinates& a, const Ordinates& b);

// Whether the square of a finite ordinate, or the squared distance between
// two finite vertices (dx² + dy² over the extent), overflows.
bool squares_overflow(const Ordinates& o);

// What the members of a geometry are, read from its WKB.
struct Parts {
    bool readable = false;       // the bytes were well-formed WKB
    bool collapsed = false;      // a line or ring of two or more vertices with no segment of non-zero squared length
    bool empty_member = false;   // an empty geometry somewhere below a collection
    bool areas = false;          // some non-empty polygon
    bool undefined_segment = false;  // a segment of a line or ring both of whose ends have a NaN or infinite ordinate
    int empty_dimension = -1;    // the highest dimension of an empty member (0 points, 1 lines, 2 areas)
    int kept_dimension = -1;     // the highest dimension of a non-empty point, line or polygon
};

Parts scan_parts(const unsigned char* wkb, std::size_t size);

// The WKB of the same geometry without the empty geometries among its
// members, at any depth; a collection left without members by that goes as
// well. Everything else is copied byte for byte. Empty when `wkb` cannot be
// read or nothing would be left.
std::string without_empty_members(const unsigned char* wkb, std::size_t size);

}  // namespace topology::shape
