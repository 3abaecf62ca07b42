// The frame every spatial operation of Topology runs in.
//
// Each geometry argument is converted on its own, in parameter order, through
// `toShapely` as found on the class the call came through, with None as the
// SRID: an empty geometry becomes None, a shapely argument comes back as the
// caller's own object. A converted geometry holding a curved type goes on
// in its linear form, or is refused where it holds an arc (wkb_copy.h's
// linear_form), before anything else is done with it: no guard and no call
// into the engine meets a curved type. Where an operation prepares, only
// the first converted geometry is prepared, right after its conversion (and
// linear form), so a shapely geometry
// given first stays prepared even when a later argument fails. Where the
// package function reads nothing of the preparation, a geometry the
// conversion made afresh from a plain dictionary, which nothing else holds,
// is left unprepared (while shapely's prepare and that function are the
// package's own): preparing it could show nowhere. None is never
// tested for: the package decides what a missing geometry means. The
// package's functions are looked up on the `shapely` module global at each
// call, so whatever the module currently binds is what runs.
//
// Most operations differ only in data: which package function, method or
// attribute they reach, how many geometries (or a list) lead their
// parameters, whether the first is prepared, what is made of the package's
// answer and which guard stands before the call; the later parameters are
// handed on as their declarations say.
// Those are one `Operation` row each, run by `apply`; the method record's
// data slot points at its row.
//
// shapely 2.2 wants some options by keyword and warns when they come by
// position; its own functions (runtime/own_function.h) are handed those by
// keyword (same objects, same answers, no warning). A function put in their
// place, before this module's import or after, receives every argument by
// position.
//
// The package's engine crashes, loops for ever or answers with memory it
// never wrote on a few kinds of geometry. A guard looks at the converted
// geometries just before the call: it lets the call go as it is, hands the
// package an equivalent geometry on which the same question takes a path
// that does not fault, or, where no sound answer exists, refuses with
// Exception "Invalid [geometry] parameter.". Only the geometries it guards
// against are looked at twice; every other call goes to the package as the
// frame made it.
#pragma once
#include "runtime/method.h"

#include <cstddef>
#include <vector>

namespace topology::shape {
struct Facts;
}

namespace topology::spatial {

// shapely.prepare(geometry), its answer dropped; None goes in like any value.
void prepare(PyObject* geometry);

// shapely.<name>(*args) where the last PyTuple_GET_SIZE(kwnames) arguments go
// by the keywords `kwnames` (nullptr: all by position).
Ref call(PyObject* name, PyObject* const* args, std::size_t nargs, PyObject* kwnames = nullptr);

// shapely.is_empty(value), taken by its truth value.
bool is_empty(PyObject* value);

// Whether the exception `err` is the package's engine error: an Exception
// of shapely.GEOSException, read from the package as the error is handled
// (so an interruption or an exit passes, whatever the package binds there).
// Where that read fails, its error is thrown with `err` as its context.
bool engine_error(PyObject* err);

// A new list of the members of collection.geoms, in the order they come.
Ref parts(PyObject* collection);

// The x and y of every vertex of a shapely geometry, in the order
// shapely.get_coordinates gives them, read in GEOS (none for any other
// object).
class Coordinates {
public:
    explicit Coordinates(PyObject* g);

