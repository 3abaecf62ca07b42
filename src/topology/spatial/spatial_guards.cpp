// The guards that stand before a package call on the geometries the engine
// faults on; see spatial_frame.h. What a geometry holds is taken from what
// its conversion wrote of a plain dictionary, or read once, in one walk
// through it in GEOS (shape_facts.h), and judged by shape_scan; its
// ordinates are read through the package only where shapely.get_coordinates
// is not the function found at start-up.
#include "geometry/foreign_depth.h"
#include "geometry/shapely_bridge.h"
#include "runtime/messages.h"
#include "topology/bodies.h"
#include "topology/names.h"
#include "topology/spatial/shape_facts.h"
#include "topology/spatial/shape_scan.h"
#include "topology/spatial/spatial_frame.h"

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

// shapely.to_wkb(g, include_srid=True) as bytes: a copy read back from them
// keeps the caller's SRID, so the package answers on it as on `g`.
Ref wkb_of(PyObject* g) {
    PyObject* args[] = {g, Py_True};
    Ref wkb = call(names::to_wkb, args, 2, consts::srid_keyword);
    if (!PyBytes_Check(wkb.get())) msg::expected("bytes", wkb.get());
    return wkb;
}

const unsigned char* bytes_of(const Ref& wkb) {
    return reinterpret_cast<const unsigned char*>(PyBytes_AS_STRING(wkb.get()));
}

std::size_t size_of(const Ref& wkb) { return static_cast<std::size_t>(PyBytes_GET_SIZE(wkb.get())); }

// The x and y ordinates of every vertex of `g`, whose facts are `f`: as the
// walk read them while shapely.get_coordinates is the function found at
// start-up (its array holds the same numbers), else from the array that
// function gives. Of a geometry with curved parts (which that function
// refuses), as the walk read them, or from its WKB where it holds a compound
// curve, of which GEOS lends no vertices.
shape::Ordinates ordinates_of(PyObject* g, const Facts& f) {
    if (f.curved && f.curves.unread) {
        Ref wkb = wkb_of(g);
        return shape::wkb_ordinates(bytes_of(wkb), size_of(wkb));
    }
    if (f.shapely && (f.curved || is_package_function(names::get_coordinates))) return f.ordinates;
    const Coordinates read(g);
    return shape::scan_ordinates(read.xy(), read.size());
}

// shapely.from_wkb of the given bytes: a new, unprepared geometry, read
// inside numpy.errstate(invalid="ignore"). The package's functions are
// numpy's universal functions, which warn (or raise, as numpy is set) when
// the invalid-operation flag comes up while they run, and reading a NaN
// ordinate back raises it: a copy is no call of the caller's, and warns
// nowhere the package's own call on the same geometry does not.
Ref from_wkb(const char* data, std::size_t size) {
    Ref bytes = take(PyBytes_FromStringAndSize(data, static_cast<Py_ssize_t>(size)));
    geometry::require_wkb_room(bytes.get());  // GEOS's reader recurses over the copy's collections
    Ref errstate = take(PyObject_GetAttr(consts::numpy_module, names::errstate));
    Ref state = take(PyObject_VectorcallDict(errstate.get(), nullptr, 0, consts::invalid_ignored));
    take(PyObject_CallMethodNoArgs(state.get(), names::dunder_enter));
    PyObject* arg = bytes.get();
    Ref copy;
    try {
        copy = call(names::from_wkb, &arg, 1);
    } catch (const PyErrorSet&) {
    }
    // The state is left whatever happened; the reading's error, if any,
    // stands before one of the leaving.
    Ref raised = Ref::steal(PyErr_GetRaisedException());
    Ref left = Ref::steal(PyObject_CallMethodObjArgs(state.get(), names::dunder_exit, Py_None, Py_None, Py_None,
                                                     nullptr));
    if (raised) {
        if (!left) PyErr_Clear();
        PyErr_SetRaisedException(raised.release());
    }
    if (raised || !left) throw PyErrorSet{};
    return copy;
}

void replace(Call& c, std::size_t i, Ref g) {
    if (g.get() == c.args[i]) return;
    c.held[i] = std::move(g);
    c.args[i] = c.held[i].get();
}

