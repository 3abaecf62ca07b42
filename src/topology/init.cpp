// Topology's start-up: nothing to prepare yet.
#include "module/bodies.h"

void topology::init(PyObject*) {}
