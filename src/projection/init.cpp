// Projection's start-up: its interned names and constants.
#include "projection/bodies.h"
#include "projection/names.h"

void projection::init(PyObject*) {
    names::init();
    consts::init();
}
