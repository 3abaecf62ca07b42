#include "mapgrid/names.h"

DEFINE_NAMES(mapgrid::names, MAPGRID_NAMES)
