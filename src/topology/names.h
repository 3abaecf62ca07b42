// Interned names and constants used by the Topology code only, made once at
// start-up (topology::init); the ones shared with other subsystems are in
// runtime/names.h and are reached the same way, as names::<id> and
// consts::<id>.
#pragma once
#include "runtime/names.h"

// Each X entry pairs a C++ identifier with the Python string it interns. The identifier differs
// from the text only where the text cannot serve as one: union_ for "union", a C++ keyword, and
// dunder_eq for "__eq__", since names containing a double underscore are reserved in C++. Every
// other entry spells the text exactly as it is, including mixed-case ones such as GEOSException
// and Counter.
#define TOPOLOGY_NAMES(X)                                     \
    X(area, "area")                                           \
    X(perimeter, "perimeter")                                 \
    X(length, "length")                                       \
    X(contains, "contains")                                   \
    X(covers, "covers")                                       \
    X(crosses, "crosses")                                     \
    X(intersects, "intersects")                               \
    X(overlaps, "overlaps")                                   \
    X(touches, "touches")                                     \
    X(equals, "equals")                                       \
    X(dunder_eq, "__eq__")                                    \
    X(relate, "relate")                                       \
    X(contains_xy, "contains_xy")                             \
    X(intersects_xy, "intersects_xy")                         \
    X(difference, "difference")                               \
    X(union_, "union")                                        \
    X(intersection, "intersection")                           \
    X(intersection_all, "intersection_all")                   \
    X(union_all, "union_all")                                 \
    X(prepare, "prepare")                                     \
    X(shortest_line, "shortest_line")                         \
    X(line_locate_point, "line_locate_point")                 \
    X(line_interpolate_point, "line_interpolate_point")       \
    X(frechet_distance, "frechet_distance")                   \
    X(minimum_clearance, "minimum_clearance")                 \
    X(buffer, "buffer")                                       \
    X(clip_by_rect, "clip_by_rect")                           \
    X(convex_hull, "convex_hull")                             \
    X(minimum_rotated_rectangle, "minimum_rotated_rectangle") \
    X(make_valid, "make_valid")                               \
    X(simplify, "simplify")                                   \
    X(quad_segs, "quad_segs")                                 \
    X(cap_style, "cap_style")                                 \
    X(join_style, "join_style")                               \
    X(mitre_limit, "mitre_limit")                             \
    X(single_sided, "single_sided")                           \
    X(preserve_topology, "preserve_topology")                 \
    X(grid_size, "grid_size")                                 \
    X(axis, "axis")                                           \
    X(snap, "snap")                                           \
    X(delaunay_triangles, "delaunay_triangles")               \
    X(voronoi_polygons, "voronoi_polygons")                   \
    X(geoms, "geoms")                                         \
    X(GEOSException, "GEOSException")                         \
    X(tolerance, "tolerance")                                 \
    X(only_edges, "only_edges")                               \
    X(extend_to, "extend_to")                                 \
    X(line, "line")                                           \
    X(polygon, "polygon")                                     \
    X(point, "point")                                         \
    X(flag, "flag")                                           \
    X(centroid, "centroid")                                   \
    X(x, "x")                                                 \
    X(y, "y")                                                 \
    X(build, "build")                                         \
    X(unions, "unions")                                       \
    X(intersections, "intersections")                         \
    X(exterior, "exterior")                                   \
    X(interiors, "interiors")                                 \
    X(distance, "distance")                                   \
    X(xy, "xy")                                               \
    X(bounds, "bounds")                                       \
    X(coords, "coords")                                       \
    X(frombuffer, "frombuffer")                               \
    X(reshape, "reshape")                                     \
    X(min, "min")                                             \
    X(max, "max")                                             \
    X(sum, "sum")                                             \
    X(numpy, "numpy")                                         \
    X(collections, "collections")                             \
    X(Counter, "Counter")                                     \
    X(tolist, "tolist")                                       \
    X(items, "items")                                         \
    X(linestrings, "linestrings")                             \
    X(crs, "crs")

// measure_keywords: ("coordinates", "crs"), the keywords of an area or
// length call through the class; from_two: slice(2, None), a vertex's
// ordinates after x and y; numpy_module: numpy as imported at start-up;
// counter_type: collections.Counter as imported at start-up;
// all_ignored: {"all": "ignore"}, numpy.errstate's options that silence its
// check of every floating-point flag; union_keywords:
// ("grid_size", "axis"), union_all's options by keyword; indices_keyword:
// ("indices",), the keyword of linestrings' part numbers; all_raising:
// {"all": "raise"}, numpy.errstate's options that make every floating-point
// flag raise.
#define TOPOLOGY_CONSTANTS(X)                                                     \
    X(measure_keywords, PyTuple_Pack(2, names::coordinates, names::crs))          \
    X(from_two, slice_from(2))                                                    \
    X(numpy_module, PyImport_Import(names::numpy))                                \
    X(counter_type, imported_attribute(names::collections, names::Counter))       \
    X(all_ignored, Py_BuildValue("{s:s}", "all", "ignore"))                       \
    X(union_keywords, PyTuple_Pack(2, names::grid_size, names::axis))             \
    X(indices_keyword, Py_BuildValue("(s)", "indices"))                           \
    X(all_raising, Py_BuildValue("{s:s}", "all", "raise"))

// The declarations follow the same order as the definitions in names.cpp, names before constants.
// The constant expressions read names::coordinates, names::crs, names::grid_size, names::axis,
// names::numpy, names::collections and names::Counter, so these names must exist before the
// constants are built. PyTuple_Pack, Py_BuildValue and PyImport_Import are Python C API calls that
// return a new reference, or NULL with an exception set when they fail.
DECLARE_NAMES(topology::names, TOPOLOGY_NAMES)
DECLARE_CONSTANTS(topology::consts, TOPOLOGY_CONSTANTS)
