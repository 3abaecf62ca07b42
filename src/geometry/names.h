// Interned names and constants used by the Geometry code only, made once at
// start-up (geometry::init); the ones shared with other subsystems are in
// runtime/names.h and are reached the same way, as names::<id> and
// consts::<id>.
#pragma once
#include "runtime/names.h"

// The namespace of KML's extension elements (gx:Track, gx:coord).
#define KML_GX_NAMESPACE "http://www.google.com/kml/ext/2.2"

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
    X(dunder_file, "__file__")                          \
    X(Element_class, "_Element")                        \
    X(comma, ",")                                       \
    X(MultiGeometry, "MultiGeometry")                   \
    X(LinearRing, "LinearRing")                         \
    X(outerBoundaryIs, "outerBoundaryIs")               \
    X(innerBoundaryIs, "innerBoundaryIs")               \
    X(outer_ring_path, "outerBoundaryIs/LinearRing")    \
    X(inner_ring_path, "innerBoundaryIs/LinearRing")    \
    X(Track, "Track")                                   \
    X(gx_Track, "{" KML_GX_NAMESPACE "}Track")          \
    X(gx_coord, "gx:coord")                             \
    X(coord, "coord")                                   \
    X(XMLParser, "XMLParser")                           \
    X(gml_identifier, "-1")

// minus_one: -1, the code inner calls of Geometry.loads pass; after_first:
// slice(1, None), a polygon's holes; type_indexes: {type name: index of
// its walk::Type}, how toKml picks a builder;
// kml_namespaces: {"gx": KML_GX_NAMESPACE}, the prefix fromKml's paths use;
// xml_parser: the one parser of caller XML (decoding.h); parser_keyword:
// ("parser",), the keyword it is passed with; xml_escapes: the pairs
// (character, its XML reference) of & < > " ', the ampersand first, that
// toSvg writes a colour with.
#define GEOMETRY_CONSTANTS(X)                                            \
    X(minus_one, integer(-1))                                            \
    X(after_first, slice_from(1))                                        \
    X(type_indexes, walk::type_index_table())                            \
    X(kml_namespaces, Py_BuildValue("{s:s}", "gx", KML_GX_NAMESPACE))   \
    X(xml_parser, decoding::safe_parser())                               \
    X(parser_keyword, PyTuple_Pack(1, names::parser))                    \
    X(xml_escapes, Py_BuildValue("((ss)(ss)(ss)(ss)(ss))", "&", "&amp;", "<", "&lt;", ">", "&gt;", "\"", "&quot;", "'", "&apos;"))

DECLARE_NAMES(geometry::names, GEOMETRY_NAMES)
DECLARE_CONSTANTS(geometry::consts, GEOMETRY_CONSTANTS)
