"""Topology.length and its segment distance: worked values, the deletion of
repeated vertices in the caller's lists, the messages (a segment's failure
restated), the branch choice of the segment distance, the iteration checked
bit for bit against a plain model (tests/measure_model.py), and GeographicLib
as a peer, including the nearly and exactly antipodal segments where the
iteration gives way to GeographicLib's geodesic."""
import copy
import random

import pytest
from geographiclib.geodesic import Geodesic

import measure_model as model
from models.ellipsoid import Projection, Topology

A = {1954: 6378245.0, 1980: 6378140.0, 1984: 6378137.0, 2000: 6378137.0}


def box(west, south, east, north):
    return {"west": west, "south": south, "east": east, "north": north}


def segment(lon1, lat1, lon2, lat2, crs=2000):
    return Topology.length([[lon1, lat1], [lon2, lat2]], crs)["length"]


def peer(lon1, lat1, lon2, lat2, crs=2000):
    d = Projection.datum[crs]
    return Geodesic(d.a, d.f).Inverse(lat1, lon1, lat2, lon2)["s12"]


# ---- worked values in plain coordinates ------------------------------------

@pytest.mark.parametrize("coordinates, result, after", [
    ([[0, 0], [3, 4], [3, 4], [6, 8]], {"length": 10.0, "boundary": box(0.0, 0.0, 6.0, 8.0)}, [[0, 0], [3, 4], [6, 8]]),
    ([[[0, 0], [3, 4]], [[10, 10], [10, 12]]], {"length": 7.0, "boundary": box(0.0, 0.0, 10.0, 12.0)}, None),
    ([[[0, 0], [4, 0], [4, 3]]], {"length": 7.0, "boundary": box(0.0, 0.0, 4.0, 3.0)}, [[[0, 0], [4, 0], [4, 3]]]),
    ([[[0, 0], [4, 0], [4, 3], [0, 0]]], {"length": 12.0, "boundary": box(0.0, 0.0, 4.0, 3.0)}, None),
    ([[1, 2], [1.0, 2.0]], {"length": 0.0, "boundary": box(1.0, 2.0, 1.0, 2.0)}, [[1, 2], [1.0, 2.0]]),
    ([[1, 2], [3, 4], [1, 2]], {"length": 2 * 8 ** 0.5, "boundary": box(1.0, 2.0, 3.0, 4.0)}, [[1, 2], [3, 4], [1, 2]]),
    ([[0, 0], [3, 4]], {"length": 5.0, "boundary": box(0.0, 0.0, 3.0, 4.0)}, None),
    ("POLYGON ((0 0, 4 0, 4 3))", {"length": 12.0, "boundary": box(0.0, 0.0, 4.0, 3.0)}, None),
    ([[0, 0], (0, 0), (3, 4)], {"length": 5.0, "boundary": box(0.0, 0.0, 3.0, 4.0)},
     [[0, 0], (0, 0), (3, 4)]),
    ([["0", "0"], ["3", "4"]], {"length": 5.0, "boundary": box(0.0, 0.0, 3.0, 4.0)}, None),
])
def test_worked_values(coordinates, result, after):
    got = Topology.length(coordinates, 0)
    assert got == result and list(got) == ["length", "boundary"]
    assert list(got["boundary"]) == ["west", "south", "east", "north"]
    if after is not None:
        assert repr(coordinates) == repr(after)


def test_a_dictionary_is_rewritten_and_its_type_ignored():
    geometry = {"type": "Point", "coordinates": [[0, 0], [3, 4], [3, 4], [6, 8]]}
    assert Topology.length(geometry, 0)["length"] == 10.0
    assert geometry["coordinates"] == [[0, 0], [3, 4], [6, 8]]


def test_totals_are_the_hosts_compensated_sum():
    lines = [[[0, 0], [1e16, 0]], [[0, 0], [1, 0]], [[0, 0], [1, 0]]]
    assert Topology.length(lines, 0)["length"] == sum([1e16, 1.0, 1.0]) == 1.0000000000000002e16


