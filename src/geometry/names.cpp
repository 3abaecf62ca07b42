#include "geometry/names.h"

DEFINE_NAMES(geometry::names, GEOMETRY_NAMES)
