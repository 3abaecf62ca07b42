"""Geometry.rotate, scale, skew and translate: the same results as calling
shapely.affinity directly, degrees, the default origin (0, 0, 0), numbers
as floats, the geometry through cls.toShapely, and the errors."""
import random

import pytest
import shapely
import shapely.affinity as affinity
from shapely.geometry import shape

from models.ellipsoid import Geometry, Topology

LINE = {"type": "LineString", "coordinates": [[1, 0], [2, 0]]}


def geometries():
    rng = random.Random(4)
    ring = [[rng.uniform(-50, 50), rng.uniform(-50, 50)] for _ in range(6)]
    ring.append(ring[0])
    return [LINE, {"type": "Polygon", "coordinates": [ring]},
            {"type": "MultiPoint", "coordinates": [[1, 2, 3], [4, 5, 6]]},
            {"type": "GeometryCollection", "geometries": [LINE, {"type": "Point", "coordinates": [3, 4]}]}]


CASES = [
    ("rotate", (30,), {}, lambda g: affinity.rotate(g, 30.0, origin=(0, 0, 0), use_radians=False)),
    ("rotate", (-45, "center"), {}, lambda g: affinity.rotate(g, -45.0, origin="center", use_radians=False)),
    ("rotate", (10,), {"origin": (1, 1)}, lambda g: affinity.rotate(g, 10.0, origin=(1, 1))),
    ("scale", (2, 3, 4), {}, lambda g: affinity.scale(g, 2.0, 3.0, 4.0, origin=(0, 0, 0))),
    ("scale", (), {"yfact": 0.5, "origin": "centroid"}, lambda g: affinity.scale(g, 1.0, 0.5, 1.0, origin="centroid")),
    ("skew", (15, -10), {}, lambda g: affinity.skew(g, 15.0, -10.0, origin=(0, 0, 0))),
    ("skew", (), {"ys": 20, "origin": "center"}, lambda g: affinity.skew(g, 0.0, 20.0, origin="center")),
    ("translate", (1, -1, 2), {}, lambda g: affinity.translate(g, 1.0, -1.0, 2.0)),
    ("translate", (), {"yoff": 0.25}, lambda g: affinity.translate(g, 0.0, 0.25)),
]


@pytest.mark.parametrize("geometry", geometries(), ids=lambda g: g["type"])
@pytest.mark.parametrize("name, args, kwargs, expected", CASES)
def test_same_as_shapely_affinity(geometry, name, args, kwargs, expected):
    result = getattr(Geometry, name)(geometry, *args, **kwargs)
    assert result.equals_exact(expected(shape(geometry)), 0)


def test_worked_values():
    assert Geometry.rotate(LINE, 90).equals_exact(shapely.LineString([(0, 1), (0, 2)]), 1e-12)
    assert Geometry.rotate(LINE, 90, "center").equals_exact(shapely.LineString([(1.5, -0.5), (1.5, 0.5)]), 1e-12)
    assert Geometry.rotate(LINE, 90).equals_exact(Geometry.rotate(LINE, 90.0), 0)
    assert Geometry.scale({"type": "Point", "coordinates": [1, 2]}, 2).equals(shapely.Point(2, 2))
    assert Geometry.scale({"type": "Point", "coordinates": [1, 2]}, 2, 3, origin="centroid").equals(shapely.Point(1, 2))
    assert Geometry.skew(LINE, 0.0, 0.0).equals_exact(shape(LINE), 0)
    assert Geometry.translate({"type": "Point", "coordinates": [1, 2]}, 1, -1).equals(shapely.Point(2, 1))


@pytest.mark.parametrize("name, args", [("rotate", (90,)), ("scale", (2,)), ("skew", (10,)), ("translate", (1,))])
def test_text_gives_the_same_as_its_decoded_dictionary(name, args):
    text = "POLYGON ((0 0, 3 0, 3 1))"
    method = getattr(Geometry, name)
    assert method(text, *args).equals_exact(method(Geometry.loads(text), *args), 0)


def test_shapely_input_is_not_changed_and_no_srid_is_set():
    p = shapely.set_srid(shapely.Point(1, 2), 3857)
    moved = Geometry.translate(p, 1)
    assert p.equals(shapely.Point(1, 2)) and moved.equals(shapely.Point(2, 2))
    assert shapely.get_srid(Geometry.translate({"type": "Point", "coordinates": [1, 2]}, 1)) == 0


def test_geometry_reaches_an_overridden_to_shapely():
    class Sub(Topology):
        @classmethod
        def toShapely(cls, geometry, srid=4326):
            assert srid is None
            return shapely.Point(5, 5)

    assert Sub.translate("anything", 1).equals(shapely.Point(6, 5))


def test_errors():
    with pytest.raises(TypeError, match="unexpected keyword argument 'origin'"):
        Geometry.translate(LINE, origin=(0, 0))
    with pytest.raises(TypeError):
        Geometry.rotate(LINE)
    with pytest.raises(TypeError):
        Geometry.rotate(LINE, "90")
    with pytest.raises(Exception, match=r"^\[tuple\] is not a valid type in \[geometry\] parameter\.$"):
        Geometry.scale((1, 2))
    with pytest.raises(ValueError):
        Geometry.rotate(LINE, 10, "middle")


def test_empty_geometry_reaches_the_package_as_none():
    empty = {"type": "GeometryCollection", "geometries": []}
    with pytest.raises(Exception) as mine:
        Geometry.rotate(empty, 10)
    with pytest.raises(Exception) as theirs:
        affinity.rotate(None, 10.0, origin=(0, 0, 0), use_radians=False)
    assert type(mine.value) is type(theirs.value) and str(mine.value) == str(theirs.value)


@pytest.mark.parametrize("name, args", [("rotate", (10, "center")), ("scale", (2, 2)), ("skew", (5, 5)),
                                        ("translate", (1, 1))])
def test_memory_stays_flat(memory_growth, name, args):
    method = getattr(Geometry, name)
    assert memory_growth(lambda: method(LINE, *args), times=3000) < 20_000
