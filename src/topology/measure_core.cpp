// The datum constants of the measuring cores; see measure_core.h.
#include "topology/measure_core.h"

namespace measure {

const Datum* datum_of(long long crs) {
    // Semi-major axes and inverse flattenings of the four datum records.
    static const Datum k1954{6378245.0, 1.0 / 298.3, gk::series_for(1954)};
    static const Datum k1980{6378140.0, 1.0 / 298.257, gk::series_for(1980)};
    static const Datum k1984{6378137.0, 1.0 / 298.257223563, gk::series_for(1984)};
    static const Datum k2000{6378137.0, 1.0 / 298.257222101, gk::series_for(2000)};
    switch (crs) {
    case 1954: return &k1954;
    case 1980: return &k1980;
    case 1984: return &k1984;
    case 2000: return &k2000;
    default: return nullptr;
    }
}

}  // namespace measure
