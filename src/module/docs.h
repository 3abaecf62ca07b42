// Documentation texts of the module, its classes and its methods (Chinese).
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

inline constexpr const char* Topology =
    "几何要素的拓扑类，提供拓扑创建、拓扑检查、面积与长度计算以及多种空间运算功能。";

inline constexpr const char* MapGrid =
    "国际标准比例尺地形图的图幅网格与分幅编号类。\n"
    "支持的比例尺：1∶1000000、1∶500000、1∶250000、1∶200000（非国际标准比例尺）、1∶100000、1∶50000、1∶25000、1∶10000、1∶5000、1∶2000、1∶1000、1∶500\n"
    "算法依据：中华人民共和国国家标准 GB/T 13989-2012《国家基本比例尺地形图分幅和编号》（2012-06-29发布，2012-10-01实施）";

inline constexpr const char* Projection =
    "几何要素的坐标投影转换类，支持高斯-克吕格（Gauss-Krüger）、球面墨卡托（Spherical Mercator）、阿尔伯斯（Albers）和兰伯特（Lambert）投影的正算与反算。";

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

inline constexpr const char* Astronomy =
    "天文寻星计算类。支持太阳、月亮和静止轨道地球同步卫星基于地球参照系的相位参数计算。\n"
    "参考文献：\n"
    "[1] Jean Meeus. Astronomical Algorithms (2nd Edition). Richmond, Virginia: Willmann-Bell, 1998.\n"
    "[2] Louis Strous. Astronomy Answers: Position of the Sun; Position of the Moon（太阳与月亮位置的简化计算公式）.\n"
    "[3] 中国发明专利：一种静止轨道地球同步卫星的数字化寻星方法（卫星方位角、仰角与视距的计算方法）。";

inline constexpr const char* CRS =
    "参考椭球体及其坐标参照系的概要结构。";

inline constexpr const char* Geometry_loads =
    "\n"
    "        加载（解码）几何要素：将多种形式的几何坐标统一转换为【GeoJson-geometry】格式的字典对象\n"
    "        注1：线要素和面要素将剔除相邻的重复顶点，面要素的环将自动闭合（列表或字典参数将被就地改写）\n"
    "        注2：顶点坐标至少为2维[x,y,...]，其中x和y统一转换为浮点型，且不限定取值范围\n"
    "        注3：WKB十六进制文本和几何集合（GeometryCollection）依据其自身内容解码，无需指定几何类型代码\n"
    "        注4：GeoJSON文本中的成员名称必须使用双引号\n"
    "        # 支持的几何坐标形式及示例（code为几何类型代码，省略时自动识别）：\n"
    "        # 一、点族（Point、MultiPoint）\n"
    "        #   1. 几何字典：{\"type\": \"Point\", \"coordinates\": [-115.81, 37.24]}\n"
    "        #      {\"type\": \"MultiPoint\", \"coordinates\": [[-155.52, 19.61], [-156.22, 20.74], [-157.97, 21.46]]}\n"
    "        #   2. 坐标数组：[-115.81, 37.24] → Point\n"
    "        #      [[-155.52, 19.61], [-156.22, 20.74], [-157.97, 21.46]]（code=0）→ MultiPoint\n"
    "        #   3. GeoJSON文本：'{\"type\": \"Point\", \"coordinates\": [-115.81, 37.24]}' 或 '[-115.81, 37.24]' → Point\n"
    "        #   4. WKT文本（含类型关键字）：'POINT(-115.81 37.24)'、'POINT Z(-115.81 37.24 1000)' → Point\n"
    "        #      'MULTIPOINT(-155.52 19.61,-156.22 20.74,-157.97 21.46)' → MultiPoint\n"
    "        #      WKT文本（省略类型关键字）：'(-115.81 37.24)' → Point\n"
    "        #      '(-155.52 19.61,-156.22 20.74,-157.97 21.46)'（code=0）→ MultiPoint\n"
    "        #   5. 自由坐标文本（数值以逗号或空白分隔，按[x,y]成对读取）：'-115.81 37.24' 或 '-115.81,37.24' → Point\n"
    "        #      '-155.52 19.61,-156.22 20.74,-157.97 21.46'（code=0）→ MultiPoint\n"
    "        # 二、线族（LineString、MultiLineString）\n"
    "        #   1. 几何字典：{\"type\": \"LineString\", \"coordinates\": [[8.919, 44.4074], [8.923, 44.4075]]}\n"
    "        #      {\"type\": \"MultiLineString\", \"coordinates\": [[[3.75, 9.25], [-130.95, 1.52]], [[23.15, -34.25], [-1.35, -4.65], [3.45, 77.95]]]}\n"
    "        #   2. 坐标数组：[[8.919, 44.4074], [8.923, 44.4075]] → LineString\n"
    "        #      [[[3.75, 9.25], [-130.95, 1.52]], [[23.15, -34.25], [-1.35, -4.65], [3.45, 77.95]]]（code=1）→ MultiLineString\n"
    "        #   3. GeoJSON文本：'{\"type\": \"LineString\", \"coordinates\": [[8.919, 44.4074], [8.923, 44.4075]]}' 或 '[[8.919, 44.4074], [8.923, 44.4075]]' → LineString\n"
    "        #   4. WKT文本（含类型关键字）：'LINESTRING(8.919 44.4074,8.923 44.4075)' → LineString\n"
    "        #      'MULTILINESTRING((3.75 9.25,-130.95 1.52),(23.15 -34.25,-1.35 -4.65,3.45 77.95))' → MultiLineString\n"
    "        #      WKT文本（省略类型关键字）：'(8.919 44.4074,8.923 44.4075)' → LineString\n"
    "        #      '((3.75 9.25,-130.95 1.52),(23.15 -34.25,-1.35 -4.65,3.45 77.95))'（code=1）→ MultiLineString\n"
    "        #   5. 自由坐标文本：'8.919 44.4074,8.923 44.4075' 或 '8.919,44.4074 8.923,44.4075' → LineString\n"
    "        # 三、面族（Polygon、MultiPolygon）\n"
    "        #   1. 几何字典：{\"type\": \"Polygon\", \"coordinates\": [[[2.38, 57.322], [-120.43, 19.15], [23.194, -20.28], [2.38, 57.322]]]}\n"
    "        #      {\"type\": \"MultiPolygon\", \"coordinates\": [[[[3.78, 9.28], [-130.91, 1.52], [35.12, 72.234], [3.78, 9.28]]], [[[23.18, -34.29], [-1.31, -4.61], [3.41, 77.91], [23.18, -34.29]]]]}\n"
    "        #   2. 坐标数组：[[[2.38, 57.322], [-120.43, 19.15], [23.194, -20.28], [2.38, 57.322]]] → Polygon\n"
    "        #      [[[[3.78, 9.28], [-130.91, 1.52], [35.12, 72.234], [3.78, 9.28]]], [[[23.18, -34.29], [-1.31, -4.61], [3.41, 77.91], [23.18, -34.29]]]] → MultiPolygon\n"
    "        #   3. GeoJSON文本：'{\"type\": \"Polygon\", \"coordinates\": [[[2.38, 57.322], [-120.43, 19.15], [23.194, -20.28], [2.38, 57.322]]]}' → Polygon\n"
    "        #   4. WKT文本（含类型关键字）：'POLYGON((2.38 57.322,-120.43 19.15,23.194 -20.28,2.38 57.322))' → Polygon\n"
    "        #      带洞面：'POLYGON((0 0,10 0,10 10,0 10,0 0),(2 2,4 2,4 4,2 2))' → Polygon\n"
    "        #      'MULTIPOLYGON(((3.78 9.28,-130.91 1.52,35.12 72.234,3.78 9.28)),((23.18 -34.29,-1.31 -4.61,3.41 77.91,23.18 -34.29)))' → MultiPolygon\n"
    "        #      WKT文本（省略类型关键字）：'((2.38 57.322,-120.43 19.15,23.194 -20.28,2.38 57.322))' → Polygon\n"
    "        #      '(((3.78 9.28,-130.91 1.52,35.12 72.234,3.78 9.28)),((23.18 -34.29,-1.31 -4.61,3.41 77.91,23.18 -34.29)))' → MultiPolygon\n"
    "        #   5. 自由坐标文本（单环面，至少3个顶点）：'2.38 57.322,-120.43 19.15,23.194 -20.28'（code=2）→ Polygon（环自动闭合）\n"
    "        # 四、几何集合（GeometryCollection）\n"
    "        #   1. 几何字典：{\"type\": \"GeometryCollection\", \"geometries\": [{\"type\": \"Point\", \"coordinates\": [-115.81, 37.24]}, {\"type\": \"LineString\", \"coordinates\": [[8.919, 44.4074], [8.923, 44.4075]]}]}\n"
    "        #   2. GeoJSON文本：与上述几何字典同构的JSON字符串\n"
    "        #   3. WKT文本：'GEOMETRYCOLLECTION(POINT(-115.81 37.24),LINESTRING(8.919 44.4074,8.923 44.4075))'（注：仅识别不含嵌套括号的成员）\n"
    "        # 五、WKB十六进制文本（可包含srid）：'0101000020E6100000A4703D0AD7F35CC01F85EB51B89E4240' → Point\n"
    "        # 六、shapely格式几何对象：shapely.geometry.Point(-115.81, 37.24) → Point\n"
    "        :param coordinates: 几何坐标，可为几何字典、坐标数组（列表）、GeoJSON文本、WKT文本、自由坐标文本、WKB十六进制文本或shapely格式几何对象（详见上述示例）\n"
    "        :param code: 几何类型代码：-1=自动识别（默认）；0=点或多点；1=线或多线；2=面、带洞面或多面。注：主要用于区分坐标数组中的多点与线、多线与面，以及确定自由坐标文本的几何类型\n"
    "        :return: 【GeoJson-geometry】格式的字典对象（WKB文本的解码结果不做顶点规范化处理）。失败时抛出异常\n"
    "        ";

