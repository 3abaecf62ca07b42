"""Astronomy per call, against what a Python user would otherwise run.

Peers, timed in the same run, each printed as a row of its own:
- astral (pure Python): the sun's position plus noon, midnight and the six
  altitude pairs of the day-phase table; the moon's position, phase, rise
  and set. Its answers are astral's own, so they are not compared.
- a plain Python port of the same formulas, written for speed, whose answers
  are the module's to the last bit. Each sine and cosine is taken once (the
  latitude's once a call; the sun's declination at the day's transit once for
  all twelve events; the moon's coordinates at the instant once for its
  place and its illumination); the constants (radians per degree, the
  obliquity's sine and cosine, the perihelion, 2 pi, the server's zone) are
  made once at import; the sun's ecliptic latitude 0 is folded into its
  formulas (sin 0 = 0, cos 0 = 1 and tan 0 = 0 change no bit); one chained
  comparison tests the place, and only a failing one looks for its message.
  Julian days and calendar fields go by the module's own arithmetic, with
  floor for the host's modf (of a number of 0 or more, modf's parts are
  floor(x) and x - floor(x), exactly). Each time text is written straight from
  those fields with %-formatting, the date text once for each day a call
  meets, without a date-time object per event. The moon's hourly samples go,
  as the module's do, to the calendar and back, keeping whole seconds: only
  the time of day is taken apart, because the date comes back as the day
  number less 0.5, exactly, for every day of the years 1 to 9999 (checked
  day by day). Only the date-time objects of the time stamp are made (the
  input instant, its server time and zone name), as the module makes them,
  and only the result dictionaries are built. The ports leave the date fields
  to the date-time class, which refuses what it cannot hold with its own
  messages (the module tests their ranges first), and they do not refuse, as
  the module does, the leap days of the Julian calendar that the date-time
  class lacks (29 February of the years 100, 200, ..., 1500).
- for the geostationary look angles, a plain Python transcription of the
  same steps, each sine, cosine and tangent taken once, the powers of the
  constants made once, x * x for the host's pow(x, 2) (the same correctly
  rounded square), and the one chained test of the arguments.
Every port's answer is checked against the module's first, outside the
clock, as whole result dictionaries (or the same exception and message): the
sun at 3,300 and the moon at 1,800 places and instants of 1901 to 2099
(random ones, fractions of a second, polar days and nights, the poles, both
sides of the 180th meridian, places out of range), the look angles at 10,700
places, heights and satellite longitudes with the equator, signed zero, the
poles and the observer's own meridian. Floats compare exactly.
Prints microseconds per call and how many times faster the module is, one
row per call and peer, timed as bench/timing.py describes (collector on,
results freed inside the clock, medians of alternating repeats).
"""
import bisect
import datetime as dt
import math
import random
import sys
from operator import itemgetter
from math import acos, asin, atan2, cos, floor, sin, sqrt, tan

import astral
import astral.moon
import astral.sun
import pytz
from dateutil import tz
from timing import REPEAT, compare, say

from models.ellipsoid import Astronomy

PLACE = (101.75232400194169, 36.61087110483754, 2222.0)
SUN_AT = (2024, 7, 22, 4, 0, 0.0)
MOON_AT = (2024, 7, 22, 14, 0, 0.0)
TABLE = [(-0.833, "sunrise", "sunset"), (-0.3, "sunriseEnd", "sunsetStart"), (-6.0, "dawn", "dusk"),
         (-12.0, "nauticalDawn", "nauticalDusk"), (-18.0, "nightEnd", "night"), (6.0, "morning", "evening")]


# ---- a Python port of the same formulas, written for speed ---------------------