@pytest.mark.parametrize("crs", [1985, -1, 10**30])
def test_other_codes_measure_plain_lengths(crs):
    assert Topology.length([[0, 0], [300, 400]], crs)["length"] == 500.0


# ---- failures ----------------------------------------------------------------

@pytest.mark.parametrize("coordinates, crs, error, message", [
    ({"type": "GeometryCollection", "geometries": []}, 0, Exception, 'Invalid [coordinates] parameter. ["coordinates" not found]'),
    ("GEOMETRYCOLLECTION (POINT (1 2))", 0, KeyError, "'coordinates'"),
    ((1, 2), 0, Exception, "[tuple] is not a valid type in [coordinates] parameter."),
    ([], 0, Exception, "Invalid [coordinates] parameter."),
    ({"type": "Point", "coordinates": [1, 2]}, 0, Exception, "Invalid [coordinates] parameter."),
    ([[]], 0, Exception, "Invalid [coordinates] parameter."),
    ([(0, 0), [1, 1]], 0, Exception, "Invalid [coordinates] parameter."),
    ([[1, 2], [1, 2]], 0, Exception, "At least 2 vertices are required in [coordinates] parameter."),
    ([[1, 2]], 0, Exception, "At least 2 vertices are required in [coordinates] parameter."),
    ([[[[0, 0], [1, 1]]]], 0, TypeError, "float() argument must be a string or a real number, not 'list'"),
    ([[[0, 0], [1, 1]], None], 0, TypeError, "Expected list, got NoneType"),
    ([[[0, 0], [1, 1]], ((0, 0), (1, 1))], 0, TypeError, "Expected list, got tuple"),
    ([[0, 0], 5], 0, TypeError, "'int' object is unsliceable"),
    ([[0, 0], [5]], 0, ValueError, "not enough values to unpack (expected 2, got 1)"),
    ([[0, 0], [1e200, 0]], 0, Exception, "[(34, 'Numerical result out of range')] in [coordinates] parameter."),
    ([[0, 0], [190, 0]], 2000, Exception,
     "[Invalid [longitude: 190.0] parameter. Should be between -180 and +180.] in [coordinates] parameter."),
    ([[0, 0], [1, 95]], 2000, Exception,
     "[Invalid [latitude: 95.0] parameter. Should be between -90 and +90.] in [coordinates] parameter."),
    ([[0, 0], [90, float("inf")]], 2000, Exception,
     "[Invalid [latitude: inf] parameter. Should be between -90 and +90.] in [coordinates] parameter."),
])
def test_failures(coordinates, crs, error, message):
    with pytest.raises(error) as info:
        Topology.length(coordinates, crs)
    assert type(info.value) is error
    assert str(info.value) == message


NAN = float("nan")


@pytest.mark.parametrize("line, crs, latitude", [
    ([[0.0, 100.0], [10.0, 0.0]], 2000, "100.0"),
    ([[0.0, NAN], [10.0, 0.0]], 2000, "nan"),
    ([[0.0, 10.0], [10.0, -95.0]], 1984, "-95.0"),
    ([[0, 91], [20, -91]], 1980, "91.0"),            # the first end before the second
    ([[0.0, 10.0], [20.0, NAN]], 1954, "nan"),
    ([[0.0, 0.0], [1.0, 0.0], [30.0, 90.5]], 2000, "90.5"),  # a later segment, after a plane one
    ([[[0.0, 0.0], [1.0, 1.0]], [[0.0, 0.0], [50.0, -1e300]]], 2000, "-1e+300"),
])
def test_latitudes_out_of_range_are_refused_on_the_ellipsoid_as_in_the_plane(line, crs, latitude):
    message = f"[Invalid [latitude: {latitude}] parameter. Should be between -90 and +90.] in [coordinates] parameter."
    with pytest.raises(Exception) as info:
        Topology.length(line, crs)
    assert type(info.value) is Exception and str(info.value) == message
    # The same vertex refused by the plane branch, a degree away from its neighbour.
    bad = next(v for part in ([line] if type(line[0][0]) is not list else line) for v in part
               if not -90 <= float(v[1]) <= 90)
    with pytest.raises(Exception) as plane:
        Topology.length([[bad[0] - 1, 0.0], bad], crs)
    assert str(plane.value) == message
    with pytest.raises(Exception) as modelled:
        model.length(copy.deepcopy(line), crs)
    assert str(modelled.value) == str(info.value.__context__)