inline constexpr const char* Geometry_dumps =
    "\n"
    "        将【GeoJson-geometry】几何字典对象序列化转储为指定格式的字符串\n"
    "        :param geometry: 几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param format: 指定的几何格式，支持：\"json/geojson\"（默认）、\"wkt/wkb\"、\"gml\"、\"kml\"\n"
    "        :return: 符合指定格式要求的字符串。失败时抛出异常\n"
    "        ";

inline constexpr const char* Geometry_fromKml =
    "\n"
    "        将KML格式几何元素（Point、LineString、Polygon、MultiGeometry以及Track或gx:Track）解析为【GeoJson-geometry】格式的字典对象\n"
    "        注：坐标按原文顺序和维数读取为浮点型，不剔除重复顶点，也不闭合环\n"
    "        :param geometry: KML几何字符串或lxml.etree._Element格式元素对象（几何元素不含命名空间，Track元素还可位于gx扩展命名空间）\n"
    "        :return: 【GeoJson-geometry】格式的字典对象，无法识别的元素返回None。参数类型不受支持或解析失败时抛出异常\n"
    "        ";

inline constexpr const char* Geometry_fromGml =
    "\n"
    "        将GML-V3.2格式几何解析为【GeoJson-geometry】格式的字典对象\n"
    "        注：坐标元组转换为列表，不做其他规范化处理；不支持几何集合\n"
    "        :param geometry: GML-V3.2几何字符串或lxml.etree._Element格式元素对象\n"
    "        :return: 【GeoJson-geometry】格式的字典对象。失败时抛出异常\n"
    "        ";

inline constexpr const char* Geometry_fromShapely =
    "\n"
    "        将shapely格式几何对象转换为【GeoJson-geometry】格式的字典对象\n"
    "        注：坐标按原样转换，不剔除重复顶点，也不做其他规范化处理\n"
    "        :param geometry: shapely格式几何（geometry）对象，几何类型为Point、MultiPoint、LineString、MultiLineString、Polygon、MultiPolygon或GeometryCollection\n"
    "        :return: 【GeoJson-geometry】格式的字典对象。失败时抛出异常\n"
    "        ";

inline constexpr const char* Geometry_fromOgr =
    "\n"
    "        将[OSGEO - GDAL - Geometry]格式几何对象转换为【GeoJson-geometry】格式的字典对象\n"
    "        注：坐标按原样转换，不做规范化处理\n"
    "        :param geometry: [OSGEO - GDAL - Geometry]（ogr.Geometry）格式几何对象\n"
    "        :return: 【GeoJson-geometry】格式的字典对象。失败时抛出异常\n"
    "        ";

inline constexpr const char* Geometry_toSvg =
    "\n"
    "        将【GeoJson-geometry】几何字符串或字典对象以及列表对象或者【shapely】格式对象转换为SVG格式\n"
    "        :param geometry: 几何字典参数中的【type】成员为几何类型名称（Point、MultiPoint、LineString、MultiLineString、Polygon、MultiPolygon、GeometryCollection），【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param scale_factor: 画笔宽度的缩放因子，默认值：1.0\n"
    "        :param color: 画笔颜色或者填充颜色（十六进制字符串），有效几何的默认色：“#66cc99”，无效几何的默认色：“#ff3333”\n"
    "        :param opacity: 色彩透明度（介于[0,1]之间），默认值：0.6（点）、0.8（线面）\n"
    "        :return: 返回XML格式SVG几何字符串. 失败时抛出异常\n"
    "        ";

inline constexpr const char* Geometry_toKml =
    "\n"
    "        将【GeoJson-geometry】几何字典对象转换为KML格式几何元素对象\n"
    "        :param geometry: 几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: KML格式几何元素对象（解码为字符串：lxml.etree.tostring(resultKml, pretty_print=True).decode()）。失败时抛出异常\n"
    "        ";

inline constexpr const char* Geometry_toWkt =
    "\n"
    "        将【GeoJson-geometry】几何字典对象转换为OGC-WKT(Well-known Text）格式字符串\n"
    "        :param geometry: 几何字典参数中的【type】成员为几何类型名称（Point、MultiPoint、LineString、MultiLineString、Polygon、MultiPolygon、GeometryCollection），【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: WKT格式字符串。失败时抛出异常\n"
    "        ";

inline constexpr const char* Geometry_toWkb =
    "\n"
    "        将【GeoJson-geometry】几何字典对象转换为OGC-WKB十六进制几何文本\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param srid: 几何投影参照系OGC类型代码，默认值：4326=十进制经纬度格式；设定为0时意指未定义参照系;如果设为None，将不设置投影参量\n"
    "        :return: 返回OGC-WKB（可包含srid）十六进制几何文本。失败时抛出异常\n"
    "        ";

inline constexpr const char* Geometry_toShapely =
    "\n"
    "        将【GeoJson-geometry】几何字符串或字典对象以及列表对象转换为shapely格式几何对象。注：几何坐标最多支持3维\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param srid: 几何投影参照系OGC类型代码，默认值：4326=十进制经纬度格式；设定为0时意指未定义参照系;如果设为None，将不设置投影参量\n"
    "        :return: shapely格式几何（geometry）对象。失败时抛出异常\n"
    "        ";

