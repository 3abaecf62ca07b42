"""The direct road from plain geometry dictionaries to shapely geometries gives
exactly what shapely's shape builder gives: same type, dimensionality,
coordinates bit for bit, SRID, emptiness and errors. Dictionaries it does not
take reach the builder."""
import math
import sys

import pytest
import shapely
import shapely.geometry
from hypothesis import given, settings, strategies as st

from models.ellipsoid import Geometry, Topology

ORIGINAL_SHAPE = shapely.geometry.shape


def calls_during(f, *args):
    names = []

    def profile(frame, event, arg):
        if event == "call":
            names.append(frame.f_code.co_name)

    sys.setprofile(profile)
    try:
        f(*args)
    except Exception:
        pass  # the error is compared elsewhere; only the calls count here
    finally:
        sys.setprofile(None)
    return names


def takes_direct_road(d):
    names = calls_during(Geometry.toShapely, d)
    return "shape" not in names


def outcome(f, d, srid):
    try:
        g = f(d, srid)
    except Exception as e:  # the error itself is part of the answer
        return ("error", type(e), str(e))
    if g is None:
        return (None,)
    return (shapely.to_wkb(g, include_srid=True, hex=True), g.geom_type, g.has_z, type(g))


def by_builder(d, srid):
    """What toShapely gave before the direct road: shape(d), the SRID, None when empty."""
    g = ORIGINAL_SHAPE(d)
    if srid is not None:
        g = shapely.set_srid(g, srid)
    return None if shapely.is_empty(g) else g


def assert_same(d):
    for srid in (4326, None, 3857):
        mine = outcome(Geometry.toShapely, d, srid)
        assert mine == outcome(by_builder, d, srid), d
    if mine[0] in ("error", None):
        return
    g = Geometry.toShapely(d)
    if not any(math.isnan(c) for c in shapely.get_coordinates(g, include_z=g.has_z).flat):
        assert shapely.equals_exact(g, shapely.set_srid(ORIGINAL_SHAPE(d), 4326), tolerance=0)


SQUARE = [[0.0, 0.0], [1.0, 0.0], [1.0, 1.0], [0.0, 1.0], [0.0, 0.0]]
HOLE = [[0.25, 0.25], [0.5, 0.25], [0.5, 0.5], [0.25, 0.25]]
SQUARE_Z = [[x, y, 7.5] for x, y in SQUARE]

DIRECT = [
    {"type": "Point", "coordinates": [1.5, -2.25]},
    {"type": "Point", "coordinates": [1, 2]},
    {"type": "Point", "coordinates": [-0.0, 0.0]},
    {"type": "Point", "coordinates": [1e308, -1e-308, 5e-324]},
    {"type": "Point", "coordinates": [2 ** 53, -(2 ** 53)]},
    {"type": "Point", "coordinates": [1.0, 2.0, 3.0]},
    {"type": "LineString", "coordinates": [[0.0, 0.0], [1.0, 1.0]]},
    {"type": "LineString", "coordinates": [[0.0, 0.0], [0.0, 0.0]]},
    {"type": "LineString", "coordinates": [[0, 0.5, 1], [1, 1.5, -0.0], [2.0, 3, 4]]},
    {"type": "Polygon", "coordinates": [SQUARE]},
    {"type": "Polygon", "coordinates": [SQUARE, HOLE]},
    {"type": "Polygon", "coordinates": [SQUARE_Z]},
    {"type": "Polygon", "coordinates": [[[0, 0], [0, 0], [0, 0], [0, 0]]]},
    {"type": "MultiPoint", "coordinates": [[1.0, 2.0]]},
    {"type": "MultiPoint", "coordinates": [[1.0, 2.0, 3.0], [4.0, 5.0, 6.0]]},
    {"type": "MultiLineString", "coordinates": [[[0.0, 0.0], [1.0, 1.0]], [[2.0, 2.0], [3.0, 3.0], [4.0, 3.0]]]},
    {"type": "MultiPolygon", "coordinates": [[SQUARE, HOLE], [[[5.0, 5.0], [6.0, 5.0], [6.0, 6.0], [5.0, 5.0]]]]},
    {"type": "MultiPolygon", "coordinates": [[SQUARE_Z]], "bbox": [0, 0, 1, 1], "crs": None},
]