@pytest.mark.parametrize("latitude", [90, -90, 90.0, -90.0])
def test_the_poles_are_in_range_on_the_ellipsoid(latitude):
    assert Topology.length([[0.0, 0.0], [20.0, latitude]])["length"] == model.length([[0.0, 0.0], [20.0, latitude]])["length"]


def test_a_restated_failure_keeps_the_original_as_context():
    with pytest.raises(Exception) as info:
        Topology.length([[0, 0], [1, 95]])
    assert info.value.__cause__ is None
    assert type(info.value.__context__) is Exception
    assert str(info.value.__context__) == "Invalid [latitude: 95.0] parameter. Should be between -90 and +90."


def test_deletions_made_before_a_failure_stay_made():
    line = [[1, 2], [1, 2]]
    with pytest.raises(Exception):
        Topology.length(line, 0)
    assert line == [[1, 2]]
    first = [[0, 0], [0, 0], [1, 1]]
    with pytest.raises(TypeError):
        Topology.length([first, None], 0)
    assert first == [[0, 0], [1, 1]]
    segment_fails = [[0, 0], [0, 0], [1, 95]]
    with pytest.raises(Exception):
        Topology.length(segment_fails)
    assert segment_fails == [[0, 0], [1, 95]]


@pytest.mark.parametrize("crs", [True, None, 2000.0])
def test_crs_must_be_exactly_an_int(crs):
    with pytest.raises(TypeError, match=r"Argument 'crs' has incorrect type \(expected int, got "):
        Topology.length([[0, 0], [1, 1]], crs)


# ---- the segment distance ------------------------------------------------------

def gauss_plane_distance(lon1, lat1, lon2, lat2, meridian, crs=2000):
    ends = [Projection.gaussKruger(centralMeridian=meridian, longitude=float(x), latitude=float(y), crs=crs)
            for x, y in ((lon1, lat1), (lon2, lat2))]
    (x1, y1), (x2, y2) = [(model.plane_easting(x), y) for x, y in ends]
    return ((x2 - x1) ** 2 + (y2 - y1) ** 2) ** 0.5


@pytest.mark.parametrize("ends, meridian", [
    ((1, 30, 5, 30), 3.0), ((5, 30, 7, 30), 6.0), ((-1, 0, 1, 0), 0.0), ((3, 0, 9, 0), 6.0),
    ((119.0, 30.0, 121.0, 30.0), 120.0), ((-180, 10, 180, 50), -177.0), ((-0.5, 10, 5.5, 11), 2.5),
])
def test_ends_within_6_degrees_are_measured_in_one_gauss_kruger_plane(ends, meridian):
    assert segment(*ends) == gauss_plane_distance(*ends, meridian)


def test_equal_points_measure_zero():
    # Written once as integers, once as floats: two vertices with one place.
    assert Topology.length([[100, 30], [100.0, 30.0]])["length"] == 0.0
    assert Topology.length([[0, 0], [0.0, 0.0], [0, 0]])["length"] == 0.0


def test_equator_distances_follow_the_semi_major_axis():
    lengths = {crs: segment(0.0, 0.0, 10.0, 0.0, crs) for crs in A}
    for crs, value in lengths.items():
        assert value == pytest.approx(A[crs] * 10 * 0.017453292519943295, abs=0.001)
    assert lengths[2000] == lengths[1984] < lengths[1980] < lengths[1954]


def test_the_longitude_difference_is_not_reduced():
    assert segment(-170, 10, 170, 20) == pytest.approx(segment(10, 10, -10, 20), abs=1e-6)
    assert segment(-170, 10, 170, 20) == model.vincenty(-170, 10, 170, 20, 2000)
    assert segment(2.9, 0, 9, 0) == model.vincenty(2.9, 0, 9, 0, 2000)