// A new, unprepared copy of `g`, read back from its WKB.
Ref unprepared_copy(PyObject* g) {
    Ref wkb = wkb_of(g);
    return from_wkb(PyBytes_AS_STRING(wkb.get()), size_of(wkb));
}

// `g`, or the copy of it that shape::without_empty_parts makes, when it
// differs.
Ref rewritten(PyObject* g, const Ref& wkb, bool members, shape::Curves curves = shape::Curves::refuse) {
    const std::string kept = shape::without_empty_parts(bytes_of(wkb), size_of(wkb), members, curves);
    return kept.empty() ? Ref::newref(g) : from_wkb(kept.data(), kept.size());
}

// Whether the package may read a switch the caller handed on as true. Only
// the host's own numbers and None are read here (their truth runs no Python
// code); any other object may be true.
bool maybe_true(PyObject* v) {
    if (v == Py_None || PyBool_Check(v) || PyLong_CheckExact(v) || PyFloat_CheckExact(v))
        return PyObject_IsTrue(v) == 1;
    return true;
}

// `copy` of `g`, prepared when `g` is, so the package answers on it as on `g`.
Ref as_prepared_as(PyObject* g, Ref copy) {
    if (copy.get() == g) return copy;
    Ref answer = call(names::is_prepared, &g, 1);
    if (require(PyObject_IsTrue(answer.get())) == 1) prepare(copy.get());
    return copy;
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

// The facts and ordinates of the call's i-th geometry, when it is one the
// guards can read: of the seven types, with curved parts where `curves`
// (whose control points count as vertices: the engine computes on curved
// parts too where it does not refuse them, faulting on the same ordinates);
// false otherwise.
bool readable(const Call& c, std::size_t i, Facts& f, shape::Ordinates& o, bool curves) {
    PyObject* g = c.args[i];
    if (!any_geometry(g)) return false;
    f = known(c, i, Read::vertices);
    if (f.curved && !curves) return false;
    o = ordinates_of(g, f);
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

// Whether the predicate of the call locates every line end of its i-th
// geometry: the relate machinery tests the ends against the other
// geometry's exterior wherever its predicate asks that of this side (the
// matrix, and every predicate but intersects, contains and covers, on both
// sides; contains and covers on the second side alone), and against areas
// of the other geometry for every predicate.
bool line_ends_located(const Call& c, std::size_t i, PyObject* other) {
    namespace P = param::ab;
    const bool exterior = c.name == names::intersects              ? false
                          : c.name == names::contains || c.name == names::covers ? i == P::b
                                                                                 : true;
    if (exterior) return true;
    if (!any_geometry(other)) return false;
    return shape::facts_of(other, Read::parts).curves.polygons;
}

// The geometry to hand the relate machinery in place of the call's i-th, `g`,
// which holds a curved part (facts `f`): `g` itself, or a copy without the
// empty interior rings of its multisurfaces' polygons (a null ring to the
// machinery, as in any polygon), and in the linear types where a multicurve
// of lines would have its line ends located with no boundary built for them
// (nothing outside the multicurves gave the machinery a line). Elsewhere the
// package's own answer stands: where the line ends go unlocated it answers
// without faulting, and a linear copy would change that answer. A geometry
// that needs a copy but holds arcs, which no linear type holds, is refused.
Ref curved_relatable(const Call& c, std::size_t i, const Facts& f) {
    PyObject* g = c.args[i];
    const shape::Curved& k = f.curves;
    const bool unbounded = k.curve_lines && !k.lines && line_ends_located(c, i, c.args[1 - i]);
    if (!unbounded && !k.surface_hole) return Ref::newref(g);
    if (k.arcs) msg::invalid("geometry");
    return rewritten(g, wkb_of(g), false, unbounded ? shape::Curves::linear : shape::Curves::keep);
}

// The call's i-th geometry as the relate machinery may meet it
// (curved_relatable, then relatable), its facts read once. A geometry the
// prepared first one contains still holding a curved part goes to the
// rectangle's own walk (shape::rectangle_walk_faults): where that would
// fault, it goes in the linear types and without its empty parts, or is
// refused when it holds arcs.
Ref areas_relatable(const Call& c, std::size_t i, bool* higher_empty) {
    namespace P = param::ab;
    PyObject* g = c.args[i];
    if (!holds_parts(g)) return Ref::newref(g);
    Facts f = known(c, i, Read::parts);
    if (!f.curved) return relatable_with(g, f, higher_empty);
    Ref copy = curved_relatable(c, i, f);
    if (copy.get() != g) f = shape::facts_of(copy.get(), Read::parts);
    if (f.curved && i == P::b && c.name == names::contains && shape::rectangle_walk_faults(c.args[P::a], copy.get())) {
        if (f.curves.arcs) msg::invalid("geometry");
        copy = rewritten(copy.get(), wkb_of(copy.get()), false, shape::Curves::linear);
        f = shape::facts_of(copy.get(), Read::parts);
    }
    return relatable_with(copy.get(), f, higher_empty);
}

}  // namespace

Ref relatable(const Call& c, std::size_t i, bool* higher_empty) {
    PyObject* g = c.args[i];
    if (!holds_parts(g)) return Ref::newref(g);
    return relatable_with(g, known(c, i, Read::parts), higher_empty);
}

void guard_snap(Call& c) {
    namespace P = param::snap;
    PyObject* g = c.args[P::geometry];
    if (!any_geometry(g)) return;
    const Facts f = known(c, P::geometry, Read::parts);
    if (!f.hole && !f.member) return;
    Ref measured = call(names::has_m, &g, 1);
    if (require(PyObject_IsTrue(measured.get())) == 1) replace(c, P::geometry, rewritten(g, wkb_of(g), true));
}

void guard_areas(Call& c) {
    namespace P = param::ab;
    bool higher_empty = false;
    replace(c, P::a, as_prepared_as(c.args[P::a], areas_relatable(c, P::a, nullptr)));
    replace(c, P::b, areas_relatable(c, P::b, &higher_empty));
    // A prepared area crashes locating a collection whose empty part has the
    // higher dimension (no copy keeps that dimension): the package's
    // unprepared answer stands for it.
    if (higher_empty && any_geometry(c.args[P::a])) replace(c, P::a, unprepared_copy(c.args[P::a]));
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
    // A collection that does not lead with a line is refused by the package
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
    // The search measures arcs too: a geometry with a curved part is refused
    // as any other (its control points read as vertices), and the prepared
    // search from a line of zero length crashes on it all the same.
    if (fb.curved) {
        refuse_unmeasurable(ordinates_of(a, fa), ordinates_of(b, fb));
        if (with_parts(c, P::a, fa).parts.collapsed) replace(c, P::a, unprepared_copy(a));
        return;
    }
    const shape::Ordinates oa = ordinates_of(a, fa), ob = ordinates_of(b, fb);
    const shape::Ordinates both = refuse_unmeasurable(oa, ob);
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
    shape::Ordinates o;
    if (readable(c, P::geometry, f, o, true) && shape::squares_overflow(o)) msg::invalid("geometry");
}

void guard_simplify(Call& c) {
    namespace P = param::simplify;
    Facts f;
    shape::Ordinates o;
    if (!readable(c, P::geometry, f, o, true)) return;
    if (shape::squares_overflow(o)) msg::invalid("geometry");
    if (maybe_true(c.args[P::preserveTopology]) && shape::quadtree_cannot_hold(o)) msg::invalid("geometry");
}

void guard_repair(Call& c) {
    namespace P = param::geometry;
    Facts f;
    shape::Ordinates o;
    if (!readable(c, P::geometry, f, o, false)) return;
    if (shape::squares_overflow(o) || (o.nan && f.parts.areas)) msg::invalid("geometry");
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
        replace(c, P::geometry, rewritten(g, wkb_of(g), false, shape::Curves::keep));
        g = c.args[P::geometry];
        if (!refusable || !any_geometry(g)) return;
        f = shape::facts_of(g, Read::vertices);
    }
    if (!refusable || f.curved) return;
    const shape::Ordinates o = ordinates_of(g, f);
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
    replace(c, P::geometry, as_prepared_as(c.args[P::geometry], relatable(c, P::geometry)));
}

}  // namespace topology::spatial
