// Interned names used by the Geometry code only, made once at start-up
// (geometry::init); the names shared with other subsystems are in runtime/names.h
// and are reached the same way, as names::<id>.
#pragma once
#include "runtime/names.h"

#define GEOMETRY_NAMES(X)                               \
    X(swapXY, "swapXY")                                 \
    X(toWkt, "toWkt")                                   \
    X(toKml, "toKml")                                   \
    X(toGml, "toGml")                                   \
    X(toWkb, "toWkb")                                   \
    X(etree, "etree")                                   \
    X(ogr, "ogr")                                       \
    X(pygml, "pygml")                                   \
    X(upper, "upper")                                   \
    X(split, "split")                                   \
    X(text, "text")                                     \
    X(tag, "tag")                                       \
    X(findall, "findall")                               \
    X(fromstring, "fromstring")                         \
    X(set_srid, "set_srid")                             \
    X(hex, "hex")                                       \
    X(byte_order, "byte_order")                         \
    X(include_srid, "include_srid")                     \
    X(v32, "v32")                                       \
    X(encode_v32, "encode_v32")                         \
    X(dumps, "dumps")                                   \
    X(CreateGeometryFromJson, "CreateGeometryFromJson") \
    X(IsEmpty, "IsEmpty")                               \
    X(geom_type, "geom_type")                           \
    X(svg, "svg")                                       \
    X(tostring, "tostring")                             \
    X(decode, "decode")                                 \
    X(Element, "Element")                               \
    X(affinity, "affinity")                             \
    X(rotate, "rotate")                                 \
    X(skew, "skew")                                     \
    X(translate, "translate")                           \
    X(origin, "origin")                                 \
    X(use_radians, "use_radians")                       \
    X(xfact, "xfact")                                   \
    X(yfact, "yfact")                                   \
    X(zfact, "zfact")                                   \
    X(xs, "xs")                                         \
    X(ys, "ys")                                         \
    X(xoff, "xoff")                                     \
    X(yoff, "yoff")                                     \
    X(zoff, "zoff")                                     \
    X(to_geojson, "to_geojson")                         \
    X(ExportToJson, "ExportToJson")                     \
    X(GetGeometryType, "GetGeometryType")               \
    X(GetGeometryCount, "GetGeometryCount")             \
    X(GetGeometryRef, "GetGeometryRef")                 \
    X(dunder_geo_interface, "__geo_interface__")        \
    X(Element_class, "_Element")

DECLARE_NAMES(geometry::names, GEOMETRY_NAMES)
