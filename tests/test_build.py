"""Topology.build: dispatch, the branch of every geometry type, messages,
the calls back through the class, and the cases that must terminate."""
import math
import sys

import pytest
import shapely

from models.ellipsoid import Topology

INF = float("inf")


def raises(exc, text):
    return pytest.raises(exc, match="^" + __import__("re").escape(text) + "$")


# ---------------------------------------------------------------- worked values

@pytest.mark.parametrize("arg, expected", [
    ([3, 4], {"type": "Point", "centroid": {"x": 3.0, "y": 4.0},
              "boundary": {"west": 3.0, "south": 4.0, "east": 3.0, "north": 4.0}}),
    ([3, 4, 5], {"type": "Point", "centroid": {"x": 3.0, "y": 4.0},
                 "boundary": {"west": 3.0, "south": 4.0, "east": 3.0, "north": 4.0}}),
    (["3", 4.5], {"type": "Point", "centroid": {"x": 3.0, "y": 4.5},
                  "boundary": {"west": 3.0, "south": 4.5, "east": 3.0, "north": 4.5}}),
    ({"type": None, "coordinates": [1, 2]}, {"type": "Point", "centroid": {"x": 1.0, "y": 2.0},
                                             "boundary": {"west": 1.0, "south": 2.0, "east": 1.0, "north": 2.0}}),
    ({"type": "MultiPoint", "coordinates": [[0, 0], [10, 0], [4, 0], [6, 0]]},
     {"type": "MultiPoint", "centroid": {"x": 4.0, "y": 0.0},
      "boundary": {"west": 0.0, "south": 0.0, "east": 10.0, "north": 0.0}}),
    ({"type": "MultiPoint", "coordinates": []},
     {"type": "MultiPoint", "centroid": {"x": None, "y": None},
      "boundary": {"west": INF, "south": INF, "east": -INF, "north": -INF}}),
    ({"type": "Polygon", "coordinates": [[[0, 0], [4, 0], [4, 2], [0, 2], [0, 0]]]},
     {"centroid": {"x": 2.0, "y": 1.0}, "perimeter": 12.0, "area": 8.0,
      "boundary": {"west": 0.0, "south": 0.0, "east": 4.0, "north": 2.0}, "type": "Polygon"}),
])
def test_worked_values(arg, expected):
    got = Topology.build(arg)
    assert got == expected
    assert list(got) == list(expected)
    assert list(got["boundary"]) == ["west", "south", "east", "north"]


def test_multipoint_member_of_a_list_subclass_counts():
    class L(list):
        pass

    got = Topology.build({"type": "MultiPoint", "coordinates": [L([1, 1]), [3, 5]]})
    assert got["centroid"] == {"x": 1.0, "y": 1.0}


def test_u_shape_is_labelled_outside_at_its_centroid():
    u = [[0, 0], [0.9, 0], [0.9, 0.9], [0.6, 0.9], [0.6, 0.3], [0.3, 0.3], [0.3, 0.9], [0, 0.9], [0, 0]]
    got = Topology.build({"type": "Polygon", "coordinates": [u]})
    centroid = shapely.Polygon(u).centroid
    assert got["centroid"] == {"x": centroid.x, "y": centroid.y}
    assert not shapely.Polygon(u).contains(shapely.Point(centroid.x, centroid.y))


def test_u_shape_in_hundredths_is_labelled_inside():
    u = [[0, 0], [90, 0], [90, 90], [60, 90], [60, 30], [30, 30], [30, 90], [0, 90], [0, 0]]
    c = Topology.build({"type": "Polygon", "coordinates": [u]})["centroid"]
    assert shapely.Polygon(u).contains(shapely.Point(c["x"], c["y"]))


@pytest.mark.parametrize("rings", [
    [[[0, 0], [40, 0], [40, 20], [0, 20], [0, 0]], [[5, 5], [10, 5], [10, 10], [5, 5]]],
    [[[0, 0], [3, 7], [9, 1], [0, 0]]],
    [[[0, 0], [1e5, 0], [1e5, 1e3], [0, 1e3], [0, 0]]],
])
def test_polygon_measures_are_the_package_s(rings):
    got = Topology.build({"type": "Polygon", "coordinates": rings})
    shape = shapely.Polygon(rings[0], rings[1:])
    assert got["perimeter"] == shape.length
    assert got["area"] == shape.area
    assert tuple(got["boundary"].values()) == shape.bounds