inline constexpr const char* Geometry_toGml =
    "\n"
    "        将【GeoJson-geometry】何字符串或字典对象以及列表对象转换为GML-V3.2格式几何对象\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: GML-V3.2格式几何对象（解码为字符串：lxml.etree.tostring(resultGml, pretty_print=True).decode()）。失败时抛出异常\n"
    "        ";

inline constexpr const char* Geometry_toOgr =
    "\n"
    "        将【GeoJson-geometry】几何字符串或字典对象以及列表对象转换为[OSGEO - GDAL - Geometry]格式几何对象\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: [OSGEO - GDAL - Geometry]格式几何对象。失败时抛出异常\n"
    "        ";

inline constexpr const char* Geometry_swapXY =
    "\n"
    "        交换指定几何体的顶点坐标[x,y,z,m]中的[x,y]顺序（from [x,y,z,m] to [y,x,z,m]）\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: 【GeoJson-geometry】格式的字典类型对象。失败时抛出异常\n"
    "        ";

inline constexpr const char* Geometry_getXY =
    "\n"
    "        提取指定几何体的顶点（或端点）坐标并返回可哈希的坐标元组列表\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param endpoint: 是否仅提取端点？省略时取默认值：True。注：此选项仅针对线要素和面要素有效\n"
    "        :return: 坐标元组列表。失败时抛出异常\n"
    "        ";

inline constexpr const char* Geometry_rotate =
    "\n"
    "        旋转几何对象\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param angle: 旋转角（十进制度格式 - 正值为逆时针旋转，负值为顺时针旋转）\n"
    "        :param origin: 参考原点（旋转中心），可为不超过3维的元组类型点状坐标、几何边框中心'center'、几何质心'centroid'，省略时取默认值：(0, 0, 0)\n"
    "        :return: shapely格式几何（geometry）对象。失败时抛出异常\n"
    "        ";

inline constexpr const char* Geometry_scale =
    "\n"
    "        缩放几何对象\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param xfact: 横向缩放因子（比例），省略时取默认值：1.0\n"
    "        :param yfact: 纵向缩放因子（比例），省略时取默认值：1.0\n"
    "        :param zfact: 竖向缩放因子（比例），省略时取默认值：1.0\n"
    "        :param origin: 参考原点，可为不超过3维的元组类型点状坐标、几何边框中心'center'、几何质心'centroid'，省略时取默认值：(0, 0, 0)\n"
    "        :return: shapely格式几何（geometry）对象。失败时抛出异常\n"
    "        ";

inline constexpr const char* Geometry_skew =
    "\n"
    "        扭斜几何对象\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param xs: 沿横向坐标轴的倾斜角（十进制度格式 - 正值为逆时针旋转，负值为顺时针旋转），省略时取默认值：0.0\n"
    "        :param ys: 沿纵向坐标轴的倾斜角（十进制度格式 - 正值为逆时针旋转，负值为顺时针旋转），省略时取默认值：0.0\n"
    "        :param origin: 参考原点，可为不超过3维的元组类型点状坐标、几何边框中心'center'、几何质心'centroid'，省略时取默认值：(0, 0, 0)\n"
    "        :return: shapely格式几何（geometry）对象。失败时抛出异常\n"
    "        ";

inline constexpr const char* Geometry_translate =
    "\n"
    "        平移几何对象\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param xoff: 沿横向坐标轴的平移量，省略时取默认值：0.0\n"
    "        :param yoff: 沿纵向坐标轴的平移量，省略时取默认值：0.0\n"
    "        :param zoff: 沿纵向坐标轴的平移量，省略时取默认值：0.0\n"
    "        :return: shapely格式几何（geometry）对象。失败时抛出异常\n"
    "        ";

inline constexpr const char* Topology_area =
    "\n"
    "        计算面要素的面积、周长和边框范围：若crs为北京54、西安80或国家2000坐标系且几何范围位于同一6度投影带内，则采用高斯-克吕格投影计算，否则尽可能基于WGS84采用球面等积圆柱投影计算\n"
    "        注1：支持WKT/WKB文本、GeoJSON文本、自由（简单）坐标文本，以及GeoJSON格式的几何字典或坐标列表，几何类型可为单面、带洞面或多面\n"
    "        注2：列表或字典参数将被就地改写：环自动闭合并剔除相邻的重复顶点，面积最大的环强制置于首位（作为外环），并按右手法则调整环的走向（外环为逆时针，内环为顺时针）\n"
    "        :param coordinates: 面要素的几何坐标，可为WKT/WKB文本、GeoJSON文本、自由坐标文本、几何字典或坐标列表\n"
    "        :param crs: 坐标参照系代码：1954=北京54坐标系；1980=西安80坐标系；1984=WGS84坐标系；2000=CGCS2000国家大地坐标系（默认）；其他值（如0）表示不做投影，按笛卡尔平面坐标计算面积\n"
    "        :return: 由几何类型（Polygon或MultiPolygon）、面积（外环面积减去内环面积，单位由crs决定：平方米或坐标单位的平方）、周长（外环长度）和边框范围（boundary）构成的字典对象。失败时抛出异常\n"
    "        ";

inline constexpr const char* Topology_buffer =
    "\n"
    "        计算几何对象的缓冲区（正距离向外扩展，负距离向内收缩）\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param distance: 缓冲距离（坐标单位），正值为扩展，负值为收缩\n"
    "        :param quad_segs: 四分之一圆弧的拟合线段数（整型），省略时取默认值：8\n"
    "        :param cap_style: 线端点样式：'round'（圆头，默认）、'square'（方头）、'flat'（平头）\n"
    "        :param join_style: 线拐点样式：'round'（圆角，默认）、'mitre'（尖角）、'bevel'（斜角）\n"
    "        :param mitre_limit: 尖角拐点的斜接长度比限值（仅join_style为'mitre'时有效），省略时取默认值：5.0\n"
    "        :param single_sided: 是否仅生成单侧缓冲区（正距离为左侧，负距离为右侧），省略时取默认值：False\n"
    "        :return: shapely格式几何（geometry）对象。失败时抛出异常\n"
    "        ";

inline constexpr const char* Topology_build =
    "\n"
    "        创建几何要素的拓扑信息：标注点（centroid）、边框范围（boundary）、几何类型（type），以及线要素的长度（length）或面要素的面积（area）与周长（perimeter）\n"
    "        注1：点的标注点为点自身；多点为距边框中心最近的成员点；线为其长度中点（多线取最长的成员线）；面为不可达极点（多面取面积最大的成员面）；几何集合为其质心\n"
    "        注2：长度、面积与周长均按坐标自身单位的笛卡尔平面计算；列表或字典参数中的坐标将被就地规范化\n"
    "        :param coordinates: 几何坐标，可为WKT/WKB文本、GeoJSON文本、自由坐标文本、几何字典、坐标列表或shapely格式几何对象\n"
    "        :return: 由几何类型、标注点、边框范围以及长度或面积与周长构成的字典对象。失败时抛出异常\n"
    "        ";

