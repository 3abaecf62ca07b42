"""The frame every spatial operation of Topology runs in: conversion through cls.toShapely in parameter order,
preparation of the first geometry only, empty geometries handed on, and what outlasts a call."""
import pytest
import shapely
from shapely.geometry import LineString, Point, Polygon

from conftest import raises_message
from models.ellipsoid import Topology

SQUARE = {"type": "Polygon", "coordinates": [[[0, 0], [4, 0], [4, 4], [0, 4], [0, 0]]]}
LINE = {"type": "LineString", "coordinates": [[-1, 1], [2, 2], [5, 3]]}
POINT = {"type": "Point", "coordinates": [2, 2]}
EMPTY = {"type": "Polygon", "coordinates": []}

# The trace's stand-ins hand shapely's own buffer, simplify and union_all their options by position, the form
# the module hands any function other than shapely's own; this shapely release warns about that form.
STAND_IN_FORM = pytest.mark.filterwarnings("ignore:positional argument:DeprecationWarning")

PREDICATES = ["contains", "covers", "crosses", "intersects", "overlaps", "touches"]


def invalid(type_name):
    return f"[{type_name}] is not a valid type in [geometry] parameter."


def converted(*names, srid=None):
    return [("toShapely", name, srid) for name in names]


def prepared(name):
    return [("prepare", (name,), {})]


# (method, arguments by label, the log of conversions, preparations and package calls)
ORDER = [
    *[(name, ("a", "b"), converted("a") + prepared("a") + converted("b") + [(name, ("a", "b"), {})])
      for name in PREDICATES],
    ("equals", ("a", "b"), converted("a") + prepared("a") + converted("b")),
    ("equal", ("a", "b"), converted("a") + prepared("a") + converted("b")),
    ("relate", ("a", "b"), converted("a", "b") + [("relate", ("a", "b"), {})]),
    ("containsPoint", ("a", 1, 2), converted("a") + prepared("a") + [("contains_xy", ("a", 1.0, 2.0), {})]),
    ("intersectsPoint", ("a", 1, 2), converted("a") + prepared("a") + [("intersects_xy", ("a", 1.0, 2.0), {})]),
    ("difference", ("a", "b"), converted("a", "b") + [("difference", ("a", "b"), {})]),
    ("union", ("a", "b"), converted("a", "b") + [("union", ("a", "b"), {})]),
    ("intersection", ("a", "b"), converted("a", "b") + [("intersection", ("a", "b"), {})]),
    ("shortest", ("a", "b"), converted("a") + prepared("a") + converted("b") + [("shortest_line", ("a", "b"), {})]),
    ("distanceOnLine", ("b", "p"), converted("b", "p") + [("line_locate_point", ("b", "p"), {})]),
    ("pointOnLine", ("b", 1), converted("b") + [("line_interpolate_point", ("b", 1.0), {})]),
    ("similarity", ("a", "b"), converted("a", "b") + [("frechet_distance", ("a", "b", None), {})]),
    ("clearance", ("a",), converted("a") + [("minimum_clearance", ("a",), {})]),
    ("buffer", ("b", 1), converted("b") + prepared("b") + [("buffer", ("b", 1.0, 8, "round", "round", 5.0, False), {})]),
    ("clip", ("a", 1, 1, 2, 3), converted("a") + [("clip_by_rect", ("a", 1.0, 1.0, 2.0, 3.0), {})]),
    ("convexHull", ("b",), converted("b")),
    ("rectangle", ("b",), converted("b")),
    ("repair", ("a",), converted("a") + [("make_valid", ("a",), {})]),
    ("simplify", ("b", 1), converted("b") + prepared("b") + [("simplify", ("b", 1.0, True), {})]),
    ("snap", ("b", "a", 1), converted("b", "a") + [("snap", ("b", "a", 1.0), {})]),
    ("triangulate", ("a",), converted("a") + [("delaunay_triangles", ("a",), {"tolerance": 0.0, "only_edges": False})]),
    ("voronoiDiagram", ("a",),
     converted("a") + [("voronoi_polygons", ("a",), {"tolerance": 0.0, "extend_to": None, "only_edges": False})]),
]


@pytest.mark.parametrize("method, args, expected", ORDER, ids=[row[0] for row in ORDER])
@STAND_IN_FORM
def test_conversion_preparation_and_call_order(spatial_trace, method, args, expected):
    Traced, log, label = spatial_trace
    values = {"a": SQUARE, "b": LINE, "p": POINT}
    given = [label(arg, dict(values[arg])) if isinstance(arg, str) else arg for arg in args]
    getattr(Traced, method)(*given)
    assert log == expected


@pytest.mark.parametrize("method, srid", [("intersections", None), ("unions", None), ("unions", 3857)])
@STAND_IN_FORM
def test_list_members_are_converted_in_order(spatial_trace, method, srid):
    Traced, log, label = spatial_trace
    members = [label("m1", dict(SQUARE)), label("m2", dict(LINE)), label("m3", dict(POINT))]
    if method == "unions":
        Traced.unions(members, srid=srid)
        call = ("union_all", (["m1", "m2", "m3"], None, None), {})
    else:
        Traced.intersections(members)
        call = ("intersection_all", (["m1", "m2", "m3"],), {})
    assert log == converted("m1", "m2", "m3", srid=srid) + [call]


