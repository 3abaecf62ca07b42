"""Topology.area: worked values, the rewriting of the caller's lists, the
messages, the mended planes (Albers parallels above the ring's own
latitude, the equal-area cylinder across the equator, southern rings turned
by the right-hand rule), a bit-for-bit comparison with a plain Python model
(tests/measure_model.py) and areas and perimeters checked against
GeographicLib as an independent peer."""
import copy
import math
import random

import pytest
from geographiclib.geodesic import Geodesic

import measure_model as model
from conftest import raises_message
from models.ellipsoid import Projection, Topology


def box(west, south, east, north):
    return {"west": west, "south": south, "east": east, "north": north}


# ---- worked values in plain coordinates ------------------------------------

@pytest.mark.parametrize("coordinates, result, after", [
    ([[0, 0], [0, 1], [1, 1], [1, 0]],
     {"area": 1.0, "perimeter": 4.0, "boundary": box(0.0, 0.0, 1.0, 1.0), "type": "Polygon"},
     [[0, 0], [0, 1], [1, 1], [1, 0], [0, 0]]),
    ([[[0, 0], [0, 1], [1, 1], [1, 0]]],
     {"area": 1.0, "perimeter": 4.0, "boundary": box(0.0, 0.0, 1.0, 1.0), "type": "Polygon"},
     [[[0, 0], [1, 0], [1, 1], [0, 1], [0, 0]]]),
    ([[[1, 1], [1, 2], [2, 2], [2, 1]], [[0, 0], [4, 0], [4, 4], [0, 4]]],
     {"area": 15.0, "perimeter": 16.0, "boundary": box(0.0, 0.0, 4.0, 4.0), "type": "Polygon"},
     [[[0, 0], [4, 0], [4, 4], [0, 4], [0, 0]], [[1, 1], [1, 2], [2, 2], [2, 1], [1, 1]]]),
    ([[[0, 0], [1, 0], [1, 1], [0, 1]], [[5, 5], [6, 5], [6, 6], [5, 6]]],
     {"area": 0.0, "perimeter": 4.0, "boundary": box(0.0, 0.0, 1.0, 1.0), "type": "Polygon"},
     [[[0, 0], [1, 0], [1, 1], [0, 1], [0, 0]], [[5, 5], [5, 6], [6, 6], [6, 5], [5, 5]]]),
    ([[[[0, 0], [2, 0], [2, 2], [0, 2]]], [[[10, 10], [13, 10], [13, 14], [10, 14]], [[11, 11], [12, 11], [12, 12], [11, 12]]]],
     {"type": "MultiPolygon", "area": 15.0, "perimeter": 22.0, "boundary": box(0.0, 0.0, 13.0, 14.0)},
     [[[[0, 0], [2, 0], [2, 2], [0, 2], [0, 0]]],
      [[[10, 10], [13, 10], [13, 14], [10, 14], [10, 10]], [[11, 11], [11, 12], [12, 12], [12, 11], [11, 11]]]]),
    ([[1, 2], [3, 2], [3, 4], [1.0, 2.0]],
     {"area": 2.0, "perimeter": 6.82842712474619, "boundary": box(1.0, 2.0, 3.0, 4.0), "type": "Polygon"},
     [[1, 2], [3, 2], [3, 4], [1.0, 2.0], [1, 2]]),
    ([[0, 0], [0, 0], [1, 0], [1, 1], [1, 1], [0, 1], [0, 0]],
     {"area": 1.0, "perimeter": 4.0, "boundary": box(0.0, 0.0, 1.0, 1.0), "type": "Polygon"},
     [[0, 0], [1, 0], [1, 1], [0, 1], [0, 0]]),
    ([[1000, 1000], [2000, 1000], [2000, 2000], [1000, 2000]],
     {"area": 1000000.0, "perimeter": 4000.0, "boundary": box(1000.0, 1000.0, 2000.0, 2000.0), "type": "Polygon"},
     [[1000, 1000], [2000, 1000], [2000, 2000], [1000, 2000], [1000, 1000]]),
    # Other rings are subtracted whatever their size: the net area may be negative.
    ([[[0, 0], [2, 0], [2, 2], [0, 2]], [[5, 5], [7, 5], [7, 7], [5, 7]], [[9, 9], [11, 9], [11, 11], [9, 11]]],
     {"area": -4.0, "perimeter": 8.0, "boundary": box(0.0, 0.0, 2.0, 2.0), "type": "Polygon"},
     [[[0, 0], [2, 0], [2, 2], [0, 2], [0, 0]], [[5, 5], [5, 7], [7, 7], [7, 5], [5, 5]],
      [[9, 9], [9, 11], [11, 11], [11, 9], [9, 9]]]),
])
def test_worked_values(coordinates, result, after):
    got = Topology.area(coordinates, 0)
    assert got == result and list(got) == list(result)
    assert list(got["boundary"]) == ["west", "south", "east", "north"]
    assert all(type(v) is float for v in got["boundary"].values())
    assert coordinates == after
    assert repr(coordinates) == repr(after)  # integers stay integers


