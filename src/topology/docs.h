// Documentation texts of the methods of Topology (Chinese), in the
// form module/docs.h describes; methods.def names them in its rows.
#pragma once

namespace topology::doc {

// clang-format off
inline constexpr const char* area =
    "\n"
    "        计算面要素的面积、周长和边框范围：若crs为北京54、西安80或国家2000坐标系且几何范围位于同一6度投影带内，则采用高斯-克吕格投影计算，否则尽可能基于WGS84采用球面等积圆柱投影计算\n"
    "        注1：支持WKT/WKB文本、GeoJSON文本、自由（简单）坐标文本，以及GeoJSON格式的几何字典或坐标列表，几何类型可为单面、带洞面或多面\n"
    "        注2：列表或字典参数将被就地改写：环自动闭合并剔除相邻的重复顶点，面积最大的环强制置于首位（作为外环），并按右手法则调整环的走向（外环为逆时针，内环为顺时针）\n"
    "        :param coordinates: 面要素的几何坐标，可为WKT/WKB文本、GeoJSON文本、自由坐标文本、几何字典或坐标列表\n"
    "        :param crs: 坐标参照系代码：1954=北京54坐标系；1980=西安80坐标系；1984=WGS84坐标系；2000=CGCS2000国家大地坐标系（默认）；其他值（如0）表示不做投影，按笛卡尔平面坐标计算面积\n"
    "        :return: 由几何类型（Polygon或MultiPolygon）、面积（外环面积减去内环面积，单位由crs决定：平方米或坐标单位的平方）、周长（外环长度）和边框范围（boundary）构成的字典对象。失败时抛出异常\n"
    "        ";

// Like every text here, it begins with a newline, indents each line by eight spaces and ends with
// eight spaces. The text documents a distance in coordinate units, positive to grow and negative
// to shrink. It also gives quad_segs a default of 8, lists the round, square and flat caps and the
// round, mitre and bevel joins, and says mitre_limit defaults to 5.0 and applies only to mitre
// joins.
inline constexpr const char* buffer =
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

// The text documents the label point for each type: a point is its own label, a multi-point uses
// the member nearest its box centre, a line uses its length midpoint, a polygon uses its pole of
// inaccessibility, and a collection uses its centroid. All measures are planar, in the
// coordinates' own units.
inline constexpr const char* build =
    "\n"
    "        创建几何要素的拓扑信息：标注点（centroid）、边框范围（boundary）、几何类型（type），以及线要素的长度（length）或面要素的面积（area）与周长（perimeter）\n"
    "        注1：点的标注点为点自身；多点为距边框中心最近的成员点；线为其长度中点（多线取最长的成员线）；面为不可达极点（多面取面积最大的成员面）；几何集合为其质心\n"
    "        注2：长度、面积与周长均按坐标自身单位的笛卡尔平面计算；列表或字典参数中的坐标将被就地规范化\n"
    "        :param coordinates: 几何坐标，可为WKT/WKB文本、GeoJSON文本、自由坐标文本、几何字典、坐标列表或shapely格式几何对象\n"
    "        :return: 由几何类型、标注点、边框范围以及长度或面积与周长构成的字典对象。失败时抛出异常\n"
    "        ";

// The mask bits documented here are 1 Overlap, 2 DangleNode, 4 PseudoNode, 8 SelfIntersection and
// 16 Intersection, with 31 as the default. In the polygon layer, check_rings reads DangleNode as
// an unclosed ring and Intersection as the points a polygon's rings share. The text states that
// None is returned when nothing is found.
inline constexpr const char* check =
    "\n"
    "        检查几何要素列表的拓扑错误：按点、线、面三个图层分别检查，各检查项由掩码的二进制位选定\n"
    "        注1：1=重叠（Overlap：重合点、相邻的重复顶点）；2=悬挂节点（DangleNode：线的悬挂端点、面的未闭合环）；4=伪节点（PseudoNode：仅有两条线的端点相接的节点）；8=自相交（SelfIntersection）；16=相交（Intersection：各线之间或面的各环之间的公共点）\n"
    "        注2：列表成员中的非字典对象将先解码为几何字典（同时规范化顶点坐标），几何集合将拆分为成员逐一检查\n"
    "        :param geometries: 几何对象列表（仅支持list类型），其成员可为GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式\n"
    "        :param mask: 检查项掩码（上述二进制位之和），省略时取默认值：31，即执行全部检查；设为0时不做检查\n"
    "        :return: 由点（point）、线（line）、面（polygon）图层的检查记录列表构成的字典对象，每条记录由错误标识（flag）、几何类型（type）和坐标（coordinates）构成；未发现拓扑错误时返回None。失败时抛出异常\n"
    "        ";

// The text documents the minimum clearance: the least distance a vertex could move to make the
// geometry invalid. It returns 0 when no finite clearance exists, as for a single point.
inline constexpr const char* clearance =
    "\n"
    "        计算几何对象的最小间隙，即移动某一顶点便可致使几何对象无效的最小距离（坐标单位）\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: 最小间隙（浮点型）；不存在有限的最小间隙时（如单点）返回0。失败时抛出异常\n"
    "        ";

// The four bounds are documented as least x, least y, greatest x and greatest y, in that argument
// order.
inline constexpr const char* clip =
    "\n"
    "        按矩形范围（边框）裁剪几何对象\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param west: 裁剪矩形的西边界坐标（最小x值）\n"
    "        :param south: 裁剪矩形的南边界坐标（最小y值）\n"
    "        :param east: 裁剪矩形的东边界坐标（最大x值）\n"
    "        :param north: 裁剪矩形的北边界坐标（最大y值）\n"
    "        :return: shapely格式几何（geometry）对象。失败时抛出异常\n"
    "        ";

// The text states that a contains b exactly when b lies within a.
inline constexpr const char* contains =
    "\n"
    "        判断几何对象a是否完全包含几何对象b（等价于b位于a之内）\n"
    "        :param a: 几何对象a，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param b: 几何对象b，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: 若a包含b，则返回True，否则返回False。失败时抛出异常\n"
    "        ";

// Longitude and latitude are given in decimal degrees, documented as ranging from -180 to 180 and
// from -90 to 90.
inline constexpr const char* containsPoint =
    "\n"
    "        判断几何对象是否包含由十进制经纬度指定的点\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param longitude: 十进制经度，定义域为：[-180 ～ +180]\n"
    "        :param latitude: 十进制纬度，定义域为：[-90 ～ +90]\n"
    "        :return: 若几何对象包含该点，则返回True，否则返回False。失败时抛出异常\n"
    "        ";

// The text documents that the convex hull comes back as a shapely geometry.
inline constexpr const char* convexHull =
    "\n"
    "        计算几何对象的凸包\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: shapely格式几何（geometry）对象。失败时抛出异常\n"
    "        ";

// The text defines covers as b having no point outside a.
inline constexpr const char* covers =
    "\n"
    "        判断几何对象a是否完全覆盖几何对象b（b中没有任何点位于a之外）\n"
    "        :param a: 几何对象a，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param b: 几何对象b，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: 若a覆盖b，则返回True，否则返回False。失败时抛出异常\n"
    "        ";

// The text documents whether a and b cross each other, returned as a boolean.
inline constexpr const char* crosses =
    "\n"
    "        判断几何对象a与b是否相互穿越（交叉）\n"
    "        :param a: 几何对象a，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param b: 几何对象b，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: 若a与b相互穿越，则返回True，否则返回False。失败时抛出异常\n"
    "        ";

// The text defines the result as the part of a that does not lie in b.
inline constexpr const char* difference =
    "\n"
    "        计算几何对象a与b的差集（a中不属于b的部分）\n"
    "        :param a: 几何对象a，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param b: 几何对象b，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: shapely格式几何（geometry）对象。失败时抛出异常\n"
    "        ";

// The distance is documented as measured along the line, from its start to the position on it
// nearest the point.
inline constexpr const char* distanceOnLine =
    "\n"
    "        计算点的线性参考距离：自线的起点沿线量算至线上距该点最近位置的距离（坐标单位）\n"
    "        :param line: 线几何对象，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param point: 点几何对象，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: 沿线距离（浮点型）。失败时抛出异常\n"
    "        ";

// The text defines topological equality as having the same point set, unlike equal below.
inline constexpr const char* equals =
    "\n"
    "        判断几何对象a与b是否拓扑相等（点集相同）\n"
    "        :param a: 几何对象a，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param b: 几何对象b，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: 若a与b拓扑相等，则返回True，否则返回False。失败时抛出异常\n"
    "        ";

// The text defines strict equality: the same type, the same coordinates and the same vertex order.
inline constexpr const char* equal =
    "\n"
    "        判断几何对象a与b是否严格相同（几何类型、顶点坐标及顶点顺序完全一致）\n"
    "        :param a: 几何对象a，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param b: 几何对象b，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: 若a与b严格相同，则返回True，否则返回False。失败时抛出异常\n"
    "        ";

// The text documents None as the result for an empty intersection.
inline constexpr const char* intersection =
    "\n"
    "        计算几何对象a与b的交集\n"
    "        :param a: 几何对象a，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param b: 几何对象b，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: shapely格式几何（geometry）对象；结果为空几何时返回None。失败时抛出异常\n"
    "        ";

// The text documents the members' common intersection, takes only a list, and returns None when
// the result is empty.
inline constexpr const char* intersections =
    "\n"
    "        计算几何对象列表中全部成员的公共交集\n"
    "        :param geometries: 几何对象列表（仅支持list类型），其成员可为GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式\n"
    "        :return: shapely格式几何（geometry）对象；结果为空几何时返回None。失败时抛出异常\n"
    "        ";

// The text describes intersects as any shared point, meaning the two are not disjoint.
inline constexpr const char* intersects =
    "\n"
    "        判断几何对象a与b是否相交（存在公共点：重叠、接触或包含），即两者是否不相离\n"
    "        :param a: 几何对象a，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param b: 几何对象b，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: 若a与b相交，则返回True，否则返回False。失败时抛出异常\n"
    "        ";

// The point is documented in decimal degrees, over the same ranges as containsPoint.
inline constexpr const char* intersectsPoint =
    "\n"
    "        判断几何对象与由十进制经纬度指定的点是否相交（存在公共点）\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param longitude: 十进制经度，定义域为：[-180 ～ +180]\n"
    "        :param latitude: 十进制纬度，定义域为：[-90 ～ +90]\n"
    "        :return: 若几何对象与该点相交，则返回True，否则返回False。失败时抛出异常\n"
    "        ";

// The text documents Gauss-Krüger plane distances for segments inside one projection zone, and
// ellipsoidal geodesic length for the others. It lists crs codes 1954, 1980, 1984 and 2000, with
// 2000 as the default; any other code, such as 0, means a planar measurement. Adjacent repeated
// vertices are removed from list and dict arguments in place.
inline constexpr const char* length =
    "\n"
    "        计算线要素的长度和边框范围：同一投影带内的相邻顶点经高斯-克吕格投影计算平面距离，其他线段按椭球面大地线长度计算\n"
    "        注1：支持WKT/WKB文本、GeoJSON文本、自由（简单）坐标文本，以及GeoJSON格式的几何字典或坐标列表，几何类型可为单线、多线或单面（面的各环按线计算）\n"
    "        注2：列表或字典参数将被就地剔除相邻的重复顶点\n"
    "        :param coordinates: 线要素的几何坐标，可为WKT/WKB文本、GeoJSON文本、自由坐标文本、几何字典或坐标列表\n"
    "        :param crs: 坐标参照系代码：1954=北京54坐标系；1980=西安80坐标系；1984=WGS84坐标系；2000=CGCS2000国家大地坐标系（默认）；其他值（如0）表示不做投影，按笛卡尔平面坐标计算长度\n"
    "        :return: 由长度（length，单位由crs决定：米或坐标单位；多线时为全部线的总长度；作为周长时须为闭合环）和边框范围（boundary）构成的字典对象。失败时抛出异常\n"
    "        ";

// The text notes that identical geometries count as equal, not as overlapping.
inline constexpr const char* overlaps =
    "\n"
    "        判断几何对象a与b是否部分重叠。注：完全重合视为相等，而非重叠\n"
    "        :param a: 几何对象a，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param b: 几何对象b，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: 若a与b部分重叠，则返回True，否则返回False。失败时抛出异常\n"
    "        ";

// A negative distance is documented as counting back from the line's end, and a distance past the
// line's length as giving the matching end point.
inline constexpr const char* pointOnLine =
    "\n"
    "        按沿线距离求取线上的点（线性参考定位）。注：负距离自线的终点反向量算，超出线长时返回相应的端点\n"
    "        :param line: 线几何对象，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param distance: 自线的起点沿线量算的距离（坐标单位）\n"
    "        :return: shapely格式点（Point）对象。失败时抛出异常\n"
    "        ";

// The text documents the rotated rectangle of least area around the geometry.
inline constexpr const char* rectangle =
    "\n"
    "        计算几何对象的最小外接矩形（可旋转的最小面积外接矩形）\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: shapely格式几何（geometry）对象。失败时抛出异常\n"
    "        ";

// The result is documented as the nine-character DE-9IM matrix string.
inline constexpr const char* relate =
    "\n"
    "        计算几何对象a与b之间的DE-9IM（维度扩展九交模型）空间关系矩阵\n"
    "        :param a: 几何对象a，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param b: 几何对象b，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: 由9个字符构成的DE-9IM矩阵字符串。失败时抛出异常\n"
    "        ";

// The text documents a valid geometry built without losing any vertex.
inline constexpr const char* repair =
    "\n"
    "        修复无效的几何对象，在不丢失顶点的前提下生成有效几何\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: shapely格式几何（geometry）对象。失败时抛出异常\n"
    "        ";

// The result is documented as a two-vertex LineString, running from the point on a nearest to b to
// the point on b nearest to a.
inline constexpr const char* shortest =
    "\n"
    "        计算几何对象a与b之间的最短连线（自a上距b最近的点至b上距a最近的点）\n"
    "        :param a: 几何对象a，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param b: 几何对象b，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: 由两个顶点构成的shapely格式线（LineString）对象。失败时抛出异常\n"
    "        ";

// The text documents the Fréchet distance, where smaller means more alike. densify is a fraction
// between 0 and 1 and defaults to None, meaning no densifying.
inline constexpr const char* similarity =
    "\n"
    "        计算几何对象a与b之间的弗雷歇（Fréchet）距离，用以度量两者形状的相似性（值越小越相似）\n"
    "        :param a: 几何对象a，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param b: 几何对象b，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param densify: 线段加密系数（浮点型，介于0和1之间），省略时取默认值：None，即不加密\n"
    "        :return: 弗雷歇距离（浮点型，坐标单位）。失败时抛出异常\n"
    "        ";

// The tolerance is documented as the greatest distance a vertex may lie from the result.
// preserveTopology defaults to True.
inline constexpr const char* simplify =
    "\n"
    "        在容差范围内删减顶点以简化几何对象\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param tolerance: 简化容差（坐标单位），即顶点偏离简化结果的最大距离\n"
    "        :param preserveTopology: 是否保持拓扑有效性（避免生成无效几何），省略时取默认值：True\n"
    "        :return: shapely格式几何（geometry）对象。失败时抛出异常\n"
    "        ";

// The text documents that vertices within the tolerance snap to the reference geometry's vertices.
inline constexpr const char* snap =
    "\n"
    "        在容差范围内将几何对象的顶点捕捉到参照几何对象的顶点上\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param reference: 参照几何对象，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param tolerance: 捕捉容差（坐标单位）\n"
    "        :return: shapely格式几何（geometry）对象。失败时抛出异常\n"
    "        ";

// The text describes touching as sharing boundary points or edges while the interiors stay apart.
inline constexpr const char* touches =
    "\n"
    "        判断几何对象a与b是否仅边界接触（存在公共点或公共边，而内部互不相交）\n"
    "        :param a: 几何对象a，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param b: 几何对象b，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: 若a与b接触，则返回True，否则返回False。失败时抛出异常\n"
    "        ";

// The text documents a tolerance defaulting to 0.0. edges defaults to False, which returns
// triangles rather than their edges.
inline constexpr const char* triangulate =
    "\n"
    "        依据几何对象的顶点构建德洛内（Delaunay）三角网\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param tolerance: 顶点捕捉容差（坐标单位），省略时取默认值：0.0\n"
    "        :param edges: 是否仅返回三角网的边（线），省略时取默认值：False，即返回三角形（面）\n"
    "        :return: 由shapely格式几何对象构成的列表。失败时抛出异常\n"
    "        ";

// gridSize and axis are both documented to default to None, meaning full precision and reduction
// over every member. The text states None as the result for an empty union.
inline constexpr const char* unions =
    "\n"
    "        计算几何对象列表中全部成员的并集\n"
    "        :param geometries: 几何对象列表（仅支持list类型），其成员可为GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式\n"
    "        :param gridSize: 精度网格尺寸（浮点型），省略时取默认值：None，即采用最高精度\n"
    "        :param axis: 并集归约的数组轴向（整型），省略时取默认值：None，即对全部成员归约\n"
    "        :return: shapely格式几何（geometry）对象；结果为空几何时返回None。失败时抛出异常\n"
    "        ";

// The trailing underscore is there because union is a C++ keyword and cannot name a variable.
inline constexpr const char* union_ =
    "\n"
    "        计算几何对象a与b的并集\n"
    "        :param a: 几何对象a，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param b: 几何对象b，GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :return: shapely格式几何（geometry）对象。失败时抛出异常\n"
    "        ";

// The text promises a ValueError when the diagram cannot be built. In constructive.cpp,
// restate_voronoi_error turns the package's engine error into that ValueError, and adds a hint to
// retry with the default tolerance when the tolerance given was not zero.
inline constexpr const char* voronoiDiagram =
    "\n"
    "        依据几何对象的顶点构建沃罗诺伊（Voronoi）图，即泰森多边形\n"
    "        :param geometry: GeoJSON几何字符串或字典对象以及列表对象，还可支持[shapely.geometry]格式，几何字典参数中的【type】成员为几何类型名称，【coordinates】成员为符合GeoJson格式的几何坐标数组\n"
    "        :param envelope: 泰森多边形的扩展范围（shapely格式几何对象），省略时取默认值：None，即依据输入几何的范围自动扩展\n"
    "        :param tolerance: 顶点捕捉容差（坐标单位），省略时取默认值：0.0\n"
    "        :param edges: 是否仅返回泰森多边形的边（线），省略时取默认值：False，即返回多边形（面）\n"
    "        :return: 由shapely格式几何对象构成的列表（无结果时返回None）。失败时抛出异常（无法构建时抛出ValueError）\n"
    "        ";

// clang-format on

}  // namespace topology::doc
