#include "geometry/shapely_bridge.h"

#include "geometry/bodies.h"
#include "geometry/encoding.h"
#include "geometry/foreign_depth.h"
#include "geometry/names.h"
#include "runtime/own_method.h"

namespace geometry {

// Whatever cls.toShapely gives is handed to GEOS next; a redefined
// toShapely may give a collection nested deeper than the stack holds.
Ref to_shapely(PyObject* cls, PyObject* geometry, PyObject* srid) {
    Ref shape = call_through(cls, names::toShapely, &geometry::toShapely, {geometry, srid});
    require_shapely_room(shape.get(), cost::geos_operations);
    return shape;
}

// While cls reaches the module's own toShapely, its body runs here as the
// method object would run it (the call's two arguments bind without a test,
// and its result is not tested), so that it can hand back what it read.
Ref to_shapely_read(PyObject* cls, PyObject* geometry, std::vector<double>& xy) {
    xy.clear();
    if (!reaches_own(cls, names::toShapely, &geometry::toShapely)) return to_shapely(cls, geometry, Py_None);
    if (stack_nearly_full()) raise_stack_exhausted(" while calling a Python object");
    Ref shape = encoding::as_shapely(cls, geometry, Py_None, &xy);
    require_shapely_room(shape.get(), cost::geos_operations);
    return shape;
}

Ref from_shapely(PyObject* cls, PyObject* shape) {
    return call_through(cls, names::fromShapely, &geometry::fromShapely, {shape});
}

}  // namespace geometry
