// The methods of MapGrid, declared once: parameter lists, then one row per
// method in class-namespace order. How to read and extend this file: module/declare.h.
#pragma once

#define MAPGRID_PARAMS_code(PARAM) PARAM(code, "str", required())
#define MAPGRID_PARAMS_map(PARAM) \
    PARAM(longitude, "float", required()) \
    PARAM(latitude, "float", required()) \
    PARAM(scale, "int", integer(1000000))
#define MAPGRID_PARAMS_grid(PARAM) \
    PARAM(north, "float", required()) \
    PARAM(south, "float", required()) \
    PARAM(west, "float", required()) \
    PARAM(east, "float", required()) \
    PARAM(zoom, "int", integer(0)) \
    PARAM(summary, "bool", boolean(false))

#define MAPGRID_PARAM_LISTS(LIST) \
    LIST(MAPGRID, code) \
    LIST(MAPGRID, map) \
    LIST(MAPGRID, grid)

#define MAPGRID_METHODS(ROW) \
    ROW(mapgrid, MapGrid, corner1000000, "__corner1000000", classmethod, code, "dict | None", doc::MapGrid_corner1000000, nullptr) /* corner_bodies.cpp */ \
    ROW(mapgrid, MapGrid, map, "map", classmethod, map, "dict", doc::MapGrid_map, nullptr) /* map_bodies.cpp */ \
    ROW(mapgrid, MapGrid, grid, "grid", generator, grid, "Iterator", doc::MapGrid_grid, nullptr) /* grid_bodies.cpp */ \
    ROW(mapgrid, MapGrid, parse, "parse", classmethod, code, "dict", doc::MapGrid_parse, nullptr) /* parse_bodies.cpp */