    std::size_t size() const { return xy_.size() / 2; }
    const double* xy(std::size_t i = 0) const { return xy_.data() + 2 * i; }

private:
    std::vector<double> xy_;
};

// How an operation reaches the package.
enum class Via : unsigned char {
    function,   // shapely.<name>(geometries..., later arguments...)
    method,     // first_geometry.<name>(other geometries...)
    attribute,  // first_geometry.<name>
};

// The names under which the package takes the last of a call's arguments,
// the last entry followed by nullptr.
using Keywords = PyObject* const* const*;

struct Call;

// Makes a call by a road of its own where the package function is the
// package's own, into `answer`; false, with nothing done, when the call
// must go to the package function after all (see buffer_shortcut.h).
using Shortcut = bool (*)(const Call& call, Ref& answer);

// One package call, kept whole so an operation may make it again.
struct Call {
    PyObject* name;
    Via via;
    Keywords keywords = nullptr;  // see Operation::keywords
    Shortcut shortcut = nullptr;  // see Operation::shortcut
    PyObject* args[kMaxParams] = {};  // borrowed from `held` or from the bound arguments
    Ref held[kMaxParams] = {};
    std::size_t nargs = 0;
    // The x and y of the first two geometries' vertices as their conversion
    // wrote them from a plain dictionary (empty: not so made); see
    // written_xy.
    std::vector<double> xy[2] = {};
    Ref written[2] = {};  // the geometries so made
    // Set by the guard: the first geometry's ordinates are finite and far
    // from where squares overflow, and so are the call's numbers, so that a
    // shortcut can expect the computation to raise no floating-point
    // exception (see buffer_shortcut.h).
    bool moderate = false;

