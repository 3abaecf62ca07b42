// Interned names used by the Projection and ProjectionHelper code only, made once at start-up
// (projection::init); the names shared with other subsystems are in runtime/names.h
// and are reached the same way, as names::<id>.
#pragma once
#include "runtime/names.h"

#define PROJECTION_NAMES(X)                                 \
    X(format, "format")                                     \
    X(dunder_round, "__round__")                            \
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
    X(swig_this, "this")

DECLARE_NAMES(projection::names, PROJECTION_NAMES)
