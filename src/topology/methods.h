// The methods of Topology, declared once: parameter lists, then one row per
// method in class-namespace order. How to read and extend this file: module/declare.h.
#pragma once

#define TOPOLOGY_PARAMS_measure(PARAM) \
    PARAM(coordinates, annotation::coordinates, required()) \
    PARAM(crs, "int", integer(2000))
#define TOPOLOGY_PARAMS_buffer(PARAM) \
    PARAM(geometry, annotation::geometry, required()) \
    PARAM(distance, "float", required()) \
    PARAM(quad_segs, "int", integer(8)) \
    PARAM(cap_style, "shapely.BufferCapStyle", text("round")) \
    PARAM(join_style, "shapely.BufferJoinStyle", text("round")) \
    PARAM(mitre_limit, "float", real(5.0)) \
    PARAM(single_sided, "bool", boolean(false))
#define TOPOLOGY_PARAMS_build(PARAM) PARAM(coordinates, annotation::coordinates, required())
#define TOPOLOGY_PARAMS_check(PARAM) PARAM(geometries, "list", required()) PARAM(mask, "int", integer(31))
#define TOPOLOGY_PARAMS_geometry(PARAM) PARAM(geometry, annotation::geometry, required())
#define TOPOLOGY_PARAMS_clip(PARAM) \
    PARAM(geometry, annotation::geometry, required()) \
    PARAM(west, "float", required()) \
    PARAM(south, "float", required()) \
    PARAM(east, "float", required()) \
    PARAM(north, "float", required())
#define TOPOLOGY_PARAMS_ab(PARAM) \
    PARAM(a, annotation::geometry, required()) \
    PARAM(b, annotation::geometry, required())
#define TOPOLOGY_PARAMS_geometryPoint(PARAM) \
    PARAM(geometry, annotation::geometry, required()) \
    PARAM(longitude, "float", required()) \
    PARAM(latitude, "float", required())
#define TOPOLOGY_PARAMS_linePoint(PARAM) \
    PARAM(line, annotation::geometry, required()) \
    PARAM(point, annotation::geometry, required())
#define TOPOLOGY_PARAMS_geometries(PARAM) PARAM(geometries, "list", required())
#define TOPOLOGY_PARAMS_pointOnLine(PARAM) \
    PARAM(line, annotation::geometry, required()) \
    PARAM(distance, "float", required())
#define TOPOLOGY_PARAMS_similarity(PARAM) \
    PARAM(a, annotation::geometry, required()) \
    PARAM(b, annotation::geometry, required()) \
    PARAM(densify, "float", none())
#define TOPOLOGY_PARAMS_simplify(PARAM) \
    PARAM(geometry, annotation::geometry, required()) \
    PARAM(tolerance, "float", required()) \
    PARAM(preserveTopology, "bool", boolean(true))
#define TOPOLOGY_PARAMS_snap(PARAM) \
    PARAM(geometry, annotation::geometry, required()) \
    PARAM(reference, annotation::geometry, required()) \
    PARAM(tolerance, "float", required())
#define TOPOLOGY_PARAMS_triangulate(PARAM) \
    PARAM(geometry, annotation::geometry, required()) \
    PARAM(tolerance, "float", real(0.0)) \
    PARAM(edges, "bool", boolean(false))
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