def test_a_subclass_override_of_toShapely_is_used():
    class Shifted(Topology):
        @classmethod
        def toShapely(cls, geometry, srid=4326):
            return shapely.affinity.translate(super().toShapely(geometry, srid), 100, 0)

    assert not Topology.intersects(SQUARE, {"type": "Point", "coordinates": [102, 2]})
    assert Shifted.intersects(SQUARE, {"type": "Point", "coordinates": [2, 2]})
    assert Shifted.containsPoint(SQUARE, 102, 2) and not Topology.containsPoint(SQUARE, 102, 2)
    assert Shifted.unions([SQUARE]).bounds == (100.0, 0.0, 104.0, 4.0)


# ---- preparation --------------------------------------------------------------------------------------------------

PREPARING = [*PREDICATES, "equals", "equal", "shortest"]
NOT_PREPARING = ["relate", "difference", "union", "intersection", "distanceOnLine", "similarity"]


@pytest.mark.parametrize("method", PREPARING)
def test_shapely_a_is_left_prepared_even_when_b_fails(method):
    a = Polygon([(0, 0), (4, 0), (4, 4), (0, 0)])
    raises_message(invalid("int"), getattr(Topology, method), a, 5)
    assert shapely.is_prepared(a)


@pytest.mark.parametrize("method", PREPARING + NOT_PREPARING)
def test_only_the_first_geometry_is_ever_prepared(method):
    a, b = Polygon([(0, 0), (4, 0), (4, 4), (0, 0)]), LineString([(1, 1), (2, 1)])
    if method == "distanceOnLine":
        a, b = LineString([(0, 0), (4, 0)]), Point(1, 1)
    getattr(Topology, method)(a, b)
    assert shapely.is_prepared(a) == (method in PREPARING)
    assert not shapely.is_prepared(b)


@pytest.mark.parametrize("call, prepares", [
    (lambda g: Topology.containsPoint(g, 1, 1), True),
    (lambda g: Topology.intersectsPoint(g, 1, 1), True),
    (lambda g: Topology.buffer(g, 1), True),
    (lambda g: Topology.simplify(g, 1), True),
    (lambda g: Topology.clip(g, 0, 0, 1, 1), False),
    (lambda g: Topology.convexHull(g), False),
    (lambda g: Topology.rectangle(g), False),
    (lambda g: Topology.repair(g), False),
    (lambda g: Topology.snap(g, SQUARE, 1), False),
    (lambda g: Topology.pointOnLine(g, 1), False),
    (lambda g: Topology.clearance(g), False),
    (lambda g: Topology.triangulate(g), False),
    (lambda g: Topology.voronoiDiagram(g), False),
    (lambda g: Topology.intersections([g, SQUARE]), False),
    (lambda g: Topology.unions([g]), False),
])
def test_single_geometry_preparation(call, prepares):
    g = LineString([(0, 0), (3, 1), (1, 2)])
    wkt = g.wkt
    call(g)
    assert shapely.is_prepared(g) == prepares
    assert g.wkt == wkt


@pytest.mark.parametrize("method, rest", [("buffer", (1,)), ("simplify", (1,))])
def test_a_stand_in_sees_a_dictionarys_geometry_prepared(monkeypatch, method, rest):
    # Shapely's own buffer and simplify read nothing of a preparation, so a geometry made afresh from a plain
    # dictionary need not be prepared for them; a stand-in for either, or for prepare, sees the frame's steps.
    monkeypatch.setattr(shapely, method, lambda g, *later, **options: bool(shapely.is_prepared(g)))
    assert getattr(Topology, method)(LINE, *rest) is True
    monkeypatch.undo()
    seen = []
    monkeypatch.setattr(shapely, "prepare", lambda g: seen.append(g.wkt))
    getattr(Topology, method)(LINE, *rest)
    assert seen == [shapely.geometry.shape(LINE).wkt]


def test_point_predicate_prepares_before_the_range_test():
    g = Polygon([(0, 0), (4, 0), (4, 4), (0, 0)])
    raises_message("[200.0] should be between [-180 \uff5e +180] in [longitude] parameter.",
                   Topology.containsPoint, g, 200, 0)
    assert shapely.is_prepared(g)


# ---- conversion errors ---------------------------------------------------------------------------------------------

class Dict(dict):
    pass


class List(list):
    pass


@pytest.mark.parametrize("value, type_name", [
    (None, "NoneType"), (5, "int"), ((1.0, 2.0), "tuple"), (Dict(SQUARE), "Dict"),
    (List([[0, 0], [1, 1]]), "List"), (shapely.LinearRing([(0, 0), (1, 0), (1, 1)]), "LinearRing"),
])
def test_unusable_a_is_refused_before_b_is_looked_at(spatial_trace, value, type_name):
    Traced, log, _ = spatial_trace
    raises_message(invalid(type_name), Traced.intersects, value, object())
    assert log == [("toShapely", value, None)]