inline constexpr const char* Topology_check =
    "\n"
    "        检查几何要素列表的拓扑错误：按点、线、面三个图层分别检查，各检查项由掩码的二进制位选定\n"
    "        注1：1=重叠（Overlap：重合点、相邻的重复顶点）；2=悬挂节点（DangleNode：线的悬挂端点、面的未闭合环）；4=伪节点（PseudoNode：仅有两条线的端点相接的节点）；8=自相交（SelfIntersection）；16=相交（Intersection：各线之间或面的各环之间的公共点）\n"
    "        注2：列表成员中的非字典对象将先解码为几何字典（同时规范化顶点坐标），几何集合将拆分为成员逐一检查\n"
    "        :param geometries: 几何对象列表（仅支持list类型），其成员可为GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式\n"
    "        :param mask: 检查项掩码（上述二进制位之和），省略时取默认值：31，即执行全部检查；设为0时不做检查\n"
    "        :return: 由点（point）、线（line）、面（polygon）图层的检查记录列表构成的字典对象，每条记录由错误标识（flag）、几何类型（type）和坐标（coordinates）构成；未发现拓扑错误时返回None。失败时抛出异常\n"
    "        ";

inline constexpr const char* Topology_clearance =
    "\n"
    "        计算几何对象的最小间隙，即移动某一顶点便可致使几何对象无效的最小距离（坐标单位）\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: 最小间隙（浮点型）；不存在有限的最小间隙时（如单点）返回0。失败时抛出异常\n"
    "        ";

inline constexpr const char* Topology_clip =
    "\n"
    "        按矩形范围（边框）裁剪几何对象\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param west: 裁剪矩形的西边界坐标（最小x值）\n"
    "        :param south: 裁剪矩形的南边界坐标（最小y值）\n"
    "        :param east: 裁剪矩形的东边界坐标（最大x值）\n"
    "        :param north: 裁剪矩形的北边界坐标（最大y值）\n"
    "        :return: shapely格式几何（geometry）对象。失败时抛出异常\n"
    "        ";

inline constexpr const char* Topology_contains =
    "\n"
    "        判断几何对象a是否完全包含几何对象b（等价于b位于a之内）\n"
    "        :param a: 几何对象a，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param b: 几何对象b，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: 若a包含b，则返回True，否则返回False。失败时抛出异常\n"
    "        ";

inline constexpr const char* Topology_containsPoint =
    "\n"
    "        判断几何对象是否包含由十进制经纬度指定的点\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param longitude: 十进制经度，定义域为：[-180 ～ +180]\n"
    "        :param latitude: 十进制纬度，定义域为：[-90 ～ +90]\n"
    "        :return: 若几何对象包含该点，则返回True，否则返回False。失败时抛出异常\n"
    "        ";

inline constexpr const char* Topology_convexHull =
    "\n"
    "        计算几何对象的凸包\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: shapely格式几何（geometry）对象。失败时抛出异常\n"
    "        ";

inline constexpr const char* Topology_covers =
    "\n"
    "        判断几何对象a是否完全覆盖几何对象b（b中没有任何点位于a之外）\n"
    "        :param a: 几何对象a，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param b: 几何对象b，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: 若a覆盖b，则返回True，否则返回False。失败时抛出异常\n"
    "        ";

inline constexpr const char* Topology_crosses =
    "\n"
    "        判断几何对象a与b是否相互穿越（交叉）\n"
    "        :param a: 几何对象a，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param b: 几何对象b，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: 若a与b相互穿越，则返回True，否则返回False。失败时抛出异常\n"
    "        ";

inline constexpr const char* Topology_difference =
    "\n"
    "        计算几何对象a与b的差集（a中不属于b的部分）\n"
    "        :param a: 几何对象a，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param b: 几何对象b，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: shapely格式几何（geometry）对象。失败时抛出异常\n"
    "        ";

inline constexpr const char* Topology_distanceOnLine =
    "\n"
    "        计算点的线性参考距离：自线的起点沿线量算至线上距该点最近位置的距离（坐标单位）\n"
    "        :param line: 线几何对象，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param point: 点几何对象，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: 沿线距离（浮点型）。失败时抛出异常\n"
    "        ";

inline constexpr const char* Topology_equals =
    "\n"
    "        判断几何对象a与b是否拓扑相等（点集相同）\n"
    "        :param a: 几何对象a，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param b: 几何对象b，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: 若a与b拓扑相等，则返回True，否则返回False。失败时抛出异常\n"
    "        ";

inline constexpr const char* Topology_equal =
    "\n"
    "        判断几何对象a与b是否严格相同（几何类型、顶点坐标及顶点顺序完全一致）\n"
    "        :param a: 几何对象a，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param b: 几何对象b，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: 若a与b严格相同，则返回True，否则返回False。失败时抛出异常\n"
    "        ";

inline constexpr const char* Topology_intersection =
    "\n"
    "        计算几何对象a与b的交集\n"
    "        :param a: 几何对象a，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param b: 几何对象b，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: shapely格式几何（geometry）对象；结果为空几何时返回None。失败时抛出异常\n"
    "        ";

inline constexpr const char* Topology_intersections =
    "\n"
    "        计算几何对象列表中全部成员的公共交集\n"
    "        :param geometries: 几何对象列表（仅支持list类型），其成员可为GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式\n"
    "        :return: shapely格式几何（geometry）对象；结果为空几何时返回None。失败时抛出异常\n"
    "        ";

inline constexpr const char* Topology_intersects =
    "\n"
    "        判断几何对象a与b是否相交（存在公共点：重叠、接触或包含），即两者是否不相离\n"
    "        :param a: 几何对象a，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param b: 几何对象b，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: 若a与b相交，则返回True，否则返回False。失败时抛出异常\n"
    "        ";

inline constexpr const char* Topology_intersectsPoint =
    "\n"
    "        判断几何对象与由十进制经纬度指定的点是否相交（存在公共点）\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param longitude: 十进制经度，定义域为：[-180 ～ +180]\n"
    "        :param latitude: 十进制纬度，定义域为：[-90 ～ +90]\n"
    "        :return: 若几何对象与该点相交，则返回True，否则返回False。失败时抛出异常\n"
    "        ";

inline constexpr const char* Topology_length =
    "\n"
    "        计算线要素的长度和边框范围：同一投影带内的相邻顶点经高斯-克吕格投影计算平面距离，其他线段按椭球面大地线长度计算\n"
    "        注1：支持WKT/WKB文本、GeoJSON文本、自由（简单）坐标文本，以及GeoJSON格式的几何字典或坐标列表，几何类型可为单线、多线或单面（面的各环按线计算）\n"
    "        注2：列表或字典参数将被就地剔除相邻的重复顶点\n"
    "        :param coordinates: 线要素的几何坐标，可为WKT/WKB文本、GeoJSON文本、自由坐标文本、几何字典或坐标列表\n"
    "        :param crs: 坐标参照系代码：1954=北京54坐标系；1980=西安80坐标系；1984=WGS84坐标系；2000=CGCS2000国家大地坐标系（默认）；其他值（如0）表示不做投影，按笛卡尔平面坐标计算长度\n"
    "        :return: 由长度（length，单位由crs决定：米或坐标单位；多线时为全部线的总长度；作为周长时须为闭合环）和边框范围（boundary）构成的字典对象。失败时抛出异常\n"
    "        ";

inline constexpr const char* Topology_overlaps =
    "\n"
    "        判断几何对象a与b是否部分重叠。注：完全重合视为相等，而非重叠\n"
    "        :param a: 几何对象a，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param b: 几何对象b，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: 若a与b部分重叠，则返回True，否则返回False。失败时抛出异常\n"
    "        ";

inline constexpr const char* Topology_pointOnLine =
    "\n"
    "        按沿线距离求取线上的点（线性参考定位）。注：负距离自线的终点反向量算，超出线长时返回相应的端点\n"
    "        :param line: 线几何对象，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param distance: 自线的起点沿线量算的距离（坐标单位）\n"
    "        :return: shapely格式点（Point）对象。失败时抛出异常\n"
    "        ";