def test_polygon_goes_to_the_search_unchanged():
    rings = [[[0, 0], [4, 0], [4, 2], [0, 2]]]
    Topology.build({"type": "Polygon", "coordinates": rings})
    assert rings == [[[0, 0], [4, 0], [4, 2], [0, 2]]]


# ---------------------------------------------------------------- lines

def test_line_result():
    got = Topology.build([[0, 0], [4, 0]])
    assert got == {"type": "LineString", "centroid": {"x": 2.0, "y": 0.0},
                   "boundary": {"west": 0.0, "south": 0.0, "east": 4.0, "north": 0.0}, "length": 4.0}
    assert list(got) == ["type", "centroid", "boundary", "length"]


def test_line_loses_its_repeats_in_place():
    line = [[0, 0], [1, 0], [1, 0], [3, 0]]
    got = Topology.build(line)
    assert got["centroid"] == {"x": 1.5, "y": 0.0} and got["length"] == 3.0
    assert line == [[0, 0], [1, 0], [3, 0]]


@pytest.mark.parametrize("line, label", [
    ([[0, 0], [2, 0], [4, 0]], (2.0, 0.0)),
    ([[0, 0], [3, 4], [3, 9]], (3.0, 4.0)),
    ([[0, 0], [0, 1], [10, 1]], (4.5, 1.0)),
])
def test_half_length_point(line, label):
    c = Topology.build(line)["centroid"]
    assert (c["x"], c["y"]) == label


def test_line_boundary_is_the_length_result_s_own():
    seen = {}

    class Recording(Topology):
        @classmethod
        def length(cls, coordinates, crs=2000):
            seen["call"] = (coordinates, crs)
            seen["result"] = super().length(coordinates=coordinates, crs=crs)
            return seen["result"]

    line = [[0, 0], [4, 0]]
    got = Recording.build({"type": "LineString", "coordinates": line})
    assert seen["call"][0] is line and seen["call"][1] == 0 and type(seen["call"][1]) is int
    assert got["boundary"] is seen["result"]["boundary"]


def test_multiline():
    lines = [[[0, 0], [2, 0], [2, 0]], [[0, 1], [2, 1]], [[5, 5], [5, 6]]]
    got = Topology.build({"type": "MultiLineString", "coordinates": lines})
    assert got == {"type": "MultiLineString", "centroid": {"x": 1.0, "y": 1.0},
                   "boundary": {"west": 0.0, "south": 0.0, "east": 5.0, "north": 6.0}, "length": 5.0}
    assert list(got) == ["type", "centroid", "boundary", "length"]
    assert lines[0] == [[0, 0], [2, 0]]


def test_multiline_total_is_the_host_s_sum():
    lengths = [0.1] * 10

    class Fixed(Topology):
        @classmethod
        def length(cls, coordinates, crs=2000):
            return {"length": lengths.pop(), "boundary": {"west": 0, "south": 0, "east": 1, "north": 1}}

    got = Fixed.build({"type": "MultiLineString", "coordinates": [[[0, 0], [0.1, 0]]] * 10})
    assert got["length"] == sum([0.1] * 10) == 1.0


def test_multipolygon():
    square = [[[0, 0], [2, 0], [2, 2], [0, 2]]]
    holed = [[[6, 6], [7, 6], [7, 7], [6, 6]], [[4, 4], [9, 4], [9, 9], [4, 9], [4, 4]]]
    got = Topology.build({"type": "MultiPolygon", "coordinates": [square, holed]})
    assert list(got) == ["type", "centroid", "boundary", "perimeter", "area"]
    assert got["boundary"] == {"west": 0.0, "south": 0.0, "east": 9.0, "north": 9.0}
    assert got["perimeter"] == 8.0 + 20.0
    assert got["area"] == 4.0 + 24.5
    assert holed[0][0] == [4, 4]
    whole = Topology.build({"type": "Polygon", "coordinates": holed})
    assert got["centroid"] == whole["centroid"]
    assert whole["perimeter"] == 20.0 + 2 + math.sqrt(2)


@pytest.mark.parametrize("kind, members, expected", [
    ("MultiLineString", [[[0, 0], [2, 0]], [[0, 1], [2, 1]]], {"x": 1.0, "y": 1.0}),
    ("MultiPolygon", [[[[0, 0], [2, 0], [2, 2], [0, 2]]], [[[5, 5], [7, 5], [7, 7], [5, 7]]]], {"x": 6.0, "y": 6.0}),
])
def test_ties_go_to_the_highest_index(kind, members, expected):
    assert Topology.build({"type": kind, "coordinates": members})["centroid"] == expected


