// Geometry's start-up: the safe XML parser of the KML and GML readers.
#include "geometry/decoding.h"
#include "module/bodies.h"
#include "module/errors.h"

namespace geometry {

int init(PyObject*) {
    return guarded(-1, [] {
        decoding::make_parser();
        return 0;
    });
}

}  // namespace geometry
