"""Astronomy.geostationarySatellite, checked against a plain vector computation."""
import math

import pytest

from models.ellipsoid import Astronomy

PLACE = (101.75232400194169, 36.61087110483754)
A_AXIS, B_AXIS, ORBIT = 6378137.0, 6356752.314245179, 42145059.0


def look(longitude, latitude, elevation=0.0, satellite=140.0):
    """The observer on the meridian ellipse at the latitude taken as the
    angle at the centre (the module's figure), `elevation` metres up the
    surface normal; the satellite on its circular orbit; the line of sight
    in the observer's east-north-up frame. Returns degrees and kilometres."""
    phi = math.radians(latitude)
    delta = math.radians(satellite - longitude)
    r = 1 / math.hypot(math.cos(phi) / A_AXIS, math.sin(phi) / B_AXIS)
    x, z = r * math.cos(phi), r * math.sin(phi)
    nx, nz = x / A_AXIS**2, z / B_AXIS**2
    norm = math.hypot(nx, nz)
    up = (nx / norm, 0.0, nz / norm)
    east = (0.0, 1.0, 0.0)
    north = (-up[2], 0.0, up[0])
    p = (x + elevation * up[0], 0.0, z + elevation * up[2])
    s = (ORBIT * math.cos(delta), ORBIT * math.sin(delta), 0.0)
    v = [si - pi for si, pi in zip(s, p)]
    dist = math.sqrt(sum(c * c for c in v))
    dot = lambda a: sum(ai * vi for ai, vi in zip(a, v))
    azimuth = math.degrees(math.atan2(dot(east), dot(north))) % 360
    return azimuth, math.degrees(math.asin(dot(up) / dist)), dist / 1000


def close(result, expected, az_tol=1e-7, alt_tol=1e-7, km_tol=1e-6):
    az, alt, km = expected
    d_az = abs((result["Azimuth"] - az + 180) % 360 - 180)
    return d_az < az_tol and abs(result["Altitude"] - alt) < alt_tol and abs(result["Distance"] - km) < km_tol


def test_worked_example():
    result = Astronomy.geostationarySatellite(*PLACE, 2222)
    assert result == {
        "Body": "Geostationary Satellite",
        "Location": {"Longitude": 101.75232400194169, "Latitude": 36.61087110483754, "Elevation": 2222.0},
        "Satellite Longitude": 140.0,
        "Azimuth": 127.2003766284867,
        "Altitude": 31.575385865111475,
        "Distance": 38447.30012331335,
    }
    assert list(result) == ["Body", "Location", "Satellite Longitude", "Azimuth", "Altitude", "Distance"]
    assert list(result["Location"]) == ["Longitude", "Latitude", "Elevation"]


@pytest.mark.parametrize(
    "elevation, altitude, distance",
    [(0, 31.5782, 38448.464), (10000, 31.5655, 38443.228), (-10000, 31.5909, 38453.701)],
)
def test_elevation_moves_only_altitude_and_range(elevation, altitude, distance):
    result = Astronomy.geostationarySatellite(*PLACE, elevation)
    assert result["Azimuth"] == 127.2003766284867
    assert result["Altitude"] == pytest.approx(altitude, abs=1e-4)
    assert result["Distance"] == pytest.approx(distance, abs=1e-3)


def test_equator_values():
    result = Astronomy.geostationarySatellite(100, 0, 0, 140)
    assert result["Altitude"] == 43.72075070716882 and result["Distance"] == 37484.00290092557
    zenith = Astronomy.geostationarySatellite(140, 0, 0, 140)
    assert zenith["Altitude"] == 90.0 and zenith["Azimuth"] == 180.0
    assert zenith["Distance"] == pytest.approx(35766.922, abs=1e-3)


@pytest.mark.parametrize(
    "args, azimuth",
    [
        ((100, 0, 0, 140), 90.0),  # due east on the equator
        ((180, 0, 0, 140), 270.0),  # due west
        ((130, -0.0, 0, 140), 90.0),  # a signed zero latitude is the equator too
        ((150, -0.0, 0, 140), 270.0),
        ((-170, 0, 0, 170), 270.0),  # across the antimeridian
    ],
)
def test_on_the_equator_east_or_west(args, azimuth):
    assert Astronomy.geostationarySatellite(*args)["Azimuth"] == azimuth


