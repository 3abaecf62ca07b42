// Topology's start-up: its interned names and constants, what the buffer
// shortcut calls the package's universal function with, and the universal
// functions the spatial guards prepare their copies with.
#include "topology/bodies.h"
#include "topology/names.h"
#include "topology/spatial/buffer_shortcut.h"
#include "topology/spatial/wkb_copy.h"

void topology::init(PyObject*) {
    names::init();
    consts::init();
    spatial::capture_buffer_shortcut();
    spatial::capture_copies();
}
