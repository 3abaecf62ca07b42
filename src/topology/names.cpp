// Topology's interned names and constants; see names.h.
#include "topology/names.h"

DEFINE_NAMES(topology::names, TOPOLOGY_NAMES)

namespace topology::consts {
namespace {

// shapely.geometry.shape as toShapely looks it up: on the module global.
PyObject* shapely_shape_builder() {
    Ref geometry = take(global_attribute(names::shapely, names::geometry));
    return PyObject_GetAttr(geometry.get(), names::shape);
}

}  // namespace
}  // namespace topology::consts

DEFINE_CONSTANTS(topology::consts, TOPOLOGY_CONSTANTS)
