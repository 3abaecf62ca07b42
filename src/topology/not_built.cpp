// Bodies not written yet; each line goes once its method is built.
#include "module/bodies.h"
#include "module/not_built.h"

namespace topology {

NOT_BUILT(area)
NOT_BUILT(buffer)
NOT_BUILT(clearance)
NOT_BUILT(clip)
NOT_BUILT(contains)
NOT_BUILT(containsPoint)
NOT_BUILT(convexHull)
NOT_BUILT(covers)
NOT_BUILT(crosses)
NOT_BUILT(difference)
NOT_BUILT(distanceOnLine)
NOT_BUILT(equals)
NOT_BUILT(equal)
NOT_BUILT(intersection)
NOT_BUILT(intersections)
NOT_BUILT(intersects)
NOT_BUILT(intersectsPoint)
NOT_BUILT(length)
NOT_BUILT(overlaps)
NOT_BUILT(pointOnLine)
NOT_BUILT(rectangle)
NOT_BUILT(relate)
NOT_BUILT(repair)
NOT_BUILT(shortest)
NOT_BUILT(similarity)
NOT_BUILT(simplify)
NOT_BUILT(snap)
NOT_BUILT(touches)
NOT_BUILT(triangulate)
NOT_BUILT(unions)
NOT_BUILT(union_)
NOT_BUILT(voronoiDiagram)

}  // namespace topology
