// Geometry's interned names and constants; see names.h.
#include "geometry/names.h"

#include "geometry/decoding.h"
#include "geometry/walker.h"

DEFINE_NAMES(geometry::names, GEOMETRY_NAMES)
DEFINE_CONSTANTS(geometry::consts, GEOMETRY_CONSTANTS)
