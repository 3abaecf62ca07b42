// Interned names and constants used by the Projection and ProjectionHelper
// code only, made once at start-up (projection::init); the ones shared with
// other subsystems are in runtime/names.h and are reached the same way, as
// names::<id> and consts::<id>.
#pragma once
#include "runtime/names.h"

// meter_unit_pattern finds the metre-unit clauses of ESRI WKT, which
// meter_unit_template (formatted with the scale) replaces.
#define PROJECTION_NAMES(X)                                 \
    X(format, "format")                                     \
    X(dunder_round, "__round__")                            \
    X(dunder_mul, "__mul__")                                \
    X(dunder_rmul, "__rmul__")                              \
    X(a, "a")                                               \
    X(f, "f")                                               \
    X(spheroid, "spheroid")                                 \
    X(re, "re")                                             \
    X(osr, "osr")                                           \
    X(zoneCode, "zoneCode")                                 \
    X(centralMeridian, "centralMeridian")                   \
    X(project, "project")                                   \
    X(sourceProjection, "sourceProjection")                 \
    X(targetProjection, "targetProjection")                 \
    X(helper_sourceScale, "_ProjectionHelper__sourceScale") \
    X(helper_targetScale, "_ProjectionHelper__targetScale") \
    X(helper_transformer, "_ProjectionHelper__transformer") \
    X(TransformPoint, "TransformPoint")                     \
    X(CoordinateTransformation, "CoordinateTransformation") \
    X(swig_this, "this")                                    \
    X(UseExceptions, "UseExceptions")                       \
    X(SpatialReference, "SpatialReference")                 \
    X(ImportFromEPSG, "ImportFromEPSG")                     \
    X(SetFromUserInput, "SetFromUserInput")                 \
    X(OAMS_TRADITIONAL_GIS_ORDER, "OAMS_TRADITIONAL_GIS_ORDER") \
    X(SetAxisMappingStrategy, "SetAxisMappingStrategy")     \
    X(IsSame, "IsSame")                                     \
    X(Clone, "Clone")                                       \
    X(MorphToESRI, "MorphToESRI")                           \
    X(ExportToWkt, "ExportToWkt")                           \
    X(IGNORECASE, "IGNORECASE")                             \
    X(MULTILINE, "MULTILINE")                               \
    X(sub, "sub")                                           \
    X(meter_unit_template, "UNIT[\"Meter\",{}]")            \
    X(dataclass, "dataclass")                               \
    X(fromkeys, "fromkeys")                                 \
    X(CRS, "CRS")                                           \
    X(meter_unit_pattern, R"re(UNIT\[[\s]*"Meter"[\s]*,[\s]*([\S]*?)[\s]*\])re")

// wgs84_datum: 1984, the datum code of WGS 84, whose radius Web Mercator
// takes; cgcs2000_datum: 2000, the datum code of CGCS2000, the definition's
// datum for a crs the class does not know; six_degree_zones: 6, the zoneCode
// of 6-degree zones; zone_keywords: ("longitude", "zoneCode"), the keywords
// of zone() and centralMeridian() called through the class.
#define PROJECTION_CONSTANTS(X)                                                   \
    X(wgs84_datum, integer(1984))                                                 \
    X(cgcs2000_datum, integer(2000))                                              \
    X(six_degree_zones, integer(6))                                               \
    X(zone_keywords, PyTuple_Pack(2, names::longitude, names::zoneCode))

DECLARE_NAMES(projection::names, PROJECTION_NAMES)
DECLARE_CONSTANTS(projection::consts, PROJECTION_CONSTANTS)