# ---------------------------------------------------------------- dispatch

def test_text_and_shapely_are_decoded_through_the_class():
    assert Topology.build("POINT (1 2)") == Topology.build([1, 2])
    assert Topology.build(shapely.Point(1, 2)) == Topology.build([1, 2])


def test_collection():
    got = Topology.build({"type": "GeometryCollection", "geometries": [
        {"type": "Point", "coordinates": [1, 2]}, {"type": "Point", "coordinates": [3, 4]}]})
    assert got == {"type": "GeometryCollection", "centroid": {"x": 2.0, "y": 3.0},
                   "boundary": {"west": 1.0, "south": 2.0, "east": 3.0, "north": 4.0}}


def test_empty_collection_has_no_centroid():
    with pytest.raises(AttributeError):
        Topology.build({"type": "GeometryCollection", "geometries": []})


@pytest.mark.parametrize("arg, exc, text", [
    ([3], Exception, "Invalid [coordinates: [3]] parameter. [not enough values to unpack (expected 2, got 1)]"),
    ({"type": "Point", "coordinates": [[1, 2]]}, Exception,
     "Invalid [coordinates: [[1, 2]]] parameter. [float() argument must be a string or a real number, not 'list']"),
    (["a", 1], Exception, "Invalid [coordinates: ['a', 1]] parameter. [could not convert string to float: 'a']"),
    ({"type": "MultiPoint", "coordinates": [[0, 0], [5]]}, Exception, "Invalid [coordinates: [5]] parameter."),
    ({"type": "MultiPoint", "coordinates": [[0, 0], (5, 6)]}, Exception, "Invalid [coordinates: (5, 6)] parameter."),
    ((1, 2), Exception, "[tuple] is not a valid type in [coordinates] parameter."),
    (None, Exception, "[NoneType] is not a valid type in [coordinates] parameter."),
    ({"geometries": []}, KeyError, "'type'"),
    ({"type": "Polygon", "geometries": []}, Exception, "Invalid type in [coordinates] parameter"),
    ({"x": 1}, Exception, 'Invalid [coordinates] parameter. ["coordinates/geometries" not found]'),
    ({"coordinates": (1, 2)}, Exception, "Invalid type in [coordinates] parameter. Should be [list]"),
    ({"type": "GeometryCollection", "coordinates": [1, 2]}, Exception,
     "Geometric type [GeometryCollection] not supported in [coordinates] parameters."),
    ([[[[[0, 0]]]]], Exception, "Geometric type [None] not supported in [coordinates] parameters."),
    ({"type": 7, "coordinates": [1, 2]}, Exception, "Geometric type [7] not supported in [coordinates] parameters."),
    ([], IndexError, "list index out of range"),
    ([[]], IndexError, "list index out of range"),
    ({"type": "MultiLineString", "coordinates": []}, ValueError, "min() iterable argument is empty"),
])
def test_errors(arg, exc, text):
    with raises(exc, text):
        Topology.build(arg)


def test_point_conversion_catches_only_exceptions():
    class Stop(BaseException):
        pass

    class Bad:
        def __float__(self):
            raise Stop()

    with pytest.raises(Stop):
        Topology.build([Bad(), 1])


def test_walk_end_before_half_length():
    class Short(Topology):
        @classmethod
        def length(cls, coordinates, crs=2000):
            return {"length": 100.0, "boundary": {}}

    with raises(Exception, "Invalid [coordinates] parameter."):
        Short.build([[0, 0], [1, 0]])


# ---------------------------------------------------------------- mended cases

def test_line_of_equal_values_written_differently():
    got = Topology.build([[1, 2], [1.0, 2.0]])
    assert got["centroid"] == {"x": 1.0, "y": 2.0} and type(got["centroid"]["x"]) is float
    assert got["length"] == 0.0


class NaNLength(Topology):
    @classmethod
    def length(cls, coordinates, crs=2000):
        return {"length": math.nan, "boundary": {}}


@pytest.mark.parametrize("cls, arg", [
    (Topology, [[0, 0], [math.nan, 0]]),
    (Topology, [[0, 0], [1, 0], [math.nan, 2]]),
    (Topology, {"type": "MultiLineString", "coordinates": [[[0, 0], [math.nan, 0]], [[0, 0], [1, 0]]]}),
    (NaNLength, [[0, 0], [1, 0]]),
])
def test_line_of_nan_length_divides_by_zero(cls, arg):
    # Only a length of 0 is labelled at the first vertex; the walk over a NaN
    # length ends in the division by zero.
    with raises(ZeroDivisionError, "float division by zero"):
        cls.build(arg)


