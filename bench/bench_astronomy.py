"""Astronomy per call, against what a Python user would otherwise run.

Peers, timed in the same run:
- astral (pure Python): the sun's position plus noon, midnight and the six
  altitude pairs of the day-phase table; the moon's position, phase, rise
  and set.
- a plain Python port of the same formulas, with the same time stamps and
  text results (the fastest pure-Python way to the very same quantities).
- for the geostationary look angles, a NumPy-free Python transcription, each
  sine, cosine and tangent of the latitude taken once.
Each port's answer is checked against the module's first, at several places
for the look angles.
Prints microseconds per call and how many times faster the module is, timed as
bench/timing.py describes (collector on, results freed inside the clock,
medians of alternating repeats).
"""
import datetime as dt
import math
import sys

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
RAD = math.pi / 180
J2000 = 2451545
OBLIQUITY = RAD * 23.4397
LOCAL = tz.tzlocal()  # the server's zone, made once
TABLE = [(-0.833, "sunrise", "sunset"), (-0.3, "sunriseEnd", "sunsetStart"), (-6.0, "dawn", "dusk"),
         (-12.0, "nauticalDawn", "nauticalDusk"), (-18.0, "nightEnd", "night"), (6.0, "morning", "evening")]


# ---- a Python port of the same formulas -------------------------------------

def to_julian(t):
    year, month, day = t.year, t.month, t.day
    if month <= 2:
        month += 12
        year -= 1
    g = 2 - int(year / 100) + int(year / 400) if (year, month, day) >= (1582, 10, 15) else 0
    j = int(365.25 * (year + 4712)) + int(30.61 * (month + 1)) + day - 63.5 + g
    return j + t.hour / 24 + t.minute / 60 / 24 + t.second / 60 / 60 / 24


def from_julian(julian):
    frac, julian = math.modf(julian + 0.5)
    if julian >= 2299161:
        julian += 10
        a = int((julian - 2268993) / 36524.25)
        julian = julian + a - int((a + 3) / 4)
    y = int(julian / 365.25) - 4712
    year = y
    day_of_year = julian - int(365.25 * (year + 4712)) - 1
    while day_of_year < 59:
        year -= 1
        day_of_year = julian - int(365.25 * (year + 4712)) - 1
    m = int((day_of_year + 64) / 30.61) - 1
    d = int(day_of_year - int(30.61 * (m + 1)) + 64)
    frac, hh = math.modf(frac * 24)
    frac, mm = math.modf(frac * 60)
    ss = frac * 60
    return dt.datetime(y, m - 12 if m > 12 else m, d, int(hh), int(mm), int(ss),
                       int((ss - int(ss)) * 1000 * 1000), tzinfo=pytz.utc)


def equatorial(l, b):
    dec = math.asin(math.sin(b) * math.cos(OBLIQUITY) + math.cos(b) * math.sin(OBLIQUITY) * math.sin(l))
    ra = math.atan2(math.sin(l) * math.cos(OBLIQUITY) - math.tan(b) * math.sin(OBLIQUITY), math.cos(l))
    return ra, dec


def sun_longitude(d):
    m = RAD * (357.5291 + 0.98560028 * d)
    c = RAD * (1.9148 * math.sin(m) + 0.02 * math.sin(2 * m) + 0.0003 * math.sin(3 * m))
    return m, m + c + RAD * 102.9372 + math.pi


def horizontal(h, phi, dec):
    az = math.atan2(math.sin(h), math.cos(h) * math.sin(phi) - math.tan(dec) * math.cos(phi))
    alt = math.asin(math.sin(phi) * math.sin(dec) + math.cos(phi) * math.cos(dec) * math.cos(h))
    return az, alt


def front_end(lon, lat, elev, fields):
    year, month, day, hour, minute, second = fields
    when = dt.datetime(year, month, day, hour, minute, int(second), int((second - int(second)) * 1e6),
                       tzinfo=pytz.utc)
    server = when.astimezone(LOCAL)
    stamp = {"UTC": str(when), "ServerDateTime": str(server), "ServerTimeZone": server.tzname()}
    return when, stamp, {"Longitude": lon, "Latitude": lat, "Elevation": elev}


def port_sun(lon, lat, elev, *fields):
    when, stamp, place = front_end(lon, lat, elev, fields)
    lw, phi = -lon * RAD, lat * RAD
    dip = -2.076 * math.sqrt(elev) / 60 if elev > 0 else 0.0
    d = to_julian(when) - J2000
    ra, dec = equatorial(sun_longitude(d)[1], 0)
    az, alt = horizontal(RAD * (280.16 + 360.9856235 * d) - lw - ra, phi, dec)
    n = round(d - 0.0009 - lw / (2 * math.pi))
    ds = 0.0009 + lw / (2 * math.pi) + n
    m, l = sun_longitude(ds)
    dec = equatorial(l, 0)[1]

    def transit(t):
        return J2000 + t + 0.0053 * math.sin(m) - 0.0069 * math.sin(2 * l)

    noon = transit(ds)
    events = [("noon", noon), ("midnight", noon - 0.5)]
    for angle, rising, setting in TABLE:
        h0 = (angle + dip) * RAD
        w = math.acos((math.sin(h0) - math.sin(phi) * math.sin(dec)) / (math.cos(phi) * math.cos(dec)))
        jset = transit(0.0009 + (w + lw) / (2 * math.pi) + n)
        events += [(rising, noon - (jset - noon)), (setting, jset)]
    events.sort(key=lambda e: e[1])
    return {"Body": "Sun", "TimeStamp": stamp, "Location": place, "Azimuth": 180 + az / RAD,
            "Altitude": alt / RAD, "Distance": 149598000,
            "Phase": {name: str(from_julian(j)) for name, j in events}}