PI = math.pi
TWO_PI = 2 * math.pi
HALF_PI = math.pi / 2
RAD = math.pi / 180
J2000 = 2451545
SIN_E, COS_E = sin(RAD * 23.4397), cos(RAD * 23.4397)  # the obliquity of the ecliptic
PERIHELION = RAD * 102.9372
MOON_L, MOON_B = RAD * 6.289, RAD * 5.128  # amplitudes of the moon's terms in longitude and latitude
SUN_KM = 149598000
HC = 0.133 * RAD  # the altitude at which the moon counts as risen or set
PHASE_BOUNDS = (12, 84, 96, 168, 192, 288, 300, 348)
PHASE_NAMES = ("朔日", "上峨嵋月", "上弦月", "凸月", "满月", "残月", "下弦月", "下峨嵋月", "晦日")
UTC = pytz.utc  # the zone pytz.timezone("UTC") gives
LOCAL = tz.tzlocal()  # the server's zone, made once


def julian_day(year, month, day, hour, minute, second):
    if month <= 2:
        month += 12
        year -= 1
    g = 0
    if year > 1582 or (year == 1582 and (month > 10 or (month == 10 and day >= 15))):
        g = 2 - int(year / 100) + int(year / 400)
    j = int(365.25 * (year + 4712)) + int(30.61 * (month + 1)) + day - 63.5 + g
    return j + hour / 24 + minute / 60 / 24 + second / 60 / 60 / 24


def calendar_date(julian):
    """The text of the date of day number `julian` (the Julian day at 00:00 plus 0.5), by the
    module's calendar arithmetic."""
    if julian >= 2299161:
        julian += 10
        a = int((julian - 2268993) / 36524.25)
        julian = julian + a - int((a + 3) / 4)
    year = int(julian / 365.25) - 4712
    if not 1 <= year <= 9999:
        raise ValueError(f"year {year} is out of range")
    y = year
    day_of_year = julian - int(365.25 * (y + 4712)) - 1
    while day_of_year < 59:
        y -= 1
        day_of_year = julian - int(365.25 * (y + 4712)) - 1
    m = int((day_of_year + 64) / 30.61) - 1
    return "%04d-%02d-%02d" % (year, m - 12 if m > 12 else m, day_of_year - int(30.61 * (m + 1)) + 64)


def utc_text(jd, dates):
    """The UTC text of a Julian day, as str() of the module's date-time writes it; `dates`
    keeps the date texts of the day numbers met so far in one call. (Of a number of 0 or
    more, modf's parts are floor(x) and x - floor(x), exactly.)"""
    x = jd + 0.5
    julian = floor(x)
    date = dates.get(julian)
    if date is None:
        date = dates[julian] = calendar_date(julian)
    t = (x - julian) * 24
    hh = floor(t)
    t = (t - hh) * 60
    mm = floor(t)
    ss = (t - mm) * 60
    whole = floor(ss)
    us = int((ss - whole) * 1000 * 1000)
    if us:
        return "%s %02d:%02d:%02d.%06d+00:00" % (date, hh, mm, whole, us)
    return "%s %02d:%02d:%02d+00:00" % (date, hh, mm, whole)


def refuse(lon, lat, elev=0.0, sat_lon=0.0):
    """Raises the module's message for the first argument outside its range (NaN included);
    called only once a test of all of them has failed."""
    for value, bound, name in ((lon, 180, "longitude"), (lat, 90, "latitude"), (elev, 10000, "elevation"),
                               (sat_lon, 180, "satelliteLongitude")):
        if not -bound <= value <= bound:
            raise Exception(f"[{value}] should be between [-{bound} ～ +{bound}] in [{name}] parameter.")


def time_stamp(year, month, day, hour, minute, second):
    """The time stamp dictionary, and the whole seconds the Julian day counts."""
    whole = int(second)
    when = dt.datetime(year, month, day, hour, minute, whole, int((second - whole) * 1000 * 1000), tzinfo=UTC)
    server = when.astimezone(LOCAL)
    return {"UTC": str(when), "ServerDateTime": str(server), "ServerTimeZone": server.tzname()}, whole


def sun_longitude(d):
    """The sun's mean anomaly and ecliptic longitude."""
    m = RAD * (357.5291 + 0.98560028 * d)
    return m, m + RAD * (1.9148 * sin(m) + 0.02 * sin(2 * m) + 0.0003 * sin(3 * m)) + PERIHELION + PI