def test_closing_appends_the_first_vertex_itself():
    ring = [[0, 0], [0, 1], [1, 1], [1, 0]]
    Topology.area(ring, crs=0)
    assert ring[-1] is ring[0]


def test_outer_ring_swapped_and_wrong_turns_replaced_by_copies():
    hole = [[1, 1], [2, 1], [2, 2], [1, 2]]          # counter-clockwise: must turn clockwise
    outer = [[0, 0], [0, 4], [4, 4], [4, 0]]          # clockwise: must turn counter-clockwise
    middle = [[5, 5], [5, 6], [6, 6], [6, 5]]         # clockwise already
    polygon = [hole, middle, outer]
    Topology.area(polygon, crs=0)
    # A swap, not a move: the former first ring takes the outer ring's index.
    assert polygon[1] is middle and polygon[0] is not outer and polygon[2] is not hole
    assert polygon[0] == outer[::-1] and polygon[2] == hole[::-1]
    assert all(polygon[0][i] is outer[-1 - i] for i in range(5))
    # The replaced lists are closed but not reversed.
    assert outer == [[0, 0], [0, 4], [4, 4], [4, 0], [0, 0]] and hole[0] == [1, 1] and hole[1] == [2, 1]


def test_a_dictionary_is_rewritten_and_text_is_not():
    geometry = {"type": "MultiLineString", "coordinates": [[[0, 0], [0, 1], [1, 1], [1, 0]]]}
    assert Topology.area(geometry, 0)["area"] == 1.0
    assert geometry["coordinates"] == [[[0, 0], [1, 0], [1, 1], [0, 1], [0, 0]]]
    text = "POLYGON ((0 0, 0 1, 1 1, 1 0, 0 0))"
    assert Topology.area(text, 0) == Topology.area([[0.0, 0.0], [0.0, 1.0], [1.0, 1.0], [1.0, 0.0]], 0)


def test_ordinates_as_text_and_vertices_as_tuples():
    assert Topology.area([["0", "0"], ["0", "1"], ["1", "1"], ("1", "0")], 0)["area"] == 1.0
    # A tuple and a list with the same items are different vertices, so the
    # ring is closed with its first vertex and nothing is deleted.
    ring = [(0, 0), [0, 0], [1, 0], [1, 1]]
    assert Topology.area(ring, 0)["area"] == 0.5
    assert ring == [(0, 0), [0, 0], [1, 0], [1, 1], (0, 0)]


def test_multipolygon_totals_are_the_hosts_compensated_sum():
    def rect(w, h):
        return [[[0, 0], [w, 0], [w, h], [0, h]]]

    def three(w, h):  # three equal rings: the net area is minus one ring
        return [ring for k in range(3) for ring in [[[k * 2 * w, 0], [k * 2 * w + w, 0], [k * 2 * w + w, h], [k * 2 * w, h]]]]

    members = [rect(1e8, 1e8), rect(1, 1), three(5e7, 1e8), three(5e7, 1e8)]
    result = Topology.area(members, 0)
    assert result["area"] == sum([1e16, 1.0, -5e15, -5e15]) == 1.0
    assert list(result) == ["type", "area", "perimeter", "boundary"]