inline constexpr const char* Topology_rectangle =
    "\n"
    "        计算几何对象的最小外接矩形（可旋转的最小面积外接矩形）\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: shapely格式几何（geometry）对象。失败时抛出异常\n"
    "        ";

inline constexpr const char* Topology_relate =
    "\n"
    "        计算几何对象a与b之间的DE-9IM（维度扩展九交模型）空间关系矩阵\n"
    "        :param a: 几何对象a，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param b: 几何对象b，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: 由9个字符构成的DE-9IM矩阵字符串。失败时抛出异常\n"
    "        ";

inline constexpr const char* Topology_repair =
    "\n"
    "        修复无效的几何对象，在不丢失顶点的前提下生成有效几何\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: shapely格式几何（geometry）对象。失败时抛出异常\n"
    "        ";

inline constexpr const char* Topology_shortest =
    "\n"
    "        计算几何对象a与b之间的最短连线（自a上距b最近的点至b上距a最近的点）\n"
    "        :param a: 几何对象a，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param b: 几何对象b，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: 由两个顶点构成的shapely格式线（LineString）对象。失败时抛出异常\n"
    "        ";

inline constexpr const char* Topology_similarity =
    "\n"
    "        计算几何对象a与b之间的弗雷歇（Fréchet）距离，用以度量两者形状的相似性（值越小越相似）\n"
    "        :param a: 几何对象a，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param b: 几何对象b，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param densify: 线段加密系数（浮点型，介于0和1之间），省略时取默认值：None，即不加密\n"
    "        :return: 弗雷歇距离（浮点型，坐标单位）。失败时抛出异常\n"
    "        ";

inline constexpr const char* Topology_simplify =
    "\n"
    "        在容差范围内删减顶点以简化几何对象\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param tolerance: 简化容差（坐标单位），即顶点偏离简化结果的最大距离\n"
    "        :param preserveTopology: 是否保持拓扑有效性（避免生成无效几何），省略时取默认值：True\n"
    "        :return: shapely格式几何（geometry）对象。失败时抛出异常\n"
    "        ";

inline constexpr const char* Topology_snap =
    "\n"
    "        在容差范围内将几何对象的顶点捕捉到参照几何对象的顶点上\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param reference: 参照几何对象，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param tolerance: 捕捉容差（坐标单位）\n"
    "        :return: shapely格式几何（geometry）对象。失败时抛出异常\n"
    "        ";

inline constexpr const char* Topology_touches =
    "\n"
    "        判断几何对象a与b是否仅边界接触（存在公共点或公共边，而内部互不相交）\n"
    "        :param a: 几何对象a，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param b: 几何对象b，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: 若a与b接触，则返回True，否则返回False。失败时抛出异常\n"
    "        ";

inline constexpr const char* Topology_triangulate =
    "\n"
    "        依据几何对象的顶点构建德洛内（Delaunay）三角网\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param tolerance: 顶点捕捉容差（坐标单位），省略时取默认值：0.0\n"
    "        :param edges: 是否仅返回三角网的边（线），省略时取默认值：False，即返回三角形（面）\n"
    "        :return: 由shapely格式几何对象构成的列表。失败时抛出异常\n"
    "        ";

inline constexpr const char* Topology_unions =
    "\n"
    "        计算几何对象列表中全部成员的并集\n"
    "        :param geometries: 几何对象列表（仅支持list类型），其成员可为GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式\n"
    "        :param gridSize: 精度网格尺寸（浮点型），省略时取默认值：None，即采用最高精度\n"
    "        :param axis: 并集归约的数组轴向（整型），省略时取默认值：None，即对全部成员归约\n"
    "        :return: shapely格式几何（geometry）对象；结果为空几何时返回None。失败时抛出异常\n"
    "        ";

inline constexpr const char* Topology_union =
    "\n"
    "        计算几何对象a与b的并集\n"
    "        :param a: 几何对象a，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param b: 几何对象b，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: shapely格式几何（geometry）对象。失败时抛出异常\n"
    "        ";

inline constexpr const char* Topology_voronoiDiagram =
    "\n"
    "        依据几何对象的顶点构建沃罗诺伊（Voronoi）图，即泰森多边形\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param envelope: 泰森多边形的扩展范围（shapely格式几何对象），省略时取默认值：None，即依据输入几何的范围自动扩展\n"
    "        :param tolerance: 顶点捕捉容差（坐标单位），省略时取默认值：0.0\n"
    "        :param edges: 是否仅返回泰森多边形的边（线），省略时取默认值：False，即返回多边形（面）\n"
    "        :return: 由shapely格式几何对象构成的列表（无结果时返回None）。失败时抛出异常（无法构建时抛出ValueError）\n"
    "        ";

inline constexpr const char* MapGrid_corner1000000 =
    "\n"
    "        由图幅（新或旧）编号计算图幅左下角经度和纬度\n"
    "        :param code: 图幅（新或旧）编号\n"
    "        :return: 所在1∶100万图幅左下角经度和纬度，失败时抛出异常\n"
    "        ";

inline constexpr const char* MapGrid_map =
    "\n"
    "        由十进制经纬度位置和比例尺分母计算所在比例尺的图幅新旧编号（南半球冠以S前缀，北半球省略N前缀）与边框范围。注：如果指定位置恰好位于图幅边缘，将返回右上角图幅结果信息\n"
    "        :param longitude: 十进制经度，定义域为：[-180 ～ +180]\n"
    "        :param latitude: 十进制纬度，定义域为：[-90 ～ +90]\n"
    "        :param scale: 比例尺分母，定义域为：[1000000（默认） ～ 500]\n"
    "        :return: 所在比例尺的图幅新旧编号与边框范围构成的字典对象，运行失败时抛出异常\n"
    "        ";

inline constexpr const char* MapGrid_grid =
    "\n"
    "        依据视图窗口边框范围和缩放级获取国家基本比例尺地形图分幅经纬网格线（适宜于GIS图形视窗呈现），视窗边界参数将充当经纬网线段的裁剪框\n"
    "        :param north: 视窗北边界坐标（十进制纬度），定义域为：[-90 ～ +90]\n"
    "        :param south: 视窗南边界坐标（十进制纬度），定义域为：[-90 ～ +90]\n"
    "        :param west: 视窗西边界坐标（十进制经度），定义域为：[-180 ～ +180]\n"
    "        :param east: 视窗东边界坐标（十进制经度），定义域为：[-180 ～ +180]\n"
    "        :param zoom: 缩放级，默认：0。注：缩放级对应的比例尺为：小于等于5级=1∶1000000；6级=1∶500000；7级=1∶250000；8级=1∶200000；9级=1∶100000；10级=1∶50000；11级=1∶25000；12级=1∶10000；13级=1∶5000；14级=1∶2000；15级=1∶1000；大于等于16级=1∶500\n"
    "        :param summary: 是否仅返回概要信息，默认：False\n"
    "        :return: 如果summary取默认值False，将返回线段类型标识与经纬网和比例尺分母联合构成的枚举型字典迭代器（Iterator）；如果summary设为True，将返回经纬线个数与经纬线步长和比例尺分母联合构成的枚举型字典迭代器（Iterator）。失败时抛出异常\n"
    "        ";

inline constexpr const char* MapGrid_parse =
    "\n"
    "        由国家基本比例尺地形图分幅（新旧）编号解析图幅边界范围和比例尺信息\n"
    "        :param code: 国家基本比例尺地形图分幅编号（忽略大小写）\n"
    "        :return: 图幅边界范围、比例尺构成的字典对象，运行失败时抛出异常\n"
    "        ";