def clamp(x):
    """An arc sine or cosine argument that rounds past +-1 taken as +-1, NaN kept."""
    return 1.0 if x > 1.0 else (-1.0 if x < -1.0 else x)


def port_sun(lon, lat, elev=0.0, year=1970, month=1, day=1, hour=0, minute=0, second=0.0):
    lon, lat, elev = float(lon), float(lat), float(elev)
    if not (-180 <= lon <= 180 and -90 <= lat <= 90 and -10000 <= elev <= 10000):
        refuse(lon, lat, elev)
    stamp, whole = time_stamp(year, month, day, hour, minute, second)
    lw, phi = -lon * RAD, lat * RAD
    sin_phi, cos_phi = sin(phi), cos(phi)
    d = julian_day(year, month, day, hour, minute, whole) - J2000
    # position
    _, l = sun_longitude(d)
    sin_l = sin(l)
    dec = asin(SIN_E * sin_l)
    h = RAD * (280.16 + 360.9856235 * d) - lw - atan2(sin_l * COS_E, cos(l))
    sin_h, cos_h = sin(h), cos(h)
    azimuth = atan2(sin_h, cos_h * sin_phi - tan(dec) * cos_phi)
    altitude = asin(clamp(sin_phi * sin(dec) + cos_phi * cos(dec) * cos_h))
    # the solar day: noon, the nadir before it, and the table's altitudes lowered by the horizon's dip
    dip = -2.076 * sqrt(elev) / 60 if elev > 0 else 0.0
    n = round(d - 0.0009 - lw / TWO_PI)
    ds = 0.0009 + lw / TWO_PI + n
    m, l = sun_longitude(ds)
    dec = asin(SIN_E * sin(l))
    eq_m, eq_l = 0.0053 * sin(m), 0.0069 * sin(2 * l)
    noon = J2000 + ds + eq_m - eq_l
    sin_sin, cos_cos = sin_phi * sin(dec), cos_phi * cos(dec)
    timed = [(noon, "noon"), (noon - 0.5, "midnight")]
    missing = []
    for angle, rising, setting in TABLE:
        c = (sin((angle + dip) * RAD) - sin_sin) / cos_cos
        if -1 <= c <= 1:
            j = J2000 + (0.0009 + (acos(c) + lw) / TWO_PI + n) + eq_m - eq_l
            timed += ((noon - (j - noon), rising), (j, setting))
        else:
            missing += (rising, setting)
    timed.sort(key=itemgetter(0))
    dates = {}
    phase = {name: utc_text(j, dates) for j, name in timed}
    for name in missing:
        phase[name] = None
    return {"Body": "Sun", "TimeStamp": stamp, "Location": {"Longitude": lon, "Latitude": lat, "Elevation": elev},
            "Azimuth": 180 + azimuth / RAD, "Altitude": altitude / RAD, "Distance": SUN_KM, "Phase": phase}


def moon_equatorial(d):
    """The moon's right ascension, declination and mean anomaly."""
    m = RAD * (134.963 + 13.064993 * d)
    l = RAD * (218.316 + 13.176396 * d) + MOON_L * sin(m)
    b = MOON_B * sin(RAD * (93.272 + 13.22935 * d))
    sin_l = sin(l)
    ra = atan2(sin_l * COS_E - tan(b) * SIN_E, cos(l))
    return ra, asin(clamp(sin(b) * COS_E + cos(b) * SIN_E * sin_l)), m


def refracted(h):
    """A geometric altitude plus its refraction; below the horizon, the horizon's."""
    r = 0.0 if h < 0 else h
    return h + 0.0002967 / tan(r + 0.00312536 / (r + 0.08901179))


