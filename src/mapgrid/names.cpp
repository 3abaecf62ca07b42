// MapGrid's interned names and constants; see names.h.
#include "mapgrid/names.h"

#include "mapgrid/dispatch.h"

DEFINE_NAMES(mapgrid::names, MAPGRID_NAMES)
DEFINE_CONSTANTS(mapgrid::consts, MAPGRID_CONSTANTS)