inline constexpr const char* Projection_angle =
    "\n"
    "        十进制度与度分秒格式角度的相互转换\n"
    "        注1：若指定deg参数，则将十进制度转换为度分秒文本（如：120.5转换为120°30′0.0″），并忽略dms参数；否则将dms参数转换为十进制度\n"
    "        注2：dms参数支持三种书写形式：十进制度（如：120.5、-120.5°）；紧凑度分秒（度数之后紧接两位分和两位秒，如：1203045、1203045.5）；符号度分秒（如：120°30′45″、120度30分45秒）\n"
    "        :param deg: 十进制度（数值或数值文本），定义域为：[-360 ～ +360]\n"
    "        :param dms: 度分秒格式的角度文本（或数值），定义域为：[-360 ～ +360]\n"
    "        :param digit: 保留的小数位数（deg参数时作用于秒值，dms参数时作用于十进制度值），设为0时取整；省略时取默认值：None，即保留完整的双精度\n"
    "        :return: 度分秒文本（指定deg参数时）或十进制度浮点数（指定dms参数时）。失败时抛出异常\n"
    "        ";

inline constexpr const char* Projection_zone =
    "\n"
    "        由十进制经度计算所在投影带的带号。注：如果经度恰好位于两个投影带的分界线上，将返回右侧（东侧）投影带的带号\n"
    "        :param longitude: 十进制经度，定义域为：[-180 ～ +180]\n"
    "        :param zoneCode: 投影分带代码：3=3度带；6=6度带（默认）。省略或取其他值时按6度带计算\n"
    "        :return: 投影带号（6度带：1 ～ 60；3度带：1 ～ 120）。失败时抛出异常\n"
    "        ";

inline constexpr const char* Projection_centralMeridian =
    "\n"
    "        由十进制经度或投影带号计算所在投影带的中央经线（十进制度）\n"
    "        注1：如果同时指定longitude和zone参数，将以longitude参数为准\n"
    "        注2：如果经度恰好位于两个投影带的分界线上，将返回右侧（东侧）投影带的中央经线\n"
    "        :param longitude: 十进制经度（浮点型），定义域为：[-180 ～ +180]，省略时取默认值：None\n"
    "        :param zone: 投影带号（整型），定义域为：[1 ～ 60]（6度带）或[1 ～ 120]（3度带），省略时取默认值：None\n"
    "        :param zoneCode: 投影分带代码：3=3度带；6=6度带（默认）。省略或取其他值时按6度带计算\n"
    "        :return: 中央经线（十进制度：6度带为浮点型，3度带为整型）。失败时抛出异常\n"
    "        ";

inline constexpr const char* Projection_webMercator =
    "\n"
    "        球面墨卡托（Web Mercator）投影正反算，球体半径取WGS84（1984）椭球的长半轴\n"
    "        注：优先识别十进制经纬度参数（longitude和latitude）并执行正算，否则识别平面坐标参数（x和y）并执行反算\n"
    "        :param longitude: 十进制经度（浮点型），定义域为：[-180 ～ +180]，正算时使用\n"
    "        :param latitude: 十进制纬度（浮点型），定义域为：[-90 ～ +90]，正算时使用\n"
    "        :param x: 平面横坐标（东向，米制，浮点型），反算时使用\n"
    "        :param y: 平面纵坐标（北向，米制，浮点型），反算时使用\n"
    "        :return: 正算时返回平面坐标元组(x, y)（米制），反算时返回十进制经纬度元组(longitude, latitude)。失败时抛出异常\n"
    "        ";

inline constexpr const char* Projection_gaussKruger =
    "\n"
    "        高斯-克吕格（Gauss-Krüger）投影正反算\n"
    "        注1：优先识别平面坐标参数（x和y）并执行反算，否则识别十进制经纬度参数（longitude和latitude）并执行正算\n"
    "        注2：小于1∶10000比例尺的地形图通常采用6度分带，1∶10000及更大比例尺的地形图通常采用3度分带\n"
    "        :param centralMeridian: 中央经线（十进制度，浮点型），定义域为：[-180 ～ +180]；省略时，正算取经度所在6度带的中央经线，反算依据y坐标所含带号推算（带号不大于30时按6度带，大于30时按3度带）\n"
    "        :param x: 平面纵坐标（北向，米制，浮点型），指向坐标纵轴的北方向（与真北方向相差子午线收敛角），反算时使用\n"
    "        :param y: 平面横坐标（东向，米制，浮点型），可为含带号的通用坐标（带号×1000000+500000+自然值）、含500000米东偏的坐标或自然坐标值，反算时使用\n"
    "        :param longitude: 十进制经度（浮点型），定义域为：[-180 ～ +180]，正算时使用\n"
    "        :param latitude: 十进制纬度（浮点型），定义域为：[-90 ～ +90]，正算时使用\n"
    "        :param crs: 坐标参照系代码：1954=北京54坐标系；1980=西安80坐标系；1984=WGS84坐标系；2000=CGCS2000国家大地坐标系（默认）\n"
    "        :return: 正算时返回通用平面坐标元组(y, x)，即(含带号的横坐标, 纵坐标)（米制）；反算时返回十进制经纬度元组(longitude, latitude)。失败时抛出异常\n"
    "        ";

// Parameter and result lines shared by the two conic projections.
#define ELLIPSOID_CONE_PARAMS \
    "        :param longitude: 十进制经度（浮点型），定义域为：[-180 ～ +180]，正算时使用\n" \
    "        :param latitude: 十进制纬度（浮点型），定义域为：[-90 ～ +90]，正算时使用\n" \
    "        :param centralMeridian: 中央经线（十进制度），定义域为：[-180 ～ +180]，省略时取默认值：0.0\n" \
    "        :param originLatitude: 原点纬度（十进制度），定义域为：[-90 ～ +90]，省略时取默认值：0.0\n" \
    "        :param parallel1: 第一标准纬线（十进制度），定义域为：[-90 ～ +90]，省略时取默认值：20.0\n" \
    "        :param parallel2: 第二标准纬线（十进制度），定义域为：[-90 ～ +90]，省略时取默认值：50.0\n" \
    "        :param x: 平面横坐标（东向，米制，浮点型），反算时使用\n" \
    "        :param y: 平面纵坐标（北向，米制，浮点型），反算时使用\n" \
    "        :param crs: 坐标参照系代码：1954=北京54坐标系；1980=西安80坐标系；1984=WGS84坐标系；2000=CGCS2000国家大地坐标系（默认）\n" \
    "        :return: 正算时返回平面坐标元组(横坐标, 纵坐标)（米制），反算时返回十进制经纬度元组(longitude, latitude)。失败时抛出异常\n" \
    "        "

inline constexpr const char* Projection_albers =
    "\n"
    "        阿尔伯斯（Albers）等积割圆锥投影（双标准纬线）正反算，球体半径取所选椭球的长半轴，原点位于中央经线与原点纬度的交点（无东偏和北偏）\n"
    "        注：若指定十进制经纬度参数（longitude和latitude）则执行正算，否则识别平面坐标参数（x和y）并执行反算\n"
    ELLIPSOID_CONE_PARAMS;

inline constexpr const char* Projection_lambert =
    "\n"
    "        兰伯特（Lambert）等角割圆锥投影（双标准纬线）正反算，基于所选椭球的长半轴和扁率，原点位于中央经线与原点纬度的交点（无东偏和北偏）\n"
    "        注：优先识别十进制经纬度参数（longitude和latitude）并执行正算，否则识别平面坐标参数（x和y）并执行反算\n"
    ELLIPSOID_CONE_PARAMS;

