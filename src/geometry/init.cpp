// Geometry's start-up: the safe XML parser of the KML and GML readers, and
// shapely's shape builder as found now (the direct road to shapely is taken
// only while it is still the one in place).
#include "geometry/decoding.h"
#include "geometry/plain_shape.h"
#include "module/bodies.h"

void geometry::init(PyObject*) {
    decoding::make_parser();
    encoding::capture_shape_builder();
}