# Answered by the builder: the direct road cannot promise its answer.
BUILDER = [
    {"type": "Point", "coordinates": [math.nan, 1.0]},
    {"type": "Point", "coordinates": [math.nan, math.nan]},
    {"type": "Point", "coordinates": [math.inf, 1.0]},
    {"type": "LineString", "coordinates": [[0.0, -math.inf], [1.0, 1.0]]},
    {"type": "Polygon", "coordinates": [[[0.0, 0.0], [1.0, 0.0], [1.0, 1.0], [math.nan, 0.0], [0.0, 0.0]]]},
    {"type": "Point", "coordinates": [2 ** 53 + 1, 0]},
    {"type": "Point", "coordinates": [2 ** 64, 0]},
    {"type": "Point", "coordinates": [True, 0.0]},
    {"type": "Point", "coordinates": (1.0, 2.0)},
    {"type": "Point", "coordinates": [1.0]},
    {"type": "Point", "coordinates": [1.0, 2.0, 3.0, 4.0]},
    {"type": "Point", "coordinates": []},
    {"type": "Point", "coordinates": None},
    {"type": "Point"},
    {"type": "point", "coordinates": [1.0, 2.0]},
    {"type": "LinearRing", "coordinates": SQUARE},
    {"type": "Feature", "geometry": {"type": "Point", "coordinates": [1.0, 2.0]}},
    {"type": "Nonsense", "coordinates": [1.0, 2.0]},
    {"type": "GeometryCollection", "geometries": [{"type": "Point", "coordinates": [1.0, 2.0]}]},
    {"type": "LineString", "coordinates": [[0.0, 0.0]]},
    {"type": "LineString", "coordinates": [[0.0, 0.0], [1.0, 1.0, 1.0]]},
    {"type": "LineString", "coordinates": [[0.0, 0.0, 1.0], [1.0, 1.0]]},
    {"type": "LineString", "coordinates": [[0.0, 0.0], (1.0, 1.0)]},
    {"type": "LineString", "coordinates": [[0.0, 0.0], []]},
    {"type": "Polygon", "coordinates": [[[0.0, 0.0], [1.0, 0.0], [1.0, 1.0]]]},
    {"type": "Polygon", "coordinates": [[[0.0, 0.0], [1.0, 0.0], [1.0, 1.0], [0.0, 1.0]]]},
    {"type": "Polygon", "coordinates": [[[0.0, 0.0], [1.0, 0.0], [1.0, 1.0], [-0.0, 0.0]]]},
    {"type": "Polygon", "coordinates": [[[0.0, 0.0], [1.0, 0.0], [0.0, 0.0]]]},
    {"type": "Polygon", "coordinates": [SQUARE, []]},
    {"type": "Polygon", "coordinates": [SQUARE, [[0.0, 0.0, 0.0], [1.0, 0.0, 0.0], [1.0, 1.0, 0.0], [0.0, 0.0, 0.0]]]},
    {"type": "Polygon", "coordinates": [[]]},
    {"type": "Polygon", "coordinates": [[[]]]},
    {"type": "MultiPoint", "coordinates": [[1.0, 2.0], []]},
    {"type": "MultiPoint", "coordinates": [[], []]},
    {"type": "MultiPoint", "coordinates": [1.0, 2.0]},
    {"type": "MultiLineString", "coordinates": [[[0.0, 0.0], [1.0, 1.0]], []]},
    {"type": "MultiPolygon", "coordinates": [[SQUARE], [[]]]},
    {"type": "MultiPolygon", "coordinates": [SQUARE]},
]


@pytest.mark.parametrize("d", DIRECT, ids=repr)
def test_plain_dictionaries_take_the_direct_road_and_give_the_builders_geometry(d):
    assert takes_direct_road(d)
    assert_same(d)


@pytest.mark.parametrize("d", BUILDER, ids=repr)
def test_other_dictionaries_reach_the_builder_with_its_answer_or_error(d):
    assert not takes_direct_road(d)
    assert_same(d)


def test_subclass_values_reach_the_builder():
    class Num(float):
        pass

    class Coords(list):
        pass

    class Name(str):
        pass

    for d in ({"type": "Point", "coordinates": [Num(1.0), 2.0]},
              {"type": "LineString", "coordinates": Coords([[0.0, 0.0], [1.0, 1.0]])},
              {"type": Name("Point"), "coordinates": [1.0, 2.0]}):
        assert not takes_direct_road(d)
        assert_same(d)


def test_a_rebound_shape_builder_sees_every_dictionary(monkeypatch):
    seen = []

    def spy(d):
        seen.append(d)
        return ORIGINAL_SHAPE(d)

    monkeypatch.setattr(shapely.geometry, "shape", spy)
    d = {"type": "Polygon", "coordinates": [SQUARE]}
    assert Geometry.toShapely(d).equals(ORIGINAL_SHAPE(d))
    assert seen == [d] and seen[0] is d
    monkeypatch.undo()
    assert takes_direct_road(d)


@pytest.mark.parametrize("srid", [None, 4326])
def test_a_rebound_emptiness_test_decides_for_direct_road_geometries_too(monkeypatch, srid):
    # The direct road makes no empty geometry, so shapely's own test is not asked there; one put in its place is.
    d = {"type": "Polygon", "coordinates": [SQUARE]}
    monkeypatch.setattr(shapely, "is_empty", lambda g: True)
    assert takes_direct_road(d)
    assert Geometry.toShapely(d, srid) is None


numbers = st.one_of(
    st.floats(allow_nan=True, allow_infinity=True),
    st.floats(allow_nan=False, allow_infinity=False, width=32),
    st.integers(min_value=-(2 ** 53) - 2, max_value=2 ** 53 + 2),
    st.sampled_from([0.0, -0.0, 5e-324, 1e308, -1e-300, 0, 1]),
)


