// Edge terms of a ring; see ring_terms.h.
#include "topology/measure/ring_terms.h"

#include "core/hostmath.h"
#include "core/interrupt.h"
#include "projection/albers.h"
#include "topology/measure/segment_length.h"

#include <cfloat>
#include <vector>

namespace topology::measure {

namespace {

using Points = std::vector<PlanePoint>;

// f(i) for each vertex index in the order in which the edges first meet
// the vertices: 0, n - 1, 1, ..., n - 2.
// Each vertex is a step of the interruption count.
template <class F>
void in_edge_order(std::size_t n, F&& f) {
    if (n == 0) return;
    f(std::size_t{0});
    if (n > 1) f(n - 1);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        core::step();
        f(i);
    }
}

// Projects the vertices in the order in which the edges meet them.
template <class Project>
Points project_all(const double* x, const double* y, std::size_t n, Project&& project) {
    Points p(n);
    in_edge_order(n, [&](std::size_t i) { p[i] = project(x[i], y[i]); });
    return p;
}

// The vertex as the Albers plane takes it: its absolute latitude is tested,
// since a southern ring is measured as its mirror image north of the equator.
void check_albers_vertex(double lon, double lat) {
    check_range("longitude", lon, 180);
    check_range("latitude", std::fabs(lat), 90);
}

Points albers_points(const Datum& d, const RingPlane& k, const double* x, const double* y, std::size_t n) {
    check_range("centralMeridian", k.centralMeridian, 180);
    check_range("originLatitude", k.origin, 90);
    // The vertices are tested before the parallels, which are derived from
    // the ring's latitude range: a latitude beyond 90 degrees is reported as
    // the caller gave it, not through a parallel it pushed out of range.
    in_edge_order(n, [&](std::size_t i) { check_albers_vertex(x[i], y[i]); });
    check_range("parallel1", k.parallel1, 90);
    check_range("parallel2", k.parallel2, 90);
    // A ring along one parallel has no latitude range to place its standard
    // parallels in: refused with the host's division error, the error the
    // ring's bounds give when north equals south.
    if (k.range == 0) core::hm::fail(core::hm::MathErrc::div_zero);
    const projection::albers_conic::Cone cone = projection::albers_conic::cone(k.origin, k.parallel1, k.parallel2);
    return project_all(x, y, n, [&](double lon, double lat) {
        const projection::albers_conic::Pair p = projection::albers_conic::forward(cone, d.a, k.centralMeridian, lon, std::fabs(lat));
        return PlanePoint{p.first, p.second};
    });
}

Points cylinder_points(const double* x, const double* y, std::size_t n) {
    return project_all(x, y, n, [](double lon, double lat) {
        check_range("longitude", lon, 180);
        check_range("latitude", lat, 90);
        return PlanePoint{core::hm::radians(lon) * kSphereRadius, core::hm::sin(core::hm::radians(lat)) * kSphereRadius};
    });
}

Points plane_points(const Datum* d, const RingPlane& k, const double* x, const double* y, std::size_t n) {
    switch (k.kind) {
    case PlaneKind::gauss:
        return project_all(x, y, n, [&](double lon, double lat) { return gauss_plane(*d, k.centralMeridian, lon, lat); });
    case PlaneKind::albers:
        return albers_points(*d, k, x, y, n);
    case PlaneKind::cylinder:
        return cylinder_points(x, y, n);
    case PlaneKind::cartesian:
        break;
    }
    return project_all(x, y, n, [](double lon, double lat) { return PlanePoint{lon, lat}; });
}

// The edges' segment distances on the datum, added in edge order.
double segment_sum(const Datum& d, const double* x, const double* y, std::size_t n) {
    SegmentMeter meter(d);
    double total = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        core::step();
        const std::size_t j = i == 0 ? n - 1 : i - 1;
        total += meter(x[j], y[j], x[i], y[i]);
    }
    return total;
}

}  // namespace

RingPlane ring_plane(const Datum* datum, const Bounds& b) {
    if (!datum) return {PlaneKind::cartesian, 0, 0, 0, 0, 0};
    const double west6 = zone_meridian(b.west);
    const double east6 = zone_meridian(b.east);
    const bool one_zone = std::fabs(east6 - west6) < DBL_EPSILON;
    if (one_zone || b.east - b.west <= 6) return {PlaneKind::gauss, one_zone ? west6 : (b.east + b.west) * 0.5, 0, 0, 0, 0};
    if (!(b.south * b.north >= 0)) return {PlaneKind::cylinder, 0, 0, 0, 0, 0};
    const double s = std::fabs(b.south), n = std::fabs(b.north);
    const double lesser = n < s ? n : s;
    const double greater = n > s ? n : s;
    const double d = greater - lesser;
    return {PlaneKind::albers, (b.east + b.west) * 0.5, lesser, d, lesser + d * 2 / 7, lesser + d * 5 / 7};
}

RingSums ring_sums(const Datum* datum, const RingPlane& plane, const Bounds& b, const double* x, const double* y,
                   std::size_t n) {
    if (n == 0) return {0.0, 0.0, 0};  // only when Python code emptied the ring under us
    const Points p = plane_points(datum, plane, x, y, n);
    const bool on_datum = plane.kind == PlaneKind::cylinder;  // perimeter from segment distances
    double cross = 0.0, perimeter = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        core::step();
        const std::size_t j = i == 0 ? n - 1 : i - 1;
        cross += (p[j].y - p[i].y) * (p[j].x + p[i].x);
        if (!on_datum) perimeter += core::hm::plane_distance(p[j].x - p[i].x, p[j].y - p[i].y);
    }
    if (on_datum) perimeter = segment_sum(*datum, x, y, n);
    int sign = (cross > 0) - (cross < 0);
    // A southern Albers ring was measured as its mirror image: turn the sign back.
    if (plane.kind == PlaneKind::albers && b.north <= 0) sign = -sign;
    return {0.5 * std::fabs(cross), perimeter, sign};
}

}  // namespace topology::measure
