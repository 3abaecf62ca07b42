// What the spatial operations need to know of a geometry before the package's
// engine sees it, read from plain numbers: its x and y ordinates as one flat
// array of pairs, or its WKB bytes.
//
// The engine faults on a few kinds of input: squared distances that overflow
// (it reads memory it never wrote, loops for ever or sorts with a comparison
// that contradicts itself), a line or ring of zero length met by a prepared
// line's nearest-point search (it crashes or skips that part), an empty part
// inside a collection or an empty interior ring met by its relate machinery,
// an empty part met by its linear referencing, a segment between two
// vertices neither of which is finite met by its buffer (all crash), and a
// negative ordinate too small for the quadtree of its topology-preserving
// simplifier (which then looks for a cell holding it for ever). These scans
// find exactly those kinds.
#pragma once
#include <cstddef>
#include <string>

namespace topology::shape {

// The x and y ordinates of a geometry, every vertex in order.
struct Ordinates {
    bool nan = false;       // some ordinate is NaN
    bool infinite = false;  // some ordinate is +inf or -inf
    bool repeated = false;  // two consecutive vertices are equal (a segment of zero length)
    bool vanishing = false; // two consecutive vertices differ, but their squared distance underflows to 0
    bool finite = false;    // some vertex has both ordinates finite
    double min_x = 0, max_x = 0, min_y = 0, max_y = 0;  // of the finite ordinates
    double max_abs = 0;                                 // largest finite magnitude
    double least_negative = 0;                          // smallest magnitude of a negative ordinate (0: none)
};

// `xy` holds n vertices as x0, y0, x1, y1, ...
Ordinates scan_ordinates(const double* xy, std::size_t n);

// The ordinates of two geometries taken together.
Ordinates merged(const Ordinates& a, const Ordinates& b);

// Whether the square of a finite ordinate, or the squared distance between
// two finite vertices (dx² + dy² over the extent), overflows.
bool squares_overflow(const Ordinates& o);

// Whether a negative ordinate is so small beside the geometry's magnitude
// that the simplifier's quadtree never finds a cell for a segment ending at
// it. The quadtree keys a segment by cells of a power-of-two size at least
// as large as the segment, at floor(ordinate / size) * size: a negative
// ordinate whose quotient rounds to -0 gets the cell starting at -0, which
// never holds it, and the search doubles the size for ever. The sizes it
// tries stay below eight times the largest magnitude (or 1, the least
// extent it gives a flat segment), so this asks whether the quotient by
// that bound rounds to zero: a slightly wider test than the fault itself,
// met only by ordinates some 2^1070 times smaller than the geometry.
bool quadtree_cannot_hold(const Ordinates& o);

// What the members of a geometry are, read from its WKB.
struct Parts {
    bool readable = false;       // the bytes were well-formed WKB
    bool collapsed = false;      // a line or ring of two or more vertices, every one equal to the first
    bool vanishing = false;      // a segment whose ends differ but whose squared length underflows to 0
    bool empty_member = false;   // an empty geometry somewhere below a collection
    bool empty_hole = false;     // an interior ring without vertices
    bool areas = false;          // some non-empty polygon
    bool undefined_segment = false;  // a segment of a line or ring both of whose ends have a NaN or infinite ordinate
    bool unbounded_hole = false;     // an interior ring with an infinite ordinate and no finite vertex
    bool lines_first = false;        // a collection whose first member is a line (the linear walk's own kind)
    int empty_dimension = -1;    // the highest dimension of an empty member (0 points, 1 lines, 2 areas)
    int kept_dimension = -1;     // the highest dimension of a non-empty point, line or polygon
};

Parts scan_parts(const unsigned char* wkb, std::size_t size);

// The WKB of the same point set without its empty interior rings and, when
// `members` is asked, without the empty geometries among its members, at any
// depth (a collection left without members by that goes as well).
// Everything else is copied byte for byte. Empty when `wkb` cannot be read
// or nothing would be left.
std::string without_empty_parts(const unsigned char* wkb, std::size_t size, bool members);

}  // namespace topology::shape
