// Documentation texts of the module and its classes (Chinese); the texts of
// the methods are beside each subsystem's methods.def (<subsystem>/docs.h).
//
// Class texts are plain multi-line texts. A method text begins with a line
// break, indents every line by eight blanks, holds a summary, one ":param
// name:" line per parameter and a ":return:" line, and ends with a line break
// followed by eight blanks. Topology.unions documents no line for srid, and
// the ProjectionHelper constructor has no ":return:" line.
#pragma once

namespace doc {

// clang-format off
inline constexpr const char* module =
    "参考椭球体（Reference Ellipsoid）基础包，包含以下类：\n"
    "Geometry - 几何要素；\n"
    "Topology - 几何要素的拓扑；\n"
    "MapGrid - 国际标准比例尺的图幅网格与编号；\n"
    "Projection - 坐标投影转换；\n"
    "ProjectionHelper - 投影辅助；\n"
    "Astronomy - 天文寻星计算";

// A summary line, then a list of seven formats and a list of seven geometry types. Each item
// starts with "●" and carries an English description. Like every class text, it ends without a
// trailing line break, unlike the method texts.
inline constexpr const char* Geometry =
    "地学实体几何要素的加载、编码、转换、变换与序列化类。几何要素统一以GeoJSON几何（geometry）格式的字典对象表示。\n"
    "支持的格式：\n"
    "● GeoJSON - Geographic JavaScript Object Notation, a JSON based format for geographic features (RFC 7946)\n"
    "● WKT - Well-Known Text, a text markup language for representing geometry objects (ISO 19162:2015)\n"
    "● WKB - Well-Known Binary, the binary equivalent of WKT, written as hexadecimal text\n"
    "● GML - Geography Markup Language, an XML grammar for geographic features (ISO 19136:2007)\n"
    "● KML - Keyhole Markup Language, an XML notation for geographic annotation and visualization\n"
    "● Shapely - Geometry objects of the Python package for planar geometric analysis\n"
    "● GDAL/OGR - Geometry objects of the Geospatial Data Abstraction Library and its simple features library\n"
    "支持的几何类型：\n"
    "● Point - A single position\n"
    "● LineString - A sequence of two or more connected positions\n"
    "● Polygon - A closed exterior ring, optionally with interior rings (holes)\n"
    "● MultiPoint - A collection of points\n"
    "● MultiLineString - A collection of line strings\n"
    "● MultiPolygon - A collection of polygons\n"
    "● GeometryCollection - A heterogeneous collection of geometries";

// A single line with no line break, naming topology creation and checks, area and length, and
// spatial operations.
inline constexpr const char* Topology =
    "几何要素的拓扑类，提供拓扑创建、拓扑检查、面积与长度计算以及多种空间运算功能。";

// Three lines: the purpose, the twelve supported scales (the same twelve rows as sheet::kTable,
// with 1∶200000 marked as not an international standard scale), and the national standard the
// numbering follows. The ratio sign is "∶" (U+2236), not an ASCII colon, so text searches for the
// scales must use that character.
inline constexpr const char* MapGrid =
    "国际标准比例尺地形图的图幅网格与分幅编号类。\n"
    "支持的比例尺：1∶1000000、1∶500000、1∶250000、1∶200000（非国际标准比例尺）、1∶100000、1∶50000、1∶25000、1∶10000、1∶5000、1∶2000、1∶1000、1∶500\n"
    "算法依据：中华人民共和国国家标准 GB/T 13989-2012《国家基本比例尺地形图分幅和编号》（2012-06-29发布，2012-10-01实施）";

// One line naming four projections, each with forward and inverse computation.
inline constexpr const char* Projection =
    "几何要素的坐标投影转换类，支持高斯-克吕格（Gauss-Krüger）、球面墨卡托（Spherical Mercator）、阿尔伯斯（Albers）和兰伯特（Lambert）投影的正算与反算。";

// A description line, a line fixing the shared setup of the examples, then four examples in
// "#"-prefixed interactive form. The setup is a Gauss-Krüger target with central meridian 99, the
// GRS 1980 ellipsoid, scale factor 1, false easting 500000 and a decimal-degree WGS84 source. The
// examples cover Point, MultiPoint, LineString and GeometryCollection. The printed coordinates are
// literal full-precision results, so any change to the projection arithmetic that moves a last
// digit leaves these examples out of step with the code. The LineString result appears twice and
// must stay identical in both places.
inline constexpr const char* ProjectionHelper =
    "几何要素的坐标投影辅助类，支持高斯-克吕格（Gauss-Krüger）、球面墨卡托（Spherical Mercator）、阿尔伯斯（Albers）和兰伯特（Lambert）投影坐标系，以及由EPSG代码、WKT文本或PROJ字符串定义的坐标系之间的几何坐标转换。\n"
    "以下示例的目标坐标系均为中央经线99度的高斯-克吕格投影（GRS 1980椭球，比例因子1，东偏500000米），源坐标系为默认的WGS84十进制经纬度（EPSG:4326）：\n"
    "# 示例1：点（Point）\n"
    "# >>> helper = ellipsoid.ProjectionHelper(\n"
    "#     targetProjection=ellipsoid.ProjectionHelper.definition(projection=\"GaussKruger\", centralMeridian=99)\n"
    "# )\n"
    "# >>> helper.project({\"type\": \"Point\", \"coordinates\": [100, 36]})\n"
    "# 结果：\n"
    "# {'type': 'Point', 'coordinates': [590165.115456953, 3986005.1900442634]}\n"
    "# 示例2：多点（MultiPoint）\n"
    "# >>> helper = ellipsoid.ProjectionHelper(\n"
    "#     targetProjection=ellipsoid.ProjectionHelper.definition(projection=\"GaussKruger\", centralMeridian=99)\n"
    "# )\n"
    "# >>> helper.project({\n"
    "# ...     \"type\": \"MultiPoint\",\n"
    "# ...     \"coordinates\": [[98.52, 19.61], [100.22, 20.74], [100.97, 21.46]]\n"
    "# ... })\n"
    "# 结果：\n"
    "# {\n"
    "#     'type': 'MultiPoint',\n"
    "#     'coordinates': [\n"
    "#         [449646.39107651, 2169263.3152799467],\n"
    "#         [627069.4918831721, 2294770.010626876],\n"
    "#         [704217.241296021, 2375292.866543003]\n"
    "#     ]\n"
    "# }\n"
    "# 示例3：线（LineString）\n"
    "# >>> helper = ellipsoid.ProjectionHelper(\n"
    "#     targetProjection=ellipsoid.ProjectionHelper.definition(projection=\"GaussKruger\", centralMeridian=99)\n"
    "# )\n"
    "# >>> helper.project({\n"
    "# ...     \"type\": \"LineString\",\n"
    "# ...     \"coordinates\": [[98.919, 44.4074], [98.923, 44.4075]]\n"
    "# ... })\n"
    "# 结果：\n"
    "# {\n"
    "#     'type': 'LineString',\n"
    "#     'coordinates': [\n"
    "#         [493547.9177849664, 4919094.308987056],\n"
    "#         [493866.54958314006, 4919105.113591565]\n"
    "#     ]\n"
    "# }\n"
    "# 示例4：几何集合（GeometryCollection）\n"
    "# >>> helper = ellipsoid.ProjectionHelper(\n"
    "#     targetProjection=ellipsoid.ProjectionHelper.definition(projection=\"GaussKruger\", centralMeridian=99)\n"
    "# )\n"
    "# >>> helper.project({\n"
    "# ...     \"type\": \"GeometryCollection\",\n"
    "# ...     \"geometries\": [\n"
    "# ...         {\"type\": \"Point\", \"coordinates\": [98.81, 37.24]},\n"
    "# ...         {\"type\": \"LineString\", \"coordinates\": [[98.919, 44.4074], [98.923, 44.4075]]},\n"
    "# ...         {\"type\": \"Polygon\", \"coordinates\": [[[99.38, 57.322], [100.43, 19.15], [100.194, 20.28], [99.38, 57.322]]]}\n"
    "# ...     ]\n"
    "# ... })\n"
    "# 结果：\n"
    "# {\n"
    "#     'type': 'GeometryCollection',\n"
    "#     'geometries': [\n"
    "#         {'type': 'Point', 'coordinates': [483141.07726688863, 4123163.065100722]},\n"
    "#         {\n"
    "#             'type': 'LineString',\n"
    "#             'coordinates': [\n"
    "#                 [493547.9177849664, 4919094.308987056],\n"
    "#                 [493866.54958314006, 4919105.113591565]\n"
    "#             ]\n"
    "#         },\n"
    "#         {\n"
    "#             'type': 'Polygon',\n"
    "#             'coordinates': [[\n"
    "#                 [522893.54108479613, 6355836.594960719],\n"
    "#                 [650444.4843643629, 2118888.025401517],\n"
    "#                 [624733.1105818641, 2243814.468236219],\n"
    "#                 [522893.54108479613, 6355836.594960719]\n"
    "#             ]]\n"
    "#         }\n"
    "#     ]\n"
    "# }";

// A summary line naming sun, moon and geostationary satellite computations, then three numbered
// references, the last a patent for the satellite azimuth, elevation and range method.
inline constexpr const char* Astronomy =
    "天文寻星计算类。支持太阳、月亮和静止轨道地球同步卫星基于地球参照系的相位参数计算。\n"
    "参考文献：\n"
    "[1] Jean Meeus. Astronomical Algorithms (2nd Edition). Richmond, Virginia: Willmann-Bell, 1998.\n"
    "[2] Louis Strous. Astronomy Answers: Position of the Sun; Position of the Moon（太阳与月亮位置的简化计算公式）.\n"
    "[3] 中国发明专利：一种静止轨道地球同步卫星的数字化寻星方法（卫星方位角、仰角与视距的计算方法）。";

// clang-format on

}  // namespace doc
