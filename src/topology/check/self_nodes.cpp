// The self-intersection check of lines and rings; see self_nodes.h.
#include "topology/check/self_nodes.h"

#include "core/interrupt.h"
#include "geometry/bodies.h"  // Geometry bodies this file tests for
#include "geometry/decoding.h"
#include "geometry/encoding.h"
#include "geometry/shapely_geojson.h"
#include "geometry/vertex_key.h"
#include "runtime/compat.h"
#include "runtime/globals.h"
#include "runtime/list_items.h"
#include "runtime/numpy_errstate.h"
#include "runtime/own_function.h"
#include "runtime/own_method.h"
#include "topology/bodies.h"
#include "topology/check/line_simplicity.h"
#include "topology/check/union_ends.h"
#include "topology/host_ops.h"
#include "topology/names.h"
#include "topology/plain_numbers.h"
#include "topology/spatial/spatial_frame.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace topology::checking {
namespace {

// Whether the union, its reading back and the decoding on the way are all
// the module's own, so that passing over them changes nothing the caller
// can see but the time taken.
bool own_union_chain(PyObject* cls) {
    return reaches_own(cls, names::unions, &topology::unions) &&
           reaches_own(cls, names::toShapely, &geometry::toShapely) &&
           reaches_own(cls, names::loads, &geometry::loads) &&
           reaches_own(cls, names::fromShapely, &geometry::fromShapely) &&
           reaches_own(cls, names::getXY, &geometry::getXY);
}

// shapely's own linestrings function, which the lines are made with
// here (borrowed); null where start-up found none, and every line goes
// through the class.
PyObject* line_maker() { return own::function(own::Fn::linestrings); }

// Whether the module global shapely is a plain module, whose attributes
// are read without running Python code, and shapely.linestrings is
// shapely's own function, the one the lines are made with here.
bool line_maker_as_found() {
    Ref shapely = runtime::global(names::shapely);
    return PyModule_CheckExact(shapely.get()) &&
           own::is(own::Fn::linestrings, host::attr(shapely.get(), names::linestrings).get());
}

// Whether every shapely function the class's way calls for a line is
// shapely's own, down to the universal functions it reaches: the shape
// builder (which the conversion stands for as a whole), the union (its
// collection maker and union), the emptiness test, and the writer and
// reader of the text the union is read back through (which the reading in
// GEOS stands for). Only then may a line's union be passed over or made
// otherwise than one call per line through the class: a function of the
// caller's in any of those places is called, and may raise, as the class's
// way calls it.
bool class_way_as_found() {
    Ref shapely = runtime::global(names::shapely);
    if (!PyModule_CheckExact(shapely.get())) return false;
    Ref geometry = host::attr(shapely.get(), names::geometry);
    Ref is_empty = host::attr(shapely.get(), names::is_empty);
    if (!PyModule_CheckExact(geometry.get())) return false;
    Ref builder = host::attr(geometry.get(), names::shape);
    return own::is(own::Fn::shape, builder.get()) && spatial::is_package_function(names::union_all) &&
           own::reaches_compiled(own::Fn::union_all) && own::reaches_compiled(own::Fn::union_all_collections) &&
           own::is(own::Fn::is_empty, is_empty.get()) && own::reaches_compiled(own::Fn::is_empty) &&
           geometry::decoding::own_text_route();
}

// [item]
Ref one_member_list(PyObject* item) {
    Ref list = take(PyList_New(1));
    PyList_SET_ITEM(list.get(), 0, Py_NewRef(item));
    return list;
}

// shapely.union_all(members, grid_size=None, axis=axis), as the unions row
// hands shapely's own function its options.
Ref union_all(PyObject* members, PyObject* axis) {
    PyObject* args[] = {members, Py_None, axis};
    return spatial::call(names::union_all, args, 3, consts::union_keywords);
}

// The unions of the lines `shapes` (a list), one per line, in one call
// along an axis, made with every floating-point flag raising: NumPy tells the flags
// of a call once, after all its rows, by a warning or an error as the
// caller's settings say, so the flags of one row must not be told for the
// whole. A flag, or shapely's GEOSException, sends the lines one by one
// to the union instead (unions_of).
Ref unions_in_one_call(PyObject* shapes) {
    Ref column = take(PyList_New(PyList_GET_SIZE(shapes)));
    for (Py_ssize_t i = 0; i < PyList_GET_SIZE(shapes); ++i)
        PyList_SET_ITEM(column.get(), i, one_member_list(PyList_GET_ITEM(shapes, i)).release());
    Ref one = take(PyLong_FromLong(1));
    Ref unions = with_numpy_errstate(consts::all_raising, [&] { return union_all(column.get(), one.get()); });
    return take(PyObject_CallMethodNoArgs(unions.get(), names::tolist));
}

// After the call for all the lines failed: clears the error where the calls
// line by line give it again, each for its own line (a floating-point flag
// raised, shapely's GEOSException, read from shapely as the error is
// handled); any other (an interruption, MemoryError, an error of a warning
// handler of the caller's) is thrown on.
void clear_lines_error() {
    if (PyErr_ExceptionMatches(PyExc_FloatingPointError)) return PyErr_Clear();
    Ref error = Ref::steal(PyErr_GetRaisedException());
    if (spatial::engine_error(error.get())) return;
    PyErr_SetRaisedException(error.release());
    throw PyErrorSet{};
}

}  // namespace

