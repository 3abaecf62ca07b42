"""Zones, Gauss-Krüger, Web Mercator, Albers and Lambert, checked against
worked values and against PROJ (through pyproj) as an independent peer."""
import ast
import math
import os

import pytest
from pyproj import Transformer

from conftest import raises_message
from test_projection_arithmetic import gauss_inverse

from models.ellipsoid import Projection, ProjectionHelper

INVF = {1954: 298.3, 1980: 298.257, 1984: 298.257223563, 2000: 298.257222101}
A = {1954: 6378245.0, 1980: 6378140.0, 1984: 6378137.0, 2000: 6378137.0}
NAN = float("nan")


# ---- zones and central meridians -----------------------------------------

@pytest.mark.parametrize("longitude, code, zone", [
    (0.0, 6, 1), (6.0, 6, 2), (-6.0, 6, 60), (-0.5, 6, 60), (180.0, 6, 31), (-180.0, 6, 31),
    (-1e-14, 6, 1), (-1e-13, 6, 60), (200 - 200, 5, 1),
    (0.0, 3, 1), (0.5, 3, 1), (1.49, 3, 1), (1.5, 3, 1), (3.0, 3, 1), (4.5, 3, 2),
    (-0.5, 3, 120), (-1.5, 3, 120), (178.5, 3, 60), (180.0, 3, 60), (-178.5, 3, 61),
])
def test_zone(longitude, code, zone):
    assert Projection.zone(longitude, code) == zone


@pytest.mark.parametrize("kwargs, result", [
    ({"longitude": 117.0}, 117.0), ({"longitude": 180.0}, -177.0), ({"longitude": -0.5}, -3.0),
    ({"longitude": 117.0, "zoneCode": 3}, 117), ({"longitude": 180.0, "zoneCode": 3}, 180),
    ({"longitude": 0.5, "zoneCode": 3}, 3), ({"longitude": -0.5, "zoneCode": 3}, 0),
    ({"zone": 1}, 3.0), ({"zone": 30}, 177.0), ({"zone": 31}, -177.0), ({"zone": 60}, -3.0),
    ({"zone": 61, "zoneCode": 3}, -177), ({"zone": 120, "zoneCode": 3}, 0),
    ({"longitude": 117.0, "zone": 5}, 117.0),
])
def test_central_meridian(kwargs, result):
    value = Projection.centralMeridian(**kwargs)
    assert value == result and type(value) is type(result)


@pytest.mark.parametrize("call, message", [
    (lambda: Projection.zone(200), "Invalid [longitude: 200.0] parameter. Should be between -180 and +180."),
    (lambda: Projection.zone(NAN), "Invalid [longitude: nan] parameter. Should be between -180 and +180."),
    (lambda: Projection.centralMeridian(zone=61), "Invalid [zone: 61] parameter. Should be between 1 and 60."),
    (lambda: Projection.centralMeridian(zone=0, zoneCode=3),
     "Invalid [zone: 0] parameter. Should be between 1 and 120."),
    (lambda: Projection.centralMeridian(zone=10**30), "Invalid [zone: " + str(10**30) +
     "] parameter. Should be between 1 and 60."),
    (lambda: Projection.centralMeridian(), "Invalid [zone] parameter."),
    (lambda: Projection.centralMeridian(200.0, 20),
     "Invalid [longitude: 200.0] parameter. Should be between -180 and +180."),
])
def test_zone_errors(call, message):
    raises_message(message, call)


@pytest.mark.parametrize("call", [
    lambda: Projection.zone(1.0, True), lambda: Projection.zone(1.0, None),
    lambda: Projection.centralMeridian(117), lambda: Projection.gaussKruger(longitude=100, latitude=36.0),
    lambda: Projection.webMercator(120, 30.0), lambda: Projection.albers(100, 30.0),
    lambda: Projection.lambert(10.0, 30.0, crs=True),
])
def test_argument_types(call):
    with pytest.raises(TypeError, match="has incorrect type"):
        call()


def test_calls_go_through_the_class():
    class Sub(ProjectionHelper):
        @classmethod
        def zone(cls, longitude, zoneCode=6):
            return 20

    assert Sub.centralMeridian(1.0) == 117.0
    # gaussKruger asks the class for the meridian, so the override is seen.
    assert Sub.gaussKruger(longitude=118.0, latitude=30.0) == Projection.gaussKruger(117.0, longitude=118.0,
                                                                                    latitude=30.0)

    class Bad(Projection):
        @classmethod
        def zone(cls, longitude, zoneCode=6):
            return 1.5

    with pytest.raises(TypeError, match="Expected int, got float"):
        Bad.centralMeridian(1.0)


