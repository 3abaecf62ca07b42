// Bodies not written yet; each line goes once its method is built.
#include "module/bodies.h"
#include "module/not_built.h"

namespace geometry {

int init(PyObject*) { return 0; }

NOT_BUILT(loads)
NOT_BUILT(dumps)
NOT_BUILT(fromKml)
NOT_BUILT(fromGml)
NOT_BUILT(fromShapely)
NOT_BUILT(fromOgr)
NOT_BUILT(toSvg)
NOT_BUILT(toKml)
NOT_BUILT(toWkt)
NOT_BUILT(toWkb)
NOT_BUILT(toShapely)
NOT_BUILT(toGml)
NOT_BUILT(toOgr)
NOT_BUILT(swapXY)
NOT_BUILT(getXY)
NOT_BUILT(rotate)
NOT_BUILT(scale)
NOT_BUILT(skew)
NOT_BUILT(translate)

}  // namespace geometry
