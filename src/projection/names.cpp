// Projection's interned names and constants; see names.h.
#include "projection/names.h"

DEFINE_NAMES(projection::names, PROJECTION_NAMES)
DEFINE_CONSTANTS(projection::consts, PROJECTION_CONSTANTS)
