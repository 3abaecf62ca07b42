// Topology's start-up: its interned names.
#include "topology/bodies.h"
#include "topology/names.h"

void topology::init(PyObject*) {
    names::init();
}
