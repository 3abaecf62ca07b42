// Topology's start-up: nothing to prepare yet.
#include "module/bodies.h"

namespace topology {

int init(PyObject*) { return 0; }

}  // namespace topology
