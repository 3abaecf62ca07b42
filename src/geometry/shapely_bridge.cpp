#include "geometry/shapely_bridge.h"

#include "geometry/bodies.h"
#include "geometry/foreign_depth.h"
#include "geometry/names.h"
#include "module/own_method.h"

namespace geometry {

// Whatever cls.toShapely gives is handed to GEOS next; a redefined
// toShapely may give a collection nested deeper than the stack holds.
Ref to_shapely(PyObject* cls, PyObject* geometry, PyObject* srid) {
    Ref shape = srid ? call_through(cls, names::toShapely, &geometry::toShapely, {geometry, srid})
                     : call_through(cls, names::toShapely, &geometry::toShapely, {geometry});
    require_shapely_room(shape.get(), cost::geos_operations);
    return shape;
}

Ref from_shapely(PyObject* cls, PyObject* shape) {
    return call_through(cls, names::fromShapely, &geometry::fromShapely, {shape});
}

}  // namespace geometry
