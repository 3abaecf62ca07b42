// Documentation texts of the methods of Astronomy (Chinese), in the
// form module/docs.h describes; methods.def names them in its rows.
#pragma once

namespace astronomy::doc {

// clang-format off
// The time zone and place of the sun and moon examples.
#define ASTRONOMY_EXAMPLE_PLACE \
    "        #         'ServerTimeZone': '中国标准时间'\n" \
    "        #     },\n" \
    "        #     'Location': {\n" \
    "        #         'Longitude': 101.75232400194169,\n" \
    "        #         'Latitude': 36.61087110483754,\n" \
    "        #         'Elevation': 2222\n" \
    "        #     },\n"

// The date parameter lines of sun and moon.
#define ASTRONOMY_DATE_PARAMS \
    "        :param year: 年（1 ～ 9999），省略时取默认值：1970；若设为None，便取当前年份（UTC公历）\n" \
    "        :param month: 月（1 ～ 12），省略时取默认值：1；若设为None，便取当前月份（UTC公历）\n" \
    "        :param day: 日（1 ～ 31），省略时取默认值：1；；若设为None，便取当前时间（UTC公历）\n" \
    "        :param hour: 时（0 ～ 23），省略时取默认值：0；若设为None，便取当前时间（UTC公历）\n" \
    "        :param minute: 分（0 ～ 59），省略时取默认值：0；若设为None，便取当前时间（UTC公历）\n" \
    "        :param second: 秒（浮点型：0 ～ 59 / 60 / 61）(其中，60或61表示闰秒)，省略时取默认值：0.0；若设为None，便取当前时间（UTC公历）\n"

// Documentation text of UTCtoJulian. It says that year may also be a (year, month, day, hour,
// minute, second) tuple or a UTC datetime, in which case the later arguments are ignored. It gives
// 2440587.5 as the Julian day of the instant the default arguments name. The defaults it lists
// match the UTCtoJulian parameter list in methods.h, so the two must be changed together.
inline constexpr const char* UTCtoJulian =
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

// Documentation text of JulianToUTC. Its default julian of 2440587.5 is the Julian day the
// UTCtoJulian text gives for that method's own defaults, so calling either with no arguments names
// the same instant. The default itself lives in methods.h as real(2440587.5), and this text must
// follow it.
inline constexpr const char* JulianToUTC =
    "\n"
    "        儒略日转天文纪年（UTC公历）\n"
    "        :param julian: 儒略日，省略时取默认值：2440587.5（UTC公历1970年1月1日00时00分00秒的儒略日）\n"
    "        :return: 天文纪年（UTC公历）\n"
    "        ";

// Documentation text of sun: an example call with its whole result dictionary, then the
// observation parameters. The place block and the date parameter lines are spliced in from the two
// macros above, which moon shares, so an edit to either changes both texts. The date lines say
// that None for a field takes the current UTC value, which is why the observation list in
// methods.h types those fields with None. The Phase entries are the event names init.cpp stores in
// _sunshine beside their altitudes, plus midnight and noon.
inline constexpr const char* sun =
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
    ASTRONOMY_EXAMPLE_PLACE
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
    ASTRONOMY_DATE_PARAMS
    "        :return: 太阳相位字典对象。失败时抛出异常\n"
    "        ";

// Documentation text of moon. The keys of its example result are the ones moon() in
// moon_bodies.cpp fills: seven at the top level and eight under Phase, with Rise and Set as UTC
// text and AlwaysUp and AlwaysDown as booleans. It says elevation is not yet used, and
// moon_position indeed takes only longitude and latitude, so elevation reaches only the Location
// entry. The Azimuth it describes, clockwise from true north, is what moon() gives by adding 180
// degrees to the formula's azimuth.
inline constexpr const char* moon =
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
    ASTRONOMY_EXAMPLE_PLACE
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
    ASTRONOMY_DATE_PARAMS
    "        :return: 月亮相位字典对象。失败时抛出异常\n"
    "        ";

// Documentation text of geostationarySatellite. Unlike sun and moon it takes no date, so its
// result has no TimeStamp or Phase: only the place, the satellite longitude, and the azimuth,
// altitude and distance. The satellite longitude it documents defaults to 140.0, the value the
// satellite parameter list in methods.h holds, and the two must change together.
inline constexpr const char* geostationarySatellite =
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

}  // namespace astronomy::doc