# ---- Gauss-Krüger ----------------------------------------------------------

def tmerc(crs, meridian):
    proj = f"+proj=tmerc +lat_0=0 +lon_0={meridian} +k=1 +x_0=0 +y_0=0 +a={A[crs]} +rf={INVF[crs]} +units=m"
    return Transformer.from_crs(f"+proj=longlat +a={A[crs]} +rf={INVF[crs]}", proj, always_xy=True)


@pytest.mark.parametrize("crs", [1954, 1980, 1984, 2000])
@pytest.mark.parametrize("dl", [-3.0, -1.7, 0.0, 0.4, 2.2, 3.0])
@pytest.mark.parametrize("latitude", [-60.0, -12.5, 0.0, 23.0, 45.0, 80.0])
def test_gauss_kruger_against_proj(crs, dl, latitude):
    meridian = 117.0
    longitude = meridian + dl
    easting, northing = Projection.gaussKruger(meridian, longitude=longitude, latitude=latitude, crs=crs)
    zone = math.floor(longitude / 6) + 1
    x, y = tmerc(crs, meridian).transform(longitude, latitude)
    assert easting - zone * 1000000.0 - 500000.0 == pytest.approx(x, abs=1e-4)
    assert northing == pytest.approx(y, abs=1e-4)
    back = Projection.gaussKruger(meridian, x=northing, y=easting, crs=crs)
    assert back == pytest.approx((longitude, latitude), abs=1e-7)  # the series' own truncation at 3 degrees


def test_gauss_kruger_worked_values():
    easting, northing = Projection.gaussKruger(99.0, longitude=100.0, latitude=36.0)
    assert easting // 1000000 == 17
    assert easting - 17e6 == pytest.approx(590165.115456953, abs=1e-5)
    assert northing == pytest.approx(3986005.1900442634, abs=1e-5)
    assert Projection.gaussKruger(longitude=100.0, latitude=36.0) == (easting, northing)
    back = Projection.gaussKruger(x=northing, y=easting)
    assert back == pytest.approx((100.0, 36.0), abs=1e-11)


def test_gauss_kruger_datums_differ():
    results = {crs: Projection.gaussKruger(117.0, longitude=118.0, latitude=30.0, crs=crs) for crs in A}
    assert abs(results[1984][1] - results[2000][1]) == pytest.approx(0.001, abs=0.001)
    assert abs(results[1980][1] - results[2000][1]) == pytest.approx(1.5, abs=0.5)
    assert abs(results[1954][1] - results[2000][1]) == pytest.approx(60, abs=10)


@pytest.mark.parametrize("y, expected", [
    (20 * 1000000 + 500000.0, (117.0, 0.0)), (39 * 1000000 + 500000.0, (117.0, 0.0)),
    (20 * 1000000.0, (117.0, 0.0)), (25 * 1000000 + 500000.0, (147.0, 0.0)),
])
def test_gauss_kruger_zone_in_easting(y, expected):
    assert Projection.gaussKruger(x=0.0, y=y) == expected


def test_gauss_kruger_zone_numbers():
    west, north_w = Projection.gaussKruger(longitude=-1.0, latitude=10.0)
    assert west // 1000000 == 30
    assert (west, north_w) == Projection.gaussKruger(-3.0, longitude=-1.0, latitude=10.0)
    for zero in (0.0, -0.0):
        e, _ = Projection.gaussKruger(longitude=zero, latitude=10.0)
        assert e < 1000000
    e119, n119 = Projection.gaussKruger(120.0, longitude=119.0, latitude=30.0)
    e121, n121 = Projection.gaussKruger(120.0, longitude=121.0, latitude=30.0)
    assert n119 == n121 and e119 // 1e6 == 20 and e121 // 1e6 == 21
    assert (e119 - 20.5e6) == pytest.approx(-(e121 - 21.5e6), abs=1e-9)
    assert Projection.gaussKruger(x=n119, y=e119)[0] == pytest.approx(116.0)
    assert Projection.gaussKruger(x=n121, y=e121)[0] == pytest.approx(124.0)
    assert Projection.gaussKruger(120.0, x=n121, y=e121) == pytest.approx((121.0, 30.0), abs=1e-9)


