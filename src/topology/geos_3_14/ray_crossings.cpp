// GEOS's count of ray crossings; see ray_crossings.h.
#include "topology/geos_3_14/ray_crossings.h"

namespace topology::geos_3_14 {

// count_east where some ordinate is not coarse(): a segment whose two
// products are both 0 goes through count_segment.
void RayCrossingCounter::count_east_one_by_one(const core::XY* points, std::size_t first, std::size_t last) {
    long n = 0;
    for (std::size_t i = first; i < last; ++i) {
        const core::XY a = points[i], b = points[i + 1];
        if ((a.y > p_.y) == (b.y > p_.y)) continue;
        if ((a.x - p_.x) * (b.y - p_.y) == 0.0 && (a.y - p_.y) * (b.x - p_.x) == 0.0) {
            count_segment(a, b);
            if (on_segment_) break;
            continue;
        }
        ++n;
    }
    crossings_ += n;
}

}  // namespace topology::geos_3_14
