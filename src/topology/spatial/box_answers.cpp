// Predicates answered from the boxes alone; see box_answers.h.
#include "topology/spatial/box_answers.h"

#include "geometry/encoding.h"
#include "geometry/geos_reader.h"
#include "runtime/own_function.h"
#include "topology/bodies.h"
#include "topology/geos_3_14/engine_tie.h"
#include "topology/geos_3_14/envelope_tests.h"
#include "topology/names.h"

#include <optional>

namespace topology::spatial {
namespace {

using geos_3_14::BoxedPredicate;
using geos_3_14::Envelope;

// Each package function whose GEOS predicate may end at the boxes, and the
// rows that tell it from a replacement: the point predicates prepare their
// geometry through shapely.lib.prepare before they call the compiled one.
struct Boxed {
    PyObject* const* name;
    BoxedPredicate predicate;
    own::Fn function;
    own::Fn prepares = own::Fn::count;  // none
};
const Boxed kBoxed[] = {
    {&names::intersects, BoxedPredicate::intersects, own::Fn::intersects},
    {&names::touches, BoxedPredicate::touches, own::Fn::touches},
    {&names::crosses, BoxedPredicate::crosses, own::Fn::crosses},
    {&names::overlaps, BoxedPredicate::overlaps, own::Fn::overlaps},
    {&names::contains, BoxedPredicate::contains, own::Fn::contains},
    {&names::covers, BoxedPredicate::covers, own::Fn::covers},
    {&names::contains_xy, BoxedPredicate::contains, own::Fn::contains_xy, own::Fn::contains_xy_prepare},
    {&names::intersects_xy, BoxedPredicate::intersects, own::Fn::intersects_xy, own::Fn::intersects_xy_prepare},
};

// The predicate GEOS runs for the call, where shapely's function in place
// is the package's own and reaches its compiled ones, on the mirrored GEOS.
std::optional<BoxedPredicate> own_predicate(const Call& c) {
    if (c.via != Via::function || !geos_3_14::mirrors_loaded_engine()) return std::nullopt;
    for (const Boxed& b : kBoxed) {
        if (*b.name != c.name) continue;
        Ref function = geometry::encoding::package_attr(names::shapely, c.name);
        const bool prepares = b.prepares == own::Fn::count || own::reaches_compiled(b.prepares);
        if (!own::is(b.function, function.get()) || !own::reaches_compiled(b.function) || !prepares)
            return std::nullopt;
        return b.predicate;
    }
    return std::nullopt;
}

// The box GEOS keeps of a shapely geometry that is not empty.
std::optional<Envelope> box_of(PyObject* g) {
    const geometry::geos::Geom geom = geometry::geos::geometry_of(g);
    double box[4];  // minimum x and y, maximum x and y
    if (!geom || !geometry::geos::box(geom, box)) return std::nullopt;
    return Envelope{box[0], box[2], box[1], box[3]};
}

}  // namespace

bool answered_by_boxes(const Call& c) {
    namespace P = param::ab;
    const std::optional<BoxedPredicate> p = own_predicate(c);
    if (!p) return false;
    const std::optional<Envelope> a = box_of(c.args[P::a]);
    const std::optional<Envelope> b = a ? box_of(c.args[P::b]) : std::nullopt;
    return b && geos_3_14::ends_at_envelopes(*p, *a, *b);
}

// GEOSPreparedContainsXY_r and GEOSPreparedIntersectsXY_r hand GEOS a point
// at (x, y), whose box is (x, x, y, y).
bool answered_by_point_box(const Call& c) {
    namespace P = param::geometryPoint;
    const std::optional<BoxedPredicate> p = own_predicate(c);
    if (!p) return false;
    const std::optional<Envelope> a = box_of(c.args[P::geometry]);
    const double x = PyFloat_AS_DOUBLE(c.args[P::longitude]), y = PyFloat_AS_DOUBLE(c.args[P::latitude]);
    return a && geos_3_14::ends_at_envelopes(*p, *a, Envelope{x, x, y, y});
}

}  // namespace topology::spatial
