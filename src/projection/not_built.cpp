// Bodies not written yet; each line goes once its method is built.
#include "module/bodies.h"
#include "module/not_built.h"

namespace projection {

int init(PyObject*) { return 0; }

NOT_BUILT(angle)
NOT_BUILT(zone)
NOT_BUILT(centralMeridian)
NOT_BUILT(webMercator)
NOT_BUILT(gaussKruger)
NOT_BUILT(albers)
NOT_BUILT(lambert)
NOT_BUILT(definition)
NOT_BUILT(helperInit)
NOT_BUILT(project)

}  // namespace projection
