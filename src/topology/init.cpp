// Topology's start-up: its interned names and constants, and the package functions the
// spatial frame calls in a form of its own while they are still in place.
#include "topology/bodies.h"
#include "topology/names.h"
#include "topology/spatial/spatial_frame.h"

void topology::init(PyObject*) {
    names::init();
    consts::init();
    spatial::capture_package_functions();
}
