// The methods of Topology, declared once: parameter lists, then one row per
// method in class-namespace order. How to read and extend this file: module/declare.h.
#pragma once

// measure serves both the area and the length rows. Its crs defaults through integer(2000), one of
// the four codes datum_of answers (1954, 1980, 1984, 2000). datum_of returns nullptr for any other
// code, and ring_plane takes nullptr as the Cartesian case. The parameter order coordinates, crs
// is the same as in consts::measure_keywords in names.h.
#define TOPOLOGY_PARAMS_measure(PARAM) \
    PARAM(coordinates, annotation::coordinates, required()) \
    PARAM(crs, "int", integer(2000))
// Every buffer option after distance carries a default: quad_segs 8, both styles "round" through
// text(), mitre_limit 5.0 and single_sided false. cap_style and join_style are annotated with
// shapely's style types but default to plain strings.
#define TOPOLOGY_PARAMS_buffer(PARAM) \
    PARAM(geometry, annotation::geometry, required()) \
    PARAM(distance, "float", required()) \
    PARAM(quad_segs, "int", integer(8)) \
    PARAM(cap_style, "shapely.BufferCapStyle", text("round")) \
    PARAM(join_style, "shapely.BufferJoinStyle", text("round")) \
    PARAM(mitre_limit, "float", real(5.0)) \
    PARAM(single_sided, "bool", boolean(false))
// build takes only the coordinates, with the same annotation as measure's first parameter but
// without a crs.
#define TOPOLOGY_PARAMS_build(PARAM) PARAM(coordinates, annotation::coordinates, required())
// Two PARAM entries may share one line when the list is short; check's geometries is annotated as
// a plain "list", and its mask defaults through integer(31).
#define TOPOLOGY_PARAMS_check(PARAM) PARAM(geometries, "list", required()) PARAM(mask, "int", integer(31))
// This single-geometry list serves the four rows clearance, convexHull, rectangle and repair.
#define TOPOLOGY_PARAMS_geometry(PARAM) PARAM(geometry, annotation::geometry, required())
// clip's bounds come in the order west, south, east, north, the same order as the fields of Bounds
// in ring_terms.h, and all four are required.
#define TOPOLOGY_PARAMS_clip(PARAM) \
    PARAM(geometry, annotation::geometry, required()) \
    PARAM(west, "float", required()) \
    PARAM(south, "float", required()) \
    PARAM(east, "float", required()) \
    PARAM(north, "float", required())
// ab is the two-geometry list behind contains, covers, crosses, difference, equals, equal,
// intersection, intersects, overlaps, relate, shortest, touches and union_.
#define TOPOLOGY_PARAMS_ab(PARAM) \
    PARAM(a, annotation::geometry, required()) \
    PARAM(b, annotation::geometry, required())
// geometryPoint takes the point as two floats, longitude before latitude, and is used by
// containsPoint and intersectsPoint.
#define TOPOLOGY_PARAMS_geometryPoint(PARAM) \
    PARAM(geometry, annotation::geometry, required()) \
    PARAM(longitude, "float", required()) \
    PARAM(latitude, "float", required())
// Unlike geometryPoint, linePoint takes its point as a geometry, and distanceOnLine is the only
// row that uses it.
#define TOPOLOGY_PARAMS_linePoint(PARAM) \
    PARAM(line, annotation::geometry, required()) \
    PARAM(point, annotation::geometry, required())
// geometries, a single required list, serves intersections only; check and unions begin with the
// same parameter and then add their own.
#define TOPOLOGY_PARAMS_geometries(PARAM) PARAM(geometries, "list", required())
// pointOnLine pairs a line geometry with a required float distance, and its row returns
// "shapely.geometry.point".
#define TOPOLOGY_PARAMS_pointOnLine(PARAM) \
    PARAM(line, annotation::geometry, required()) \
    PARAM(distance, "float", required())
// similarity's densify defaults through none(), as do unions' optional numbers and
// voronoiDiagram's envelope.
#define TOPOLOGY_PARAMS_similarity(PARAM) \
    PARAM(a, annotation::geometry, required()) \
    PARAM(b, annotation::geometry, required()) \
    PARAM(densify, "float", none())