@pytest.mark.parametrize("call, type_name", [
    (lambda: Topology.snap(LINE, 7, 1.0), "int"),
    (lambda: Topology.snap(None, 7, 1.0), "NoneType"),
    (lambda: Topology.similarity(SQUARE, (1, 2)), "tuple"),
    (lambda: Topology.distanceOnLine(LINE, None), "NoneType"),
    (lambda: Topology.intersections([SQUARE, None, 5]), "NoneType"),
    (lambda: Topology.unions([SQUARE, 5]), "int"),
    (lambda: Topology.containsPoint(5, 500, 0), "int"),
    (lambda: Topology.voronoiDiagram(5), "int"),
    (lambda: Topology.triangulate(5), "int"),
])
def test_the_first_unusable_geometry_in_parameter_order_is_reported(call, type_name):
    raises_message(invalid(type_name), call)


# ---- empty geometries -----------------------------------------------------------------------------------------------

@pytest.mark.parametrize("method", PREDICATES)
def test_empty_a_reaches_the_predicate_as_none(method):
    assert getattr(Topology, method)(EMPTY, SQUARE) == getattr(shapely, method)(None, shapely.geometry.shape(SQUARE))


@pytest.mark.parametrize("call", [
    lambda: Topology.equals(EMPTY, SQUARE),
    lambda: Topology.equal(EMPTY, SQUARE),
    lambda: Topology.equal(EMPTY, EMPTY),
    lambda: Topology.convexHull(Polygon()),
    lambda: Topology.rectangle(EMPTY),
])
def test_empty_geometry_whose_own_member_is_used_raises_attribute_error(call):
    with pytest.raises(AttributeError, match="'NoneType' object has no attribute"):
        call()


def test_equal_with_an_empty_second_geometry_is_false():
    assert Topology.equal(SQUARE, EMPTY) is False
    assert Topology.equal(SQUARE, Polygon()) is False


@pytest.mark.parametrize("call, expected", [
    (lambda: Topology.relate(EMPTY, SQUARE), None),
    (lambda: Topology.difference(EMPTY, SQUARE), None),
    (lambda: Topology.union(SQUARE, EMPTY), None),
    (lambda: Topology.intersection(EMPTY, SQUARE), None),
    (lambda: Topology.repair(Polygon()), None),
    (lambda: Topology.buffer(EMPTY, 1), None),
    (lambda: Topology.simplify(EMPTY, 1), None),
    (lambda: Topology.clip(EMPTY, 0, 0, 1, 1), None),
    (lambda: Topology.snap(EMPTY, SQUARE, 1), None),
    (lambda: Topology.intersections([]), None),
    (lambda: Topology.voronoiDiagram(EMPTY), None),
    (lambda: Topology.unions([EMPTY, Polygon()]), None),
])
def test_empty_geometry_reaches_the_package_as_none(call, expected):
    assert call() is expected


@pytest.mark.parametrize("call, message", [
    (lambda: Topology.clearance(EMPTY), "Invalid [geometry] parameter."),
    (lambda: Topology.similarity(EMPTY, LINE), "Invalid parameter."),
    (lambda: Topology.similarity(LINE, Polygon()), "Invalid parameter."),
])
def test_nan_answers_for_empty_geometries_are_refused(call, message):
    raises_message(message, call)


def test_point_predicates_hand_an_empty_geometry_on():
    assert Topology.containsPoint(EMPTY, 0, 0) == shapely.contains_xy(None, 0.0, 0.0)
    assert Topology.intersectsPoint(Polygon(), 0, 0) == shapely.intersects_xy(None, 0.0, 0.0)


# ---- what outlasts a call -------------------------------------------------------------------------------------------

def test_a_bare_list_argument_is_normalised_in_place_and_a_dictionary_is_not():
    b = [[1, 2], [1, 2], [3, 4]]
    square = {"type": "Polygon", "coordinates": [[[0, 0], [4, 0], [4, 4], [0, 4], [0, 0]]]}
    Topology.intersects(square, b)
    assert b == [[1.0, 2.0], [3.0, 4.0]] and all(type(v) is float for vertex in b for v in vertex)
    assert square == SQUARE and type(square["coordinates"][0][0][0]) is int


def test_list_members_are_normalised_in_place_even_when_a_later_member_fails():
    line = [[0, 0], [0, 0], [2, 2]]
    square = {"type": "Polygon", "coordinates": [[[0, 0], [4, 0], [4, 4], [0, 4], [0, 0]]]}
    geometries = [line, square, 5]
    raises_message(invalid("int"), Topology.unions, geometries)
    assert line == [[0.0, 0.0], [2.0, 2.0]]
    assert square == SQUARE
    assert geometries == [line, square, 5] and geometries[0] is line


def test_a_shapely_argument_keeps_its_srid():
    a = shapely.set_srid(Point(1, 1), 3857)
    assert Topology.intersects(a, SQUARE)
    assert shapely.get_srid(a) == 3857
    assert shapely.get_srid(Topology.buffer(a, 1)) == 3857

