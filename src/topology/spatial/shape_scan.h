// What the spatial operations need to know of a geometry before the package's
// engine sees it, gathered from plain numbers: its x and y ordinates, and its
// members and runs of vertices as its WKB lists them, whether read from WKB
// bytes or handed over one by one from GEOS (shape_facts.h).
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
#include <cmath>
#include <cstddef>
#include <cstdint>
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

// Ordinates gathered one vertex at a time, in the order of one flat list of
// every vertex: consecutive vertices are compared across the ends of parts
// and rings as well.
class OrdinateScan {
public:
    void add(double x, double y) {
        Ordinates& o = o_;
        if (any_) {
            const double dx = x - last_x_, dy = y - last_y_;
            if (dx == 0 && dy == 0) o.repeated = true;
            else if (dx * dx + dy * dy == 0) o.vanishing = true;
        }
        any_ = true;
        last_x_ = x, last_y_ = y;
        if (std::isnan(x) || std::isnan(y)) o.nan = true;
        if (std::isinf(x) || std::isinf(y)) o.infinite = true;
        for (const double v : {x, y})
            if (v != 0 && std::isfinite(v)) o.least_magnitude = least_of(o.least_magnitude, std::fabs(v));
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        if (!o.finite) {
            o.min_x = o.max_x = x;
            o.min_y = o.max_y = y;
            o.finite = true;
        }
        o.min_x = std::fmin(o.min_x, x);
        o.max_x = std::fmax(o.max_x, x);
        o.min_y = std::fmin(o.min_y, y);
        o.max_y = std::fmax(o.max_y, y);
        o.max_abs = std::fmax(o.max_abs, std::fmax(std::fabs(x), std::fabs(y)));
    }
    const Ordinates& result() const { return o_; }

    // The smaller of two magnitudes of ordinates, 0 standing for none.
    static double least_of(double a, double b) { return a == 0 ? b : b == 0 ? a : std::fmin(a, b); }

private:
    Ordinates o_;
    double last_x_ = 0, last_y_ = 0;
    bool any_ = false;
};

// `xy` holds n vertices as x0, y0, x1, y1, ...
Ordinates scan_ordinates(const double* xy, std::size_t n);

// The ordinates of two geometries taken together.
Ordinates merged(const Ordinates& a, const Ordinates& b);

// Whether the square of a finite ordinate, or the squared distance between
// two finite vertices (dx² + dy² over the extent), overflows.
bool squares_overflow(const Ordinates& o);

// Magnitudes up to 2^500 square, and multiply by each other, without
// overflow.
inline constexpr double kModerate = 0x1p500;

// Whether every ordinate is finite and at most kModerate in magnitude.
inline bool moderate(const Ordinates& o) { return !o.nan && !o.infinite && o.max_abs <= kModerate; }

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

// What the members of a geometry are, as its WKB shows them. Its WKB writes
// an empty point as a point whose x and y are NaN, so any such point counts
// as empty here, though GEOS holds one with a vertex as not empty. The
// fields marked (vertices) are known only where the runs' vertices were read.
struct Parts {
    bool collapsed = false;      // (vertices) a line or ring of two or more vertices, every one equal to the first
    bool vanishing = false;      // (vertices) a segment whose ends differ but whose squared length underflows to 0
    bool empty_member = false;   // an empty geometry somewhere below a collection
    bool empty_hole = false;     // an interior ring without vertices
    bool areas = false;          // some non-empty polygon
    bool undefined_segment = false;  // (vertices) a segment of a line or ring both of whose ends have a NaN or infinite ordinate
    bool unbounded_hole = false;     // (vertices) an interior ring with an infinite ordinate and no finite vertex
    bool lines_first = false;        // a collection whose first member is a line (the linear walk's own kind)
    int empty_dimension = -1;    // the highest dimension of an empty member (0 points, 1 lines, 2 areas)
    int kept_dimension = -1;     // the highest dimension of a non-empty point, line or polygon
};

// What the vertices of one line, ring or point hold.
struct Run {
    std::uint32_t count = 0;
    bool collapsed = false;  // two or more vertices, every one equal to the first
    bool vanishing = false;  // a segment whose ends differ but whose squared length underflows
    bool undefined = false;  // a segment neither of whose ends is finite
    bool finite = false;     // a vertex with both ordinates finite
    bool infinite = false;   // an infinite ordinate
    bool nan_first = false;  // the first vertex has x and y NaN (a point so written is an empty one)
};

// The run of `count` vertices whose i-th x and y `at(i, x, y)` gives, asked
// once for each vertex, in order.
template <class At>
Run scan_run(std::uint32_t count, At&& at) {
    Run run;
    run.count = count;
    run.collapsed = count >= 2;
    double px = 0, py = 0;
    bool previous_finite = false;
    for (std::uint32_t i = 0; i < count; ++i) {
        double x, y;
        at(i, x, y);
        const bool finite = std::isfinite(x) && std::isfinite(y);
        run.finite |= finite;
        run.infinite |= std::isinf(x) || std::isinf(y);
        if (i == 0) {
            run.nan_first = std::isnan(x) && std::isnan(y);
        } else {
            const double dx = x - px, dy = y - py;
            if (!(dx == 0 && dy == 0)) {
                run.collapsed = false;
                if (dx * dx + dy * dy == 0) run.vanishing = true;
            }
            if (!finite && !previous_finite) run.undefined = true;
        }
        px = x, py = y, previous_finite = finite;
    }
    return run;
}

// The Parts of one geometry, gathered from its geometries in the order its
// WKB lists them (a collection before its members): each is opened, its runs
// of vertices follow (a point's one, a line's, a polygon's rings in order),
// then it is closed with its member count (rings for a polygon). After a
// type it does not know (none of the seven), nothing more is taken.
class PartsScan {
public:
    // Whether the geometry of WKB type `type` (at the top when `depth` is 0)
    // is one the scan takes.
    bool open(std::uint32_t type, std::size_t depth);
    void run(const Run& run, std::uint32_t ring);
    void close(std::uint32_t members);
    // After the last geometry: the Parts.
    Parts finish();

    // Of the geometry last closed.
    bool empty() const { return empty_; }
    bool empty_hole() const { return empty_hole_; }

private:
    Parts parts_;
    std::uint32_t type_ = 0, rings_ = 0;
    std::size_t index_ = 0;
    bool member_ = false, empty_ = false, empty_hole_ = false;
    bool stopped_ = false, top_collection_ = false;
};

// The WKB of the same point set without its empty interior rings and, when
// `members` is asked, without the empty geometries among its members, at any
// depth (a collection left without members by that goes as well).
// Everything else is copied byte for byte. Empty when nothing would be
// left, and when `wkb` cannot be read (it holds a type none of the seven
// is), which `readable` tells.
std::string without_empty_parts(const unsigned char* wkb, std::size_t size, bool members, bool& readable);

}  // namespace topology::shape