// Parameter names here are camelCase (preserveTopology, gridSize), while the snake_case keywords
// preserve_topology and grid_size are separate entries in TOPOLOGY_NAMES. preserveTopology
// defaults to true.
#define TOPOLOGY_PARAMS_simplify(PARAM) \
    PARAM(geometry, annotation::geometry, required()) \
    PARAM(tolerance, "float", required()) \
    PARAM(preserveTopology, "bool", boolean(true))
// snap has no defaults: the geometry, the reference geometry and the float tolerance are all
// required.
#define TOPOLOGY_PARAMS_snap(PARAM) \
    PARAM(geometry, annotation::geometry, required()) \
    PARAM(reference, annotation::geometry, required()) \
    PARAM(tolerance, "float", required())
// triangulate and voronoiDiagram share tolerance real(0.0) and edges boolean(false), and
// voronoiDiagram adds an envelope between geometry and tolerance.
#define TOPOLOGY_PARAMS_triangulate(PARAM) \
    PARAM(geometry, annotation::geometry, required()) \
    PARAM(tolerance, "float", real(0.0)) \
    PARAM(edges, "bool", boolean(false))
// unions' gridSize, axis and srid all default through none(), so geometries is its only required
// parameter.
#define TOPOLOGY_PARAMS_unions(PARAM) \
    PARAM(geometries, "list", required()) \
    PARAM(gridSize, "float", none()) \
    PARAM(axis, "int", none()) \
    PARAM(srid, "int", none())
#define TOPOLOGY_PARAMS_voronoiDiagram(PARAM) \
    PARAM(geometry, annotation::geometry, required()) \
    PARAM(envelope, "shapely.geometry", none()) \
    PARAM(tolerance, "float", real(0.0)) \
    PARAM(edges, "bool", boolean(false))

// Each TOPOLOGY_PARAMS_ list above has one entry here, in the order the lists are defined, pairing
// the TOPOLOGY prefix with that list's suffix. Each of the 17 lists is named by at least one row
// of TOPOLOGY_METHODS.
#define TOPOLOGY_PARAM_LISTS(LIST) \
    LIST(TOPOLOGY, measure) \
    LIST(TOPOLOGY, buffer) \
    LIST(TOPOLOGY, build) \
    LIST(TOPOLOGY, check) \
    LIST(TOPOLOGY, geometry) \
    LIST(TOPOLOGY, clip) \
    LIST(TOPOLOGY, ab) \
    LIST(TOPOLOGY, geometryPoint) \
    LIST(TOPOLOGY, linePoint) \
    LIST(TOPOLOGY, geometries) \
    LIST(TOPOLOGY, pointOnLine) \
    LIST(TOPOLOGY, similarity) \
    LIST(TOPOLOGY, simplify) \
    LIST(TOPOLOGY, snap) \
    LIST(TOPOLOGY, triangulate) \
    LIST(TOPOLOGY, unions) \
    LIST(TOPOLOGY, voronoiDiagram)