@pytest.mark.parametrize("crs", [1985, -1, 0, 10**30])
def test_other_codes_measure_plain_coordinates(crs):
    # No zone lookup either: coordinates in metres lie far outside -180..180.
    polygons = [[[[500000, 3000000], [501000, 3000000], [501000, 3001000], [500000, 3001000]]],
                [[[-900000, 0], [-899000, 0], [-899000, 1000], [-900000, 1000]]]]
    assert Topology.area(polygons, crs)["area"] == 2000000.0


# ---- failures ----------------------------------------------------------------

class Tricky:
    def __getitem__(self, i):
        raise LookupError("no items")


@pytest.mark.parametrize("coordinates, crs, error, message", [
    ({"type": "Polygon"}, 0, Exception, 'Invalid [coordinates] parameter. ["coordinates" key-name not found]'),
    ([], 0, Exception, "Invalid [coordinates] parameter."),
    ({"coordinates": ()}, 0, Exception, "Invalid [coordinates] parameter."),
    ((1, 2), 0, Exception, "[tuple] is not a valid type in [coordinates] parameter."),
    ("GEOMETRYCOLLECTION (POINT (1 2))", 0, KeyError, "'coordinates'"),
    ([[]], 0, IndexError, "list index out of range"),
    ([5], 0, TypeError, "'int' object is not subscriptable"),
    ([[[]]], 0, IndexError, "list index out of range"),
    ([[0, 0], [1, 1]], 0, Exception, "At least 3 vertices are required in [coordinates] parameter."),
    ([[0, 0], [1, 0], [2, 0]], 0, Exception, "Invalid geometric shape in [coordinates] parameter."),
    ([[[[0, 0], [1, 0], [1, 1]]], []], 0, Exception, "Invalid polygon in [coordinates] parameter."),
    ([[[[0, 0], [1, 0], [1, 1]]], None], 0, TypeError, "Expected list, got NoneType"),
    ([[[[0, 0], [1, 0], [1, 1]]], ([[0, 0], [1, 0], [1, 1]],)], 0, TypeError, "Expected list, got tuple"),
    ([[[0, 0], [1, 0], [1, 1]], ((0, 0), (1, 0), (1, 1))], 0, AttributeError, "'tuple' object has no attribute 'append'"),
    ([[[0, 0], [1, 0], [1, 1]], ((0, 0), (1, 0), (1, 1), (0, 0))], 0, TypeError, "Expected list, got tuple"),
    ([[[0, 0], [1, 0], [1, 1]], ((0, 0), (1, 0), (1, 0), (0, 0))], 0, TypeError,
     "'tuple' object doesn't support item deletion"),
    ([[0, 0], [1, 0], [1, 1], 5], 0, TypeError, "'int' object is unsliceable"),
    ([[0, 0], [1, 0], [1, 1], [5]], 0, ValueError, "not enough values to unpack (expected 2, got 1)"),
    ([[0, 0], [1, 0], [1, 1], ["x", 1]], 0, ValueError, "could not convert string to float: 'x'"),
    ([[0, 0], [1, 0], [1, 1], [None, 1]], 0, TypeError, "float() argument must be a string or a real number, not 'NoneType'"),
    ([[-190.0, 0], [1, 0], [1, 1]], 2000, Exception, "Invalid [longitude: -190.0] parameter. Should be between -180 and +180."),
    ([[0, 0], [1, 0], [1, 95]], 2000, Exception, "Invalid [latitude: 95.0] parameter. Should be between -90 and +90."),
    ([[0, 0], [1, float("nan")], [1, 1]], 2000, Exception, "Invalid [latitude: nan] parameter. Should be between -90 and +90."),
    ([[100, 91], [110, 91], [110, 95]], 2000, Exception,
     "Invalid [originLatitude: 91.0] parameter. Should be between -90 and +90."),
    ([[100, 0], [110, 0], [110, -95]], 2000, Exception,
     "Invalid [latitude: 95.0] parameter. Should be between -90 and +90."),
    ([[100, 80], [110, 80], [110, 95]], 2000, Exception,
     "Invalid [latitude: 95.0] parameter. Should be between -90 and +90."),
    ([[0, 0], [1e200, 0], [0, 1]], 0, OverflowError, "(34, 'Numerical result out of range')"),
])
def test_failures(coordinates, crs, error, message):
    with pytest.raises(error) as info:
        Topology.area(coordinates, crs)
    assert type(info.value) is error
    assert str(info.value) == message