def rise_set(start, altitude, lw, sin_phi, cos_phi):
    """Hours to the first rise and the first set in the 24 hours after the Julian day `start`,
    and whether every sample stayed above: parabolas through the altitudes at whole hours,
    two hours a stretch, altitudes lowered by HC."""
    h0 = altitude - HC
    above = h0 > 0
    rise = set_ = h1 = None
    for hour in range(1, 25):
        # The module takes each hour to the calendar and back, keeping whole seconds. The
        # date comes back as the day number less 0.5, exactly, for every day of the years
        # 1 to 9999; only the time of day is taken apart.
        x = start + hour / 24 + 0.5
        julian = floor(x)
        if not 1721424 <= julian <= 5373484:
            raise ValueError(f"year {int(julian / 365.25) - 4712} is out of range")
        t = (x - julian) * 24
        hh = floor(t)
        t = (t - hh) * 60
        mm = floor(t)
        d = julian - 0.5 + hh / 24 + mm / 60 / 24 + floor((t - mm) * 60) / 60 / 60 / 24 - J2000
        ra, dec, _ = moon_equatorial(d)
        x = sin_phi * sin(dec) + cos_phi * cos(dec) * cos(RAD * (280.16 + 360.9856235 * d) - lw - ra)
        h = asin(x if -1.0 <= x <= 1.0 else clamp(x))
        r = 0.0 if h < 0 else h
        h = h + 0.0002967 / tan(r + 0.00312536 / (r + 0.08901179)) - HC
        if hour % 2:
            h1 = h
            continue
        h2, i = h, hour - 1
        above = above and h1 > 0 and h2 > 0
        a, b = ((h0 + h2) / 2) - h1, (h2 - h0) / 2
        roots = 0
        if a == 0:  # three samples on a line
            ye = h1
            if b != 0:
                x1 = (-h1) / b
                roots = abs(x1) <= 1
        else:
            xe = (-b) / (2 * a)
            ye = ((a * xe) + b) * xe + h1
            disc = (b * b) - ((4 * a) * h1)
            if disc >= 0:
                dx = sqrt(disc) / (abs(a) * 2)
                x1, x2 = xe - dx, xe + dx
                roots = (abs(x1) <= 1) + (abs(x2) <= 1)
                if x1 < -1:
                    x1 = x2
        if roots == 1:
            if h0 < 0:
                rise = i + x1 if rise is None else rise
            elif set_ is None:
                set_ = i + x1
        elif roots == 2:
            if rise is None:
                rise = i + (x2 if ye < 0 else x1)
            if set_ is None:
                set_ = i + (x1 if ye < 0 else x2)
        if rise is not None and set_ is not None:
            break
        h0 = h2
    return rise, set_, above


def port_moon(lon, lat, elev=0.0, year=1970, month=1, day=1, hour=0, minute=0, second=0.0):
    lon, lat, elev = float(lon), float(lat), float(elev)
    if not (-180 <= lon <= 180 and -90 <= lat <= 90):
        refuse(lon, lat)
    stamp, whole = time_stamp(year, month, day, hour, minute, second)
    lw, phi = -lon * RAD, lat * RAD
    sin_phi, cos_phi = sin(phi), cos(phi)
    start = julian_day(year, month, day, hour, minute, whole)
    d = start - J2000
    # position
    mra, mdec, m = moon_equatorial(d)
    distance = 385001 - 20905 * cos(m)
    h = RAD * (280.16 + 360.9856235 * d) - lw - mra
    sin_h, cos_h = sin(h), cos(h)
    sin_mdec, cos_mdec = sin(mdec), cos(mdec)
    altitude = refracted(asin(clamp(sin_phi * sin_mdec + cos_phi * cos_mdec * cos_h)))
    parallactic = atan2(sin_h, tan(phi) * cos_mdec - sin_mdec * cos_h)
    azimuth = atan2(sin_h, cos_h * sin_phi - tan(mdec) * cos_phi)
    # illumination: the sun and the moon seen from the earth's centre
    _, l = sun_longitude(d)
    sin_l = sin(l)
    sdec = asin(SIN_E * sin_l)
    dra = atan2(sin_l * COS_E, cos(l)) - mra
    sin_sdec, cos_sdec, cos_dra = sin(sdec), cos(sdec), cos(dra)
    elongation = acos(clamp(sin_sdec * sin_mdec + (cos_sdec * cos_mdec) * cos_dra))
    inc = atan2(SUN_KM * sin(elongation), distance - SUN_KM * cos(elongation))
    angle = atan2(cos_sdec * sin(dra), sin_sdec * cos_mdec - (cos_sdec * sin_mdec) * cos_dra)
    phase = int((0.5 + ((0.5 * inc) * (-1 if angle < 0 else 1)) / PI) * 360 + 0.5)
    rise, set_, above = rise_set(start, altitude, lw, sin_phi, cos_phi)
    neither = rise is None and set_ is None
    dates = {}
    return {"Body": "Moon", "TimeStamp": stamp, "Location": {"Longitude": lon, "Latitude": lat, "Elevation": elev},
            "Azimuth": 180 + azimuth / RAD, "Altitude": altitude / RAD, "Distance": distance,
            "Phase": {"parallacticAngle": parallactic / RAD, "fraction": (1 + cos(inc)) / 2,
                      "phaseName": PHASE_NAMES[bisect.bisect_right(PHASE_BOUNDS, phase)], "angle": angle / RAD,
                      "Rise": None if rise is None else utc_text(start + rise / 24, dates),
                      "Set": None if set_ is None else utc_text(start + set_ / 24, dates),
                      "AlwaysUp": neither and above, "AlwaysDown": neither and not above}}