// The decoding's points: repeats by their stored text dropped, x and y as
// floats. Reading plain vertices runs no Python code (but the signal
// handlers at the step before each block of them) and raises nothing. Two
// plain vertices print alike where each ordinate is of the same kind (float
// or int) in both and of the same bits (a plain float is finite, and a
// compact int is exact as a float); the previous one is kept as those
// values, not as the vertex, which a signal handler may take out of the line
// and free.
SelfNodes::Decoded SelfNodes::decoded(PyObject* line) {
    Decoded d;
    if (!PyList_CheckExact(line) || PyList_GET_SIZE(line) == 0) return d;
    d.points.reserve(static_cast<std::size_t>(PyList_GET_SIZE(line)));
    std::uint64_t px = 0, py = 0;  // the bits of the vertex kept last
    bool pfx = false, pfy = false;  // and whether its ordinates are floats
    std::uint64_t kx = 0, ky = 0;  // the bits of the vertex the check's repeat test compares with
    const bool plain = runtime::all_in_blocks(line, [&](PyObject* v, Py_ssize_t i) {
        // Read in place: x and y written one by one and read back as one
        // pair would stall until both are written.
        core::XY& p = d.points.emplace_back();
        if (!plain_vertex(v, p.x, p.y)) return false;
        const bool fx = PyFloat_CheckExact(PyList_GET_ITEM(v, 0)), fy = PyFloat_CheckExact(PyList_GET_ITEM(v, 1));
        const auto bx = std::bit_cast<std::uint64_t>(p.x), by = std::bit_cast<std::uint64_t>(p.y);
        d.rewritten = d.rewritten || !fx || !fy;
        if (i > 0 && bx == kx && by == ky) d.repeats.push_back(i);
        else kx = bx, ky = by;
        if (i > 0 && bx == px && by == py && fx == pfx && fy == pfy) {
            d.rewritten = true;
            d.points.pop_back();
            return true;
        }
        d.exceptions |= exceptions_at(p.x) | exceptions_at(p.y);
        px = bx, py = by, pfx = fx, pfy = fy;
        return true;
    });
    if (!plain) return Decoded{};
    d.quiet = true;
    return d;
}

// What `before` decoded of this very line, no Python code having run since
// (no step asked CPython, whose signal handlers may change the line); else
// decoded afresh.
SelfNodes::Decoded SelfNodes::decoded_once(PyObject* line) {
    PyObject* examined = examined_;
    examined_ = nullptr;
    const bool unchanged = examined == line && examined_at_ == core::times_asked;
    return unchanged ? std::move(examined_decoded_) : decoded(line);
}

const std::vector<Py_ssize_t>* SelfNodes::repeats_read(PyObject* line) const {
    return examined_ == line && examined_at_ == core::times_asked ? &examined_decoded_.repeats : nullptr;
}

void SelfNodes::before(PyObject* line) {
    examined_ = nullptr;
    if (!c_.on(Bit::self_intersection)) return;
    Decoded d = decoded(line);
    if (!d.quiet) return finish();
    examined_ = line;
    examined_at_ = core::times_asked;
    examined_decoded_ = std::move(d);
}

// A plain line is passed over where it is shown simple and its union would
// raise no floating-point exception that NumPy, as the caller set it, acts
// on (a warning, an error, a call or a log that the union would give);
// otherwise it waits for its union while the line maker is shapely's.
void SelfNodes::add(PyObject* line) {
    Decoded d = decoded_once(line);
    if (d.plain() && line_maker() && own_union_chain(c_.cls) && class_way_as_found()) {
        const int raised = d.exceptions;
        const bool simple = !runtime::numpy_errstate::acts_on(raised) && known_simple(d.points);
        if (simple || line_maker_as_found()) {
            if (d.rewritten) {
                finish();
                geometry::decoding::call_loads(c_.cls, line);
            }
            if (!simple || keep_) held_.push_back({Ref::newref(line), std::move(d.points), !simple, raised == 0});
            return;
        }
    }
    whole_ = false;
    finish();
    by_the_class(line);
}

