// Bodies not written yet; each line goes once its method is built.
#include "module/bodies.h"
#include "module/not_built.h"

namespace mapgrid {

int init(PyObject*) { return 0; }

NOT_BUILT(corner1000000)
NOT_BUILT(map)
NOT_BUILT(grid)
NOT_BUILT(parse)

}  // namespace mapgrid
