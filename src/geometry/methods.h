// The methods of Geometry, declared once: parameter lists, then one row per
// method in class-namespace order. How to read and extend this file: module/declare.h.
#pragma once

// Each PARAM row gives a name, its annotation text and its default; the code default of -1 lets
// normalise's family test pass any code family, while a code of 2 on a line fails and lists "-1,1"
// as the allowed codes.
#define GEOMETRY_PARAMS_loads(PARAM) \
    PARAM(coordinates, annotation::coordinates, required()) \
    PARAM(code, "int | None", integer(-1))
// The format defaults to the text "json" when the caller leaves it out.
#define GEOMETRY_PARAMS_dumps(PARAM) \
    PARAM(geometry, annotation::geometry, required()) \
    PARAM(format, "str", text("json"))
// One list serves two rows: fromKml and fromGml both name fromXml, so they take the same single
// required argument, given as text or an element.
#define GEOMETRY_PARAMS_fromXml(PARAM) PARAM(geometry, "str | etree._Element", required())
#define GEOMETRY_PARAMS_fromShapely(PARAM) PARAM(geometry, "shapely.geometry", required())
#define GEOMETRY_PARAMS_fromOgr(PARAM) PARAM(geometry, "ogr.Geometry", required())
// Only the geometry is required; the scale factor defaults to 1.0, and color and opacity default
// to none().
#define GEOMETRY_PARAMS_toSvg(PARAM) \
    PARAM(geometry, annotation::geometry, required()) \
    PARAM(scale_factor, "float", real(1.0)) \
    PARAM(color, "str", none()) \
    PARAM(opacity, "float", none())
// The one-argument list shared by toKml, toWkt, toGml, toOgr and swapXY; a change here changes all
// five signatures.
#define GEOMETRY_PARAMS_geometry(PARAM) PARAM(geometry, annotation::geometry, required())
// Shared by toWkb and toShapely; srid defaults to 4326.
#define GEOMETRY_PARAMS_geometrySrid(PARAM) \
    PARAM(geometry, annotation::geometry, required()) \
    PARAM(srid, "int | None", integer(4326))
// The endpoint flag defaults to true.
#define GEOMETRY_PARAMS_getXY(PARAM) \
    PARAM(geometry, annotation::geometry, required()) \
    PARAM(endpoint, "bool", boolean(true))
// The angle has no default and must be given; the origin defaults to zero3(), as it does for scale
// and skew.
#define GEOMETRY_PARAMS_rotate(PARAM) \
    PARAM(geometry, annotation::geometry, required()) \
    PARAM(angle, "float", required()) \
    PARAM(origin, "str | tuple", zero3())
// The factors default to 1.0, so a call with only a geometry leaves the shape unchanged.
#define GEOMETRY_PARAMS_scale(PARAM) \
    PARAM(geometry, annotation::geometry, required()) \
    PARAM(xfact, "float", real(1.0)) \
    PARAM(yfact, "float", real(1.0)) \
    PARAM(zfact, "float", real(1.0)) \
    PARAM(origin, "str | tuple", zero3())
// Both skew amounts default to 0.0, leaving the shape unchanged by default.
#define GEOMETRY_PARAMS_skew(PARAM) \
    PARAM(geometry, annotation::geometry, required()) \
    PARAM(xs, "float", real(0.0)) \
    PARAM(ys, "float", real(0.0)) \
    PARAM(origin, "str | tuple", zero3())
// Unlike rotate, scale and skew, this list takes no origin; the offsets default to 0.0.
#define GEOMETRY_PARAMS_translate(PARAM) \
    PARAM(geometry, annotation::geometry, required()) \
    PARAM(xoff, "float", real(0.0)) \
    PARAM(yoff, "float", real(0.0)) \
    PARAM(zoff, "float", real(0.0))