@pytest.mark.parametrize("crs", [True, None, 2000.0, "2000"])
def test_crs_must_be_exactly_an_int(crs):
    with pytest.raises(TypeError, match=r"Argument 'crs' has incorrect type \(expected int, got "):
        Topology.area([[0, 0], [0, 1], [1, 1]], crs)


def test_changes_made_before_a_failure_stay_made():
    ring = [[0, 0], [1, 0], [2, 0]]
    raises_message("Invalid geometric shape in [coordinates] parameter.", Topology.area, ring, 0)
    assert ring == [[0, 0], [1, 0], [2, 0], [0, 0]]
    # The sign test comes after the swap and after the turns of earlier rings.
    hole, line, outer = [[1, 1], [2, 1], [2, 2], [1, 2]], [[5, 5], [6, 5], [7, 5]], [[0, 0], [0, 4], [4, 4], [4, 0]]
    polygon = [hole, line, outer]
    raises_message("Invalid geometric shape in [coordinates] parameter.", Topology.area, polygon, 0)
    assert polygon[0] == outer[::-1] and polygon[1] is line and polygon[2] is hole


def test_repr_that_rewrites_the_ring_does_not_crash():
    class Shrinking(float):
        def __repr__(self):
            del ring[1:]
            return "x"

    ring = [(Shrinking(0), 0.0), (1.0, 0.0), (1.0, 1.0), (0.0, 1.0)]
    with pytest.raises(IndexError):
        Topology.area(ring, 0)


def test_alias_keys_of_the_datum_table_are_no_codes():
    assert Topology.area([[1000, 0], [2000, 0], [2000, 1000]], 0)["area"] == 500000.0


# ---- planes on the datum -------------------------------------------------------

def strip(west, south, east, north):
    return [[west, south], [east, south], [east, north], [west, north]]


def test_integer_and_float_rings_agree():
    assert Topology.area([strip(100, 30, 101, 31)]) == Topology.area([strip(100.0, 30.0, 101.0, 31.0)])


def test_a_square_across_a_zone_border_is_measured_in_one_plane():
    across = Topology.area([strip(113.5, 30.0, 114.5, 31.0)])
    inside = Topology.area([strip(110.5, 30.0, 111.5, 31.0)])
    assert across["area"] == pytest.approx(inside["area"], rel=1e-6)
    assert across["perimeter"] == pytest.approx(inside["perimeter"], rel=1e-6)


@pytest.mark.parametrize("south, north", [(20.0, 30.0), (-30.0, -20.0), (0.0, 10.0), (-10.0, 0.0), (60.0, 61.0)])
def test_albers_rings_keep_the_right_hand_rule_in_both_hemispheres(south, north):
    ccw = strip(100.0, south, 110.0, north)
    polygon = [ccw, strip(104.0, south + 0.2, 106.0, north - 0.2)]
    polygon[1].reverse()  # clockwise hole
    kept = [list(polygon[0]), list(polygon[1])]
    Topology.area(polygon)
    assert polygon[0][:4] == kept[0] and polygon[1][:4] == kept[1]
    cw = [strip(100.0, south, 110.0, north)[::-1]]
    Topology.area(cw)
    assert cw[0] == [[100.0, north], [100.0, south], [110.0, south], [110.0, north], [100.0, north]]


def test_mirrored_albers_rings_agree():
    north = Topology.area([strip(100.0, 20.0, 110.0, 30.0)])
    south = Topology.area([strip(100.0, -30.0, 110.0, -20.0)])
    assert south["area"] == pytest.approx(north["area"], rel=1e-6)
    assert south["perimeter"] == pytest.approx(north["perimeter"], rel=1e-6)