@st.composite
def geometries(draw):
    dim = draw(st.sampled_from([2, 2, 3]))
    odd = draw(st.integers(0, 19)) == 0  # now and then a vertex of another dimension

    def vertex():
        n = draw(st.sampled_from([2, 3, 1])) if odd else dim
        return [draw(numbers) for _ in range(n)]

    def line(least=0):
        return [vertex() for _ in range(draw(st.integers(least, 5)))]

    def ring():
        r = line(3)
        if r and draw(st.integers(0, 4)):
            r.append(list(r[0]))
        return r

    def polygon():
        return [ring() for _ in range(draw(st.integers(1, 3)))]

    kind = draw(st.sampled_from(["Point", "LineString", "Polygon", "MultiPoint", "MultiLineString", "MultiPolygon"]))
    make = {"Point": vertex, "LineString": line, "Polygon": polygon,
            "MultiPoint": lambda: [vertex() for _ in range(draw(st.integers(1, 4)))],
            "MultiLineString": lambda: [line(1) for _ in range(draw(st.integers(1, 3)))],
            "MultiPolygon": lambda: [polygon() for _ in range(draw(st.integers(1, 3)))]}[kind]
    return {"type": kind, "coordinates": make()}


@settings(max_examples=1500, deadline=None)
@given(geometries())
def test_random_dictionaries_give_the_builders_answer(d):
    assert_same(d)


@settings(max_examples=500, deadline=None)
@given(st.sampled_from(DIRECT), st.floats(allow_nan=False, allow_infinity=False))
def test_random_finite_floats_keep_their_bits(d, x):
    import copy

    d = copy.deepcopy(d)
    first = d["coordinates"]
    while type(first[0]) is list:
        first = first[0]
    first[0] = x
    if d["type"] in ("Polygon", "MultiPolygon"):  # keep the ring closed
        ring = d["coordinates"][0] if d["type"] == "Polygon" else d["coordinates"][0][0]
        ring[-1][0] = x
    assert takes_direct_road(d)
    assert_same(d)


class SwappedDict(dict):
    """A dictionary whose item access the shape builder goes through: its
    coordinates read reversed."""

    def __getitem__(self, key):
        value = super().__getitem__(key)
        return value[::-1] if key == "coordinates" else value

    def get(self, key, default=None):
        return self[key] if key in self else default


# What a subclass's loads may return; each reaches shapely.geometry.shape.
LOADS_RESULTS = [
    shapely.Point(1, 2),
    shapely.set_srid(shapely.LineString([(0, 0), (1, 2)]), 3857),
    [1.0, 2.0],
    None,
    "POINT (1 2)",
    SwappedDict(type="Point", coordinates=[1.0, 2.0]),
    SwappedDict(type="LineString", coordinates=[[0.0, 0.0], [1.0, 2.0], [3.0, 3.0]]),
    type("PlainDict", (dict,), {})(type="Point", coordinates=[1.0, 2.0]),
]


def loading(value):
    class Sub(Topology):
        loads = classmethod(lambda cls, coordinates, code=-1: value)

    return Sub


def answer(f):
    try:
        r = f()
    except Exception as e:  # the error itself is part of the answer
        return ("error", type(e), str(e))
    if isinstance(r, shapely.Geometry):
        return ("geometry", shapely.to_wkb(r, include_srid=True, hex=True), type(r))
    return ("value", r)


@pytest.mark.parametrize("value", LOADS_RESULTS, ids=repr)
@pytest.mark.parametrize("given", ["POINT (5 6)", [5, 6]])
def test_whatever_loads_returns_goes_to_the_shape_builder(value, given):
    sub = loading(value)
    for srid in (4326, None, 3857):
        mine = outcome(sub.toShapely, given, srid)
        assert mine == outcome(by_builder, value, srid)
    if isinstance(value, SwappedDict):  # read through the overrides, not raw
        assert sub.toShapely(given).equals_exact(ORIGINAL_SHAPE(value), 0)
        assert not sub.toShapely(given).equals_exact(ORIGINAL_SHAPE(dict(value)), 0)


POINT = {"type": "Point", "coordinates": [1.0, 2.0]}
THROUGH_TO_SHAPELY = [
    ("toWkb", ()),
    ("toWkb", (None,)),
    ("toSvg", ()),
    ("translate", (1, -1)),
    ("rotate", (90,)),
    ("intersects", (POINT,)),
    ("buffer", (1.0,)),
    ("intersection", (POINT,)),
]


@pytest.mark.parametrize("value", LOADS_RESULTS, ids=repr)
@pytest.mark.parametrize("name, args", THROUGH_TO_SHAPELY)
def test_methods_converting_through_to_shapely_see_the_builders_geometry(value, name, args):
    mine = answer(lambda: getattr(loading(value), name)("POINT (5 6)", *args))
    expected = answer(lambda: getattr(Topology, name)(ORIGINAL_SHAPE(value), *args))
    assert mine == expected
    assert mine[:2] != ("error", SystemError)