// Each entry names the suffix of one GEOMETRY_PARAMS_ list above, in the same order, so every list
// is declared exactly once.
#define GEOMETRY_PARAM_LISTS(LIST) \
    LIST(GEOMETRY, loads) \
    LIST(GEOMETRY, dumps) \
    LIST(GEOMETRY, fromXml) \
    LIST(GEOMETRY, fromShapely) \
    LIST(GEOMETRY, fromOgr) \
    LIST(GEOMETRY, toSvg) \
    LIST(GEOMETRY, geometry) \
    LIST(GEOMETRY, geometrySrid) \
    LIST(GEOMETRY, getXY) \
    LIST(GEOMETRY, rotate) \
    LIST(GEOMETRY, scale) \
    LIST(GEOMETRY, skew) \
    LIST(GEOMETRY, translate)

// The columns of each row are the owner, the class, the C name, the public name, the method kind,
// the parameter list, the return annotation, the doc entry and a final nullptr. The public name
// can differ from the list name, as fromKml does with fromXml. The trailing comment names the file
// that holds the body.
#define GEOMETRY_METHODS(ROW) \
    ROW(geometry, Geometry, loads, "loads", classmethod, loads, "dict", doc::Geometry_loads, nullptr) /* loads_bodies.cpp */ \
    ROW(geometry, Geometry, dumps, "dumps", classmethod, dumps, "str", doc::Geometry_dumps, nullptr) /* not_built.cpp */ \
    ROW(geometry, Geometry, fromKml, "fromKml", classmethod, fromXml, "dict", doc::Geometry_fromKml, nullptr) /* kml_bodies.cpp */ \
    ROW(geometry, Geometry, fromGml, "fromGml", classmethod, fromXml, "dict", doc::Geometry_fromGml, nullptr) /* package_reader_bodies.cpp */ \
    ROW(geometry, Geometry, fromShapely, "fromShapely", classmethod, fromShapely, "dict", doc::Geometry_fromShapely, nullptr) /* package_reader_bodies.cpp */ \
    ROW(geometry, Geometry, fromOgr, "fromOgr", classmethod, fromOgr, "dict", doc::Geometry_fromOgr, nullptr) /* package_reader_bodies.cpp */ \
    ROW(geometry, Geometry, toSvg, "toSvg", classmethod, toSvg, "str", doc::Geometry_toSvg, nullptr) /* not_built.cpp */ \
    ROW(geometry, Geometry, toKml, "toKml", classmethod, geometry, "etree._Element", doc::Geometry_toKml, nullptr) /* not_built.cpp */ \
    ROW(geometry, Geometry, toWkt, "toWkt", classmethod, geometry, "str", doc::Geometry_toWkt, nullptr) /* not_built.cpp */ \
    ROW(geometry, Geometry, toWkb, "toWkb", classmethod, geometrySrid, "str", doc::Geometry_toWkb, nullptr) /* not_built.cpp */ \
    ROW(geometry, Geometry, toShapely, "toShapely", classmethod, geometrySrid, "shapely.geometry", doc::Geometry_toShapely, nullptr) /* not_built.cpp */ \
    ROW(geometry, Geometry, toGml, "toGml", classmethod, geometry, "etree._Element", doc::Geometry_toGml, nullptr) /* not_built.cpp */ \
    ROW(geometry, Geometry, toOgr, "toOgr", classmethod, geometry, "ogr.Geometry | None", doc::Geometry_toOgr, nullptr) /* not_built.cpp */ \
    ROW(geometry, Geometry, swapXY, "swapXY", classmethod, geometry, "dict", doc::Geometry_swapXY, nullptr) /* not_built.cpp */ \
    ROW(geometry, Geometry, getXY, "getXY", classmethod, getXY, "list", doc::Geometry_getXY, nullptr) /* not_built.cpp */ \
    ROW(geometry, Geometry, rotate, "rotate", classmethod, rotate, "shapely.geometry", doc::Geometry_rotate, nullptr) /* not_built.cpp */ \
    ROW(geometry, Geometry, scale, "scale", classmethod, scale, "shapely.geometry", doc::Geometry_scale, nullptr) /* not_built.cpp */ \
    ROW(geometry, Geometry, skew, "skew", classmethod, skew, "shapely.geometry", doc::Geometry_skew, nullptr) /* not_built.cpp */ \
    ROW(geometry, Geometry, translate, "translate", classmethod, translate, "shapely.geometry", doc::Geometry_translate, nullptr) /* not_built.cpp */