@pytest.mark.parametrize("ring", [strip(100.0, 0.0, 110.0, 0.0), [[100.0, 30.0], [110.0, 30.0], [105.0, 30.0]],
                                  [[100.0, -30.0], [110.0, 30.0 - 60.0], [105.0, -30.0]]])
def test_albers_rings_along_one_parallel_divide_by_zero(ring):
    with pytest.raises(ZeroDivisionError, match="float division by zero"):
        Topology.area(ring)


@pytest.mark.parametrize("polygon, message", [
    ([[[0.0, 85.0], [10.0, 85.0], [10.0, 100.0]]], "Invalid [latitude: 100.0]"),
    ([[[0.0, -85.0], [10.0, -85.0], [10.0, -100.0]]], "Invalid [latitude: 100.0]"),  # measured as its mirror
    ([[[0.0, 0.0], [10.0, 0.0], [10.0, 130.0]]], "Invalid [latitude: 130.0]"),
    ([[[0.0, 10.0], [10.0, 95.0], [10.0, float("nan")], [5.0, 20.0]]], "Invalid [latitude: 95.0]"),  # the first
    ([[[0.0, 10.0], [10.0, 20.0], [10.0, float("nan")], [5.0, 95.0]]], "Invalid [latitude: nan]"),   # refused
    ([[[0.0, 91.0], [10.0, 95.0], [10.0, 100.0]]], "Invalid [originLatitude: 91.0]"),
])
def test_albers_vertices_are_tested_before_the_parallels_derived_from_them(polygon, message):
    for measure in (Topology.area, model.area):
        with pytest.raises(Exception) as info:
            measure(copy.deepcopy(polygon), 2000)
        assert type(info.value) is Exception
        assert str(info.value) == message + " parameter. Should be between -90 and +90."


def test_equator_crossing_rings_turn_by_the_right_hand_rule():
    ccw = [strip(100.0, -10.0, 110.0, 10.0)]
    first = list(ccw[0])
    Topology.area(ccw)
    assert ccw[0][:4] == first
    cw = [strip(100.0, -10.0, 110.0, 10.0)[::-1]]
    Topology.area(cw)
    assert cw[0] == [[100.0, 10.0], [100.0, -10.0], [110.0, -10.0], [110.0, 10.0], [100.0, 10.0]]


# ---- the same arithmetic as the plain model -------------------------------------

def random_ring(rnd, cx, cy, ry, rx, n):
    points = []
    for k in range(n):
        t = 2 * math.pi * k / n + rnd.uniform(-0.1, 0.1)
        r = rnd.uniform(0.5, 1)
        points.append([round(cx + rx * r * math.cos(t), 6), round(cy + ry * r * math.sin(t), 6)])
    return points[::-1] if rnd.random() < 0.5 else points


def random_polygons(seed, count):
    rnd = random.Random(seed)
    for _ in range(count):
        cx, cy = rnd.uniform(-170, 170), rnd.uniform(-80, 80)
        kind = rnd.choice(["zone", "hemisphere", "equator"])
        if kind == "zone":
            ring = random_ring(rnd, cx, cy, rnd.uniform(0.01, 2.5), rnd.uniform(0.01, 2.5), rnd.randint(3, 30))
        elif kind == "hemisphere":
            ring = random_ring(rnd, cx, cy, rnd.uniform(0.5, 5), rnd.uniform(3.5, 9), rnd.randint(3, 30))
        else:
            ring = random_ring(rnd, cx, 0, rnd.uniform(1, 30), rnd.uniform(3.5, 9), rnd.randint(3, 30))
        polygon = [ring] + ([random_ring(rnd, cx, cy, 0.01, 0.01, 5)] if rnd.random() < 0.3 else [])
        yield polygon, rnd.choice([1954, 1980, 1984, 2000, 0])


def outcome(fn, *args):
    try:
        return repr(fn(*args))
    except Exception as e:
        return f"{type(e).__name__}: {e}"


@pytest.mark.parametrize("seed", range(4))
def test_results_and_rewritten_lists_match_the_model_bit_for_bit(seed):
    for polygon, crs in random_polygons(seed, 250):
        ours, theirs = copy.deepcopy(polygon), copy.deepcopy(polygon)
        assert outcome(Topology.area, ours, crs) == outcome(model.area, theirs, crs)
        assert repr(ours) == repr(theirs)