def test_gauss_kruger_across_the_antimeridian():
    # 180 lies 3 degrees west of the meridian -177 of its zone: the difference
    # is taken as -3, not 357, and the point lands next to (-179, 10).
    e180, n180 = Projection.gaussKruger(longitude=180.0, latitude=10.0)
    e179, n179 = Projection.gaussKruger(-177.0, longitude=-179.0, latitude=10.0)
    x, y = tmerc(2000, -177.0).transform(180.0, 10.0)
    assert e180 - 31.5e6 == pytest.approx(x, abs=1e-4) and n180 == pytest.approx(y, abs=1e-4)
    gap = math.hypot((e180 - 31e6) - (e179 - 1e6), n180 - n179)
    assert gap == pytest.approx(109_600, rel=0.01)


# About a meridian at the antimeridian the inverse comes back in [-180, 180],
# where the forward projection accepts it again.
@pytest.mark.parametrize("meridian, longitude", [
    (180.0, -177.0), (180.0, -179.5), (180.0, 178.0), (-180.0, 177.0), (-180.0, -178.0), (-180.0, 180.0),
    (177.0, -179.0), (-177.0, 179.0),
])
@pytest.mark.parametrize("latitude", [-40.0, 0.5, 30.0])
def test_gauss_kruger_inverse_longitude_within_180(meridian, longitude, latitude):
    easting, northing = Projection.gaussKruger(meridian, longitude=longitude, latitude=latitude)
    lon, lat = Projection.gaussKruger(meridian, x=northing, y=easting)
    assert -180.0 <= lon <= 180.0
    assert math.remainder(lon - longitude, 360.0) == pytest.approx(0.0, abs=1e-6)
    assert lat == pytest.approx(latitude, abs=1e-6)
    assert Projection.gaussKruger(meridian, longitude=lon, latitude=lat)[1] == pytest.approx(northing, abs=1e-3)


@pytest.mark.parametrize("kwargs, message", [
    ({"crs": 0}, "Invalid [crs] parameter."),
    ({"x": 1.0}, "Invalid parameter."),
    ({"x": 0.0, "y": 500000.0}, "Invalid [y] parameter."),
    ({"x": 0.0, "y": 61 * 1000000 + 500000.0},
     "Invalid [centralMeridian: 183] parameter. Should be between -180 and +180."),
    ({"centralMeridian": 190.0, "x": 0.0, "y": 0.0},
     "Invalid [centralMeridian: 190.0] parameter. Should be between -180 and +180."),
    ({"centralMeridian": 0.0, "longitude": 190.0, "latitude": 0.0},
     "Invalid [longitude: 190.0] parameter. Should be between -180 and +180."),
    ({"longitude": 10.0, "latitude": 91.0}, "Invalid [latitude: 91.0] parameter. Should be between -90 and +90."),
    ({"x": NAN, "y": 20500000.0}, "Invalid [x: nan] parameter."),
    ({"centralMeridian": 117.0, "x": NAN, "y": 500000.0}, "Invalid [x: nan] parameter."),
    ({"centralMeridian": 117.0, "x": -NAN, "y": -1000.0}, "Invalid [x: nan] parameter."),
])
def test_gauss_kruger_errors(kwargs, message):
    raises_message(message, Projection.gaussKruger, **kwargs)


def test_gauss_kruger_natural_eastings():
    assert Projection.gaussKruger(117.0, x=0.0, y=500000.0) == (117.0, 0.0)
    assert Projection.gaussKruger(117.0, x=0.0, y=-1000.0)[0] < 117.0
    assert Projection.gaussKruger(117.0, x=0.0, y=499000.0)[0] < 117.0


@pytest.mark.parametrize("kwargs, error", [
    ({"centralMeridian": 3.0, "longitude": math.inf, "latitude": 0.0}, OverflowError),
    ({"x": 0.0, "y": math.inf}, OverflowError),
    ({"x": math.inf, "y": 20500000.0}, ValueError),
])
def test_gauss_kruger_host_errors(kwargs, error):
    with pytest.raises(error):
        Projection.gaussKruger(**kwargs)


def test_gauss_kruger_absurd_northing_terminates():
    # The footpoint iteration is capped: the call returns a pair, meaningless but bounded.
    result = Projection.gaussKruger(117.0, x=1e13, y=500000.0)
    assert type(result) is tuple and len(result) == 2 and all(type(v) is float for v in result)