@pytest.mark.parametrize(
    "args, azimuth, altitude, distance",
    [
        # each of these went wrong before: south of the equator, across the
        # antimeridian, beyond the horizon
        ((*PLACE, 2222), 127.2004, 31.5754, 38447.300),
        ((101.75232400194169, -36.61087110483754, 2222), 52.7996, 31.5754, 38447.300),
        ((170, 36.6, 0, -170), 148.6856, 42.4256, 37572.5636),
        ((-170, 36.6, 0, 170), 211.3144, 42.4256, 37572.5636),
        ((-60, 36.6, 0, 140), 328.7296, -53.9052, 47136.836),
        ((10, 60, 0, 100), 89.9749, -8.5843, 42622.553),
    ],
)
def test_mended_cases(args, azimuth, altitude, distance):
    result = Astronomy.geostationarySatellite(*args)
    got = (result["Azimuth"], result["Altitude"], result["Distance"])
    assert got == pytest.approx((azimuth, altitude, distance), abs=1e-3)
    assert close(result, look(*args))


@pytest.mark.parametrize("latitude", [-89.0, -60.5, -36.6, -5.0, -0.25, 0.25, 5.0, 36.6, 60.5, 89.0])
@pytest.mark.parametrize("satellite", [-180.0, -150.0, -95.0, -60.0, -10.5, 0.0, 2.0, 60.0, 95.0, 150.0, 180.0])
@pytest.mark.parametrize("elevation", [0.0, 4000.0])
def test_agrees_with_vectors(latitude, satellite, elevation):
    longitude = 2.0
    result = Astronomy.geostationarySatellite(longitude, latitude, elevation, satellite)
    expected = look(longitude, latitude, elevation, satellite)
    horizontal = math.cos(math.radians(expected[1]))
    # where the line of sight is nearly vertical, its azimuth is ill-defined
    az_tol = 1e-7 / max(horizontal, 1e-9) if abs(satellite - longitude) not in (0.0, 180.0) else 1e-6
    assert close(result, expected, az_tol=az_tol), (result, expected)


@pytest.mark.parametrize("latitude", [x / 7 for x in range(-630, 631, 13)])
def test_shared_longitude_never_raises(latitude):
    """The satellite due south (or north) of the observer: the arc cosine
    arguments that round just past 1 are clamped."""
    result = Astronomy.geostationarySatellite(101.0, latitude, 0, 101.0)
    assert result["Azimuth"] == (0.0 if latitude < 0 else 180.0)
    assert close(result, look(101.0, latitude, 0, 101.0), az_tol=1e-6)


@pytest.mark.parametrize(
    "args, message",
    [
        ((181, 0), "[181.0] should be between [-180 ～ +180] in [longitude] parameter."),
        ((181, 91), "[181.0] should be between [-180 ～ +180] in [longitude] parameter."),
        ((0, 91), "[91.0] should be between [-90 ～ +90] in [latitude] parameter."),
        ((0, 0, 10000.5), "[10000.5] should be between [-10000 ～ +10000] in [elevation] parameter."),
        ((0, 0, 0, -180.5), "[-180.5] should be between [-180 ～ +180] in [satelliteLongitude] parameter."),
        ((0, 0, 0, math.inf), "[inf] should be between [-180 ～ +180] in [satelliteLongitude] parameter."),
        ((math.nan, 0), "[nan] should be between [-180 ～ +180] in [longitude] parameter."),
        ((0, math.nan), "[nan] should be between [-90 ～ +90] in [latitude] parameter."),
        ((0, 0, math.nan), "[nan] should be between [-10000 ～ +10000] in [elevation] parameter."),
    ],
)
def test_range_messages(args, message):
    with pytest.raises(Exception) as info:
        Astronomy.geostationarySatellite(*args)
    assert type(info.value) is Exception and info.value.args == (message,)


def test_argument_binding():
    with pytest.raises(TypeError, match=r"takes at least 3 positional arguments \(2 given\)"):
        Astronomy.geostationarySatellite(0)
    with pytest.raises(TypeError, match="must be real number, not str"):
        Astronomy.geostationarySatellite("0", 0)
    assert Astronomy.geostationarySatellite(0, 45, satelliteLongitude=10)["Satellite Longitude"] == 10.0