#define TOPOLOGY_METHODS(ROW) \
    ROW(topology, Topology, area, "area", classmethod, measure, "dict", doc::Topology_area, nullptr) /* not_built.cpp */ \
    ROW(topology, Topology, construct, "buffer", classmethod, buffer, "shapely.geometry", doc::Topology_buffer, "buffer") /* constructive.cpp */ \
    ROW(topology, Topology, build, "build", classmethod, build, "dict", doc::Topology_build, nullptr) /* not_built.cpp */ \
    ROW(topology, Topology, check, "check", classmethod, check, "dict | None", doc::Topology_check, nullptr) /* not_built.cpp */ \
    ROW(topology, Topology, distance_measure, "clearance", classmethod, geometry, "float", doc::Topology_clearance, "clearance") /* measures.cpp */ \
    ROW(topology, Topology, construct, "clip", classmethod, clip, "shapely.geometry", doc::Topology_clip, "clip") /* constructive.cpp */ \
    ROW(topology, Topology, predicate, "contains", classmethod, ab, "bool", doc::Topology_contains, "contains") /* predicates.cpp */ \
    ROW(topology, Topology, point_predicate, "containsPoint", classmethod, geometryPoint, "bool", doc::Topology_containsPoint, "containsPoint") /* predicates.cpp */ \
    ROW(topology, Topology, construct, "convexHull", classmethod, geometry, "shapely.geometry", doc::Topology_convexHull, "convexHull") /* constructive.cpp */ \
    ROW(topology, Topology, predicate, "covers", classmethod, ab, "bool", doc::Topology_covers, "covers") /* predicates.cpp */ \
    ROW(topology, Topology, predicate, "crosses", classmethod, ab, "bool", doc::Topology_crosses, "crosses") /* predicates.cpp */ \
    ROW(topology, Topology, overlay, "difference", classmethod, ab, "shapely.geometry", doc::Topology_difference, "difference") /* overlays.cpp */ \
    ROW(topology, Topology, distance_measure, "distanceOnLine", classmethod, linePoint, "float", doc::Topology_distanceOnLine, "distanceOnLine") /* measures.cpp */ \
    ROW(topology, Topology, predicate, "equals", classmethod, ab, "bool", doc::Topology_equals, "equals") /* predicates.cpp */ \
    ROW(topology, Topology, predicate, "equal", classmethod, ab, "bool", doc::Topology_equal, "equal") /* predicates.cpp */ \
    ROW(topology, Topology, overlay, "intersection", classmethod, ab, "shapely.geometry", doc::Topology_intersection, "intersection") /* overlays.cpp */ \
    ROW(topology, Topology, intersections, "intersections", classmethod, geometries, "shapely.geometry", doc::Topology_intersections, nullptr) /* overlays.cpp */ \
    ROW(topology, Topology, predicate, "intersects", classmethod, ab, "bool", doc::Topology_intersects, "intersects") /* predicates.cpp */ \
    ROW(topology, Topology, point_predicate, "intersectsPoint", classmethod, geometryPoint, "bool", doc::Topology_intersectsPoint, "intersectsPoint") /* predicates.cpp */ \
    ROW(topology, Topology, length, "length", classmethod, measure, "dict", doc::Topology_length, nullptr) /* not_built.cpp */ \
    ROW(topology, Topology, predicate, "overlaps", classmethod, ab, "bool", doc::Topology_overlaps, "overlaps") /* predicates.cpp */ \
    ROW(topology, Topology, distance_measure, "pointOnLine", classmethod, pointOnLine, "shapely.geometry.point", doc::Topology_pointOnLine, "pointOnLine") /* measures.cpp */ \
    ROW(topology, Topology, construct, "rectangle", classmethod, geometry, "shapely.geometry", doc::Topology_rectangle, "rectangle") /* constructive.cpp */ \
    ROW(topology, Topology, predicate, "relate", classmethod, ab, "str", doc::Topology_relate, "relate") /* predicates.cpp */ \
    ROW(topology, Topology, construct, "repair", classmethod, geometry, "shapely.geometry", doc::Topology_repair, "repair") /* constructive.cpp */ \
    ROW(topology, Topology, distance_measure, "shortest", classmethod, ab, "shapely.geometry", doc::Topology_shortest, "shortest") /* measures.cpp */ \
    ROW(topology, Topology, distance_measure, "similarity", classmethod, similarity, "float", doc::Topology_similarity, "similarity") /* measures.cpp */ \
    ROW(topology, Topology, construct, "simplify", classmethod, simplify, "shapely.geometry", doc::Topology_simplify, "simplify") /* constructive.cpp */ \
    ROW(topology, Topology, construct, "snap", classmethod, snap, "shapely.geometry", doc::Topology_snap, "snap") /* constructive.cpp */ \
    ROW(topology, Topology, predicate, "touches", classmethod, ab, "bool", doc::Topology_touches, "touches") /* predicates.cpp */ \
    ROW(topology, Topology, triangulate, "triangulate", classmethod, triangulate, "list", doc::Topology_triangulate, nullptr) /* constructive.cpp */ \
    ROW(topology, Topology, unions, "unions", classmethod, unions, "shapely.geometry", doc::Topology_unions, nullptr) /* overlays.cpp */ \
    ROW(topology, Topology, overlay, "union", classmethod, ab, "shapely.geometry", doc::Topology_union, "union") /* overlays.cpp */ \
    ROW(topology, Topology, voronoiDiagram, "voronoiDiagram", classmethod, voronoiDiagram, "list", doc::Topology_voronoiDiagram, nullptr) /* constructive.cpp */