@pytest.mark.parametrize("crs", [1954, 2000])
def test_gauss_kruger_footpoint_to_the_last_digit_pole_to_pole(crs):
    # The footpoint iteration leaves out a last Newton step that cannot move it;
    # northings on a fine grid pole to pole, past the poles and across the
    # bound where the full iteration takes over, all give the plain
    # transcription's bits.
    northings = [k * 9876.5 + 0.25 for k in range(-2150, 2151)]
    northings += [sign * 2e7 * (1 + k * 1e-9) for sign in (1.0, -1.0) for k in range(-20, 21)]
    northings += [0.0, -0.0, 1e-300, 3.0, -250.0, 10001965.7, -10001965.7]
    for x in northings:
        lon, lat = gauss_inverse(crs, 117.0, x, 312345.6)
        if abs(lon) > 180:  # past a pole the longitude is brought back within 180
            lon = math.remainder(lon, 360.0)
        assert Projection.gaussKruger(117.0, x=x, y=312345.6, crs=crs) == (lon, lat), x


def frozen_calls():
    """The calls of gauss_kruger_frozen.txt with the outcomes recorded there, by direction."""
    def value(token):
        return float(token) if token.lstrip("-") in ("nan", "inf") else ast.literal_eval(token)

    calls = {"f": [], "i": []}
    path = os.path.join(os.path.dirname(__file__), "gauss_kruger_frozen.txt")
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#"):
                continue
            given, expected = line.rstrip("\n").split(" : ", 1)
            direction, crs, meridian, p, q = given.split()
            names = ("longitude", "latitude") if direction == "f" else ("x", "y")
            kwargs = {names[0]: value(p), names[1]: value(q), "crs": value(crs)}
            if meridian != "None":
                kwargs["centralMeridian"] = value(meridian)
            calls[direction].append((given, kwargs, expected))
    return calls


def outcome(kwargs):
    try:
        first, second = Projection.gaussKruger(**kwargs)
    except Exception as e:
        return f"{type(e).__name__}: {e}"
    return f"{first.hex()} {second.hex()}"


@pytest.mark.parametrize("direction", ["f", "i"])
def test_gauss_kruger_frozen_results(direction):
    # Every result and message as recorded, to the last bit: a faster footpoint
    # iteration or binding must not move any of them.
    calls = frozen_calls()[direction]
    assert len(calls) > 250
    wrong = [f"{given}: {outcome(kwargs)} != {expected}" for given, kwargs, expected in calls
             if outcome(kwargs) != expected]
    assert not wrong, "\n".join(wrong[:20])


# ---- Web Mercator ------------------------------------------------------------

WEB = Transformer.from_crs("EPSG:4326", "EPSG:3857", always_xy=True)


@pytest.mark.parametrize("longitude", [-180.0, -120.5, 0.0, 33.3, 179.9])
@pytest.mark.parametrize("latitude", [-85.0, -30.0, 0.0, 12.0, 60.0, 85.0])
def test_web_mercator_against_epsg_3857(longitude, latitude):
    x, y = Projection.webMercator(longitude, latitude)
    px, py = WEB.transform(longitude, latitude)
    assert (x, y) == pytest.approx((px, py), abs=1e-6)
    assert Projection.webMercator(x=x, y=y) == pytest.approx((longitude, latitude), abs=1e-12)


def test_web_mercator_edges():
    x, y = Projection.webMercator(180.0, 0.0)
    assert x == math.pi * 6378137.0 and y != 0.0 and abs(y) < 1e-9
    assert Projection.webMercator(x=0.0, y=0.0) == (0.0, 0.0)
    assert Projection.webMercator(x=4 * 6378137.0, y=0.0)[0] > 180
    assert Projection.webMercator(x=0.0, y=-1e9)[1] == -90.0
    assert Projection.webMercator(0.0, 90.0)[1] > 1e8
    assert Projection.webMercator(120.0, 30.0, 1.0, 2.0) == Projection.webMercator(120.0, 30.0)
    with pytest.raises(ValueError, match="math domain error"):
        Projection.webMercator(0.0, -90.0)
    with pytest.raises(OverflowError, match="math range error"):
        Projection.webMercator(x=0.0, y=5e9)
    raises_message("Invalid parameter.", Projection.webMercator, 1.0)
    raises_message("Invalid [longitude: 200.0] parameter. Should be between -180 and +180.",
                   Projection.webMercator, 200.0, 100.0)