inline constexpr const char* ProjectionHelper_definition =
    "\n"
    "        生成投影坐标系定义的WKT文本，可用作ProjectionHelper构造函数的sourceProjection或targetProjection参数\n"
    "        :param projection: 投影名称（忽略大小写和首尾空白）：'GaussKruger'（默认，亦可为'Gauss-Kruger'或'Gauss'）、'Lambert'（亦可为'Lambert_Conformal_Conic'）、'Albers'（亦可为'Albers_Conic_Equal_Area'）、'WebMercator'（亦可为'Pseudo-Mercator'）\n"
    "        :param crs: 坐标参照系代码：1954=北京54坐标系；1980=西安80坐标系；1984=WGS84坐标系；2000=CGCS2000国家大地坐标系（默认）；取其他值时按2000处理\n"
    "        :param centralMeridian: 中央经线（阿尔伯斯投影为中心经度），定义域为：[-180 ～ +180]；省略时，高斯-克吕格和球面墨卡托投影取0，兰伯特和阿尔伯斯投影取105.0\n"
    "        :param originLatitude: 原点纬度（阿尔伯斯投影为中心纬度），定义域为：[-90 ～ +90]，省略时取默认值：0.0（球面墨卡托投影忽略此参数）\n"
    "        :param falseEasting: 东偏移量（米制，不含带号的自然值）；省略时，高斯-克吕格投影取500000.0，其他投影取0\n"
    "        :param falseNorthing: 北偏移量（米制），省略时取默认值：0.0\n"
    "        :param standard_parallel_1: 第一（南）标准纬线，定义域为：[-90 ～ +90]，省略时取默认值：25.0（仅用于兰伯特和阿尔伯斯投影）\n"
    "        :param standard_parallel_2: 第二（北）标准纬线，定义域为：[-90 ～ +90]，省略时取默认值：47.0（仅用于兰伯特和阿尔伯斯投影）\n"
    "        :return: 投影坐标系定义的WKT格式字符串。失败时抛出异常\n"
    "        ";

inline constexpr const char* ProjectionHelper_init =
    "\n"
    "        投影辅助类的构造函数：依据源坐标系和目标坐标系的定义创建坐标转换器（源与目标坐标系相同时不创建转换器）\n"
    "        注：比例尺分母参数适用于球面墨卡托以外的投影坐标系，坐标转换时源坐标乘以源比例尺分母，目标坐标除以目标比例尺分母\n"
    "        :param sourceProjection: 源坐标系定义，可为EPSG代码（整型）、WKT文本、PROJ字符串或'EPSG:4326'形式的授权代码文本，省略时取默认值：4326（WGS84十进制经纬度）\n"
    "        :param targetProjection: 目标坐标系定义，可为EPSG代码（整型）、WKT文本、PROJ字符串或'EPSG:4326'形式的授权代码文本，省略时取默认值：4326（WGS84十进制经纬度）\n"
    "        :param sourceScale: 源坐标的比例尺分母（整型），小于等于0时按1处理，省略时取默认值：1\n"
    "        :param targetScale: 目标坐标的比例尺分母（整型），小于等于0时按1处理，省略时取默认值：1\n"
    "        ";

inline constexpr const char* ProjectionHelper_project =
    "\n"
    "        将【GeoJson-geometry】几何字典对象的全部顶点坐标由源坐标系转换到目标坐标系\n"
    "        注：若源与目标坐标系相同，将原样返回参数对象；每个顶点最多转换4维坐标[x,y,z,m]\n"
    "        :param geometry: 【GeoJson-geometry】几何字典对象（仅支持dict类型），【type】成员为几何类型名称，【coordinates】成员（几何集合为【geometries】成员）为符合GeoJson格式的几何坐标数组\n"
    "        :return: 转换后新建的【GeoJson-geometry】几何字典对象（不改变参数对象）。失败时抛出异常\n"
    "        ";

inline constexpr const char* Astronomy_UTCtoJulian =
    "\n"
    "        天文纪年（UTC公历-年月日时分秒）转儒略日。\n"
    "        注1：UTC是协调世界时（Coordinated Universal Time）的缩写，以前也被称为格林威治标准时间（GMT）\n"
    "        注2：UTC公历1970年1月1日00时00分00秒，相当于北京时间1970年1月1日08时00分00秒，其儒略日数为2440587.5\n"
    "        :param year: 年，省略时取默认值：1970。注：此参数可为(年,月,日,时,分,秒)构成的元组或为UTC公历datetime类型对象，若符合要求便忽略后续参数，否则抛出异常\n"
    "        :param month: 月，省略时取默认值：1\n"
    "        :param day: 日，省略时取默认值：1\n"
    "        :param hour: 时，省略时取默认值：0\n"
    "        :param minute: 分，省略时取默认值：0\n"
    "        :param second: 秒，省略时取默认值：0.0\n"
    "        :return: 儒略日（从公元前4713年1月1日正午12点起算的累积天数），失败时抛出异常\n"
    "        ";

inline constexpr const char* Astronomy_JulianToUTC =
    "\n"
    "        儒略日转天文纪年（UTC公历）\n"
    "        :param julian: 儒略日，省略时取默认值：2440587.5（UTC公历1970年1月1日00时00分00秒的儒略日）\n"
    "        :return: 天文纪年（UTC公历）\n"
    "        ";

