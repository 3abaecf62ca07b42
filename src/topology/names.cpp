// Topology's interned names and constants; see names.h.
#include "topology/names.h"

#include "geometry/encoding.h"

DEFINE_NAMES(topology::names, TOPOLOGY_NAMES)

namespace topology::consts {
namespace {

// shapely.linestrings as the submodule that defines it holds it; null,
// with the error set, where it cannot be read.
PyObject* package_line_maker() {
    try {
        return geometry::encoding::defined_in("shapely.creation", names::linestrings).release();
    } catch (const PyErrorSet&) {
        return nullptr;
    }
}

}  // namespace
}  // namespace topology::consts

DEFINE_CONSTANTS(topology::consts, TOPOLOGY_CONSTANTS)
