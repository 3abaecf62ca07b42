// Geometry's start-up: the safe XML parser of the KML and GML readers.
#include "geometry/decoding.h"
#include "module/bodies.h"

void geometry::init(PyObject*) { decoding::make_parser(); }
