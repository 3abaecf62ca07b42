// Interned names and constants used by the MapGrid code only, made once at
// start-up (mapgrid::init); the ones shared with other subsystems are in
// runtime/names.h and are reached the same way, as names::<id> and
// consts::<id>.
#pragma once
#include "runtime/names.h"

#define MAPGRID_NAMES(X)                        \
    X(latitude, "latitude")                     \
    X(map, "map")                               \
    X(corner1000000, "_MapGrid__corner1000000") \
    X(mapcode, "_MapGrid__mapcode")             \
    X(mapword, "_MapGrid__mapword")             \
    X(mapword5000, "_MapGrid__mapword5000")     \
    X(scalecode, "_MapGrid__scalecode")         \
    X(new_, "new")                              \
    X(old, "old")                               \
    X(remarks, "remarks")                       \
    X(count, "count")                           \
    X(step, "step")                             \
    X(values, "values")                         \
    X(grid, "grid")                             \
    X(MapGrid_grid, "MapGrid.grid")

// scale_numbers: the scale denominators as ints, one per row of
// sheet::kTable (dispatch.h's scale_number hands them out).
#define MAPGRID_CONSTANTS(X) X(scale_numbers, scale_number_table())

DECLARE_NAMES(mapgrid::names, MAPGRID_NAMES)
DECLARE_CONSTANTS(mapgrid::consts, MAPGRID_CONSTANTS)