SAT_A, SAT_B, SAT_HEIGHT = 6378137.0, 6356752.314245179, 42145059.0
SAT_K2, SAT_K4 = 0.9966471893352525 ** 2, 0.9966471893352525 ** 4
SAT_INV_K2 = 1.0033640898209764 ** 2
SAT_H2 = SAT_HEIGHT ** 2


def port_satellite(lon, lat, elev=0.0, sat_lon=140.0):
    lon, lat, elev, sat_lon = float(lon), float(lat), float(elev), float(sat_lon)
    if not (-180 <= lon <= 180 and -90 <= lat <= 90 and -10000 <= elev <= 10000 and -180 <= sat_lon <= 180):
        refuse(lon, lat, elev, sat_lon)
    # south of the equator the figure is the mirror image of the northern one
    lam, phi, lam_s = RAD * lon, RAD * abs(lat), RAD * sat_lon
    sin_phi, cos_phi, tan_phi = sin(phi), cos(phi), tan(phi)
    normal = atan2(SAT_K2, tan_phi)
    x, y = cos_phi / SAT_A, sin_phi / SAT_B
    r = 1 / sqrt(x * x + y * y)
    tan2 = tan_phi * tan_phi
    s = math.inf if tan2 == 0 else sqrt(1 + SAT_K4 / tan2)
    equator = s == math.inf or s != s
    eg, og = (SAT_A, 0.0) if equator else (r * sin_phi * s, r * cos(phi + normal) * s)
    et = eg * tan_phi * SAT_INV_K2
    gt = eg / sin(normal)
    cos_d = cos(lam - lam_s)
    og2 = og * og
    t = 2 * og * SAT_HEIGHT * cos_d
    gs2 = og2 + SAT_H2 - t  # also h^2 + og^2 - t, the squared length of GS in the angle at G
    gs = sqrt(gs2)
    n = r * SAT_HEIGHT * cos_phi * cos_d - r * og * cos_phi - og * SAT_HEIGHT * cos_d + og2
    angle_pgs = acos(clamp(n / sqrt(gs2 * (r * r + og2 - 2 * r * og * cos_phi))))
    pg = eg + elev
    ps = sqrt(pg * pg + gs * gs - 2 * gs * pg * cos(angle_pgs))
    slope = HALF_PI - angle_pgs - asin(clamp(pg * sin(angle_pgs) / ps))
    divisor = 2 * og * gs
    angle_ogs = PI
    if divisor != 0:
        angle_ogs = acos(clamp((og2 + gs * gs - SAT_H2) / divisor))
        if angle_ogs != angle_ogs:
            angle_ogs = PI
    number = lam - lam_s  # within (-pi, pi]: which side of the meridian the satellite stands on
    if number > PI:
        number -= TWO_PI
    if number <= -PI:
        number += TWO_PI
    side = (number > 0) - (number < 0)
    if equator:
        from_south = HALF_PI
    else:
        from_south = atan2(gt * tan(PI - angle_ogs), et)
        if angle_ogs < HALF_PI:
            from_south += PI
    azimuth = PI + side * from_south
    if lat < 0:
        azimuth = PI - azimuth
        if azimuth < 0:
            azimuth += TWO_PI
    return {"Body": "Geostationary Satellite", "Location": {"Longitude": lon, "Latitude": lat, "Elevation": elev},
            "Satellite Longitude": sat_lon, "Azimuth": azimuth / RAD, "Altitude": slope / RAD, "Distance": ps / 1000}


