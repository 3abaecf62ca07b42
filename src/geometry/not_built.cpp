// Bodies not written yet; each line goes once its method is built.
#include "module/bodies.h"
#include "module/not_built.h"

namespace geometry {

NOT_BUILT(dumps)
NOT_BUILT(toSvg)
NOT_BUILT(toWkb)
NOT_BUILT(toGml)
NOT_BUILT(toOgr)
NOT_BUILT(rotate)
NOT_BUILT(scale)
NOT_BUILT(skew)
NOT_BUILT(translate)

}  // namespace geometry