def random_pairs(seed, count, antipodal):
    rnd = random.Random(seed)
    while count:
        lon1, lat1 = rnd.uniform(-180, 180), rnd.uniform(-90, 90)
        if antipodal:
            lon2 = lon1 + rnd.choice([-1, 1]) * (180 - 10 ** rnd.uniform(-8, 0.5))
            lon2 = lon2 - 360 if lon2 > 180 else lon2 + 360 if lon2 < -180 else lon2
            lat2 = max(-90.0, min(90.0, -lat1 + rnd.choice([-1, 1]) * 10 ** rnd.uniform(-8, 0.5)))
        else:
            lon2, lat2 = rnd.uniform(-180, 180), rnd.uniform(-90, 90)
        if Projection.centralMeridian(longitude=lon1) == Projection.centralMeridian(longitude=lon2) or abs(lon1 - lon2) <= 6:
            continue
        count -= 1
        yield lon1, lat1, lon2, lat2, rnd.choice(list(A))


@pytest.mark.parametrize("seed, antipodal", [(1, False), (2, False), (3, True), (4, True)])
def test_ellipsoid_segments_agree_with_the_model_and_with_geographiclib(seed, antipodal):
    settled = fallen_back = 0
    for lon1, lat1, lon2, lat2, crs in random_pairs(seed, 1500, antipodal):
        got = segment(lon1, lat1, lon2, lat2, crs)
        iteration = model.vincenty(lon1, lat1, lon2, lat2, crs)
        truth = peer(lon1, lat1, lon2, lat2, crs)
        if iteration is None:
            fallen_back += 1
            assert got == pytest.approx(truth, abs=1e-6)
        else:
            settled += 1
            assert got == iteration
            assert got == pytest.approx(truth, abs=1e-4)
    assert settled and (fallen_back or not antipodal)


@pytest.mark.parametrize("ends, crs, expected, tolerance", [
    ((0, 0, 179.5, 0.5), 2000, 19936288.578833, 1e-5),   # the iteration does not settle
    ((0, 0, 180, 0), 2000, 20003931.4585, 1e-4),         # exactly antipodal on the equator
    ((10, 20, -170, -20), 1984, None, 1e-6),
    ((45, 0, -135, 0), 1954, None, 1e-6),
    ((0, 89.5, 180, -89.5), 1980, None, 1e-6),
    ((-90, 30, 90, -30), 2000, None, 1e-6),
])
def test_antipodal_segments_fall_back_to_the_geodesic(ends, crs, expected, tolerance):
    got = segment(*ends, crs)
    assert got == pytest.approx(peer(*ends, crs), abs=1e-6)
    if expected is not None:
        assert got == pytest.approx(expected, abs=tolerance)


def test_long_lines_match_the_model_bit_for_bit():
    rnd = random.Random(9)
    for _ in range(300):
        line = [[rnd.uniform(-179, 179), rnd.uniform(-80, 80)] for _ in range(rnd.randint(2, 8))]
        line[1:1] = [list(line[0])] if rnd.random() < 0.3 else []
        crs = rnd.choice(list(A) + [0])
        ours, theirs = copy.deepcopy(line), copy.deepcopy(line)
        got, want = Topology.length(ours, crs), model.length(theirs, crs)
        assert ours == theirs
        if crs == 0 or all(model.vincenty(*a, *b, crs) is not None for a, b in zip(theirs, theirs[1:])):
            assert repr(got) == repr(want)
        else:
            assert got["length"] == pytest.approx(want["length"], abs=1e-6)


def test_repeated_calls_hold_no_memory(memory_growth):
    line = [[100.0, 30.0], [101.0, 31.0], [120.0, 35.0], [-60.0, -35.0]]

    def calls():
        Topology.length(list(line))
        Topology.length([list(line), list(line)], 0)
        try:
            Topology.length([[0, 0], [1, 95]])
        except Exception:
            pass

    assert memory_growth(calls, times=2000) < 20000
