// Topology's start-up: its interned names and constants, and what the buffer
// shortcut calls the package's universal function with.
#include "topology/bodies.h"
#include "topology/names.h"
#include "topology/spatial/buffer_shortcut.h"

void topology::init(PyObject*) {
    names::init();
    consts::init();
    spatial::capture_buffer_shortcut();
}
