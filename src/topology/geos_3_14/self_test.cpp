// The reproduction against GEOS's own functions; see self_test.h.
#include "topology/geos_3_14/self_test.h"

#include "topology/geos_3_14/arithmetic.h"
#include "topology/geos_3_14/distance.h"
#include "topology/geos_3_14/library_sort.h"
#include "topology/geos_3_14/line_intersector.h"

#include <cmath>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace topology::geos_3_14 {
namespace {

using core::XY;

constexpr double inf = INFINITY, nan = NAN;
constexpr double kUlp = 0x1p-53;  // a unit in the last place of 0.5

// GEOS's C interface answers 2 where the orientation test raises, -1 for
// segments that do not meet, 1 for those that do, 0 where it fails.
constexpr int kRaised = 2;

struct Triple {
    XY p1, p2, q;
};

// p1, p2 and q about collinear at x up to 2 * scale, q's y k units in the
// last place above the line: the determinant is k * 2.4e-16 times
// |left + right|, so k = 1 lies below the filter's bound of 3.33e-16 times
// it and k = 2 above. Where the filter does not decide, the double-double
// arithmetic overflows on such x and answers 0.
constexpr Triple near_line(int k, double scale = 1e301) {
    return {{0.0, 0.0}, {2 * scale, 1.0}, {scale, 0.5 + k * kUlp}};
}
constexpr Triple reversed(Triple t) { return {t.p2, t.p1, t.q}; }
constexpr Triple mirrored(Triple t) { return {{-t.p1.x, t.p1.y}, {-t.p2.x, t.p2.y}, {-t.q.x, t.q.y}}; }

const Triple kOrientations[] = {
    {{0.0, 0.0}, {1.0, 0.0}, {0.5, 1.0}},
    {{0.0, 0.0}, {1.0, 0.0}, {0.5, -1.0}},
    {{0.0, 0.0}, {1.0, 1.0}, {3.0, 3.0}},
    {{0.1, 0.2}, {0.2, 0.8}, {0.15000000000000002, 0.5}},  // a unit in the last place off, decided exactly
    near_line(0), near_line(1), near_line(2), near_line(3), near_line(4), near_line(5),
    reversed(near_line(2)), reversed(near_line(1)), near_line(3, 1e300), mirrored(near_line(3)),
    {{-1e308, 0.0}, {1e308, 1.0}, {0.0, 0.5}},  // differences overflow
    {{inf, 0.0}, {0.0, 0.0}, {1.0, 1.0}},
    {{0.0, -inf}, {0.0, 0.0}, {1.0, 1.0}},
    {{inf, inf}, {0.0, 0.0}, {1.0, 0.0}},
    {{inf, 1.0}, {-inf, 1.0}, {0.0, 0.0}},  // left +inf against right -inf
    {{inf, 0.0}, {1.0, 0.0}, {2.0, 0.0}},   // inf times zero
    {{0.0, 0.0}, {inf, 1.0}, {1.0, 1.0}},
    {{nan, 0.0}, {1.0, 1.0}, {2.0, 2.0}},
    {{0.0, 0.0}, {1.0, nan}, {2.0, 2.0}},
    {{0.0, 0.0}, {1.0, 1.0}, {inf, 0.0}},  // GEOS raises for q
    {{0.0, 0.0}, {1.0, 1.0}, {0.0, -inf}},
    {{0.0, 0.0}, {1.0, 1.0}, {nan, 0.0}},
};

bool orientations_agree(const GeosCalls& geos) {
    for (const Triple& t : kOrientations) {
        int ours;
        try {
            ours = orientation(t.p1, t.p2, t.q);
        } catch (const Raise&) {
            ours = kRaised;
        }
        if (geos.orientation_index(geos.context, t.p1.x, t.p1.y, t.p2.x, t.p2.y, t.q.x, t.q.y) != ours) return false;
    }
    return true;
}

struct Segments {
    XY p1, p2, q1, q2;
};

const Segments kIntersections[] = {
    {{0, 0}, {2, 2}, {0, 2}, {2, 0}},  // crossing
    {{0, 0}, {1, 1}, {1, 0}, {2, 1}},  // parallel, boxes meeting
    {{0, 0}, {2, 0}, {1, 0}, {1, 2}},  // one ending on the other
    {{0, 0}, {1, 0}, {1, 0}, {2, 5}},  // end to end
    {{0, 0}, {2, 2}, {1, 1}, {3, 3}},  // collinear, overlapping
    {{0, 0}, {4, 0}, {1, 0}, {2, 0}},  // collinear, one within the other
    {{0, 0}, {1, 1}, {2, 2}, {3, 3}},  // collinear, apart
    {{0, 0}, {2, 0}, {1, 1}, {1, 2}},  // boxes apart
    {{0.1, 0.2}, {0.2, 0.8}, {0.15000000000000002, 0.5}, {1, 0.5}},  // starting a unit in the last place off
};

int orientation_of(XY p1, XY p2, XY q) { return orientation(p1, p2, q); }

bool intersections_agree(const GeosCalls& geos) {
    for (const Segments& s : kIntersections) {
        const bool ours = envelopes_meet(s.p1, s.p2, s.q1, s.q2) && intersects(orientation_of, s.p1, s.p2, s.q1, s.q2);
        double x, y;
        const int theirs = geos.segment_intersection(geos.context, s.p1.x, s.p1.y, s.p2.x, s.p2.y, s.q1.x, s.q1.y,
                                                     s.q2.x, s.q2.y, &x, &y);
        if (theirs != (ours ? 1 : -1)) return false;
    }
    return true;
}

// Rows whose distance a product contracted into a fused multiply-add
// changes: four from the segment's interior, three from an end, and a
// segment of no length.
const Triple kDistances[] = {
    {{-1.51, 6.537}, {-7.524, -5.535}, {2.549, 8.954}},
    {{-7.971, -2.728}, {-9.49, 7.487}, {2.281, -7.029}},
    {{3.06, 5.993}, {-8.304, 3.212}, {8.196, 5.646}},
    {{5.445, 0.154}, {1.235, 5.2}, {8.25, -1.135}},
    {{4.587, -5.896}, {4.797, 9.515}, {-0.121, -2.349}},
    {{-7.051, -4.921}, {4.864, -3.912}, {1.355, -9.751}},
    {{9.976, 1.784}, {-2.786, -1.439}, {-4.497, -9.035}},
    {{0.3, 0.7}, {1.1, 2.9}, {1.1, 2.9}},
};

// The GEOS geometry of a point, or of the line through `xy` (x0, y0, ...),
// released with the row; null where GEOS made none.
class Made {
public:
    Made(const GeosCalls& geos, const double* xy, unsigned n) : geos_(geos) {
        void* sequence = geos.sequence(geos.context, xy, n, 0, 0);
        if (sequence) g_ = n == 1 ? geos.point(geos.context, sequence) : geos.line(geos.context, sequence);
    }
    Made(const Made&) = delete;
    Made& operator=(const Made&) = delete;
    ~Made() {
        if (g_) geos_.destroy(geos_.context, g_);
    }
    const void* get() const { return g_; }

private:
    const GeosCalls& geos_;
    void* g_ = nullptr;
};

bool distances_agree(const GeosCalls& geos) {
    for (const Triple& t : kDistances) {
        const double at[2] = {t.p1.x, t.p1.y}, segment[4] = {t.p2.x, t.p2.y, t.q.x, t.q.y};
        const Made point(geos, at, 1), line(geos, segment, 2);
        double theirs;
        if (!point.get() || !line.get() || geos.distance(geos.context, point.get(), line.get(), &theirs) != 1)
            return false;
        if (theirs != point_to_segment(t.p1, t.p2, t.q)) return false;
    }
    return true;
}

// A multi-point of kSorted points with few distinct places, told apart by
// their z, which GEOS's order of points leaves out: GEOS's normalisation
// (geos::geom::GeometryCollection::normalize) sorts the members with
// std::sort, the greatest first (Geometry::compareTo: x, then y), and where
// ties land tells one library's sort from another's.
constexpr unsigned kSorted = 40;

struct Mark {
    double x, y, z;
};

std::vector<Mark> marks() {
    std::vector<Mark> v;
    for (unsigned i = 0; i < kSorted; ++i) v.push_back({double(i * 7919 % 4), double(i * 7 % 3 == 0), double(i)});
    return v;
}

// The points' z in the order GEOS leaves them; empty where it fails.
std::vector<double> normalized(const GeosCalls& geos, const std::vector<Mark>& v) {
    std::vector<void*> points;
    for (const Mark& m : v) {
        void* sequence = geos.sequence(geos.context, &m.x, 1, 1, 0);
        void* point = sequence ? geos.point(geos.context, sequence) : nullptr;
        if (!point) break;
        points.push_back(point);
    }
    if (points.size() != v.size()) {
        for (void* p : points) geos.destroy(geos.context, p);
        return {};
    }
    // The collection owns the points from here, made or not.
    constexpr int kMultiPoint = 4;
    void* multi = geos.collection(geos.context, kMultiPoint, points.data(), static_cast<unsigned>(points.size()));
    if (!multi) return {};
    std::vector<double> z(v.size());
    bool read = geos.normalize(geos.context, multi) == 0;
    for (std::size_t i = 0; read && i < v.size(); ++i) {
        const void* member = geos.member(geos.context, multi, static_cast<int>(i));
        read = member && geos.z(geos.context, member, &z[i]) == 1;
    }
    geos.destroy(geos.context, multi);
    return read ? z : std::vector<double>{};
}

bool sorts_agree(const GeosCalls& geos) {
    std::vector<Mark> ours = marks();
    const std::vector<double> theirs = normalized(geos, ours);
    library_sort(ours, [](const Mark& a, const Mark& b) { return a.x > b.x || (a.x == b.x && a.y > b.y); });
    if (theirs.size() != ours.size()) return false;
    for (std::size_t i = 0; i < ours.size(); ++i)
        if (theirs[i] != ours[i].z) return false;
    return true;
}

}  // namespace

