// The guards that stand before a shapely call on the geometries GEOS faults
// on; see spatial_frame.h. What a geometry holds is taken from what its
// conversion wrote of a plain dictionary, or read once, in one walk through
// it in GEOS (shape_facts.h), and judged by shape_scan. A guard's own reading
// calls no function of shapely's that a caller could replace: its
// ordinates, its M flag and its copies come from GEOS, its prepared state
// from shapely's universal function (wkb_copy.h).
#include "geometry/foreign_depth.h"
#include "geometry/geos_reader.h"
#include "geometry/shapely_bridge.h"
#include "runtime/messages.h"
#include "topology/bodies.h"
#include "topology/geos_3_14/engine_tie.h"
#include "topology/names.h"
#include "topology/spatial/box_answers.h"
#include "topology/spatial/shape_facts.h"
#include "topology/spatial/shape_scan.h"
#include "topology/spatial/shared_vertices.h"
#include "topology/spatial/spatial_frame.h"
#include "topology/spatial/wkb_copy.h"

#include <cmath>
#include <string>
#include <vector>

namespace topology::spatial {
namespace {

// A guard looks only at a shapely geometry whose class bears the name of one
// of the given types (geometry::is_shapely_geometry_of); anything else (None,
// or an object that only bears a geometry type's name) is left to the
// package.
using geometry::is_shapely_geometry_of;
using Type = geometry::walk::Type;

using shape::Facts;
using shape::Read;

bool lineal(PyObject* g) { return is_shapely_geometry_of(g, {Type::line, Type::multi_line}); }

bool any_geometry(PyObject* g) { return is_shapely_geometry_of(g, geometry::kEveryType); }

bool areal(PyObject* g) { return is_shapely_geometry_of(g, {Type::polygon, Type::multi_polygon, Type::collection}); }

void replace(Call& c, std::size_t i, Ref g) {
    if (g.get() == c.args[i]) return;
    c.held[i] = std::move(g);
    c.args[i] = c.held[i].get();
}

// `g`, or the copy of it that shape::without_empty_parts makes, when it
// differs; a copy that cannot be read is refused, and `g` never goes on in
// its place.
Ref rewritten(PyObject* g, const Ref& wkb, bool members) {
    bool readable = false;
    const std::string kept = shape::without_empty_parts(bytes_of(wkb), size_of(wkb), members, readable);
    if (!readable) msg::invalid("geometry");
    return kept.empty() ? Ref::newref(g) : from_wkb(kept.data(), kept.size());
}

// Whether shapely may read a switch the caller handed on as true. Only
// CPython's own numbers and None are read here (their truth runs no Python
// code); any other object may be true.
bool maybe_true(PyObject* v) {
    if (v == Py_None || PyBool_Check(v) || PyLong_CheckExact(v) || PyFloat_CheckExact(v))
        return PyObject_IsTrue(v) == 1;
    return true;
}

// What the guards know of the call's i-th geometry: what its conversion
// wrote, for a geometry made afresh from a plain dictionary, else a walk
// through it reading `what`.
Facts known(const Call& c, std::size_t i, Read what) {
    if (const std::vector<double>* xy = written_xy(c, i)) return shape::written_facts(*xy, what);
    return shape::facts_of(c.args[i], what);
}

// The facts of the call's i-th geometry with its parts read: a walk through
// a geometry whose conversion told only its ordinates.
const Facts& with_parts(const Call& c, std::size_t i, Facts& f) {
    if (f.written) f = shape::facts_of(c.args[i], Read::vertices);
    return f;
}

// The facts of the call's i-th geometry, its ordinates among them, when it
// is one the guards can read (of the seven types); false otherwise.
bool readable(const Call& c, std::size_t i, Facts& f) {
    if (!any_geometry(c.args[i])) return false;
    f = known(c, i, Read::vertices);
    return true;
}

// Whether `g` is a geometry the relate machinery may find an empty part or
// interior ring in: a collection, a multi-geometry or a polygon.
bool holds_parts(PyObject* g) {
    return is_shapely_geometry_of(g, {Type::collection, Type::multi_point, Type::multi_line, Type::polygon,
                                      Type::multi_polygon});
}

// relatable of `g`, whose facts (of its parts) are `f`.
Ref relatable_with(PyObject* g, const Facts& f, bool* higher_empty) {
    const bool collection = is_shapely_geometry_of(g, {Type::collection});
    const bool multi = is_shapely_geometry_of(g, {Type::multi_point, Type::multi_line, Type::multi_polygon});
    if (!f.hole && !((collection || multi) && f.member)) return Ref::newref(g);
    Ref wkb = wkb_of(g);
    // A multi-geometry's members all have its dimension.
    if (!collection) return rewritten(g, wkb, multi && f.member);
    const shape::Parts& parts = f.parts;
    const bool same_dimension = parts.empty_dimension <= parts.kept_dimension;
    if (higher_empty) *higher_empty = parts.empty_member && !same_dimension;
    if (!parts.empty_hole && !(parts.empty_member && same_dimension)) return Ref::newref(g);
    return rewritten(g, wkb, parts.empty_member && same_dimension);
}

// Whether GEOS locates points in the call's i-th geometry through an index
// of its segments: the first geometry of a predicate shapely answers on a
// prepared geometry, when it is prepared. The geometries' own equals method
// answers unprepared.
bool located_by_index(const Call& c, std::size_t i) {
    static_assert(std::size_t{param::ab::a} == std::size_t{param::geometryPoint::geometry});
    return i == param::ab::a && c.via == Via::function && is_prepared(c.args[i]);
}

// The call's i-th geometry, or, where it is a collection of areas on which
// GEOS's relate machinery would crash (at a repeated vertex with an infinite
// ordinate, shared_vertices.h), a copy of it without the repeats of exactly
// those vertices. Refused where what GEOS does at such a vertex cannot be
// told: on a GEOS other than the build whose steps the guard reproduces
// (geos_3_14/engine_tie.h), or where its own sort would read outside its
// list; and where the copy cannot be made. `f`: what relatable read of the
// geometry's parts, or of the geometry it is a copy of without empty parts
// (which has the same non-empty rings; a collection always has its parts
// read); a geometry written from a plain dictionary has no infinite
// ordinate.
Ref without_crashing_repeats(const Call& c, std::size_t i, const Facts& f) {
    PyObject* g = c.args[i];
    if (f.written || !is_shapely_geometry_of(g, {Type::collection}) || !shape::repeats_an_infinite_vertex(g, f))
        return Ref::newref(g);
    const geos_3_14::Areas areas = shape::areas_of(g);
    if (areas.parts.size() < 2) return Ref::newref(g);  // no point lies on two parts' boundaries
    if (!geos_3_14::mirrors_loaded_engine()) msg::invalid("geometry");
    const shape::Repeats repeats = shape::crashing_vertices(areas, located_by_index(c, i));
    if (repeats.untold) msg::invalid("geometry");
    if (repeats.crashing.empty()) return Ref::newref(g);
    Ref wkb = wkb_of(g);
    const std::string kept = shape::without_repeats_of(bytes_of(wkb), size_of(wkb), repeats.crashing);
    if (kept.empty()) msg::invalid("geometry");
    return from_wkb(kept.data(), kept.size());
}

}  // namespace

Ref relatable(const Call& c, std::size_t i, Facts& read, bool* higher_empty) {
    PyObject* g = c.args[i];
    if (!holds_parts(g)) return Ref::newref(g);
    read = known(c, i, Read::parts);
    return relatable_with(g, read, higher_empty);
}

void guard_snap(Call& c) {
    namespace P = param::snap;
    PyObject* g = c.args[P::geometry];
    if (!any_geometry(g)) return;
    const Facts f = known(c, P::geometry, Read::parts);
    if (!f.hole && !f.member) return;
    // Where GEOS cannot tell, the geometry counts as measured: the copy holds
    // the same point set.
    const bool measured = geometry::geos::has_m(geometry::geos::geometry_of(g)) != 0;
    if (measured) replace(c, P::geometry, rewritten(g, wkb_of(g), true));
}

void guard_areas(Call& c) {
    namespace P = param::ab;
    if (answered_by_boxes(c)) return;
    bool higher_empty = false;
    Facts fa, fb;
    replace(c, P::a, as_prepared_as(c.args[P::a], relatable(c, P::a, fa)));
    replace(c, P::b, relatable(c, P::b, fb, &higher_empty));
    // A prepared area crashes locating a collection whose empty part has the
    // higher dimension (no copy keeps that dimension): shapely's
    // unprepared answer stands for it.
    if (higher_empty && any_geometry(c.args[P::a])) replace(c, P::a, unprepared_copy(c.args[P::a]));
    replace(c, P::a, as_prepared_as(c.args[P::a], without_crashing_repeats(c, P::a, fa)));
    replace(c, P::b, without_crashing_repeats(c, P::b, fb));
}

// distanceOnLine (line, point) and pointOnLine (line, distance) lead with
// the same line.
void guard_line_parts(Call& c) {
    namespace P = param::linePoint;
    static_assert(std::size_t{P::line} == std::size_t{param::pointOnLine::line});
    PyObject* g = c.args[P::line];
    const bool lines = is_shapely_geometry_of(g, {Type::multi_line});
    if (!lines && !is_shapely_geometry_of(g, {Type::collection})) return;
    const Facts f = known(c, P::line, Read::parts);
    const shape::Parts& parts = f.parts;
    // A collection that does not lead with a line is refused by shapely
    // (or walked into a member that is no line) before an empty part is met.
    if (parts.empty_member && (lines || parts.lines_first)) replace(c, P::line, rewritten(g, wkb_of(g), true));
}

// The ordinates of two geometries together, refused where a NaN or infinite
// ordinate or squares that overflow leave the shortest line without a sound
// answer.
shape::Ordinates refuse_unmeasurable(const shape::Ordinates& a, const shape::Ordinates& b) {
    const shape::Ordinates both = shape::merged(a, b);
    if (both.nan || both.infinite || shape::squares_overflow(both)) msg::invalid("geometry");
    return both;
}

void guard_nearest(Call& c) {
    namespace P = param::ab;
    PyObject* a = c.args[P::a];
    PyObject* b = c.args[P::b];
    if (!lineal(a) || !any_geometry(b)) return;
    Facts fb = known(c, P::b, Read::vertices);
    Facts fa = known(c, P::a, Read::vertices);
    const shape::Ordinates both = refuse_unmeasurable(fa.ordinates, fb.ordinates);
    if (!both.repeated && !both.vanishing) return;
    const shape::Parts &pa = with_parts(c, P::a, fa).parts, &pb = with_parts(c, P::b, fb).parts;
    // Segments whose squared lengths underflow on both sides leave every
    // distance between them NaN: the prepared search crashes and the
    // unprepared one finds no line.
    if (pa.vanishing && pb.vanishing) msg::invalid("geometry");
    const bool segments_b = pb.kept_dimension >= 1;
    if (pa.collapsed || pb.collapsed || ((pa.vanishing || pb.vanishing) && segments_b))
        replace(c, P::a, unprepared_copy(a));
}

void guard_squares(Call& c) {
    namespace P = param::geometry;
    Facts f;
    if (readable(c, P::geometry, f) && shape::squares_overflow(f.ordinates)) msg::invalid("geometry");
}

void guard_simplify(Call& c) {
    namespace P = param::simplify;
    Facts f;
    if (!readable(c, P::geometry, f)) return;
    if (shape::squares_overflow(f.ordinates)) msg::invalid("geometry");
    if (maybe_true(c.args[P::preserveTopology]) && shape::quadtree_cannot_hold(f.ordinates)) msg::invalid("geometry");
}

void guard_repair(Call& c) {
    namespace P = param::geometry;
    Facts f;
    if (!readable(c, P::geometry, f)) return;
    if (shape::squares_overflow(f.ordinates) || (f.ordinates.nan && f.parts.areas)) msg::invalid("geometry");
}

// The distance is a float made by the frame. The inward offset crashes on
// an empty interior ring, so the geometry goes without it; a copy so made is
// read afresh.
void guard_buffer(Call& c) {
    namespace P = param::buffer;
    const double distance = PyFloat_AS_DOUBLE(c.args[P::distance]);
    const bool outwards = distance > 0 || (distance < 0 && maybe_true(c.args[P::single_sided]));
    const bool refusable = outwards || distance < 0;
    PyObject* g = c.args[P::geometry];
    if (!any_geometry(g)) return;
    Facts f = known(c, P::geometry, refusable ? Read::vertices : Read::parts);
    if (f.hole && areal(g)) {
        replace(c, P::geometry, rewritten(g, wkb_of(g), false));
        g = c.args[P::geometry];
        if (!refusable || !any_geometry(g)) return;
        f = shape::facts_of(g, Read::vertices);
    }
    if (!refusable) return;
    const shape::Ordinates& o = f.ordinates;
    c.moderate = shape::moderate(o) && std::fabs(distance) <= shape::kModerate &&
                 std::isfinite(PyFloat_AS_DOUBLE(c.args[P::mitre_limit]));
    if (!o.nan && !o.infinite) return;
    if ((outwards && f.parts.undefined_segment) || (distance < 0 && o.infinite && f.parts.unbounded_hole))
        msg::invalid("geometry");
}

void guard_equal(Call& c) {
    namespace P = param::ab;
    for (std::size_t i : {P::a, P::b}) geometry::require_shapely_room(c.args[i], cost::geos_equality);
}

// The bounds, floats made by the frame, are named in a refusal by their
// parameters' names.
void guard_clip(Call& c) {
    namespace P = param::clip;
    if (!any_geometry(c.args[P::geometry])) return;
    for (std::size_t bound : {P::west, P::south, P::east, P::north})
        if (std::isnan(PyFloat_AS_DOUBLE(c.args[bound]))) msg::invalid(P::table[bound].name);
}

// The point's ordinates, floats made by the frame, are named by their
// parameters' names.
void guard_point(Call& c) {
    namespace P = param::geometryPoint;
    msg::check_within(PyFloat_AS_DOUBLE(c.args[P::longitude]), 180, P::table[P::longitude].name);
    msg::check_within(PyFloat_AS_DOUBLE(c.args[P::latitude]), 90, P::table[P::latitude].name);
    if (answered_by_point_box(c)) return;
    Facts f;
    replace(c, P::geometry, as_prepared_as(c.args[P::geometry], relatable(c, P::geometry, f)));
    // GEOS places the collection's own points before it places the
    // caller's: a point of the collection at a vertex it would crash at is
    // met here as it is by contains or intersects.
    replace(c, P::geometry, as_prepared_as(c.args[P::geometry], without_crashing_repeats(c, P::geometry, f)));
}

}  // namespace topology::spatial