# ---- astral -----------------------------------------------------------------

OBSERVER = astral.Observer(PLACE[1], PLACE[0], PLACE[2])


def astral_sun(moment):
    day = moment.date()
    out = {"Azimuth": astral.sun.azimuth(OBSERVER, moment), "Altitude": astral.sun.elevation(OBSERVER, moment),
           "noon": astral.sun.noon(OBSERVER, day), "midnight": astral.sun.midnight(OBSERVER, day)}
    for angle, rising, setting in TABLE:
        out[rising] = astral.sun.time_at_elevation(OBSERVER, angle, day, astral.sun.SunDirection.RISING)
        out[setting] = astral.sun.time_at_elevation(OBSERVER, angle, day, astral.sun.SunDirection.SETTING)
    return out


def astral_moon(moment):
    day = moment.date()
    return {"Azimuth": astral.moon.azimuth(OBSERVER, moment), "Altitude": astral.moon.elevation(OBSERVER, moment),
            "phase": astral.moon.phase(day), "Rise": astral.moon.moonrise(OBSERVER, day),
            "Set": astral.moon.moonset(OBSERVER, day)}


# ---- timing -----------------------------------------------------------------

def calls_for(fn, seconds=0.1):
    """The number of calls that fill about `seconds`: one timing of each call long enough to read."""
    number = 1
    while compare([fn], number, 1)[0] * number < seconds:
        number *= 2
    return number


def report(name, ours, peers, target):
    """One row per peer; the target is for the fastest."""
    fns = [ours] + [peer for _, peer in peers]
    times = compare(fns, [calls_for(fn) for fn in fns], REPEAT)
    ours_us = times[0] * 1e6
    ratios = [peer_time / times[0] for peer_time in times[1:]]
    for (peer_name, _), peer_time, ratio in zip(peers, times[1:], ratios):
        note = ""
        if ratio == min(ratios):
            note = f"  ({'meets' if ratio >= target else 'misses'} the {target}x target)"
        print(f"{name} | {peer_name} | ellipsoid {ours_us:.2f} us, peer {peer_time * 1e6:.2f} us | "
              f"ratio {ratio:.2f}x{note}")


def outcome(fn, *args):
    """The result of a call, or the type and text of what it raised."""
    try:
        return fn(*args)
    except Exception as e:  # noqa: BLE001 - the peers must raise what the module raises
        return type(e), str(e)


def same(ours, port, cases):
    for args in cases:
        expected = outcome(ours, *args)
        assert outcome(port, *args) == expected, (args, expected)
    return len(cases)


def instants(rnd, count):
    """Random instants of 1901 to 2099, with a fraction of a second in every third."""
    out = []
    for k in range(count):
        second = rnd.randrange(60) + (rnd.random() if k % 3 == 0 else 0.0)
        out.append((rnd.randrange(1901, 2100), rnd.randrange(1, 13), rnd.randrange(1, 29), rnd.randrange(24),
                    rnd.randrange(60), second))
    return out