# ---- GeographicLib as a peer -------------------------------------------------------

def densified(west, south, east, north, step=0.05):
    points = []
    corners = [(west, south), (east, south), (east, north), (west, north), (west, south)]
    for (x0, y0), (x1, y1) in zip(corners, corners[1:]):
        k = max(1, round(max(abs(x1 - x0), abs(y1 - y0)) / step))
        points += [[x0 + (x1 - x0) * i / k, y0 + (y1 - y0) * i / k] for i in range(k)]
    return points


def peer(points, crs):
    d = Projection.datum[crs]
    polygon = Geodesic(d.a, d.f).Polygon()
    for x, y in points:
        polygon.AddPoint(y, x)
    _, perimeter, area = polygon.Compute(False, True)
    return abs(area), perimeter


@pytest.mark.parametrize("extent, tolerance", [
    # Gauss-Krüger: one zone, across a zone border, 6 degrees wide at the equator
    ((110.5, 30, 111.5, 31), 0.003), ((113.5, -31, 114.5, -30), 0.003), ((117, -1, 123, 1), 0.003),
    ((100, 30, 106, 40), 0.003), ((-3, 50, 3, 55), 0.003),
    # Albers, both hemispheres
    ((100, 30, 110, 40), 0.007), ((100, -40, 110, -30), 0.007), ((100, 60, 120, 70), 0.007),
    ((-80, -70, -60, -60), 0.007), ((30, 80, 60, 89), 0.007), ((100, 0, 140, 1), 0.007),
    # the equal-area cylinder across the equator
    ((0, -10, 10, 10), 0.007), ((0, -30, 10, 30), 0.007), ((0, -60, 10, 60), 0.007), ((100, -5, 140, 40), 0.007),
    ((-170, -1, 170, 1), 0.007),
])
@pytest.mark.parametrize("crs", [2000, 1954])
def test_areas_of_densified_polygons_agree_with_geographiclib(extent, tolerance, crs):
    points = densified(*extent)
    assert Topology.area([points], crs)["area"] == pytest.approx(peer(points, crs)[0], rel=tolerance)


@pytest.mark.parametrize("latitude", [30, 45, 60, -31, -46, -61])
def test_albers_strip_perimeters_agree_with_geographiclib(latitude):
    corners = strip(100, latitude, 110, latitude + 1)
    result = Topology.area([corners])
    assert result["perimeter"] == pytest.approx(peer(corners, 2000)[1], rel=0.003)
    assert result["perimeter"] == pytest.approx(peer(densified(100, latitude, 110, latitude + 1), 2000)[1], rel=0.004)


def test_equator_crossing_perimeter_is_the_sum_of_segment_distances():
    corners = strip(0.0, -30.0, 10.0, 30.0)
    result = Topology.area([corners])
    closed = corners + [corners[0]]
    assert result["perimeter"] == Topology.length(closed)["length"]
    assert result["perimeter"] == pytest.approx(peer(corners, 2000)[1], rel=0.003)


def test_repeated_calls_hold_no_memory(memory_growth):
    ring = strip(100.0, 30.0, 110.0, 40.0)

    def calls():
        Topology.area([list(ring)])
        Topology.area([list(ring)], 0)
        Topology.area(strip(0.0, -1.0, 10.0, 1.0))
        try:
            Topology.area([[0, 0], [1, 0], [1, 95]])
        except Exception:
            pass

    assert memory_growth(calls, times=2000) < 20000


def test_documentation_names_the_equal_area_plane():
    assert "等积圆柱投影" in Topology.area.__doc__ and "墨卡托" not in Topology.area.__doc__


def test_a_list_subclass_ring_is_closed_and_deduplicated_then_refused():
    class Ring(list):
        pass

    ring = Ring([[0, 0], [0, 0], [1, 0], [1, 1]])
    with pytest.raises(TypeError, match="^Expected list, got Ring$"):
        Topology.area([ring], 0)
    assert ring == [[0, 0], [1, 0], [1, 1], [0, 0]] and ring[-1] is ring[0]
