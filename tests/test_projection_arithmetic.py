"""The projection formulas give the host's results to the last digit.

Each formula is written here once more with Python floats and the `math`
module, in the same order of operations; the module must agree bit for bit
on seeded random samples. This is what pins the C++ arithmetic (no fused
multiply-adds, the C library's pow even where the compiler would square).
"""
import math
import random

import pytest

from models.ellipsoid import Projection

SERIES = {
    1954: (0.006693421622965863, 0.006738525414683408, 1.00505177390264, 0.00253118883004163,
           2.65613240640923e-06, 3.46857013689054e-09, 4.91369956981997e-12, 7.25789039272222e-15,
           1.07308289277072e-17),
    2000: (0.0066943800229006855, 0.006739496775478855, 1.00505250181315, 0.00253155431116305,
           2.65689758178354e-06, 3.47006782089741e-09, 4.91652747897505e-12, 7.26311014033353e-15,
           1.07400512135351e-17),
}
pi = math.pi


def arc(c, B):
    _, _, a1, b1, c1, d1, e1, f1, g1 = c
    return (a1 * B - b1 * math.sin(2 * B) + c1 * math.sin(4 * B) - d1 * math.sin(6 * B) + e1 * math.sin(8 * B)
            - f1 * math.sin(10 * B) + g1 * math.sin(12 * B))


def slope(c, B):
    _, _, a1, b1, c1, d1, e1, f1, g1 = c
    return (a1 - (b1 + b1) * math.cos(2 * B) + 4.0 * c1 * math.cos(4 * B) - 6.0 * d1 * math.cos(6 * B)
            + 8.0 * e1 * math.cos(8 * B) - 10.0 * f1 * math.cos(10 * B) + 12.0 * g1 * math.cos(12 * B))


def gauss_forward(crs, cm, lon, lat):
    c = SERIES[crs]
    e12, e22, a = c[0], c[1], Projection.datum[crs].a
    zone = math.floor(lon / 6) + 1 if lon > 0 else math.floor((lon + 180) / 6) + 1 if lon < 0 else 0
    b = lat * pi / 180
    l = (lon - cm) * pi / 180
    l2 = l * l
    t = math.tan(b)
    t2 = t * t
    t4 = t2 * t2
    cb2 = math.cos(b) * math.cos(b)
    n2 = e22 * cb2
    W = math.sqrt(1 - e12 * math.sin(b) ** 2)
    X = (1.0 - e12) * arc(c, b)
    north = a * (X + t * cb2 * l2 * (0.5 + cb2 * l2 * ((5 - t2 + 9 * n2 + 4 * n2 * n2) / 24
                                                      + (61 - 58 * t2 + t4) * cb2 * l2 / 720)) / W)
    east = a * (l * math.cos(b) * (1 + cb2 * l2 * ((1 - t2 + n2) / 6
                                                   + (5 - 18 * t2 + t4 + 14 * n2 - 58 * n2 * t2) * cb2 * l2 / 120))) / W
    return zone * 1000000.0 + 500000.0 + east, north


def gauss_inverse(crs, cm, x, y):
    c = SERIES[crs]
    e12, e22, a1, a = c[0], c[1], c[2], Projection.datum[crs].a
    if y >= 1000000:
        y = y - math.floor(y / 1000000) * 1000000.0
    if y > 0:
        y = y - 500000.0
    A0 = a * (1 - e12)
    threshold = 2.777777777777778e-09 * pi / 180
    iterate, p = x / A0 * a1, 0.0
    while abs(p - iterate) > threshold:
        p = iterate
        iterate = p + (x - A0 * arc(c, p)) / (A0 * slope(c, p))
    B = p
    W = math.sqrt(1 - e12 * math.sin(B) * math.sin(B))
    N = a / W
    t = math.tan(B)
    t2 = t * t
    t4 = t2 * t2
    n2 = e22 * math.cos(B) * math.cos(B)
    yn = y / N
    yn2 = yn * yn
    lon = cm + yn * ((1 - (1 + 2 * t2 + n2) * yn2 / 6)
                     + (5 + 28 * t2 + 24 * t4 + 6 * n2 + 8 * n2 * t2) * yn2 * yn2 / 120) / math.cos(B) * 180 / pi
    lat = (B - t / (2 * A0 / W ** 3) * y * yn * ((1 - (5 + 3 * t2 + n2 - 9 * n2 * t2) * yn2 / 12)
                                                 + (61 + 90 * t2 + 45 * t4) * yn2 * yn2 / 360)) * 180 / pi
    return lon, lat


def albers(crs, cm, o, p1, p2, lon=None, lat=None, x=None, y=None):
    a = Projection.datum[crs].a
    f1, f2 = math.radians(p1), math.radians(p2)
    n = 0.5 * (math.sin(f1) + math.sin(f2))
    C = math.pow(math.cos(f1), 2) + 2 * n * math.sin(f1)
    r0 = math.sqrt(C - 2 * n * math.sin(math.radians(o))) / n
    if lon is not None:
        th = n * (math.radians(lon) - math.radians(cm))
        r = math.sqrt(C - 2 * n * math.sin(math.radians(lat))) / n
        return (r * math.sin(th)) * a, (r0 - r * math.cos(th)) * a
    xs, ys = x / a, y / a
    th = math.atan2(xs, r0 - ys) if n > 0 else math.atan2(-xs, -(r0 - ys))
    r = math.sqrt(xs * xs + (r0 - ys) * (r0 - ys))
    return math.degrees(math.radians(cm) + th / n), math.degrees(math.asin((C - r ** 2 * n * n) / (2 * n)))