def moon_coords(d):
    lm = RAD * (218.316 + 13.176396 * d)
    m = RAD * (134.963 + 13.064993 * d)
    f = RAD * (93.272 + 13.22935 * d)
    ra, dec = equatorial(lm + RAD * 6.289 * math.sin(m), RAD * 5.128 * math.sin(f))
    return ra, dec, 385001 - 20905 * math.cos(m)


def moon_place(lon, lat, when):
    lw, phi = -lon * RAD, lat * RAD
    d = to_julian(when) - J2000
    ra, dec, dist = moon_coords(d)
    h = RAD * (280.16 + 360.9856235 * d) - lw - ra
    az, alt = horizontal(h, phi, dec)
    pa = math.atan2(math.sin(h), math.tan(phi) * math.cos(dec) - math.sin(dec) * math.cos(h))
    ref = 0.0002967 / math.tan(max(alt, 0) + 0.00312536 / (max(alt, 0) + 0.08901179))
    return az, alt + ref, dist, pa


def port_rise_set(lon, lat, when, alt0):
    hc = 0.133 * RAD
    start = to_julian(when)
    h0, rise, set_, up = alt0 - hc, None, None, alt0 > hc
    for i in range(1, 24, 2):
        h1 = moon_place(lon, lat, from_julian(start + i / 24))[1] - hc
        h2 = moon_place(lon, lat, from_julian(start + (i + 1) / 24))[1] - hc
        up = up and h1 > 0 and h2 > 0
        a, b = (h0 + h2) / 2 - h1, (h2 - h0) / 2
        xe = -b / (2 * a)
        ye = (a * xe + b) * xe + h1
        disc = b * b - 4 * a * h1
        roots = 0
        if disc >= 0:
            dx = math.sqrt(disc) / (abs(a) * 2)
            x1, x2 = xe - dx, xe + dx
            roots = (abs(x1) <= 1) + (abs(x2) <= 1)
            if x1 < -1:
                x1 = x2
        if roots == 1:
            if h0 < 0:
                rise = i + x1
            else:
                set_ = i + x1
        elif roots == 2:
            rise, set_ = i + (x2 if ye < 0 else x1), i + (x1 if ye < 0 else x2)
        if rise is not None and set_ is not None:
            break
        h0 = h2
    text = [None if x is None else str(from_julian(start + x / 24)) for x in (rise, set_)]
    none = rise is None and set_ is None
    return {"Rise": text[0], "Set": text[1], "AlwaysUp": none and up, "AlwaysDown": none and not up}


def port_moon(lon, lat, elev, *fields):
    when, stamp, place = front_end(lon, lat, elev, fields)
    az, alt, dist, pa = moon_place(lon, lat, when)
    d = to_julian(when) - J2000
    mra, mdec, mdist = moon_coords(d)
    sra, sdec = equatorial(sun_longitude(d)[1], 0)
    phi = math.acos(math.sin(sdec) * math.sin(mdec) + math.cos(sdec) * math.cos(mdec) * math.cos(sra - mra))
    inc = math.atan2(149598000 * math.sin(phi), mdist - 149598000 * math.cos(phi))
    angle = math.atan2(math.cos(sdec) * math.sin(sra - mra),
                       math.sin(sdec) * math.cos(mdec) - math.cos(sdec) * math.sin(mdec) * math.cos(sra - mra))
    phase = int((0.5 + 0.5 * inc * (-1 if angle < 0 else 1) / math.pi) * 360 + 0.5)
    names = [(12, "朔日"), (84, "上峨嵋月"), (96, "上弦月"), (168, "凸月"), (192, "满月"), (288, "残月"),
             (300, "下弦月"), (348, "下峨嵋月")]
    name = next((n for bound, n in names if phase < bound), "晦日")
    moon_phase = {"parallacticAngle": pa / RAD, "fraction": (1 + math.cos(inc)) / 2, "phaseName": name,
                  "angle": angle / RAD}
    moon_phase.update(port_rise_set(lon, lat, when, alt))
    return {"Body": "Moon", "TimeStamp": stamp, "Location": place, "Azimuth": 180 + az / RAD,
            "Altitude": alt / RAD, "Distance": dist, "Phase": moon_phase}


SAT_A, SAT_B, SAT_HEIGHT = 6378137.0, 6356752.314245179, 42145059.0
SAT_K2, SAT_K4 = 0.9966471893352525 ** 2, 0.9966471893352525 ** 4
SAT_INV_K2 = 1.0033640898209764 ** 2
SAT_H2 = SAT_HEIGHT ** 2


