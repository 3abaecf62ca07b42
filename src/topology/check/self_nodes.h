// The self-intersection check of lines and rings (mask bit 8): for each
// line in turn, cls.unions([line]), the end points of the union's parts
// counted, and every point met more than once, away from the place of the
// line's first vertex (0.0 and -0.0 being one place), reported as a node.
//
// While the union, the decoding and conversion on its way and the reading
// back are all the module's own, and so is every package function they
// call (the shape builder, the union, the emptiness test, the text writer
// and reader the reading in GEOS stands for), a plain line (an exact list of
// plain [x, y] vertices) takes a shorter road with the same outcome:
//  - known simple (line_simplicity.h), and its union raising no
//    floating-point exception that NumPy, as the caller set it, would act
//    on, it is passed over: its union has no node but its own ends; only
//    the decoding's rewriting of the list is done;
//  - otherwise, while shapely's line maker is its own too, it waits,
//    and the unions of the lines waiting are made in one call of the
//    package, from the decoded doubles, their ends read in GEOS
//    (union_ends.h). The package makes each union exactly as one call per
//    line would. A line whose union may raise a floating-point exception
//    (line_simplicity.h) is united in a call of its own.
// Where any of those functions is the caller's, every line takes the way
// through the class, the lines known simple too.
// The lines waiting are finished, in order, before anything the caller
// could tell apart happens: before a line is rewritten, before any step on
// a line that is not plain (which may run Python code or raise), before a
// call through the class, and at the end of the layer. Should the call for
// all of them raise a floating-point flag or shapely's GEOSException,
// they are made one by one, so that each error or warning comes as one call
// per line gives it; any other error (an interruption, MemoryError) reaches
// the caller.
// (A warning handler of the caller's that rewrote the lines still to be
// checked would find their points read already.)
#pragma once
#include "core/xy.h"
#include "topology/check/check_support.h"

#include <cstdint>
#include <vector>

namespace topology::checking {

class SelfNodes {
public:
    // Nodes go to `out` (a list), in the order of the lines.
    SelfNodes(Context& c, PyObject* out) : c_(c), out_(out) {}

    // Asks for the lines of the layer as shapely lines too, for the
    // intersection of all of them that follows (made_lines).
    void keep_lines() { keep_ = true; }

    // Before the steps of a line or ring that come ahead of its own (its
    // closure, its repeated vertices): finishes the lines waiting unless
    // those steps are quiet, reading plain vertices only.
    void before(PyObject* line);
    // The indexes of the repeated vertices of `line` as `before` read them,
    // while no step has asked CPython since (whose signal handlers may
    // change the line); null otherwise.
    const std::vector<Py_ssize_t>* repeats_read(PyObject* line) const;
    // The self-intersection nodes of one line, now or when the lines
    // waiting are finished.
    void add(PyObject* line);
    // Finishes the lines waiting.
    void finish();

    // After the last finish of a layer whose every line was added and took
    // the shorter road (keep_lines asked): a list of the shapely lines made
    // of them, in order, as the lines now stand after their rewriting,
    // which are the lines the conversion would make of them. An empty Ref
    // otherwise.
    Ref made_lines();

private:
    // What a line's vertices tell before its union (see self_nodes.cpp).
    struct Decoded {
        bool quiet = false;      // an exact list, not empty, of plain [x, y] vertices
        bool rewritten = false;  // the decoding would change the list
        int exceptions = 0;      // those its union may raise (line_simplicity.h)
        std::vector<core::XY> points;
        // The indexes of the vertices the check reports as repeated: equal to
        // the one kept before them as floats (check_support.h's VertexKey).
        std::vector<Py_ssize_t> repeats;
        bool plain() const { return quiet && points.size() >= 2; }
    };
    static Decoded decoded(PyObject* line);
    Decoded decoded_once(PyObject* line);

    // A line held until the next finish: made as a shapely line then, and
    // its union made when it waits for one.
    struct Held {
        Ref line;
        std::vector<core::XY> points;  // its decoded points
        bool unite;
        bool moderate;  // its union raises no floating-point exception (exceptions_at)
    };

    void by_the_class(PyObject* line);
    Ref shapes_of(const std::vector<Held>& held);
    Ref unions_of(const std::vector<Held>& held, PyObject* shapes);
    void nodes_of(PyObject* line, Ref tuples);

    Context& c_;
    PyObject* out_;
    bool keep_ = false;            // the lines are wanted as shapely lines too
    bool whole_ = true;            // every line so far took the shorter road
    std::vector<Held> held_;       // the lines taken since the last finish, in order
    Ref made_;                     // the shapely lines of every finish, while kept
    PyObject* examined_ = nullptr;  // the line `before` decoded
    std::uint64_t examined_at_ = 0;  // core::times_asked then
    Decoded examined_decoded_;
};

}  // namespace topology::checking
