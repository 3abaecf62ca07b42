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
// non-zero ordinate too small for the quadtree of its topology-preserving
// simplifier (which then searches for ever or exhausts memory). These scans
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
    double least_magnitude = 0;                         // smallest magnitude of a non-zero ordinate (0: none)
};

// `xy` holds n vertices as x0, y0, x1, y1, ...
Ordinates scan_ordinates(const double* xy, std::size_t n);

// The ordinates of two geometries taken together.
Ordinates merged(const Ordinates& a, const Ordinates& b);

// Whether the square of a finite ordinate, or the squared distance between
// two finite vertices (dx² + dy² over the extent), overflows.
bool squares_overflow(const Ordinates& o);

// Whether a non-zero ordinate is too small for the quadtree of the
// topology-preserving simplifier, which then searches for ever or allocates
// until memory runs out. The quadtree keys a segment by cells of a
// power-of-two size at least as large as the segment, at
// floor(ordinate / size) * size, and splits cells down to a segment's own
// size: a subnormal ordinate asks for cells below the smallest power of two
// a double holds, and an ordinate some 2^1070 times smaller than the cell a
// larger segment needs rounds to zero in that quotient (a negative one then
// gets a cell starting at -0 that never holds it). Refused here: a subnormal
// ordinate, or one more than 2^1066 times smaller than the largest magnitude
// (or 1, the least extent the tree gives a flat segment), a little wider
// than the faults seen, which began at 2^1071.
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