    Ref invoke() const;
};

// Whether shapely.<name> is the package's own function now
// (runtime/own_function.h), for the functions the frame calls in a form of
// its own or passes over: buffer, simplify, union_all and prepare.
bool is_package_function(PyObject* name);

// The vertices the conversion wrote of the call's i-th geometry while that
// geometry is still args[i] (a new geometry from the direct road of a plain
// dictionary, which holds no curve, no empty part and no NaN or infinite
// ordinate, and which nothing but the call holds); nullptr otherwise.
const std::vector<double>* written_xy(const Call& call, std::size_t i);

// What an operation makes of the package's answer (`call` is the call that
// gave it). nullptr: the answer is returned unchanged.
using Finish = Ref (*)(Ref answer, const Call& call);

// Looks at the call's geometries before it is made and may replace one of
// them or refuse (spatial_guards.cpp). nullptr: no guard. A guard reads the
// call's arguments by its operation's declared parameters (args[P::name]
// with namespace P = param::<list>): a parameter's index is its place in
// the call.
using Guard = void (*)(Call& call);

// The relate machinery crashes on a polygon with an empty interior ring, on
// a collection that holds an empty part (one of areas always, one of lines
// or points beside a geometry whose squares overflow), and, where a prepared
// rectangle tests what it contains, on a multi-point or multi-line that
// holds one. The geometry to hand it in place of the call's i-th, `g`: `g` itself, or a copy
// without its empty interior rings and, for a multi-geometry, without its
// empty members, and for a collection without its empty parts when none of
// them has a higher dimension than its other parts (the same point set and
// the same dimension). `higher_empty`, when given, tells whether `g` is a
// collection whose empty part has the higher dimension (and so keeps it).
// `read` receives what was read of `g`'s parts (shape_facts.h; nothing,
// read.shapely false, where `g` holds none).
Ref relatable(const Call& call, std::size_t i, shape::Facts& read, bool* higher_empty = nullptr);

// The same for each of the first two arguments of a call (a copy of a
// prepared first geometry is prepared too, so the package answers as it
// would on a prepared geometry); a prepared first geometry, which crashes
// locating a collection whose empty part has the higher dimension, is then
// replaced by an unprepared copy.
void guard_areas(Call& call);

// Linear referencing crashes on a multi-line, or a collection that leads
// with a line, holding an empty part (or a zero-length line before one):
// the first argument is handed on without its empty parts (the same lines,
// in the same order). A collection that leads with anything else is refused
// by the package itself and goes as it is.
void guard_line_parts(Call& call);

// A prepared line answers the shortest line by a search over its segments
// that crashes, or skips a part, when a line or ring of either geometry has
// zero length (every vertex equal to the first), and crashes between
// segments of which one has a squared length that underflows: those cases
// go to an unprepared copy of the line, the package's own unprepared answer
// (a line of such segments against points stays prepared: the unprepared
// search finds nothing there). A NaN or infinite ordinate, squares that
// overflow, or squared lengths that underflow in both geometries leave no
// sound answer and are refused.
void guard_nearest(Call& call);

// The first geometry is refused when the square of an ordinate, or the
// squared distance between two of its vertices, overflows: the package's
// minimum rectangle then reads memory it never wrote and its convex hull
// sorts with a comparison that contradicts itself (and crashes).
void guard_squares(Call& call);

// The simplifiers loop for ever on squares that overflow, and the
// topology-preserving one (a preserveTopology the package may read as true)
// on an ordinate too small for its quadtree (shape::quadtree_cannot_hold):
// such a geometry is refused.
void guard_simplify(Call& call);

// The repair crashes or loops for ever on squares that overflow and on areas
// holding a NaN ordinate (for which it answers garbage when it returns at
// all): such a geometry is refused.
void guard_repair(Call& call);

// The buffer crashes at a negative distance on an empty interior ring: the
// geometry goes without it (a copy without its empty interior rings, the
// same point set). It crashes on a segment
// (of a line or a ring) neither of whose ends is finite at a positive
// distance, and at a negative one on one side, and on an interior ring
// without a finite vertex but with an infinite ordinate at any negative
// distance: such a geometry is refused.
void guard_buffer(Call& call);

// The snapper crashes on a measured geometry (XYM or XYZM) that holds an
// empty part or interior ring: the geometry to snap goes without them (the
// same point set; the snapper leaves empty parts out of its answer, and M
// with them, on every geometry it does not crash on).
void guard_snap(Call& call);

// The geometries' own == compares two collections member by member, by a
// recursion that takes more stack per level than the other operations: both
// are measured at its cost (RecursionError " while walking a geometry
// collection" where the levels do not fit).
void guard_equal(Call& call);

// A clipping rectangle with a NaN bound has no sound answer, and the
// package's clipper may loop for ever on it: Exception "Invalid [<bound>]
// parameter." names the first such bound (west, south, east, north).
void guard_clip(Call& call);

// Each point predicate's point is held to its ranges (Exception "Invalid
// [longitude] parameter." and the like, longitude first); the package then
// locates it with its relate machinery, on the first geometry as `relatable`
// hands it on, and, where it is a collection of areas the machinery would
// crash on at a repeated vertex with an infinite ordinate (a point of the
// collection there is placed as well), as guard_areas hands it on.
void guard_point(Call& call);

// One operation. Its parameters come in the order of the package call: the
// geometries lead, the later ones follow; a later "float" parameter that
// does not default to None is handed on as a new float made from its
// double, any other as the bound object itself.
struct Operation {
    PyObject* const* name;      // package function, geometry method or attribute
    Via via;
    // Leading geometry parameters (1 or 2); 0: one list, whose members are
    // converted into a new list, in list order, with the SRID of `srid`.
    unsigned char geometries;
    bool prepare_first;
    Finish finish;
    Guard guard = nullptr;
    // The parameter whose value is the SRID of every member of the list
    // (-1: None); the package is not handed it.
    int srid = -1;
    // The package's keywords for the last parameters it is handed, which its
    // own function takes by keyword; nullptr: all by position.
    Keywords keywords = nullptr;
    // The package function reads nothing of a preparation: it prepares only
    // so that a caller's own shapely geometry is left prepared.
    bool prepared_for_caller = false;
    // The road the call may take instead of the package's own function;
    // nullptr: none.
    Shortcut shortcut = nullptr;
};

// The whole frame for one operation: convert (and prepare) the geometries,
// add the later parameters, call, finish.
PyObject* apply(Args& a, const Operation& op);

// The operation of the called method: its record's data slot.
inline const Operation& row_of(const Args& a) { return *static_cast<const Operation*>(a.rec->data); }

}  // namespace topology::spatial
