#include "topology/names.h"

DEFINE_NAMES(topology::names, TOPOLOGY_NAMES)