bool look_up(GeosCalls& calls, const std::function<void*(const char*)>& lookup) {
    bool found = true;
    const auto find = [&](const char* name, auto& slot) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(lookup(name));
        found = found && slot;
    };
    find("GEOSOrientationIndex_r", calls.orientation_index);
    find("GEOSSegmentIntersection_r", calls.segment_intersection);
    find("GEOSCoordSeq_copyFromBuffer_r", calls.sequence);
    find("GEOSGeom_createPoint_r", calls.point);
    find("GEOSGeom_createLineString_r", calls.line);
    find("GEOSGeom_createCollection_r", calls.collection);
    find("GEOSGeom_destroy_r", calls.destroy);
    find("GEOSDistance_r", calls.distance);
    find("GEOSNormalize_r", calls.normalize);
    find("GEOSGetGeometryN_r", calls.member);
    find("GEOSGeomGetZ_r", calls.z);
    return found;
}

unsigned parts_apart(const GeosCalls& geos) {
    unsigned apart = 0;
    if (!orientations_agree(geos)) apart |= kOrientation;
    if (!intersections_agree(geos)) apart |= kIntersection;
    if (!distances_agree(geos)) apart |= kDistance;
    if (!sorts_agree(geos)) apart |= kSort;
    return apart;
}

}  // namespace topology::geos_3_14