# ---- Albers ---------------------------------------------------------------------

def aea(crs, meridian, origin, p1, p2):
    sphere = f"+a={A[crs]} +b={A[crs]}"
    return Transformer.from_crs(f"+proj=longlat {sphere}", f"+proj=aea +lat_0={origin} +lon_0={meridian} "
                                f"+lat_1={p1} +lat_2={p2} +x_0=0 +y_0=0 {sphere}", always_xy=True)


@pytest.mark.parametrize("crs", [1954, 2000])
@pytest.mark.parametrize("cone", [(105.0, 0.0, 25.0, 47.0), (0.0, 0.0, -20.0, -50.0), (10.0, 35.0, 30.0, 30.0)])
@pytest.mark.parametrize("point", [(110.0, 35.0), (80.0, -10.0), (170.0, 60.0), (10.0, -30.0)])
def test_albers_against_proj(crs, cone, point):
    meridian, origin, p1, p2 = cone
    x, y = Projection.albers(*point, meridian, origin, p1, p2, crs=crs)
    px, py = aea(crs, meridian, origin, p1, p2).transform(*point)
    assert (x, y) == pytest.approx((px, py), abs=1e-6)


def test_albers_worked_values():
    e, n = Projection.albers(105.0, 35.0, 105.0, 0.0, 25.0, 47.0)
    assert e == 0.0 and n > 0
    e, n = Projection.albers(110.0, 35.0, 105.0, 0.0, 25.0, 47.0)
    assert e > 0
    assert Projection.albers(centralMeridian=105.0, parallel1=25.0, parallel2=47.0, x=e, y=n) == \
        pytest.approx((110.0, 35.0), abs=1e-9)
    assert Projection.albers(0.0, 0.0) == (0.0, 0.0)
    assert Projection.albers(110.0, 35.0, crs=1984) == Projection.albers(110.0, 35.0, crs=2000)
    e, n = Projection.albers(10.0, -30.0, 0.0, 0.0, -20.0, -50.0)
    assert n < 0
    assert Projection.albers(parallel1=-20.0, parallel2=-50.0, x=e, y=n) == pytest.approx((10.0, -30.0), abs=1e-9)
    assert Projection.albers(100.0, 30.0, 100) == Projection.albers(100.0, 30.0, 100.0)


# A pole on a standard parallel: the quantity under the root is zero, and may
# round to just below it.
@pytest.mark.parametrize("latitude, p1, p2, origin", [
    (90.0, -10.0, 90.0, 0.0), (90.0, 90.0, -10.0, 0.0), (-90.0, 79.10960664711752, -90.0, 0.0),
    (-90.0, 87.95330393672873, -90.0, 0.0), (90.0, -76.42266384003376, 90.0, 0.0), (90.0, 90.0, 30.0, 90.0),
    (0.0, -10.0, 90.0, 90.0), (-90.0, -90.0, -45.0, -90.0),
])
def test_albers_at_a_pole_on_a_standard_parallel(latitude, p1, p2, origin):
    s1, s2 = math.sin(math.radians(p1)), math.sin(math.radians(p2))
    n = 0.5 * (s1 + s2)

    def radius(phi):  # the factored form, never below zero in range
        return math.sqrt(max(0.0, 1 + s1 * s2 - (s1 + s2) * math.sin(math.radians(phi)))) / n

    theta = n * math.radians(10.0)
    expected = (radius(latitude) * math.sin(theta) * A[2000],
                (radius(origin) - radius(latitude) * math.cos(theta)) * A[2000])
    assert Projection.albers(10.0, latitude, 0.0, origin, p1, p2) == pytest.approx(expected, rel=1e-9, abs=1e-3)


@pytest.mark.parametrize("call, error", [
    (lambda: Projection.albers(10.0, 10.0, parallel1=30.0, parallel2=-30.0), ZeroDivisionError),
    (lambda: Projection.albers(parallel1=0.0, parallel2=0.0), ZeroDivisionError),
    (lambda: Projection.albers(x=1e8, y=1e8), ValueError),
])
def test_albers_host_errors(call, error):
    with pytest.raises(error):
        call()


