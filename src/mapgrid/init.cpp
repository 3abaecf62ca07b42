// MapGrid's start-up: the integer objects of the scale denominators.
#include "mapgrid/dispatch.h"
#include "mapgrid/bodies.h"

void mapgrid::init(PyObject*) { make_scale_numbers(); }