def lambert(crs, cm, o, p1, p2, lon=None, lat=None, x=None, y=None):
    a, f = Projection.datum[crs].a, Projection.datum[crs].f

    def calc_m(phi, es):
        return math.cos(phi) / math.sqrt(1 - es * math.pow(math.sin(phi), 2))

    def ratio(phi, e):
        esinphi = e * math.sin(phi)
        return math.pow((1 - esinphi) / (1 + esinphi), e * 0.5)

    def calc_t(phi, e):
        return math.tan(math.pi / 4 - phi * 0.5) / ratio(phi, e)

    def solve_phi(t_i, e):
        i, phi = 0, 0.0
        new = math.pi / 2 - 2 * math.atan(t_i * ratio(phi, e))
        while abs(new - phi) > 1e-09 and i < 10:
            i, phi = i + 1, new
            new = math.pi / 2 - 2 * math.atan(t_i * ratio(phi, e))
        return new

    rad = math.pi / 180
    es = 2 * f - f * f
    e = math.sqrt(es)
    m1, m2 = calc_m(p1 * rad, es), calc_m(p2 * rad, es)
    tF, t1, t2 = calc_t(math.radians(o), e), calc_t(p1 * rad, e), calc_t(p2 * rad, e)
    n = math.log(m1 / m2) / math.log(t1 / t2)
    F = m1 / (n * math.pow(t1, n))
    rF = (a * F) * math.pow(tF, n)
    if lon is not None:
        r = (a * F) * math.pow(calc_t(math.radians(lat), e), n)
        th = n * (math.radians(lon) - math.radians(cm))
        return 0 + r * math.sin(th), (0 + rF) - r * math.cos(th)
    th = math.atan(x / (rF - y))
    r = (1 if n > 0 else -1) * math.sqrt(x * x + (rF - y) * (rF - y))
    t = math.pow(r / (a * F), 1.0 / n)
    return math.degrees(th / n + math.radians(cm)), math.degrees(solve_phi(t, e))


def web_mercator(lon=None, lat=None, x=None, y=None):
    a = Projection.datum[1984].a
    if lon is not None:
        return math.radians(lon) * a, math.log(math.tan(math.radians(90 + lat) / 2)) * a
    return math.degrees(x / a), math.degrees(2 * math.atan(math.exp(y / a)) - math.pi / 2)


def samples(seed, count=3000):
    rng = random.Random(seed)
    for _ in range(count):
        yield rng.choice([1954, 2000]), rng.uniform(-177, 177), rng


def test_gauss_kruger_to_the_last_digit():
    for crs, cm, rng in samples(1):
        lon, lat = cm + rng.uniform(-3, 3), rng.uniform(-89.9, 89.9)
        e, n = Projection.gaussKruger(cm, longitude=lon, latitude=lat, crs=crs)
        assert (e, n) == gauss_forward(crs, cm, lon, lat)
        assert Projection.gaussKruger(cm, x=n, y=e, crs=crs) == gauss_inverse(crs, cm, n, e)


def test_conics_to_the_last_digit():
    for crs, cm, rng in samples(2):
        cone = (cm, rng.uniform(-30, 30), rng.uniform(-80, 80), rng.uniform(-80, 80))
        lon, lat = rng.uniform(-180, 180), rng.uniform(-85, 85)
        for fn, model in ((Projection.albers, albers), (Projection.lambert, lambert)):
            x, y = fn(lon, lat, *cone, crs=crs)
            assert (x, y) == model(crs, *cone, lon=lon, lat=lat)
            try:
                expected = model(crs, *cone, x=x, y=y)
            except (ValueError, ZeroDivisionError) as error:
                with pytest.raises(type(error)):
                    fn(*cone[:0], centralMeridian=cone[0], originLatitude=cone[1], parallel1=cone[2],
                       parallel2=cone[3], x=x, y=y, crs=crs)
                continue
            assert fn(centralMeridian=cone[0], originLatitude=cone[1], parallel1=cone[2], parallel2=cone[3],
                      x=x, y=y, crs=crs) == expected


def test_library_pow_near_a_tie():
    # rho * rho and the C library's pow(rho, 2) differ in the last digit here;
    # the host calls the library, and so must the module.
    cone = dict(centralMeridian=142.03035213729504, originLatitude=23.038717939292205,
                parallel1=-42.62790805826178, parallel2=-6.25471815242706)
    x, y = -16095333.847230237, -6206872.653638931
    assert Projection.albers(x=x, y=y, **cone) == albers(2000, *cone.values(), x=x, y=y)
    assert Projection.albers(x=x, y=y, **cone)[1] == 43.26086571194164


def test_web_mercator_to_the_last_digit():
    for _, _, rng in samples(3):
        lon, lat = rng.uniform(-180, 180), rng.uniform(-89.9, 89.9)
        x, y = Projection.webMercator(lon, lat)
        assert (x, y) == web_mercator(lon, lat)
        assert Projection.webMercator(x=x, y=y) == web_mercator(x=x, y=y)