inline constexpr const char* Astronomy_sun =
    "\n"
    "        依据地理位置和UTC公历（协调世界时）计算太阳相位（真北方位角、水平面仰俯角、日出日落时间戳等）\n"
    "        # 示例：\n"
    "        # >>> ellipsoid.Astronomy.sun(\n"
    "        #     101.75232400194169, 36.61087110483754, 2222,\n"
    "        #     2024, 7, 22, 4, 0, 0  # 相当于北京时间：2024年7月22日12时0分0秒\n"
    "        # )\n"
    "        # 结果：\n"
    "        # {\n"
    "        #     'Body': 'Sun',\n"
    "        #     'TimeStamp': {\n"
    "        #         'UTC': '2024-07-22 04:00:00.000000+00:00',\n"
    "        #         'ServerDateTime': '2024-07-22 12:00:00.000000+08:00',\n"
    "        #         'ServerTimeZone': '中国标准时间'\n"
    "        #     },\n"
    "        #     'Location': {\n"
    "        #         'Longitude': 101.75232400194169,\n"
    "        #         'Latitude': 36.61087110483754,\n"
    "        #         'Elevation': 2222\n"
    "        #     },\n"
    "        #     'Azimuth': 127.74113964795328,  # 方位角（十进制度），自真北方向顺时针旋转\n"
    "        #     'Altitude': 66.12070428489565,  # 仰俯角（十进制度），自水平面之上为正仰角，反之为负俯角\n"
    "        #     'Distance': 149598000,  # 视距（KM）\n"
    "        #     'Phase': {\n"
    "        #         'midnight': '2024-07-21 17:20:33.406157+00:00',  # 午夜\n"
    "        #         'nightEnd': '2024-07-21 20:16:13.217144+00:00',  # 拂晓\n"
    "        #         'nauticalDawn': '2024-07-21 20:56:43.765055+00:00',  # 黎明开始\n"
    "        #         'dawn': '2024-07-21 21:33:26.242346+00:00',  # 黎明结束\n"
    "        #         'sunrise': '2024-07-21 22:03:09.763230+00:00',  # 日出开始\n"
    "        #         'sunriseEnd': '2024-07-21 22:06:09.262196+00:00',  # 日出结束\n"
    "        #         'morning': '2024-07-21 22:40:41.599416+00:00',  # 上午\n"
    "        #         'noon': '2024-07-22 05:20:33.406157+00:00',  # 中午\n"
    "        #         'evening': '2024-07-22 12:00:25.212898+00:00',  # 下午\n"
    "        #         'sunsetStart': '2024-07-22 12:34:57.550119+00:00',  # 日落开始\n"
    "        #         'sunset': '2024-07-22 12:37:57.049085+00:00',  # 日落结束\n"
    "        #         'dusk': '2024-07-22 13:07:40.569968+00:00',  # 黄昏开始\n"
    "        #         'nauticalDusk': '2024-07-22 13:44:23.047260+00:00',  # 黄昏结束\n"
    "        #         'night': '2024-07-22 14:24:53.595170+00:00'  # 夜晚\n"
    "        #     }\n"
    "        # }\n"
    "        :param longitude: 十进制经度，定义域为：[-180 ～ +180]\n"
    "        :param latitude: 十进制纬度，定义域为：[-90 ～ +90]\n"
    "        :param elevation: 海拔高度（米制），定义域为：[-10000 ～ +10000]，省略时取默认值：0.0\n"
    "        :param year: 年（1 ～ 9999），省略时取默认值：1970；若设为None，便取当前年份（UTC公历）\n"
    "        :param month: 月（1 ～ 12），省略时取默认值：1；若设为None，便取当前月份（UTC公历）\n"
    "        :param day: 日（1 ～ 31），省略时取默认值：1；；若设为None，便取当前时间（UTC公历）\n"
    "        :param hour: 时（0 ～ 23），省略时取默认值：0；若设为None，便取当前时间（UTC公历）\n"
    "        :param minute: 分（0 ～ 59），省略时取默认值：0；若设为None，便取当前时间（UTC公历）\n"
    "        :param second: 秒（浮点型：0 ～ 59 / 60 / 61）(其中，60或61表示闰秒)，省略时取默认值：0.0；若设为None，便取当前时间（UTC公历）\n"
    "        :return: 太阳相位字典对象。失败时抛出异常\n"
    "        ";

inline constexpr const char* Astronomy_moon =
    "\n"
    "        依据地理位置和UTC公历（协调世界时）计算月亮相位\n"
    "        # 示例：\n"
    "        # >>> ellipsoid.Astronomy.moon(\n"
    "        #     101.75232400194169, 36.61087110483754, 2222,\n"
    "        #     2024, 7, 22, 14, 0, 0  # 相当于北京时间：2024年7月22日22时0分0秒\n"
    "        # )\n"
    "        # 结果：\n"
    "        # {\n"
    "        #     'Body': 'Moon',\n"
    "        #     'TimeStamp': {\n"
    "        #         'UTC': '2024-07-22 14:00:00+00:00',\n"
    "        #         'ServerDateTime': '2024-07-22 22:00:00+08:00',\n"
    "        #         'ServerTimeZone': '中国标准时间'\n"
    "        #     },\n"
    "        #     'Location': {\n"
    "        #         'Longitude': 101.75232400194169,\n"
    "        #         'Latitude': 36.61087110483754,\n"
    "        #         'Elevation': 2222\n"
    "        #     },\n"
    "        #     'Azimuth': 120.79256273582314,  # 方位角（十进制度），自真北方向顺时针旋转\n"
    "        #     'Altitude': 5.8997720191911736,  # 仰俯角（十进制度），自水平面之上为正仰角，反之为负俯角\n"
    "        #     'Distance': 369969.80133619666,  # 视距（KM）\n"
    "        #     'Phase': {\n"
    "        #         'parallacticAngle': -47.37708070122644,  # 视差角\n"
    "        #         'fraction': 0.9833872391333955,  # 充盈度：0.0=新月 1.0=满月\n"
    "        #         'phaseName': '残月',  # 朔日 上峨嵋月 上弦月 凸月 满月 残月 下弦月 下峨嵋月 晦日\n"
    "        #         'angle': 88.17110226541216,  # 北偏角\n"
    "        #         'Rise': '2024-07-23 13:58:53.804315+00:00',  # 月升\n"
    "        #         'Set': '2024-07-22 23:49:05.982344+00:00',  # 月落\n"
    "        #         'AlwaysUp': False,  # 月显\n"
    "        #         'AlwaysDown': False  # 月隐\n"
    "        #     }\n"
    "        # }\n"
    "        :param longitude: 十进制经度，定义域为：[-180 ～ +180]\n"
    "        :param latitude: 十进制纬度，定义域为：[-90 ～ +90]\n"
    "        :param elevation: 海拔高度（米制），定义域为：[-10000 ～ +10000]，省略时取默认值：0.0。注：暂未启用此参数\n"
    "        :param year: 年（1 ～ 9999），省略时取默认值：1970；若设为None，便取当前年份（UTC公历）\n"
    "        :param month: 月（1 ～ 12），省略时取默认值：1；若设为None，便取当前月份（UTC公历）\n"
    "        :param day: 日（1 ～ 31），省略时取默认值：1；；若设为None，便取当前时间（UTC公历）\n"
    "        :param hour: 时（0 ～ 23），省略时取默认值：0；若设为None，便取当前时间（UTC公历）\n"
    "        :param minute: 分（0 ～ 59），省略时取默认值：0；若设为None，便取当前时间（UTC公历）\n"
    "        :param second: 秒（浮点型：0 ～ 59 / 60 / 61）(其中，60或61表示闰秒)，省略时取默认值：0.0；若设为None，便取当前时间（UTC公历）\n"
    "        :return: 月亮相位字典对象。失败时抛出异常\n"
    "        ";

inline constexpr const char* Astronomy_geostationarySatellite =
    "\n"
    "        依据地面点位置（经度、纬度和海拔高度)以及地球同步卫星经度，计算卫星的真北方位角、仰角和视距\n"
    "        # 示例：\n"
    "        # >>> ellipsoid.Astronomy.geostationarySatellite(\n"
    "        #     101.75232400194169, 36.61087110483754, 2222,\n"
    "        #     140.0\n"
    "        # )\n"
    "        # 结果：\n"
    "        # {\n"
    "        #     'Body': 'Geostationary Satellite',\n"
    "        #     'Location': {\n"
    "        #         'Longitude': 101.75232400194169,\n"
    "        #         'Latitude': 36.61087110483754,\n"
    "        #         'Elevation': 2222\n"
    "        #     },\n"
    "        #     'Satellite Longitude': 140.0,\n"
    "        #     'Azimuth': 127.2003766284867,  # 方位角（十进制度），自真北方向顺时针旋转\n"
    "        #     'Altitude': 31.575385865111475,  # 仰俯角（十进制度），自水平面之上为正仰角，之下为负俯角\n"
    "        #     'Distance': 38447.30012331335  # 视距（KM）\n"
    "        # }\n"
    "        :param longitude: 十进制经度，定义域为：[-180 ～ +180]\n"
    "        :param latitude: 十进制纬度，定义域为：[-90 ～ +90]\n"
    "        :param elevation: 海拔高度（米制），定义域为：[-10000 ～ +10000]，省略时取默认值：0.0\n"
    "        :param satelliteLongitude: 卫星经度，定义域为：[-180 ～ +180]，省略时取默认值：140.0\n"
    "        :return: 由卫星的真北方位角、仰角和视距构成的字典对象。失败时抛出异常\n"
    "        ";

// clang-format on

}  // namespace doc
