#include "geometry/shapely_bridge.h"

#include "module/bodies.h"
#include "module/names.h"
#include "module/own_method.h"

namespace geometry {

Ref to_shapely(PyObject* cls, PyObject* geometry, PyObject* srid) {
    if (!srid) return call_through(cls, names::toShapely, &geometry::toShapely, {geometry});
    return call_through(cls, names::toShapely, &geometry::toShapely, {geometry, srid});
}

Ref from_shapely(PyObject* cls, PyObject* shape) {
    return call_through(cls, names::fromShapely, &geometry::fromShapely, {shape});
}

}  // namespace geometry
