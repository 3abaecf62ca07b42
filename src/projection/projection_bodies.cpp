// Bodies of the four projections of Projection: argument checks in the
// order the messages are promised, then the pure formulas.
#include "core/range.h"
#include "projection/albers.h"
#include "projection/bodies.h"
#include "projection/common.h"
#include "projection/gauss_kruger.h"
#include "projection/lambert.h"
#include "projection/names.h"
#include "projection/web_mercator.h"
#include "runtime/errors.h"
#include "runtime/ints.h"
#include "runtime/messages.h"
#include "runtime/own_method.h"
#include "runtime/pytext.h"

#include <cmath>

namespace projection {

namespace {

namespace C = param::conic;  // albers and lambert
namespace G = param::gaussKruger;
namespace W = param::webMercator;

// The forward pair if both geographic values are given, the inverse pair
// if both plane values are given (forward first), else "Invalid parameter.".
struct Direction {
    bool forward;
    double p, q;
};
Direction choose(Args& a, std::size_t lon, std::size_t lat, std::size_t x, std::size_t y) {
    auto L = optional_float(a.obj[lon]), B = optional_float(a.obj[lat]);
    if (L && B) return {true, *L, *B};
    auto X = optional_float(a.obj[x]), Y = optional_float(a.obj[y]);
    if (X && Y) return {false, *X, *Y};
    msg::invalid();
}

void check_geographic(double longitude, double latitude) {
    msg::check_between("longitude", longitude, 180);
    msg::check_between("latitude", latitude, 90);
}

// crs membership and the ranges of the four cone parameters.
void check_cone(Args& a) {
    if (!datum_has(a.self, a.obj[C::crs])) msg::invalid("crs");
    msg::check_between("centralMeridian", a.num[C::centralMeridian], 180);
    msg::check_between("originLatitude", a.num[C::originLatitude], 90);
    msg::check_between("parallel1", a.num[C::parallel1], 90);
    msg::check_between("parallel2", a.num[C::parallel2], 90);
}

// Gauss-Krüger central meridian when none is passed: cls.centralMeridian
// of the longitude in 6-degree zones; the result must be a float.
double meridian_of(PyObject* cls, PyObject* longitude) {
    Ref cm;
    if (reaches_own(cls, names::centralMeridian, &centralMeridian)) {
        cm = central_meridian(cls, longitude, Py_None, consts::six_degree_zones);
    } else {
        PyObject* args[] = {cls, longitude, consts::six_degree_zones};
        cm = take(PyObject_VectorcallMethod(names::centralMeridian, args, 1, consts::zone_keywords));
    }
    if (!PyFloat_CheckExact(cm.get()))
        msg::expected("float", cm.get());
    return PyFloat_AS_DOUBLE(cm.get());
}

PyObject* gauss_forward(Args& a, const gk::Series& s, double radius, double longitude, double latitude) {
    std::optional<double> given = optional_float(a.obj[G::centralMeridian]);
    const double cm = given ? *given : meridian_of(a.self, a.obj[G::longitude]);
    check_floorable(longitude);
    const double zone = gk::forward_zone(longitude);
    msg::check_between("centralMeridian", cm, 180);
    check_geographic(longitude, latitude);
    core::Pair p = gk::forward(s, radius, cm, longitude, latitude, zone);  // (easting, northing)
    return float_pair(p.first, p.second);
}

// A derived meridian (zone * 6 - 3 or zone * 3) out of range, printed as the
// integer it is, however large the zone read from the easting.
[[noreturn]] void derived_meridian_error(double zone, bool zone6) {
    Ref z = take(PyLong_FromDouble(zone));
    Ref k = take(PyLong_FromLong(zone6 ? 6 : 3));
    Ref cm = take(PyNumber_Multiply(z.get(), k.get()));
    if (zone6) cm = take(PyNumber_Subtract(cm.get(), Ref(take(PyLong_FromLong(3))).get()));
    msg::not_between("centralMeridian", cm.get(), "-180", "+180");
}

PyObject* gauss_inverse(Args& a, const gk::Series& s, double radius, double x, double y) {
    std::optional<double> given = optional_float(a.obj[G::centralMeridian]);
    check_floorable(y > 0 ? y : 0.0);
    gk::ZoneReading r = gk::read_zone(y);
    double cm;
    if (given) {
        cm = *given;
        msg::check_between("centralMeridian", cm, 180);
    } else {
        if (!r.has_zone) msg::invalid("y");
        const bool zone6 = !(r.zone > 30);
        cm = zone6 ? r.zone * 6 - 3 : r.zone * 3;
        if (!core::within(cm, 180)) derived_meridian_error(r.zone, zone6);
    }
    // No northing is refused for its size, but NaN would end Newton's method
    // at once and give the meridian's point on the equator.
    if (std::isnan(x)) msg::invalid_value("x", x);
    core::Pair g = gk::inverse(s, radius, cm, x, r.y);  // (longitude, latitude)
    return float_pair(g.first, g.second);
}

}  // namespace

PyObject* webMercator(Args& a) {
    Ref record = datum_record(a.self, consts::wgs84_datum);
    const double radius = record_number(record.get(), names::a);
    Direction d = choose(a, W::longitude, W::latitude, W::x, W::y);
    webmerc::Pair r;
    if (d.forward) {
        check_geographic(d.p, d.q);
        r = webmerc::forward(radius, d.p, d.q);
    } else {
        r = webmerc::inverse(radius, d.p, d.q);
    }
    return float_pair(r.first, r.second);
}

PyObject* gaussKruger(Args& a) {
    const std::optional<long long> crs = ints::exact(a.obj[G::crs]);
    const gk::Series* s = crs ? gk::series_for(*crs) : nullptr;
    if (!s) msg::invalid("crs");
    Ref record = datum_record(a.self, a.obj[G::crs]);
    const double radius = record_number(record.get(), names::a);
    auto X = optional_float(a.obj[G::x]), Y = optional_float(a.obj[G::y]);
    if (X && Y) return gauss_inverse(a, *s, radius, *X, *Y);
    auto L = optional_float(a.obj[G::longitude]), B = optional_float(a.obj[G::latitude]);
    if (L && B) return gauss_forward(a, *s, radius, *L, *B);
    msg::invalid();
}

PyObject* albers(Args& a) {
    check_cone(a);
    albers_conic::Cone k = albers_conic::cone(a.num[C::originLatitude], a.num[C::parallel1], a.num[C::parallel2]);
    Direction d = choose(a, C::longitude, C::latitude, C::x, C::y);
    Ref record = datum_record(a.self, a.obj[C::crs]);
    const double radius = record_number(record.get(), names::a);
    albers_conic::Pair r;
    if (d.forward) {
        check_geographic(d.p, d.q);
        r = albers_conic::forward(k, radius, a.num[C::centralMeridian], d.p, d.q);
    } else {
        r = albers_conic::inverse(k, radius, a.num[C::centralMeridian], d.p, d.q);
    }
    return float_pair(r.first, r.second);
}

PyObject* lambert(Args& a) {
    check_cone(a);
    Ref record = datum_record(a.self, a.obj[C::crs]);
    const double radius = record_number(record.get(), names::a);
    const double flattening = record_number(record.get(), names::f);
    lambert_conic::Cone k = lambert_conic::cone(radius, flattening, a.num[C::originLatitude], a.num[C::parallel1], a.num[C::parallel2]);
    Direction d = choose(a, C::longitude, C::latitude, C::x, C::y);
    lambert_conic::Pair r;
    if (d.forward) {
        check_geographic(d.p, d.q);
        r = lambert_conic::forward(k, a.num[C::centralMeridian], d.p, d.q);
    } else {
        r = lambert_conic::inverse(k, a.num[C::centralMeridian], d.p, d.q);
    }
    return float_pair(r.first, r.second);
}

}  // namespace projection