// Each row gives the module, class, C++ identifier, Python name, method kind, parameter list,
// return annotation, docstring and a trailing nullptr, and every row is a classmethod. union_ is
// spelled differently from "union" because union is a C++ keyword. area and length share the
// measure list and the "dict" return.
#define TOPOLOGY_METHODS(ROW) \
    ROW(topology, Topology, area, "area", classmethod, measure, "dict", doc::Topology_area, nullptr) /* not_built.cpp */ \
    ROW(topology, Topology, buffer, "buffer", classmethod, buffer, "shapely.geometry", doc::Topology_buffer, nullptr) /* not_built.cpp */ \
    ROW(topology, Topology, build, "build", classmethod, build, "dict", doc::Topology_build, nullptr) /* build_bodies.cpp */ \
    ROW(topology, Topology, check, "check", classmethod, check, "dict | None", doc::Topology_check, nullptr) /* check_bodies.cpp */ \
    ROW(topology, Topology, clearance, "clearance", classmethod, geometry, "float", doc::Topology_clearance, nullptr) /* not_built.cpp */ \
    ROW(topology, Topology, clip, "clip", classmethod, clip, "shapely.geometry", doc::Topology_clip, nullptr) /* not_built.cpp */ \
    ROW(topology, Topology, contains, "contains", classmethod, ab, "bool", doc::Topology_contains, nullptr) /* not_built.cpp */ \
    ROW(topology, Topology, containsPoint, "containsPoint", classmethod, geometryPoint, "bool", doc::Topology_containsPoint, nullptr) /* not_built.cpp */ \
    ROW(topology, Topology, convexHull, "convexHull", classmethod, geometry, "shapely.geometry", doc::Topology_convexHull, nullptr) /* not_built.cpp */ \
    ROW(topology, Topology, covers, "covers", classmethod, ab, "bool", doc::Topology_covers, nullptr) /* not_built.cpp */ \
    ROW(topology, Topology, crosses, "crosses", classmethod, ab, "bool", doc::Topology_crosses, nullptr) /* not_built.cpp */ \
    ROW(topology, Topology, difference, "difference", classmethod, ab, "shapely.geometry", doc::Topology_difference, nullptr) /* not_built.cpp */ \
    ROW(topology, Topology, distanceOnLine, "distanceOnLine", classmethod, linePoint, "float", doc::Topology_distanceOnLine, nullptr) /* not_built.cpp */ \
    ROW(topology, Topology, equals, "equals", classmethod, ab, "bool", doc::Topology_equals, nullptr) /* not_built.cpp */ \
    ROW(topology, Topology, equal, "equal", classmethod, ab, "bool", doc::Topology_equal, nullptr) /* not_built.cpp */ \
    ROW(topology, Topology, intersection, "intersection", classmethod, ab, "shapely.geometry", doc::Topology_intersection, nullptr) /* not_built.cpp */ \
    ROW(topology, Topology, intersections, "intersections", classmethod, geometries, "shapely.geometry", doc::Topology_intersections, nullptr) /* not_built.cpp */ \
    ROW(topology, Topology, intersects, "intersects", classmethod, ab, "bool", doc::Topology_intersects, nullptr) /* not_built.cpp */ \
    ROW(topology, Topology, intersectsPoint, "intersectsPoint", classmethod, geometryPoint, "bool", doc::Topology_intersectsPoint, nullptr) /* not_built.cpp */ \
    ROW(topology, Topology, length, "length", classmethod, measure, "dict", doc::Topology_length, nullptr) /* not_built.cpp */ \
    ROW(topology, Topology, overlaps, "overlaps", classmethod, ab, "bool", doc::Topology_overlaps, nullptr) /* not_built.cpp */ \
    ROW(topology, Topology, pointOnLine, "pointOnLine", classmethod, pointOnLine, "shapely.geometry.point", doc::Topology_pointOnLine, nullptr) /* not_built.cpp */ \
    ROW(topology, Topology, rectangle, "rectangle", classmethod, geometry, "shapely.geometry", doc::Topology_rectangle, nullptr) /* not_built.cpp */ \
    ROW(topology, Topology, relate, "relate", classmethod, ab, "str", doc::Topology_relate, nullptr) /* not_built.cpp */ \
    ROW(topology, Topology, repair, "repair", classmethod, geometry, "shapely.geometry", doc::Topology_repair, nullptr) /* not_built.cpp */ \
    ROW(topology, Topology, shortest, "shortest", classmethod, ab, "shapely.geometry", doc::Topology_shortest, nullptr) /* not_built.cpp */ \
    ROW(topology, Topology, similarity, "similarity", classmethod, similarity, "float", doc::Topology_similarity, nullptr) /* not_built.cpp */ \
    ROW(topology, Topology, simplify, "simplify", classmethod, simplify, "shapely.geometry", doc::Topology_simplify, nullptr) /* not_built.cpp */ \
    ROW(topology, Topology, snap, "snap", classmethod, snap, "shapely.geometry", doc::Topology_snap, nullptr) /* not_built.cpp */ \
    ROW(topology, Topology, touches, "touches", classmethod, ab, "bool", doc::Topology_touches, nullptr) /* not_built.cpp */ \
    ROW(topology, Topology, triangulate, "triangulate", classmethod, triangulate, "list", doc::Topology_triangulate, nullptr) /* not_built.cpp */ \
    ROW(topology, Topology, unions, "unions", classmethod, unions, "shapely.geometry", doc::Topology_unions, nullptr) /* not_built.cpp */ \
    ROW(topology, Topology, union_, "union", classmethod, ab, "shapely.geometry", doc::Topology_union, nullptr) /* not_built.cpp */ \
    ROW(topology, Topology, voronoiDiagram, "voronoiDiagram", classmethod, voronoiDiagram, "list", doc::Topology_voronoiDiagram, nullptr) /* not_built.cpp */
