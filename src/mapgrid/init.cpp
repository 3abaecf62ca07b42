// MapGrid's start-up: its interned names and the integer objects of the scale denominators.
#include "mapgrid/bodies.h"
#include "mapgrid/dispatch.h"
#include "mapgrid/names.h"

void mapgrid::init(PyObject*) {
    names::init();
    make_scale_numbers();
}
