// Topology's interned names and constants; see names.h.
#include "topology/names.h"

DEFINE_NAMES(topology::names, TOPOLOGY_NAMES)
DEFINE_CONSTANTS(topology::consts, TOPOLOGY_CONSTANTS)
