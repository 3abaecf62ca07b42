// MapGrid's start-up: the integer objects of the scale denominators.
#include "mapgrid/dispatch.h"
#include "module/bodies.h"
#include "module/errors.h"

namespace mapgrid {

int init(PyObject*) {
    return guarded(-1, [] {
        make_scale_numbers();
        return 0;
    });
}

}  // namespace mapgrid