@pytest.mark.parametrize("fn", [Projection.albers, Projection.lambert])
@pytest.mark.parametrize("kwargs, message", [
    ({"centralMeridian": 181, "crs": 0}, "Invalid [crs] parameter."),
    ({"centralMeridian": 200}, "Invalid [centralMeridian: 200.0] parameter. Should be between -180 and +180."),
    ({"originLatitude": NAN}, "Invalid [originLatitude: nan] parameter. Should be between -90 and +90."),
    ({"parallel1": 91}, "Invalid [parallel1: 91.0] parameter. Should be between -90 and +90."),
    ({"parallel2": -91}, "Invalid [parallel2: -91.0] parameter. Should be between -90 and +90."),
    ({"longitude": 1.0}, "Invalid parameter."),
    ({"longitude": 200.0, "latitude": 100.0}, "Invalid [longitude: 200.0] parameter. Should be between -180 and +180."),
    ({"longitude": NAN, "latitude": 0.0}, "Invalid [longitude: nan] parameter. Should be between -180 and +180."),
    ({"longitude": 0.0, "latitude": 90.5}, "Invalid [latitude: 90.5] parameter. Should be between -90 and +90."),
])
def test_conic_errors(fn, kwargs, message):
    raises_message(message, fn, **kwargs)


# ---- Lambert ------------------------------------------------------------------------

def lcc(crs, meridian, origin, p1, p2):
    ell = f"+a={A[crs]} +rf={INVF[crs]}"
    return Transformer.from_crs(f"+proj=longlat {ell}", f"+proj=lcc +lat_0={origin} +lon_0={meridian} "
                                f"+lat_1={p1} +lat_2={p2} +x_0=0 +y_0=0 {ell}", always_xy=True)


@pytest.mark.parametrize("crs", [1954, 1980, 1984, 2000])
@pytest.mark.parametrize("cone", [(0.0, 0.0, 20.0, 50.0), (105.0, 0.0, 25.0, 47.0), (0.0, 0.0, -20.0, -50.0)])
@pytest.mark.parametrize("point", [(10.0, 30.0), (110.0, 35.0), (-20.0, -45.0), (60.0, 70.0)])
def test_lambert_against_proj(crs, cone, point):
    meridian, origin, p1, p2 = cone
    x, y = Projection.lambert(*point, meridian, origin, p1, p2, crs=crs)
    px, py = lcc(crs, meridian, origin, p1, p2).transform(*point)
    assert (x, y) == pytest.approx((px, py), abs=1e-6)
    back = Projection.lambert(centralMeridian=meridian, originLatitude=origin, parallel1=p1, parallel2=p2,
                              x=x, y=y, crs=crs)
    assert back == pytest.approx(point, abs=1e-9)


def test_lambert_worked_values():
    e, n = Projection.lambert(10.0, 30.0)
    assert e > 0 and n > 0
    assert Projection.lambert(0.0, 0.0) == (0.0, 0.0)
    assert Projection.lambert(105.0, 35.0, 105.0, 0.0, 25.0, 47.0)[0] == 0.0
    south = Projection.lambert(10.0, -30.0, parallel1=-20.0, parallel2=-50.0)
    assert south[0] == pytest.approx(e, abs=1e-6) and south[1] == pytest.approx(-n, abs=1e-6)
    d54 = Projection.lambert(10.0, 30.0, crs=1954)
    d84 = Projection.lambert(10.0, 30.0, crs=1984)
    assert 10 < math.dist(d54, (e, n)) < 200
    assert d84 != (e, n) and math.dist(d84, (e, n)) < 1e-3
    apex = Projection.lambert(33.0, 90.0)
    assert apex[0] == 0.0
    with pytest.raises(ZeroDivisionError):
        Projection.lambert(x=apex[0], y=apex[1])


@pytest.mark.parametrize("kwargs, error", [
    ({"parallel1": 30.0, "parallel2": 30.0}, ZeroDivisionError),
    ({"parallel1": 30.0, "parallel2": -30.0}, ZeroDivisionError),
    ({"parallel1": 0.0, "parallel2": 0.0}, ZeroDivisionError),
    ({"parallel1": 90.0, "parallel2": 50.0}, ValueError),
    ({"parallel1": 20.0, "parallel2": 90.0}, ZeroDivisionError),
    ({"parallel1": -20.0, "parallel2": -50.0, "originLatitude": 90.0}, ValueError),
])
def test_lambert_host_errors(kwargs, error):
    with pytest.raises(error):
        Projection.lambert(**kwargs)