def observations(rnd, count):
    """Places and instants for the sun and the moon: random ones, polar days and nights, the
    poles and the 180th meridian, and places the range tests refuse."""
    cases = [(*PLACE, *SUN_AT), (*PLACE, *MOON_AT), (0, 0, 0, 2000, 1, 1, 12, 0, 0),
             # a rise only, a set only, a short appearance and disappearance, a second rise, no crossing
             (*PLACE[:2], 0, 2024, 7, 6, 14), (*PLACE[:2], 0, 2024, 7, 23, 14), (10, 62, 0, 2024, 3, 5),
             (10, 62, 0, 2024, 4, 13), (153.0, -63.5, 0, 2023, 3, 13, 8), (10, 80, 0, 2024, 7, 1),
             (10, 80, 0, 2024, 4, 1), (10, 75, 0, 2024, 10, 10), (10, 75, 0, 2024, 7, 28)]
    places = [(rnd.uniform(-180, 180), rnd.uniform(-90, 90)) for _ in range(count)]
    places += [(rnd.uniform(-180, 180), rnd.choice([-1, 1]) * rnd.uniform(55, 80)) for _ in range(count // 2)]
    for (lon, lat), when in zip(places, instants(rnd, len(places))):
        cases.append((lon, lat, rnd.choice([0.0, -500.0, rnd.uniform(0, 9000)]), *when))
    for lat in (90.0, -90.0, 89.9, -89.9, 80.0, -80.0, 75.0, 70.0, 66.6, 62.0, 51.5, 0.0, -0.0):
        for lon in (-180.0, 180.0, 0.0, 10.0, -170.0):
            for when in ((2024, 3, 5, 0, 0, 0.0), (2024, 6, 21, 12, 0, 0.0), (2024, 12, 21, 6, 30, 0.5),
                         (2024, 10, 10, 0, 0, 0.0), (2024, 7, 28, 0, 0, 59.999999)):
                cases.append((lon, lat, 0.0, *when))
    cases += [(180.5, 0, 0, *SUN_AT), (0, -90.5, 0, *SUN_AT), (0, 0, 20000, *SUN_AT), (math.nan, 0, 0, *SUN_AT)]
    return cases


def look_places():
    """Places, heights and satellite longitudes for the look angles."""
    latitudes = [x * 7.5 for x in range(-12, 13)] + [-0.0, 1e-9, -1e-9, 1e-200, 36.61087110483754, -36.6]
    cases = [(lon, lat, elev, sat) for lon in range(-180, 181, 20) for lat in latitudes
             for elev in (0.0, 2222.0, -10000.0) for sat in (-180.0, -170.0, 0.0, 100.0, 140.0, 180.0)]
    cases += [(101.0, x / 7, 0.0, 101.0) for x in range(-630, 631, 13)]  # the satellite on the observer's meridian
    cases += [(181, 0), (0, 91), (0, 0, 10000.5), (0, 0, 0, -180.5), (math.nan, 0), (0, 0, 0, math.nan)]
    return cases


def main():
    rnd = random.Random(2024)
    counts = [same(Astronomy.sun, port_sun, observations(rnd, 2000)),
              same(Astronomy.moon, port_moon, observations(rnd, 1200)),
              same(Astronomy.geostationarySatellite, port_satellite, look_places())]
    say("Astronomy's sun, moon and geostationary look angles against astral and plain Python ports, "
        "as ratios, each timing about 0.1 s of calls", REPEAT)
    print(f"Python {sys.version.split()[0]}, astral {astral.__version__}; the ports' answers checked against "
          f"the module's: sun {counts[0]:,}, moon {counts[1]:,}, look angles {counts[2]:,} calls")
    sun_moment = dt.datetime(*SUN_AT[:5], tzinfo=pytz.utc)
    moon_moment = dt.datetime(*MOON_AT[:5], tzinfo=pytz.utc)
    report("Astronomy.sun", lambda: Astronomy.sun(*PLACE, *SUN_AT),
           [("astral", lambda: astral_sun(sun_moment)),
            ("a plain Python port", lambda: port_sun(*PLACE, *SUN_AT))], 5)
    report("Astronomy.moon", lambda: Astronomy.moon(*PLACE, *MOON_AT),
           [("astral", lambda: astral_moon(moon_moment)),
            ("a plain Python port", lambda: port_moon(*PLACE, *MOON_AT))], 5)
    report("Astronomy.geostationarySatellite", lambda: Astronomy.geostationarySatellite(*PLACE),
           [("a plain Python transcription", lambda: port_satellite(*PLACE))], 20)


if __name__ == "__main__":
    main()
