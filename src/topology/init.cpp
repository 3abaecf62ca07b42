// Topology's start-up: nothing to prepare yet.
#include "topology/bodies.h"

void topology::init(PyObject*) {}