def port_satellite(lon, lat, elev=0.0, sat_lon=140.0):
    lam, phi, lam_s = RAD * lon, RAD * abs(lat), RAD * sat_lon
    cos_phi, sin_phi, tan_phi = math.cos(phi), math.sin(phi), math.tan(phi)
    r = 1 / math.sqrt((cos_phi / SAT_A) ** 2 + (sin_phi / SAT_B) ** 2)
    tan2 = tan_phi ** 2
    equator = tan2 == 0
    normal = math.atan2(SAT_K2, tan_phi)
    eg, og = SAT_A, 0.0
    if not equator:
        s = math.sqrt(1 + SAT_K4 / tan2)
        eg = r * sin_phi * s
        og = r * math.cos(phi + normal) * s
    et = eg * tan_phi * SAT_INV_K2
    gt = eg / math.sin(normal)
    cd = math.cos(lam - lam_s)
    gs = math.sqrt(og ** 2 + SAT_H2 - 2 * og * SAT_HEIGHT * cd)
    n = r * SAT_HEIGHT * cos_phi * cd - r * og * cos_phi - og * SAT_HEIGHT * cd + og * og
    f1 = SAT_H2 + og * og - 2 * og * SAT_HEIGHT * cd
    f2 = r * r + og * og - 2 * r * og * cos_phi
    pgs = math.acos(max(-1.0, min(1.0, n / math.sqrt(f1 * f2))))
    pg = eg + elev
    ps = math.sqrt(pg ** 2 + gs * gs - 2 * gs * pg * math.cos(pgs))
    slope = math.pi / 2 - pgs - math.asin(max(-1.0, min(1.0, pg * math.sin(pgs) / ps)))
    ogs = math.pi
    if og * gs != 0:
        ogs = math.acos(max(-1.0, min(1.0, (og * og + gs * gs - SAT_H2) / (2 * og * gs))))
    diff = (lam - lam_s + math.pi) % (2 * math.pi) - math.pi
    sign = (diff > 0) - (diff < 0)
    if equator:
        t = math.pi / 2
    else:
        t = math.atan2(gt * math.tan(math.pi - ogs), et)
        if ogs < math.pi / 2:
            t += math.pi
    az = math.pi + sign * t
    if lat < 0:
        az = (math.pi - az) % (2 * math.pi)
    return {"Body": "Geostationary Satellite", "Location": {"Longitude": lon, "Latitude": lat, "Elevation": elev},
            "Satellite Longitude": sat_lon, "Azimuth": az / RAD, "Altitude": slope / RAD, "Distance": ps / 1000}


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
    fns = [ours] + [peer for _, peer in peers]
    times = compare(fns, [calls_for(fn) for fn in fns], REPEAT)
    ours_us = times[0] * 1e6
    print(f"{name}: {ours_us:.2f} us per call")
    slowest_ratio = None
    for (peer_name, _), peer_time in zip(peers, times[1:]):
        peer_us = peer_time * 1e6
        ratio = peer_us / ours_us
        slowest_ratio = ratio if slowest_ratio is None else min(slowest_ratio, ratio)
        print(f"    vs {peer_name}: {peer_us:.2f} us, {ratio:.2f}x")
    verdict = "meets" if slowest_ratio >= target else "misses"
    print(f"    fastest peer {slowest_ratio:.2f}x ({verdict} the {target}x target)")


def main():
    sun_moment = dt.datetime(*SUN_AT[:5], tzinfo=pytz.utc)
    moon_moment = dt.datetime(*MOON_AT[:5], tzinfo=pytz.utc)
    assert port_sun(*PLACE, *SUN_AT)["Phase"] == Astronomy.sun(*PLACE, *SUN_AT)["Phase"]
    assert port_moon(*PLACE, *MOON_AT)["Phase"] == Astronomy.moon(*PLACE, *MOON_AT)["Phase"]
    for place in (PLACE, (-70.5, -33.4, 500.0), (140.0, 0.0, 0.0), (10.0, 60.0, 0.0), (170.0, -5.0, 10.0)):
        assert port_satellite(*place) == Astronomy.geostationarySatellite(*place), place
    say("Astronomy's sun, moon and geostationary look angles against astral and plain Python ports, "
        "as ratios, each timing about 0.1 s of calls", REPEAT)
    print(f"Python {sys.version.split()[0]}, astral {astral.__version__}")
    report("Astronomy.sun", lambda: Astronomy.sun(*PLACE, *SUN_AT),
           [("astral", lambda: astral_sun(sun_moment)), ("Python port", lambda: port_sun(*PLACE, *SUN_AT))], 5)
    report("Astronomy.moon", lambda: Astronomy.moon(*PLACE, *MOON_AT),
           [("astral", lambda: astral_moon(moon_moment)), ("Python port", lambda: port_moon(*PLACE, *MOON_AT))], 5)
    report("Astronomy.geostationarySatellite", lambda: Astronomy.geostationarySatellite(*PLACE),
           [("Python transcription", lambda: port_satellite(*PLACE))], 20)


if __name__ == "__main__":
    main()
