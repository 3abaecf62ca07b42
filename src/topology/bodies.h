// The bodies of the topology methods (measurement, spatial operations, build and check), their named parameter
// indices and the subsystem's start-up, generated from methods.def (see
// runtime/declare.h).
#pragma once
#include "runtime/declare.h"
#include "topology/methods.def"

// The rows of the spatial operations (topology/spatial/spatial_frame.h).
namespace topology {
namespace spatial {
struct Operation;
}
using Row = spatial::Operation;
}  // namespace topology

DECLARE_SUBSYSTEM(topology, TOPOLOGY)
