// The declarative table of every method of the six classes: class, name,
// kind, parameters with annotation texts and defaults, return annotation,
// documentation text and the body it calls. The order within a class is the
// order of the class namespace.
#include "module/method.h"
#include "module/bodies.h"
#include "module/docs.h"

namespace {

#define ARR(a) a, sizeof(a) / sizeof(Param)
#define NOARGS nullptr, 0

using dflt::boolean;
using dflt::integer;
using dflt::none;
using dflt::real;
using dflt::text;
using dflt::zero3;

constexpr const char* kGeom = "dict | list | str";
constexpr const char* kCoords = "str | list | dict";

// ---- Geometry ----------------------------------------------------------
const Param g_loads[] = {{"coordinates", kCoords}, {"code", "int | None", integer(-1)}};
const Param g_dumps[] = {{"geometry", kGeom}, {"format", "str", text("json")}};
const Param g_fromXml[] = {{"geometry", "str | etree._Element"}};
const Param g_fromShapely[] = {{"geometry", "shapely.geometry"}};
const Param g_fromOgr[] = {{"geometry", "ogr.Geometry"}};
const Param g_toSvg[] = {{"geometry", kGeom}, {"scale_factor", "float", real(1.0)},
                         {"color", "str", none()}, {"opacity", "float", none()}};
const Param g_geom[] = {{"geometry", kGeom}};
const Param g_srid[] = {{"geometry", kGeom}, {"srid", "int | None", integer(4326)}};
const Param g_getXY[] = {{"geometry", kGeom}, {"endpoint", "bool", boolean(true)}};
const Param g_rotate[] = {{"geometry", kGeom}, {"angle", "float"}, {"origin", "str | tuple", zero3()}};
const Param g_scale[] = {{"geometry", kGeom}, {"xfact", "float", real(1.0)}, {"yfact", "float", real(1.0)},
                         {"zfact", "float", real(1.0)}, {"origin", "str | tuple", zero3()}};
const Param g_skew[] = {{"geometry", kGeom}, {"xs", "float", real(0.0)}, {"ys", "float", real(0.0)},
                        {"origin", "str | tuple", zero3()}};
const Param g_translate[] = {{"geometry", kGeom}, {"xoff", "float", real(0.0)}, {"yoff", "float", real(0.0)},
                             {"zoff", "float", real(0.0)}};

// ---- Topology ----------------------------------------------------------
const Param t_measure[] = {{"coordinates", kCoords}, {"crs", "int", integer(2000)}};
const Param t_buffer[] = {{"geometry", kGeom}, {"distance", "float"}, {"quad_segs", "int", integer(8)},
                          {"cap_style", "shapely.BufferCapStyle", text("round")},
                          {"join_style", "shapely.BufferJoinStyle", text("round")},
                          {"mitre_limit", "float", real(5.0)}, {"single_sided", "bool", boolean(false)}};
const Param t_build[] = {{"coordinates", kCoords}};
const Param t_check[] = {{"geometries", "list"}, {"mask", "int", integer(31)}};
const Param t_clip[] = {{"geometry", kGeom}, {"west", "float"}, {"south", "float"}, {"east", "float"},
                        {"north", "float"}};
const Param t_ab[] = {{"a", kGeom}, {"b", kGeom}};
const Param t_point[] = {{"geometry", kGeom}, {"longitude", "float"}, {"latitude", "float"}};
const Param t_linePoint[] = {{"line", kGeom}, {"point", kGeom}};
const Param t_list[] = {{"geometries", "list"}};
const Param t_pointOnLine[] = {{"line", kGeom}, {"distance", "float"}};
const Param t_similarity[] = {{"a", kGeom}, {"b", kGeom}, {"densify", "float", none()}};
const Param t_simplify[] = {{"geometry", kGeom}, {"tolerance", "float"}, {"preserveTopology", "bool", boolean(true)}};
const Param t_snap[] = {{"geometry", kGeom}, {"reference", kGeom}, {"tolerance", "float"}};
const Param t_triangulate[] = {{"geometry", kGeom}, {"tolerance", "float", real(0.0)}, {"edges", "bool", boolean(false)}};
const Param t_unions[] = {{"geometries", "list"}, {"gridSize", "float", none()}, {"axis", "int", none()},
                          {"srid", "int", none()}};
const Param t_voronoi[] = {{"geometry", kGeom}, {"envelope", "shapely.geometry", none()},
                           {"tolerance", "float", real(0.0)}, {"edges", "bool", boolean(false)}};

// ---- MapGrid -----------------------------------------------------------
const Param m_code[] = {{"code", "str"}};
const Param m_map[] = {{"longitude", "float"}, {"latitude", "float"}, {"scale", "int", integer(1000000)}};
const Param m_grid[] = {{"north", "float"}, {"south", "float"}, {"west", "float"}, {"east", "float"},
                        {"zoom", "int", integer(0)}, {"summary", "bool", boolean(false)}};

// ---- Projection --------------------------------------------------------
const Param p_angle[] = {{"deg", "float | str", none()}, {"dms", "float | str", none()}, {"digit", "int | str", none()}};
const Param p_zone[] = {{"longitude", "float"}, {"zoneCode", "int", integer(6)}};
const Param p_centralMeridian[] = {{"longitude", "float", none()}, {"zone", "int", none()},
                                   {"zoneCode", "int", integer(6)}};
const Param p_webMercator[] = {{"longitude", "float", none()}, {"latitude", "float", none()},
                               {"x", "float", none()}, {"y", "float", none()}};
const Param p_gaussKruger[] = {{"centralMeridian", "float", none()}, {"x", "float", none()}, {"y", "float", none()},
                               {"longitude", "float", none()}, {"latitude", "float", none()},
                               {"crs", "int", integer(2000)}};
const Param p_conic[] = {{"longitude", "float", none()}, {"latitude", "float", none()},
                         {"centralMeridian", "float", real(0.0)}, {"originLatitude", "float", real(0.0)},
                         {"parallel1", "float", real(20.0)}, {"parallel2", "float", real(50.0)},
                         {"x", "float", none()}, {"y", "float", none()}, {"crs", "int", integer(2000)}};

// ---- ProjectionHelper --------------------------------------------------
const Param h_definition[] = {{"projection", "str", text("GaussKruger")}, {"crs", "int", integer(2000)},
                              {"centralMeridian", "float | None", none()}, {"originLatitude", "float", real(0.0)},
                              {"falseEasting", "float | None", none()}, {"falseNorthing", "float", real(0.0)},
                              {"standard_parallel_1", "float", real(25.0)},
                              {"standard_parallel_2", "float", real(47.0)}};
const Param h_init[] = {{"sourceProjection", "str | int", none()}, {"targetProjection", "str | int", none()},
                        {"sourceScale", "int", integer(1)}, {"targetScale", "int", integer(1)}};
const Param h_project[] = {{"geometry", "dict"}};

// ---- Astronomy ---------------------------------------------------------
const Param a_UTCtoJulian[] = {{"year", "int | str | tuple | datetime", integer(1970)}, {"month", "int", integer(1)},
                               {"day", "int", integer(1)}, {"hour", "int", integer(0)},
                               {"minute", "int", integer(0)}, {"second", "float", real(0.0)}};
const Param a_JulianToUTC[] = {{"julian", "float", real(2440587.5)}};
const Param a_to2000Year[] = {{"date", "datetime"}};
const Param a_lb[] = {{"l", "float"}, {"b", "float"}};
const Param a_hpd[] = {{"H", nullptr}, {"phi", nullptr}, {"dec", nullptr}};
const Param a_dlw[] = {{"d", nullptr}, {"lw", nullptr}};
const Param a_d[] = {{"d", nullptr}};
const Param a_M[] = {{"M", nullptr}};
const Param a_observe[] = {{"longitude", "float"}, {"latitude", "float"}, {"elevation", "float", real(0.0)},
                           {"year", "int | None", integer(1970)}, {"month", "int | None", integer(1)},
                           {"day", "int | None", integer(1)}, {"hour", "int | None", integer(0)},
                           {"minute", "int | None", integer(0)}, {"second", "float | None", real(0.0)}};
const Param a_satellite[] = {{"longitude", "float"}, {"latitude", "float"}, {"elevation", "float", real(0.0)},
                             {"satelliteLongitude", "float", real(140.0)}};

constexpr Kind CM = Kind::classmethod;
constexpr Kind SM = Kind::staticmethod;
constexpr Kind IM = Kind::instancemethod;
using C = ClassId;

const MethodRecord kTable[] = {
    // Geometry
    {C::Geometry, "loads", CM, ARR(g_loads), "dict", doc::Geometry_loads, geometry::loads},
    {C::Geometry, "dumps", CM, ARR(g_dumps), "str", doc::Geometry_dumps, geometry::dumps},
    {C::Geometry, "fromKml", CM, ARR(g_fromXml), "dict", doc::Geometry_fromKml, geometry::fromKml},
    {C::Geometry, "fromGml", CM, ARR(g_fromXml), "dict", doc::Geometry_fromGml, geometry::fromGml},
    {C::Geometry, "fromShapely", CM, ARR(g_fromShapely), "dict", doc::Geometry_fromShapely, geometry::fromShapely},
    {C::Geometry, "fromOgr", CM, ARR(g_fromOgr), "dict", doc::Geometry_fromOgr, geometry::fromOgr},
    {C::Geometry, "toSvg", CM, ARR(g_toSvg), "str", doc::Geometry_toSvg, geometry::toSvg},
    {C::Geometry, "toKml", CM, ARR(g_geom), "etree._Element", doc::Geometry_toKml, geometry::toKml},
    {C::Geometry, "toWkt", CM, ARR(g_geom), "str", doc::Geometry_toWkt, geometry::toWkt},
    {C::Geometry, "toWkb", CM, ARR(g_srid), "str", doc::Geometry_toWkb, geometry::toWkb},
    {C::Geometry, "toShapely", CM, ARR(g_srid), "shapely.geometry", doc::Geometry_toShapely, geometry::toShapely},
    {C::Geometry, "toGml", CM, ARR(g_geom), "etree._Element", doc::Geometry_toGml, geometry::toGml},
    {C::Geometry, "toOgr", CM, ARR(g_geom), "ogr.Geometry | None", doc::Geometry_toOgr, geometry::toOgr},
    {C::Geometry, "swapXY", CM, ARR(g_geom), "dict", doc::Geometry_swapXY, geometry::swapXY},
    {C::Geometry, "getXY", CM, ARR(g_getXY), "list", doc::Geometry_getXY, geometry::getXY},
    {C::Geometry, "rotate", CM, ARR(g_rotate), "shapely.geometry", doc::Geometry_rotate, geometry::rotate},
    {C::Geometry, "scale", CM, ARR(g_scale), "shapely.geometry", doc::Geometry_scale, geometry::scale},
    {C::Geometry, "skew", CM, ARR(g_skew), "shapely.geometry", doc::Geometry_skew, geometry::skew},
    {C::Geometry, "translate", CM, ARR(g_translate), "shapely.geometry", doc::Geometry_translate, geometry::translate},
    // Topology
    {C::Topology, "area", CM, ARR(t_measure), "dict", doc::Topology_area, topology::area},
    {C::Topology, "buffer", CM, ARR(t_buffer), "shapely.geometry", doc::Topology_buffer, topology::buffer},
    {C::Topology, "build", CM, ARR(t_build), "dict", doc::Topology_build, topology::build},
    {C::Topology, "check", CM, ARR(t_check), "dict | None", doc::Topology_check, topology::check},
    {C::Topology, "clearance", CM, ARR(g_geom), "float", doc::Topology_clearance, topology::clearance},
    {C::Topology, "clip", CM, ARR(t_clip), "shapely.geometry", doc::Topology_clip, topology::clip},
    {C::Topology, "contains", CM, ARR(t_ab), "bool", doc::Topology_contains, topology::contains},
    {C::Topology, "containsPoint", CM, ARR(t_point), "bool", doc::Topology_containsPoint, topology::containsPoint},
    {C::Topology, "convexHull", CM, ARR(g_geom), "shapely.geometry", doc::Topology_convexHull, topology::convexHull},
    {C::Topology, "covers", CM, ARR(t_ab), "bool", doc::Topology_covers, topology::covers},
    {C::Topology, "crosses", CM, ARR(t_ab), "bool", doc::Topology_crosses, topology::crosses},
    {C::Topology, "difference", CM, ARR(t_ab), "shapely.geometry", doc::Topology_difference, topology::difference},
    {C::Topology, "distanceOnLine", CM, ARR(t_linePoint), "float", doc::Topology_distanceOnLine, topology::distanceOnLine},
    {C::Topology, "equals", CM, ARR(t_ab), "bool", doc::Topology_equals, topology::equals},
    {C::Topology, "equal", CM, ARR(t_ab), "bool", doc::Topology_equal, topology::equal},
    {C::Topology, "intersection", CM, ARR(t_ab), "shapely.geometry", doc::Topology_intersection, topology::intersection},
    {C::Topology, "intersections", CM, ARR(t_list), "shapely.geometry", doc::Topology_intersections, topology::intersections},
    {C::Topology, "intersects", CM, ARR(t_ab), "bool", doc::Topology_intersects, topology::intersects},
    {C::Topology, "intersectsPoint", CM, ARR(t_point), "bool", doc::Topology_intersectsPoint, topology::intersectsPoint},
    {C::Topology, "length", CM, ARR(t_measure), "dict", doc::Topology_length, topology::length},
    {C::Topology, "overlaps", CM, ARR(t_ab), "bool", doc::Topology_overlaps, topology::overlaps},
    {C::Topology, "pointOnLine", CM, ARR(t_pointOnLine), "shapely.geometry.point", doc::Topology_pointOnLine, topology::pointOnLine},
    {C::Topology, "rectangle", CM, ARR(g_geom), "shapely.geometry", doc::Topology_rectangle, topology::rectangle},
    {C::Topology, "relate", CM, ARR(t_ab), "str", doc::Topology_relate, topology::relate},
    {C::Topology, "repair", CM, ARR(g_geom), "shapely.geometry", doc::Topology_repair, topology::repair},
    {C::Topology, "shortest", CM, ARR(t_ab), "shapely.geometry", doc::Topology_shortest, topology::shortest},
    {C::Topology, "similarity", CM, ARR(t_similarity), "float", doc::Topology_similarity, topology::similarity},
    {C::Topology, "simplify", CM, ARR(t_simplify), "shapely.geometry", doc::Topology_simplify, topology::simplify},
    {C::Topology, "snap", CM, ARR(t_snap), "shapely.geometry", doc::Topology_snap, topology::snap},
    {C::Topology, "touches", CM, ARR(t_ab), "bool", doc::Topology_touches, topology::touches},
    {C::Topology, "triangulate", CM, ARR(t_triangulate), "list", doc::Topology_triangulate, topology::triangulate},
    {C::Topology, "unions", CM, ARR(t_unions), "shapely.geometry", doc::Topology_unions, topology::unions},
    {C::Topology, "union", CM, ARR(t_ab), "shapely.geometry", doc::Topology_union, topology::union_},
    {C::Topology, "voronoiDiagram", CM, ARR(t_voronoi), "list", doc::Topology_voronoiDiagram, topology::voronoiDiagram},
    // MapGrid
    {C::MapGrid, "__corner1000000", CM, ARR(m_code), "dict | None", doc::MapGrid_corner1000000, mapgrid::corner1000000},
    {C::MapGrid, "map", CM, ARR(m_map), "dict", doc::MapGrid_map, mapgrid::map},
    {C::MapGrid, "grid", SM, ARR(m_grid), "Iterator", doc::MapGrid_grid, mapgrid::grid, true},
    {C::MapGrid, "parse", CM, ARR(m_code), "dict", doc::MapGrid_parse, mapgrid::parse},
    // Projection
    {C::Projection, "angle", SM, ARR(p_angle), "float | str", doc::Projection_angle, projection::angle},
    {C::Projection, "zone", CM, ARR(p_zone), "int", doc::Projection_zone, projection::zone},
    {C::Projection, "centralMeridian", CM, ARR(p_centralMeridian), "float", doc::Projection_centralMeridian, projection::centralMeridian},
    {C::Projection, "webMercator", CM, ARR(p_webMercator), "tuple", doc::Projection_webMercator, projection::webMercator},
    {C::Projection, "gaussKruger", CM, ARR(p_gaussKruger), "tuple", doc::Projection_gaussKruger, projection::gaussKruger},
    {C::Projection, "albers", CM, ARR(p_conic), "tuple", doc::Projection_albers, projection::albers},
    {C::Projection, "lambert", CM, ARR(p_conic), "tuple", doc::Projection_lambert, projection::lambert},
    // ProjectionHelper
    {C::ProjectionHelper, "definition", CM, ARR(h_definition), "str", doc::ProjectionHelper_definition, projection::definition},
    {C::ProjectionHelper, "__init__", IM, ARR(h_init), nullptr, doc::ProjectionHelper_init, projection::helperInit},
    {C::ProjectionHelper, "project", IM, ARR(h_project), "dict", doc::ProjectionHelper_project, projection::project},
    // Astronomy
    {C::Astronomy, "UTCtoJulian", SM, ARR(a_UTCtoJulian), "float", doc::Astronomy_UTCtoJulian, astronomy::UTCtoJulian},
    {C::Astronomy, "JulianToUTC", SM, ARR(a_JulianToUTC), "datetime", doc::Astronomy_JulianToUTC, astronomy::JulianToUTC},
    {C::Astronomy, "__to2000Year", CM, ARR(a_to2000Year), "float", nullptr, astronomy::to2000Year},
    {C::Astronomy, "__rightAscension", CM, ARR(a_lb), "float", nullptr, astronomy::rightAscension},
    {C::Astronomy, "__declination", CM, ARR(a_lb), "float", nullptr, astronomy::declination},
    {C::Astronomy, "__azimuth", CM, ARR(a_hpd), "float", nullptr, astronomy::azimuth},
    {C::Astronomy, "__altitude", CM, ARR(a_hpd), "float", nullptr, astronomy::altitude},
    {C::Astronomy, "__siderealTime", CM, ARR(a_dlw), nullptr, nullptr, astronomy::siderealTime},
    {C::Astronomy, "__solarMeanAnomaly", CM, ARR(a_d), nullptr, nullptr, astronomy::solarMeanAnomaly},
    {C::Astronomy, "__eclipticLongitude", CM, ARR(a_M), nullptr, nullptr, astronomy::eclipticLongitude},
    {C::Astronomy, "__sunCoords", CM, ARR(a_d), "tuple", nullptr, astronomy::sunCoords},
    {C::Astronomy, "sun", CM, ARR(a_observe), "dict", doc::Astronomy_sun, astronomy::sun},
    {C::Astronomy, "moon", CM, ARR(a_observe), "dict", doc::Astronomy_moon, astronomy::moon},
    {C::Astronomy, "geostationarySatellite", CM, ARR(a_satellite), "dict", doc::Astronomy_geostationarySatellite, astronomy::geostationarySatellite},
};

}  // namespace

const MethodRecord* method_table(std::size_t* count) {
    *count = sizeof(kTable) / sizeof(kTable[0]);
    return kTable;
}