@pytest.mark.parametrize("ring", [
    [[0, 0], [4, 0], [8, 0], [0, 0]],                       # zero height: the square side is 0
    [[3, 0], [3, 4], [3, 8], [3, 0]],                       # zero width
    [[0, 0], [1e9, 0], [1e9, 1], [0, 1], [0, 0]],           # a billion squares in the first grid
    [[1e20, 0], [1e20 + 1e5, 0], [1e20 + 1e5, 1], [1e20, 1], [1e20, 0]],  # side lost in rounding
    [[-1e308, 0], [1e308, 0], [1e308, 1], [-1e308, 1], [-1e308, 0]],      # width overflows
    [[0, 0], [1e9, 0], [1e9, 1e3], [0, 1e3], [0, 0]],       # splitting all along a long side
])
def test_degenerate_polygons_terminate(ring):
    got = Topology.build({"type": "Polygon", "coordinates": [ring]})
    assert list(got) == ["centroid", "perimeter", "area", "boundary", "type"]
    assert got["boundary"] == dict(zip(["west", "south", "east", "north"], shapely.Polygon(ring).bounds))


@pytest.mark.parametrize("ring", [
    [[0, 0], [INF, 0], [INF, 1], [0, 1], [0, 0]],
    [[0, 0], [float("nan"), 0], [5, 5], [0, 5], [0, 0]],
])
@pytest.mark.filterwarnings("ignore::RuntimeWarning")
def test_polygon_without_a_centroid_coordinate(ring):
    with raises(IndexError, "index out of range"):
        Topology.build({"type": "Polygon", "coordinates": [ring]})


def test_thin_polygon_is_labelled_on_its_middle_line():
    got = Topology.build({"type": "Polygon", "coordinates": [[[0, 0], [1e9, 0], [1e9, 1], [0, 1], [0, 0]]]})
    assert got["centroid"]["y"] == 0.5


def test_zero_height_takes_the_better_seed():
    got = Topology.build({"type": "Polygon", "coordinates": [[[0, 0], [4, 0], [8, 0], [0, 0]]]})
    assert got["centroid"] == {"x": 4.0, "y": 0.0}


# ---------------------------------------------------------------- safety

def test_call_on_itself_ends_in_recursion_error():
    class Loop(Topology):
        @classmethod
        def loads(cls, coordinates, code=-1):
            return "POINT (1 2)"

    with pytest.raises(RecursionError):
        Loop.build("POINT (1 2)")


def test_recursion_error_in_a_small_thread_stack(small_stack):
    class Loop(Topology):
        @classmethod
        def loads(cls, coordinates, code=-1):
            return "POINT (1 2)"

    with pytest.raises(RecursionError):
        small_stack(lambda: Loop.build("x"))


def test_float_callbacks_that_empty_the_list_do_not_crash():
    members = []

    class Shrink:
        def __float__(self):
            members.clear()
            return 1.0

    members.extend([[Shrink(), 0], [2, 0], [3, 0]])
    got = Topology.build({"type": "MultiPoint", "coordinates": members})
    assert got["boundary"]["west"] == 1.0


def test_walk_reads_a_line_rewritten_by_float_callbacks():
    line = []

    class Shrink(float):
        def __float__(self):
            line.clear()
            return 0.0

    class Keep(Topology):
        @classmethod
        def length(cls, coordinates, crs=2000):
            return {"length": 2.0, "boundary": {}}

    line.extend([[0, 0], [Shrink(1.0), 0], [2, 0]])
    with pytest.raises(IndexError):
        Keep.build(line)


def test_memory_stays_flat(memory_growth):
    polygon = {"type": "Polygon", "coordinates": [[[0, 0], [40, 0], [40, 20], [0, 20], [0, 0]]]}

    def run():
        Topology.build(polygon)
        Topology.build({"type": "MultiLineString", "coordinates": [[[0, 0], [2, 0]], [[0, 1], [2, 1]]]})
        Topology.build({"type": "Polygon", "coordinates": [[[0, 0], [float("inf"), 0], [1, 1], [0, 0]]]})

    assert memory_growth(run, times=2000, swallow=True) < 100_000

