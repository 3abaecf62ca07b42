// The datums of the measuring cores; see measure_core.h.
#include "topology/measure/measure_core.h"

namespace topology::measure {

namespace {

// Row i of the module's datum table with its Gauss-Krüger series.
Datum row(int i) {
    const core::Datum& d = core::kDatums[i];
    return {d.a, d.f(), projection::gk::series_for(d.code)};
}

}  // namespace

const Datum* datum_of(long long crs) {
    static_assert(core::kDatumCount == 4);
    static const Datum rows[] = {row(0), row(1), row(2), row(3)};
    const core::Datum* d = core::datum_for(crs);
    return d ? &rows[d - core::kDatums] : nullptr;
}

}  // namespace topology::measure
