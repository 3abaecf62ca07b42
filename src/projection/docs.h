// Documentation texts of the methods of Projection and ProjectionHelper (Chinese), in the
// form module/docs.h describes; methods.def names them in its rows.
#pragma once

namespace projection::doc {

// clang-format off
inline constexpr const char* CRS =
    "参考椭球体及其坐标参照系的概要结构。";

// Both conversion directions are shown by worked examples: deg=120.5 gives 120°30′0.0″, since 0.5°
// is 30′. The compact dms 1203045 is read as 120° 30′ 45″, which is 120 + 30/60 + 45/3600 =
// 120.5125 degrees.
inline constexpr const char* angle =
    "\n"
    "        十进制度与度分秒格式角度的相互转换\n"
    "        注1：若指定deg参数，则将十进制度转换为度分秒文本（如：120.5转换为120°30′0.0″），并忽略dms参数；否则将dms参数转换为十进制度\n"
    "        注2：dms参数支持三种书写形式：十进制度（如：120.5、-120.5°）；紧凑度分秒（度数之后紧接两位分和两位秒，如：1203045、1203045.5）；符号度分秒（如：120°30′45″、120度30分45秒）\n"
    "        :param deg: 十进制度（数值或数值文本），定义域为：[-360 ～ +360]\n"
    "        :param dms: 度分秒格式的角度文本（或数值），定义域为：[-360 ～ +360]\n"
    "        :param digit: 保留的小数位数（deg参数时作用于秒值，dms参数时作用于十进制度值），设为0时取整；省略时取默认值：None，即保留完整的双精度\n"
    "        :return: 度分秒文本（指定deg参数时）或十进制度浮点数（指定dms参数时）。失败时抛出异常\n"
    "        ";

// The east-side rule on a boundary matches floor(longitude / 6) + 1, which gk::forward_zone uses
// east of 0. For example, 6.0 gives floor(1) + 1 = 2, not zone 1.
inline constexpr const char* zone =
    "\n"
    "        由十进制经度计算所在投影带的带号。注：如果经度恰好位于两个投影带的分界线上，将返回右侧（东侧）投影带的带号\n"
    "        :param longitude: 十进制经度，定义域为：[-180 ～ +180]\n"
    "        :param zoneCode: 投影分带代码：3=3度带；6=6度带（默认）。省略或取其他值时按6度带计算\n"
    "        :return: 投影带号（6度带：1 ～ 60；3度带：1 ～ 120）。失败时抛出异常\n"
    "        ";

// Longitude wins over zone when both are given. The return type differs by zoning (float for
// 6-degree zones, integer for 3-degree zones), so callers must not assume one numeric type.
inline constexpr const char* centralMeridian =
    "\n"
    "        由十进制经度或投影带号计算所在投影带的中央经线（十进制度）\n"
    "        注1：如果同时指定longitude和zone参数，将以longitude参数为准\n"
    "        注2：如果经度恰好位于两个投影带的分界线上，将返回右侧（东侧）投影带的中央经线\n"
    "        :param longitude: 十进制经度（浮点型），定义域为：[-180 ～ +180]，省略时取默认值：None\n"
    "        :param zone: 投影带号（整型），定义域为：[1 ～ 60]（6度带）或[1 ～ 120]（3度带），省略时取默认值：None\n"
    "        :param zoneCode: 投影分带代码：3=3度带；6=6度带（默认）。省略或取其他值时按6度带计算\n"
    "        :return: 中央经线（十进制度：6度带为浮点型，3度带为整型）。失败时抛出异常\n"
    "        ";

// The forward transformation has priority here. gaussKruger checks the inverse first, so the two
// texts are not interchangeable.
inline constexpr const char* webMercator =
    "\n"
    "        球面墨卡托（Web Mercator）投影正反算，球体半径取WGS84（1984）椭球的长半轴\n"
    "        注：优先识别十进制经纬度参数（longitude和latitude）并执行正算，否则识别平面坐标参数（x和y）并执行反算\n"
    "        :param longitude: 十进制经度（浮点型），定义域为：[-180 ～ +180]，正算时使用\n"
    "        :param latitude: 十进制纬度（浮点型），定义域为：[-90 ～ +90]，正算时使用\n"
    "        :param x: 平面横坐标（东向，米制，浮点型），反算时使用\n"
    "        :param y: 平面纵坐标（北向，米制，浮点型），反算时使用\n"
    "        :return: 正算时返回平面坐标元组(x, y)（米制），反算时返回十进制经纬度元组(longitude, latitude)。失败时抛出异常\n"
    "        ";

// The universal easting is zone × 1000000 + 500000 + natural value, which matches gk::forward. For
// example, zone 20 with natural -12345.6 gives 20487654.4. Inverse strips the zone with read_zone
// (floor(y / 1e6) only when y ≥ 1e6) and removes the 500000 only when y > 0.
inline constexpr const char* gaussKruger =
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

// ELLIPSOID_CONE_PARAMS is a sequence of string literals that joins onto this text by
// adjacent-literal concatenation. It carries no semicolon, so the semicolon after it ends this
// declaration. Editing the macro changes both the albers and lambert texts.
inline constexpr const char* albers =
    "\n"
    "        阿尔伯斯（Albers）等积割圆锥投影（双标准纬线）正反算，球体半径取所选椭球的长半轴，原点位于中央经线与原点纬度的交点（无东偏和北偏）\n"
    "        注：若指定十进制经纬度参数（longitude和latitude）则执行正算，否则识别平面坐标参数（x和y）并执行反算\n"
    ELLIPSOID_CONE_PARAMS;

// This text is identical to albers except for the method line and the selection note. Albers says
// "if longitude and latitude are given"; this one says "preferring longitude and latitude".
inline constexpr const char* lambert =
    "\n"
    "        兰伯特（Lambert）等角割圆锥投影（双标准纬线）正反算，基于所选椭球的长半轴和扁率，原点位于中央经线与原点纬度的交点（无东偏和北偏）\n"
    "        注：优先识别十进制经纬度参数（longitude和latitude）并执行正算，否则识别平面坐标参数（x和y）并执行反算\n"
    ELLIPSOID_CONE_PARAMS;

// These defaults (105.0 meridian and parallels 25/47 for the conics) apply only to the WKT text.
// They differ from the albers and lambert methods, whose defaults are 0.0 and 20/50.
inline constexpr const char* helper_definition =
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

// The rule "≤ 0 means 1" is kept by positive_scale, so for example -5 becomes 1. A scale other
// than 1 makes store_text rewrite the metre unit of the stored ESRI WKT by regular-expression
// substitution. An omitted projection becomes the integer 4326 in helperInit. When IsSame reports
// true, the transformer attribute stays None.
inline constexpr const char* helper_init =
    "\n"
    "        投影辅助类的构造函数：依据源坐标系和目标坐标系的定义创建坐标转换器（源与目标坐标系相同时不创建转换器）\n"
    "        注：比例尺分母参数适用于球面墨卡托以外的投影坐标系，坐标转换时源坐标乘以源比例尺分母，目标坐标除以目标比例尺分母\n"
    "        :param sourceProjection: 源坐标系定义，可为EPSG代码（整型）、WKT文本、PROJ字符串或'EPSG:4326'形式的授权代码文本，省略时取默认值：4326（WGS84十进制经纬度）\n"
    "        :param targetProjection: 目标坐标系定义，可为EPSG代码（整型）、WKT文本、PROJ字符串或'EPSG:4326'形式的授权代码文本，省略时取默认值：4326（WGS84十进制经纬度）\n"
    "        :param sourceScale: 源坐标的比例尺分母（整型），小于等于0时按1处理，省略时取默认值：1\n"
    "        :param targetScale: 目标坐标的比例尺分母（整型），小于等于0时按1处理，省略时取默认值：1\n"
    "        ";

// "Returned as is" follows from ProjectWalk.enter, which adds the stored dictionary itself when
// the transformer is None. Otherwise it builds new dictionaries holding only type and coordinates
// (or geometries), so other keys of the argument are not carried over.
inline constexpr const char* helper_project =
    "\n"
    "        将【GeoJson-geometry】几何字典对象的全部顶点坐标由源坐标系转换到目标坐标系\n"
    "        注：若源与目标坐标系相同，将原样返回参数对象；每个顶点最多转换4维坐标[x,y,z,m]\n"
    "        :param geometry: 【GeoJson-geometry】几何字典对象（仅支持dict类型），【type】成员为几何类型名称，【coordinates】成员（几何集合为【geometries】成员）为符合GeoJson格式的几何坐标数组\n"
    "        :return: 转换后新建的【GeoJson-geometry】几何字典对象（不改变参数对象）。失败时抛出异常\n"
    "        ";

// clang-format on

}  // namespace projection::doc
