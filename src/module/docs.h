// Documentation texts of the module, its classes and methods (Chinese).
// Method texts: a leading line break, every line indented by eight blanks,
// one ":param name:" line per parameter, a ":return:" line, and a final
// line break followed by eight blanks.
#pragma once

namespace doc {

inline constexpr const char* module = "椭球体基础包，包含以下类：\nGeometry - 几何要素；\nTopology - 几何要素的拓扑；\nMapGrid - 国际标准比例尺的图幅网格与编号；\nProjection - 坐标投影转换；\nProjectionHelper - 投影辅助；\nAstronomy - 天文寻星计算";
inline constexpr const char* Geometry = "Geometry。";
inline constexpr const char* Topology = "Topology。";
inline constexpr const char* MapGrid = "MapGrid。";
inline constexpr const char* Projection = "Projection。";
inline constexpr const char* ProjectionHelper = "ProjectionHelper。";
inline constexpr const char* Astronomy = "Astronomy。";
inline constexpr const char* CRS = "CRS。";

inline constexpr const char* Geometry_loads =
    "\n        loads。\n        :param coordinates: 参数。\n        :param code: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Geometry_dumps =
    "\n        dumps。\n        :param geometry: 参数。\n        :param format: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Geometry_fromKml =
    "\n        fromKml。\n        :param geometry: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Geometry_fromGml =
    "\n        fromGml。\n        :param geometry: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Geometry_fromShapely =
    "\n        fromShapely。\n        :param geometry: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Geometry_fromOgr =
    "\n        fromOgr。\n        :param geometry: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Geometry_toSvg =
    "\n        toSvg。\n        :param geometry: 参数。\n        :param scale_factor: 参数。\n        :param color: 参数。\n        :param opacity: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Geometry_toKml =
    "\n        toKml。\n        :param geometry: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Geometry_toWkt =
    "\n        toWkt。\n        :param geometry: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Geometry_toWkb =
    "\n        toWkb。\n        :param geometry: 参数。\n        :param srid: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Geometry_toShapely =
    "\n        toShapely。\n        :param geometry: 参数。\n        :param srid: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Geometry_toGml =
    "\n        toGml。\n        :param geometry: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Geometry_toOgr =
    "\n        toOgr。\n        :param geometry: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Geometry_swapXY =
    "\n        swapXY。\n        :param geometry: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Geometry_getXY =
    "\n        getXY。\n        :param geometry: 参数。\n        :param endpoint: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Geometry_rotate =
    "\n        rotate。\n        :param geometry: 参数。\n        :param angle: 参数。\n        :param origin: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Geometry_scale =
    "\n        scale。\n        :param geometry: 参数。\n        :param xfact: 参数。\n        :param yfact: 参数。\n        :param zfact: 参数。\n        :param origin: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Geometry_skew =
    "\n        skew。\n        :param geometry: 参数。\n        :param xs: 参数。\n        :param ys: 参数。\n        :param origin: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Geometry_translate =
    "\n        translate。\n        :param geometry: 参数。\n        :param xoff: 参数。\n        :param yoff: 参数。\n        :param zoff: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Topology_area =
    "\n        area。\n        :param coordinates: 参数。\n        :param crs: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Topology_buffer =
    "\n        buffer。\n        :param geometry: 参数。\n        :param distance: 参数。\n        :param quad_segs: 参数。\n        :param cap_style: 参数。\n        :param join_style: 参数。\n        :param mitre_limit: 参数。\n        :param single_sided: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Topology_build =
    "\n        build。\n        :param coordinates: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Topology_check =
    "\n        check。\n        :param geometries: 参数。\n        :param mask: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Topology_clearance =
    "\n        clearance。\n        :param geometry: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Topology_clip =
    "\n        clip。\n        :param geometry: 参数。\n        :param west: 参数。\n        :param south: 参数。\n        :param east: 参数。\n        :param north: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Topology_contains =
    "\n        contains。\n        :param a: 参数。\n        :param b: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Topology_containsPoint =
    "\n        containsPoint。\n        :param geometry: 参数。\n        :param longitude: 参数。\n        :param latitude: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Topology_convexHull =
    "\n        convexHull。\n        :param geometry: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Topology_covers =
    "\n        covers。\n        :param a: 参数。\n        :param b: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Topology_crosses =
    "\n        crosses。\n        :param a: 参数。\n        :param b: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Topology_difference =
    "\n        difference。\n        :param a: 参数。\n        :param b: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Topology_distanceOnLine =
    "\n        distanceOnLine。\n        :param line: 参数。\n        :param point: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Topology_equals =
    "\n        equals。\n        :param a: 参数。\n        :param b: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Topology_equal =
    "\n        equal。\n        :param a: 参数。\n        :param b: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Topology_intersection =
    "\n        intersection。\n        :param a: 参数。\n        :param b: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Topology_intersections =
    "\n        intersections。\n        :param geometries: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Topology_intersects =
    "\n        intersects。\n        :param a: 参数。\n        :param b: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Topology_intersectsPoint =
    "\n        intersectsPoint。\n        :param geometry: 参数。\n        :param longitude: 参数。\n        :param latitude: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Topology_length =
    "\n        length。\n        :param coordinates: 参数。\n        :param crs: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Topology_overlaps =
    "\n        overlaps。\n        :param a: 参数。\n        :param b: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Topology_pointOnLine =
    "\n        pointOnLine。\n        :param line: 参数。\n        :param distance: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Topology_rectangle =
    "\n        rectangle。\n        :param geometry: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Topology_relate =
    "\n        relate。\n        :param a: 参数。\n        :param b: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Topology_repair =
    "\n        repair。\n        :param geometry: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Topology_shortest =
    "\n        shortest。\n        :param a: 参数。\n        :param b: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Topology_similarity =
    "\n        similarity。\n        :param a: 参数。\n        :param b: 参数。\n        :param densify: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Topology_simplify =
    "\n        simplify。\n        :param geometry: 参数。\n        :param tolerance: 参数。\n        :param preserveTopology: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Topology_snap =
    "\n        snap。\n        :param geometry: 参数。\n        :param reference: 参数。\n        :param tolerance: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Topology_touches =
    "\n        touches。\n        :param a: 参数。\n        :param b: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Topology_triangulate =
    "\n        triangulate。\n        :param geometry: 参数。\n        :param tolerance: 参数。\n        :param edges: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Topology_unions =
    "\n        unions。\n        :param geometries: 参数。\n        :param gridSize: 参数。\n        :param axis: 参数。\n        :param srid: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Topology_union =
    "\n        union。\n        :param a: 参数。\n        :param b: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Topology_voronoiDiagram =
    "\n        voronoiDiagram。\n        :param geometry: 参数。\n        :param envelope: 参数。\n        :param tolerance: 参数。\n        :param edges: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* MapGrid_corner1000000 =
    "\n        __corner1000000。\n        :param code: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* MapGrid_map =
    "\n        map。\n        :param longitude: 参数。\n        :param latitude: 参数。\n        :param scale: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* MapGrid_grid =
    "\n        grid。\n        :param north: 参数。\n        :param south: 参数。\n        :param west: 参数。\n        :param east: 参数。\n        :param zoom: 参数。\n        :param summary: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* MapGrid_parse =
    "\n        parse。\n        :param code: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Projection_angle =
    "\n        angle。\n        :param deg: 参数。\n        :param dms: 参数。\n        :param digit: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Projection_zone =
    "\n        zone。\n        :param longitude: 参数。\n        :param zoneCode: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Projection_centralMeridian =
    "\n        centralMeridian。\n        :param longitude: 参数。\n        :param zone: 参数。\n        :param zoneCode: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Projection_webMercator =
    "\n        webMercator。\n        :param longitude: 参数。\n        :param latitude: 参数。\n        :param x: 参数。\n        :param y: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Projection_gaussKruger =
    "\n        gaussKruger。\n        :param centralMeridian: 参数。\n        :param x: 参数。\n        :param y: 参数。\n        :param longitude: 参数。\n        :param latitude: 参数。\n        :param crs: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Projection_albers =
    "\n        albers。\n        :param longitude: 参数。\n        :param latitude: 参数。\n        :param centralMeridian: 参数。\n        :param originLatitude: 参数。\n        :param parallel1: 参数。\n        :param parallel2: 参数。\n        :param x: 参数。\n        :param y: 参数。\n        :param crs: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Projection_lambert =
    "\n        lambert。\n        :param longitude: 参数。\n        :param latitude: 参数。\n        :param centralMeridian: 参数。\n        :param originLatitude: 参数。\n        :param parallel1: 参数。\n        :param parallel2: 参数。\n        :param x: 参数。\n        :param y: 参数。\n        :param crs: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* ProjectionHelper_definition =
    "\n        definition。\n        :param projection: 参数。\n        :param crs: 参数。\n        :param centralMeridian: 参数。\n        :param originLatitude: 参数。\n        :param falseEasting: 参数。\n        :param falseNorthing: 参数。\n        :param standard_parallel_1: 参数。\n        :param standard_parallel_2: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* ProjectionHelper_init =
    "\n        __init__。\n        :param sourceProjection: 参数。\n        :param targetProjection: 参数。\n        :param sourceScale: 参数。\n        :param targetScale: 参数。\n        ";
inline constexpr const char* ProjectionHelper_project =
    "\n        project。\n        :param geometry: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Astronomy_UTCtoJulian =
    "\n        UTCtoJulian。\n        :param year: 参数。\n        :param month: 参数。\n        :param day: 参数。\n        :param hour: 参数。\n        :param minute: 参数。\n        :param second: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Astronomy_JulianToUTC =
    "\n        JulianToUTC。\n        :param julian: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Astronomy_sun =
    "\n        sun。\n        :param longitude: 参数。\n        :param latitude: 参数。\n        :param elevation: 参数。\n        :param year: 参数。\n        :param month: 参数。\n        :param day: 参数。\n        :param hour: 参数。\n        :param minute: 参数。\n        :param second: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Astronomy_moon =
    "\n        moon。\n        :param longitude: 参数。\n        :param latitude: 参数。\n        :param elevation: 参数。\n        :param year: 参数。\n        :param month: 参数。\n        :param day: 参数。\n        :param hour: 参数。\n        :param minute: 参数。\n        :param second: 参数。\n        :return: 结果。\n        ";
inline constexpr const char* Astronomy_geostationarySatellite =
    "\n        geostationarySatellite。\n        :param longitude: 参数。\n        :param latitude: 参数。\n        :param elevation: 参数。\n        :param satelliteLongitude: 参数。\n        :return: 结果。\n        ";

}  // namespace doc
