// The methods of Projection and ProjectionHelper, declared once: parameter lists, then one row per
// method in class-namespace order. How to read and extend this file: module/declare.h.
#pragma once

// Each PARAM is a name, its annotation string and its default. The defaults are written as none(),
// required(), integer(), real() or text().
#define PROJECTION_PARAMS_angle(PARAM) \
    PARAM(deg, "float | str", none()) \
    PARAM(dms, "float | str", none()) \
    PARAM(digit, "int | str", none())
// longitude has no default. zoneCode defaults to 6, the same value consts::six_degree_zones passes
// when gaussKruger derives a meridian.
#define PROJECTION_PARAMS_zone(PARAM) PARAM(longitude, "float", required()) PARAM(zoneCode, "int", integer(6))
#define PROJECTION_PARAMS_centralMeridian(PARAM) \
    PARAM(longitude, "float", none()) \
    PARAM(zone, "int", none()) \
    PARAM(zoneCode, "int", integer(6))
// webMercator's body takes longitude and latitude if both are given, otherwise x and y.
#define PROJECTION_PARAMS_webMercator(PARAM) \
    PARAM(longitude, "float", none()) \
    PARAM(latitude, "float", none()) \
    PARAM(x, "float", none()) \
    PARAM(y, "float", none())
// The parameter names are reached in the bodies as param::gaussKruger::<name>. gaussKruger tests x
// and y before longitude and latitude. crs defaults to 2000.
#define PROJECTION_PARAMS_gaussKruger(PARAM) \
    PARAM(centralMeridian, "float", none()) \
    PARAM(x, "float", none()) \
    PARAM(y, "float", none()) \
    PARAM(longitude, "float", none()) \
    PARAM(latitude, "float", none()) \
    PARAM(crs, "int", integer(2000))
// This one list serves both albers and lambert. check_cone bounds centralMeridian, originLatitude,
// parallel1 and parallel2.
#define PROJECTION_PARAMS_conic(PARAM) \
    PARAM(longitude, "float", none()) \
    PARAM(latitude, "float", none()) \
    PARAM(centralMeridian, "float", real(0.0)) \
    PARAM(originLatitude, "float", real(0.0)) \
    PARAM(parallel1, "float", real(20.0)) \
    PARAM(parallel2, "float", real(50.0)) \
    PARAM(x, "float", none()) \
    PARAM(y, "float", none()) \
    PARAM(crs, "int", integer(2000))
// These parallel defaults, 25 and 47, differ from conic's 20 and 50.
#define PROJECTION_PARAMS_definition(PARAM) \
    PARAM(projection, "str", text("GaussKruger")) \
    PARAM(crs, "int", integer(2000)) \
    PARAM(centralMeridian, "float | None", none()) \
    PARAM(originLatitude, "float", real(0.0)) \
    PARAM(falseEasting, "float | None", none()) \
    PARAM(falseNorthing, "float", real(0.0)) \
    PARAM(standard_parallel_1, "float", real(25.0)) \
    PARAM(standard_parallel_2, "float", real(47.0))
// These are the parameters of ProjectionHelper's __init__. Both scales default to 1.
#define PROJECTION_PARAMS_init(PARAM) \
    PARAM(sourceProjection, "str | int", none()) \
    PARAM(targetProjection, "str | int", none()) \
    PARAM(sourceScale, "int", integer(1)) \
    PARAM(targetScale, "int", integer(1))
#define PROJECTION_PARAMS_project(PARAM) PARAM(geometry, "dict", required())

// There are nine lists for ten methods, because albers and lambert share conic.
#define PROJECTION_PARAM_LISTS(LIST) \
    LIST(PROJECTION, angle) \
    LIST(PROJECTION, zone) \
    LIST(PROJECTION, centralMeridian) \
    LIST(PROJECTION, webMercator) \
    LIST(PROJECTION, gaussKruger) \
    LIST(PROJECTION, conic) \
    LIST(PROJECTION, definition) \
    LIST(PROJECTION, init) \
    LIST(PROJECTION, project)

// The columns are: subsystem, class, C++ identifier, Python name, method kind, parameter list,
// return annotation, docstring and a final nullptr. __init__ is stored as helperInit and has no
// return annotation.
#define PROJECTION_METHODS(ROW) \
    ROW(projection, Projection, angle, "angle", staticmethod, angle, "float | str", doc::Projection_angle, nullptr) /* angle_bodies.cpp */ \
    ROW(projection, Projection, zone, "zone", classmethod, zone, "int", doc::Projection_zone, nullptr) /* zone_bodies.cpp */ \
    ROW(projection, Projection, centralMeridian, "centralMeridian", classmethod, centralMeridian, "float", doc::Projection_centralMeridian, nullptr) /* zone_bodies.cpp */ \
    ROW(projection, Projection, webMercator, "webMercator", classmethod, webMercator, "tuple", doc::Projection_webMercator, nullptr) /* projection_bodies.cpp */ \
    ROW(projection, Projection, gaussKruger, "gaussKruger", classmethod, gaussKruger, "tuple", doc::Projection_gaussKruger, nullptr) /* projection_bodies.cpp */ \
    ROW(projection, Projection, albers, "albers", classmethod, conic, "tuple", doc::Projection_albers, nullptr) /* projection_bodies.cpp */ \
    ROW(projection, Projection, lambert, "lambert", classmethod, conic, "tuple", doc::Projection_lambert, nullptr) /* projection_bodies.cpp */ \
    ROW(projection, ProjectionHelper, definition, "definition", classmethod, definition, "str", doc::ProjectionHelper_definition, nullptr) /* definition_bodies.cpp */ \
    ROW(projection, ProjectionHelper, helperInit, "__init__", instancemethod, init, nullptr, doc::ProjectionHelper_init, nullptr) /* helper_bodies.cpp */ \
    ROW(projection, ProjectionHelper, project, "project", instancemethod, project, "dict", doc::ProjectionHelper_project, nullptr) /* helper_bodies.cpp */
