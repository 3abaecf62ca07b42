// Documentation texts of the methods of Geometry (Chinese), in the
// form module/docs.h describes; methods.def names them in its rows.
#pragma once

namespace geometry::doc {

// clang-format off
inline constexpr const char* loads =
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

// Text for Geometry.dumps. Like every text here, it opens with a newline and ends in eight spaces,
// the layout of an indented Python docstring. It names json/geojson as the default format, besides
// wkt/wkb, gml and kml.
inline constexpr const char* dumps =
    "\n"
    "        将【GeoJson-geometry】几何字典对象序列化转储为指定格式的字符串\n"
    "        :param geometry: 几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param format: 指定的几何格式，支持：\"json/geojson\"（默认）、\"wkt/wkb\"、\"gml\"、\"kml\"\n"
    "        :return: 符合指定格式要求的字符串。失败时抛出异常\n"
    "        ";

// Text for fromKml. It says coordinates are read as floats in their written order and dimension,
// with no repeated vertices dropped and no rings closed. An unrecognised element gives None, while
// an unsupported argument or a failed parse raises. Track may also sit in the gx namespace.
inline constexpr const char* fromKml =
    "\n"
    "        将KML格式几何元素（Point、LineString、Polygon、MultiGeometry以及Track或gx:Track）解析为【GeoJson-geometry】格式的字典对象\n"
    "        注：坐标按原文顺序和维数读取为浮点型，不剔除重复顶点，也不闭合环\n"
    "        :param geometry: KML几何字符串或lxml.etree._Element格式元素对象（几何元素不含命名空间，Track元素还可位于gx扩展命名空间）\n"
    "        :return: 【GeoJson-geometry】格式的字典对象，无法识别的元素返回None。参数类型不受支持或解析失败时抛出异常\n"
    "        ";

// Text for fromGml. It accepts GML 3.2 text or an lxml element. Coordinate tuples become lists
// with no other normalisation, and geometry collections are not supported.
inline constexpr const char* fromGml =
    "\n"
    "        将GML-V3.2格式几何解析为【GeoJson-geometry】格式的字典对象\n"
    "        注：坐标元组转换为列表，不做其他规范化处理；不支持几何集合\n"
    "        :param geometry: GML-V3.2几何字符串或lxml.etree._Element格式元素对象\n"
    "        :return: 【GeoJson-geometry】格式的字典对象。失败时抛出异常\n"
    "        ";

// Text for fromShapely. It lists Point through MultiPolygon plus GeometryCollection, and says
// coordinates are converted as they are, with repeated vertices kept.
inline constexpr const char* fromShapely =
    "\n"
    "        将shapely格式几何对象转换为【GeoJson-geometry】格式的字典对象\n"
    "        注：坐标按原样转换，不剔除重复顶点，也不做其他规范化处理\n"
    "        :param geometry: shapely格式几何（geometry）对象，几何类型为Point、MultiPoint、LineString、MultiLineString、Polygon、MultiPolygon或GeometryCollection\n"
    "        :return: 【GeoJson-geometry】格式的字典对象。失败时抛出异常\n"
    "        ";

// Text for fromOgr. It takes an ogr.Geometry and converts coordinates as they are, without
// normalisation.
inline constexpr const char* fromOgr =
    "\n"
    "        将[OSGEO - GDAL - Geometry]格式几何对象转换为【GeoJson-geometry】格式的字典对象\n"
    "        注：坐标按原样转换，不做规范化处理\n"
    "        :param geometry: [OSGEO - GDAL - Geometry]（ogr.Geometry）格式几何对象\n"
    "        :return: 【GeoJson-geometry】格式的字典对象。失败时抛出异常\n"
    "        ";

inline constexpr const char* toSvg =
    "\n"
    "        将【GeoJson-geometry】几何字符串或字典对象以及列表对象或者【shapely】格式对象转换为SVG格式\n"
    "        :param geometry: 几何字典参数中的【type】成员为几何类型名称（Point、MultiPoint、LineString、MultiLineString、Polygon、MultiPolygon、GeometryCollection），【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param scale_factor: 画笔宽度的缩放因子，默认值：1.0\n"
    "        :param color: 画笔颜色或者填充颜色（十六进制字符串），有效几何的默认色：“#66cc99”，无效几何的默认色：“#ff3333”\n"
    "        :param opacity: 色彩透明度（介于[0,1]之间），默认值：0.6（点）、0.8（线面）\n"
    "        :return: 返回XML格式SVG几何字符串. 失败时抛出异常\n"
    "        ";

// Text for toKml. The result is an element object, not a string, and the text shows
// lxml.etree.tostring(result, pretty_print=True).decode() as the way to get text from it.
inline constexpr const char* toKml =
    "\n"
    "        将【GeoJson-geometry】几何字典对象转换为KML格式几何元素对象\n"
    "        :param geometry: 几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: KML格式几何元素对象（解码为字符串：lxml.etree.tostring(resultKml, pretty_print=True).decode()）。失败时抛出异常\n"
    "        ";

// Text for toWkt. The geometry's type must be one of the seven names listed, and the result is a
// WKT string.
inline constexpr const char* toWkt =
    "\n"
    "        将【GeoJson-geometry】几何字典对象转换为OGC-WKT(Well-known Text）格式字符串\n"
    "        :param geometry: 几何字典参数中的【type】成员为几何类型名称（Point、MultiPoint、LineString、MultiLineString、Polygon、MultiPolygon、GeometryCollection），【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: WKT格式字符串。失败时抛出异常\n"
    "        ";

// Text for toWkb. The srid defaults to 4326 for decimal longitude and latitude, 0 marks an
// undefined reference system, and None sets no srid at all. The result is hex WKB that may carry
// the srid.
inline constexpr const char* toWkb =
    "\n"
    "        将【GeoJson-geometry】几何字典对象转换为OGC-WKB十六进制几何文本\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param srid: 几何投影参照系OGC类型代码，默认值：4326=十进制经纬度格式；设定为0时意指未定义参照系;如果设为None，将不设置投影参量\n"
    "        :return: 返回OGC-WKB（可包含srid）十六进制几何文本。失败时抛出异常\n"
    "        ";

// Text for toShapely, with the same srid rule as toWkb and at most three coordinate dimensions.
// The affine bodies call it with None, so by this text the geometries they transform carry no
// srid.
inline constexpr const char* toShapely =
    "\n"
    "        将【GeoJson-geometry】几何字符串或字典对象以及列表对象转换为shapely格式几何对象。注：几何坐标最多支持3维\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param srid: 几何投影参照系OGC类型代码，默认值：4326=十进制经纬度格式；设定为0时意指未定义参照系;如果设为None，将不设置投影参量\n"
    "        :return: shapely格式几何（geometry）对象。失败时抛出异常\n"
    "        ";

// Text for toGml. Like toKml, it returns an element object and shows tostring(...).decode() for
// text.
inline constexpr const char* toGml =
    "\n"
    "        将【GeoJson-geometry】何字符串或字典对象以及列表对象转换为GML-V3.2格式几何对象\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: GML-V3.2格式几何对象（解码为字符串：lxml.etree.tostring(resultGml, pretty_print=True).decode()）。失败时抛出异常\n"
    "        ";

// Text for toOgr. It takes GeoJSON text, a dictionary or a list, and returns an ogr.Geometry.
inline constexpr const char* toOgr =
    "\n"
    "        将【GeoJson-geometry】几何字符串或字典对象以及列表对象转换为[OSGEO - GDAL - Geometry]格式几何对象\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: [OSGEO - GDAL - Geometry]格式几何对象。失败时抛出异常\n"
    "        ";

// Text for swapXY. Only the first two values of each vertex trade places, so [x, y, z, m] becomes
// [y, x, z, m] and any further values stay where they are.
inline constexpr const char* swapXY =
    "\n"
    "        交换指定几何体的顶点坐标[x,y,z,m]中的[x,y]顺序（from [x,y,z,m] to [y,x,z,m]）\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: 【GeoJson-geometry】格式的字典类型对象。失败时抛出异常\n"
    "        ";

// Text for getXY. It returns a list of hashable coordinate tuples. endpoint defaults to True and,
// per the text, limits the result to endpoints only for lines and polygons.
inline constexpr const char* getXY =
    "\n"
    "        提取指定几何体的顶点（或端点）坐标并返回可哈希的坐标元组列表\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param endpoint: 是否仅提取端点？省略时取默认值：True。注：此选项仅针对线要素和面要素有效\n"
    "        :return: 坐标元组列表。失败时抛出异常\n"
    "        ";

// Text for rotate. The angle is in decimal degrees, positive counterclockwise, which matches the
// bodies passing use_radians=False and sending the angle as the one number by position. origin may
// be a point tuple of up to three values, 'center' or 'centroid', with (0, 0, 0) as its default.
inline constexpr const char* rotate =
    "\n"
    "        旋转几何对象\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param angle: 旋转角（十进制度格式 - 正值为逆时针旋转，负值为顺时针旋转）\n"
    "        :param origin: 参考原点（旋转中心），可为不超过3维的元组类型点状坐标、几何边框中心'center'、几何质心'centroid'，省略时取默认值：(0, 0, 0)\n"
    "        :return: shapely格式几何（geometry）对象。失败时抛出异常\n"
    "        ";

// Text for scale. xfact, yfact and zfact each default to 1.0, and the bodies pass them by keyword
// together with origin.
inline constexpr const char* scale =
    "\n"
    "        缩放几何对象\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param xfact: 横向缩放因子（比例），省略时取默认值：1.0\n"
    "        :param yfact: 纵向缩放因子（比例），省略时取默认值：1.0\n"
    "        :param zfact: 竖向缩放因子（比例），省略时取默认值：1.0\n"
    "        :param origin: 参考原点，可为不超过3维的元组类型点状坐标、几何边框中心'center'、几何质心'centroid'，省略时取默认值：(0, 0, 0)\n"
    "        :return: shapely格式几何（geometry）对象。失败时抛出异常\n"
    "        ";

// Text for skew. xs and ys are angles in decimal degrees, defaulting to 0.0, in line with the
// bodies sending use_radians=False.
inline constexpr const char* skew =
    "\n"
    "        扭斜几何对象\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param xs: 沿横向坐标轴的倾斜角（十进制度格式 - 正值为逆时针旋转，负值为顺时针旋转），省略时取默认值：0.0\n"
    "        :param ys: 沿纵向坐标轴的倾斜角（十进制度格式 - 正值为逆时针旋转，负值为顺时针旋转），省略时取默认值：0.0\n"
    "        :param origin: 参考原点，可为不超过3维的元组类型点状坐标、几何边框中心'center'、几何质心'centroid'，省略时取默认值：(0, 0, 0)\n"
    "        :return: shapely格式几何（geometry）对象。失败时抛出异常\n"
    "        ";

// Text for translate. xoff, yoff and zoff default to 0.0, and there is no origin, matching the row
// whose origin is absent.
inline constexpr const char* translate =
    "\n"
    "        平移几何对象\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param xoff: 沿横向坐标轴的平移量，省略时取默认值：0.0\n"
    "        :param yoff: 沿纵向坐标轴的平移量，省略时取默认值：0.0\n"
    "        :param zoff: 沿纵向坐标轴的平移量，省略时取默认值：0.0\n"
    "        :return: shapely格式几何（geometry）对象。失败时抛出异常\n"
    "        ";

// clang-format on

}  // namespace geometry::doc