// cls.unions([line]) and its nodes, as Python calls it.
void SelfNodes::by_the_class(PyObject* line) {
    Ref united = host::unions_through(c_.cls, one_member_list(line).get());
    if (united.get() != Py_None) nodes_of(line, coordinate_tuples(c_, united.get()));
}

// The held lines as shapely lines, made in one call from their decoded
// points: a list. A single line is made without part numbers.
Ref SelfNodes::shapes_of(const std::vector<Held>& held) {
    std::size_t total = 0;
    for (const Held& h : held) total += h.points.size();
    Ref pairs = host::coordinate_array(total, [&](double* out) {
        for (const Held& h : held) {
            core::step(static_cast<std::uint32_t>(std::min<std::size_t>(h.points.size(), core::kSteps)));
            for (const core::XY& p : h.points) *out++ = p.x, *out++ = p.y;
        }
    });
    if (held.size() == 1) {
        Ref line = take(PyObject_CallOneArg(line_maker(), pairs.get()));
        return one_member_list(line.get());
    }
    Ref indices = host::index_array(total, [&](long long* out) {
        for (std::size_t k = 0; k < held.size(); ++k) out = std::fill_n(out, held[k].points.size(), static_cast<long long>(k));
    });
    PyObject* args[] = {pairs.get(), indices.get()};
    Ref shapes = take(PyObject_Vectorcall(line_maker(), args, 1, consts::indices_keyword));
    return take(PyObject_CallMethodNoArgs(shapes.get(), names::tolist));
}

// The unions of the held lines that wait for one, as a list: a single line's
// as the unions row makes it, several in one call where none of them may
// raise a floating-point exception; when that call fails, or where one may,
// one call per line, in order, up to the one that fails.
Ref SelfNodes::unions_of(const std::vector<Held>& held, PyObject* shapes) {
    Ref chosen = take(PyList_New(0));
    bool moderate = true;
    for (std::size_t k = 0; k < held.size(); ++k) {
        if (!held[k].unite) continue;
        append(chosen.get(), PyList_GET_ITEM(shapes, static_cast<Py_ssize_t>(k)));
        moderate = moderate && held[k].moderate;
    }
    if (PyList_GET_SIZE(chosen.get()) > 1 && moderate) {
        try {
            return unions_in_one_call(chosen.get());
        } catch (const PyErrorSet&) {
            clear_lines_error();
        }
    }
    Ref unions = take(PyList_New(0));
    for (Py_ssize_t i = 0; i < PyList_GET_SIZE(chosen.get()); ++i)
        append(unions.get(), union_all(one_member_list(PyList_GET_ITEM(chosen.get(), i)).get(), Py_None).get());
    return unions;
}

void SelfNodes::finish() {
    examined_ = nullptr;
    if (held_.empty()) return;
    std::vector<Held> held;
    held.swap(held_);
    Ref shapes = shapes_of(held);
    if (keep_ && whole_) {
        if (!made_) made_ = take(PyList_New(0));
        Ref joined = take(PySequence_InPlaceConcat(made_.get(), shapes.get()));
    }
    Ref unions = unions_of(held, shapes.get());
    const bool in_geos = geometry::decoding::own_text_route();
    Py_ssize_t next = 0;
    for (const Held& h : held) {
        core::step();
        if (!h.unite) continue;
        Ref united = Ref::newref(PyList_GET_ITEM(unions.get(), next++));
        Ref tuples = in_geos ? end_tuples(united.get()) : Ref();
        if (!tuples && spatial::is_empty(united.get())) continue;
        nodes_of(h.line.get(), tuples ? std::move(tuples) : coordinate_tuples(c_, united.get()));
    }
}

// The intersection would make the lines with shapely.linestrings as it
// finds it: they are handed on only while that is the function they were
// made with.
Ref SelfNodes::made_lines() {
    if (!keep_ || !whole_ || !made_ || !line_maker_as_found()) return Ref();
    return made_;
}

// The nodes among the end points of a line's union, `tuples`: every point
// counted more than once and away from the place of the line's first vertex
// (read now, after the rewriting) is appended. The place, not the key: the
// engine may close a line at its last vertex, which can differ from the
// first in the sign of a zero alone, and a line known simple is passed over
// whichever of the two its union would end with.
void SelfNodes::nodes_of(PyObject* line, Ref tuples) {
    std::vector<Ref> nodes;
    for (auto& [tuple, count] : counted(tuples.get())) {
        core::step();
        if (count > 1) nodes.push_back(as_list(tuple.get()));
    }
    for (const Ref& node : nodes) {
        core::step();
        VertexKey first = key_at(line, 0);
        if (!first.same_place(VertexKey::of(node.get()))) append(out_, node.get());
    }
}

}  // namespace topology::checking
