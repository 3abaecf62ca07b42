// Whether the loaded engine is the one geos_3_14 mirrors; see arithmetic.h.
#include "geometry/geos_reader.h"
#include "topology/geos_3_14/arithmetic.h"

#include <cstring>

namespace topology::geos_3_14 {

// The library's own version text begins with its release, followed by the
// version of its C interface ("3.14.1-CAPI-1.20.5"); the release alone
// decides, and only a whole one ("3.14.10" is another).
bool mirrors_loaded_engine() {
    static const bool mirrored = [] {
        const char* v = geometry::geos::version();
        constexpr const char kRelease[] = "3.14.1";
        const std::size_t n = sizeof kRelease - 1;
        return std::strncmp(v, kRelease, n) == 0 && (v[n] == '\0' || v[n] == '-');
    }();
    return mirrored;
}

}  // namespace topology::geos_3_14
