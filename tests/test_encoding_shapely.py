"""Geometry.toShapely: the dispatch on the exact type of the input, the SRID
stamp, None for empty geometries, dispatch through the class, and the
in-place normalisation of list input."""
import random

import pytest
import shapely
from shapely.geometry import shape

from models.ellipsoid import Geometry, Topology


def refused(value, name):
    with pytest.raises(Exception) as info:
        Geometry.toShapely(value)
    assert type(info.value) is Exception
    assert str(info.value) == f"[{name}] is not a valid type in [geometry] parameter."


def test_point_dictionary_gets_srid_4326_by_default():
    p = Geometry.toShapely({"type": "Point", "coordinates": [1, 2]})
    assert isinstance(p, shapely.Point) and (p.x, p.y) == (1.0, 2.0)
    assert shapely.get_srid(p) == 4326
    assert shapely.get_srid(Geometry.toShapely({"type": "Point", "coordinates": [1, 2]}, None)) == 0
    assert shapely.get_srid(Geometry.toShapely({"type": "Point", "coordinates": [1, 2]}, srid=3857)) == 3857


def test_text_and_list_are_decoded_and_the_list_normalised_in_place():
    assert Geometry.toShapely("POINT (1 2)").equals(shapely.Point(1, 2))
    coords = [1, 2]
    assert Geometry.toShapely(coords).equals(shapely.Point(1, 2))
    assert coords == [1.0, 2.0] and all(type(c) is float for c in coords)
    ring = [[0, 0], [1, 0], [1, 0], [1, 1]]
    poly = Geometry.toShapely([ring], None)
    assert ring == [[0, 0], [1, 0], [1, 1], [0, 0]] and ring[0] is ring[-1]
    assert poly.equals(shapely.Polygon([(0, 0), (1, 0), (1, 1)]))


def test_dictionary_reaches_shapely_unchanged():
    ring = [[0, 0], [1, 0], [1, 1], [0, 0]]
    d = {"type": "Polygon", "coordinates": [ring]}
    Geometry.toShapely(d)
    assert type(ring[1][0]) is int and len(ring) == 4


def test_shapely_geometry_is_returned_itself_without_srid():
    p = shapely.Point(1, 2)
    assert Geometry.toShapely(p, None) is p
    stamped = Geometry.toShapely(p, 0)
    assert stamped is not p and shapely.get_srid(stamped) == 0
    own = shapely.set_srid(shapely.Point(1, 2), 3857)
    assert shapely.get_srid(Geometry.toShapely(own, None)) == 3857
    assert shapely.get_srid(Geometry.toShapely(own)) == 4326


def test_any_class_bearing_a_type_name_passes_the_type_test():
    Point = type("Point", (), {})
    with pytest.raises(TypeError, match="Geometry objects"):
        Geometry.toShapely(Point(), None)


@pytest.mark.parametrize("value, name", [
    (shapely.LinearRing([(0, 0), (1, 0), (1, 1)]), "LinearRing"),
    ((1, 2), "tuple"),
    (None, "NoneType"),
    (type("Coords", (list,), {})([1, 2]), "Coords"),
    (type("Shape", (dict,), {})(type="Point", coordinates=[1, 2]), "Shape"),
    (b"POINT (1 2)", "bytes"),
])
def test_other_values_are_refused_with_their_class_name(value, name):
    refused(value, name)


def test_empty_input():
    with pytest.raises(IndexError):
        Geometry.toShapely([])
    assert Geometry.toShapely({"type": "GeometryCollection", "geometries": []}) is None
    assert Geometry.toShapely({"type": "LineString", "coordinates": []}) is None
    assert Geometry.toShapely(shapely.Point(), None) is None


def test_unknown_type_raises_the_package_error():
    with pytest.raises(shapely.errors.GeometryTypeError):
        Geometry.toShapely({"type": "Foo", "coordinates": [1, 2]})


def test_package_srid_error_passes_through():
    with pytest.raises(ValueError):
        Geometry.toShapely({"type": "Point", "coordinates": [1, 2]}, "x")


def test_inner_calls_go_through_the_class():
    calls = []

    class Sub(Topology):
        @classmethod
        def loads(cls, geometry, code=-1):
            calls.append(geometry)
            return Geometry.loads(geometry)

    assert Sub.toShapely("POINT (3 4)").equals(shapely.Point(3, 4))
    assert calls == ["POINT (3 4)"]
    assert Sub.toShapely({"type": "Point", "coordinates": [3, 4]}) is not None
    assert calls == ["POINT (3 4)"]


def test_random_dictionaries_match_shape():
    rng = random.Random(7)
    for _ in range(50):
        ring = [[rng.uniform(-180, 180), rng.uniform(-90, 90)] for _ in range(5)]
        ring.append(ring[0])
        d = {"type": "Polygon", "coordinates": [ring]}
        assert Geometry.toShapely(d, None).equals_exact(shape(d), 0)


@pytest.mark.parametrize("value", [
    {"type": "Polygon", "coordinates": [[[0, 0], [1, 0], [1, 1], [0, 0]]]},
    "LINESTRING (0 0, 1 1)",
    (1, 2),
])
def test_memory_stays_flat(memory_growth, value):
    assert memory_growth(lambda: Geometry.toShapely(value), times=5000, swallow=True) < 20_000
