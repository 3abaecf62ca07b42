"""Geometry.toWkt: the worked texts, the host's number text, empties,
collections (members through the input rule and through the class), the
errors, cross-checks against OGR and shapely, deep nesting and memory."""
import json
import math
import random
import struct

import numpy as np
import pytest
import shapely
from osgeo import ogr
from shapely.geometry import shape

from geometry_samples import sample_geometries
from models.ellipsoid import Geometry, Topology

INVALID = "Invalid geometry type."
POINT = {"type": "Point", "coordinates": [1, 2]}
LINE = {"type": "LineString", "coordinates": [[0, 0], [1, 1]]}
HOLED = {"type": "Polygon", "coordinates": [[[0, 0], [4, 0], [4, 4], [0, 0]], [[1, 1], [2, 1], [2, 2], [1, 1]]]}
MULTIPOLYGON = {"type": "MultiPolygon",
                "coordinates": [[[[0, 0], [1, 0], [1, 1], [0, 0]]], [[[2, 2], [3, 2], [3, 3], [2, 2]]]]}


@pytest.mark.parametrize("geometry, text", [
    (POINT, "POINT (1 2)"),
    ({"type": "Point", "coordinates": [1.5, -2.25, 10]}, "POINT (1.5 -2.25 10)"),
    ({"type": "LineString", "coordinates": [[0, 0], [1, 1.5]]}, "LINESTRING (0 0,1 1.5)"),
    ({"type": "MultiPoint", "coordinates": [[0, 0], [1, 1.5]]}, "MULTIPOINT (0 0,1 1.5)"),
    (HOLED, "POLYGON ((0 0,4 0,4 4,0 0),(1 1,2 1,2 2,1 1))"),
    ({"type": "MultiLineString", "coordinates": [[[0, 0], [1, 1]], [[2, 2], [3, 3]]]},
     "MULTILINESTRING ((0 0,1 1),(2 2,3 3))"),
    (MULTIPOLYGON, "MULTIPOLYGON (((0 0,1 0,1 1,0 0)),((2 2,3 2,3 3,2 2)))"),
    ({"type": "GeometryCollection", "geometries": [POINT, LINE]}, "GEOMETRYCOLLECTION (POINT (1 2),LINESTRING (0 0,1 1))"),
    ("POINT (1 2)", "POINT (1.0 2.0)"),
    ([1, 2], "POINT (1.0 2.0)"),
    ({"type": "Point", "coordinates": []}, "POINT ()"),
    ({"type": "LineString", "coordinates": []}, "LINESTRING ()"),
    ({"type": "Polygon", "coordinates": [[]]}, "POLYGON (())"),
    ({"type": "GeometryCollection", "geometries": []}, "GEOMETRYCOLLECTION ()"),
    ({"type": "GeometryCollection", "geometries": [{"type": "GeometryCollection", "geometries": [POINT]}, POINT]},
     "GEOMETRYCOLLECTION (GEOMETRYCOLLECTION (POINT (1 2)),POINT (1 2))"),
    ({"type": "GeometryCollection", "geometries": ["POINT (3 4)", POINT, [5, 6]]},
     "GEOMETRYCOLLECTION (POINT (3.0 4.0),POINT (1 2),POINT (5.0 6.0))"),
    ({"type": "Point", "coordinates": [1, 2, 3, 4]}, "POINT (1 2 3 4)"),
    ({"type": "LineString", "coordinates": ((0, 0), (1, 1))}, "LINESTRING (0 0,1 1)"),
    ({"type": "Point", "coordinates": [0.00001, 0.0001]}, "POINT (1e-05 0.0001)"),
    ({"type": "Point", "coordinates": [1e16, 1.5e16, 9999999999999998.0]}, "POINT (1e+16 1.5e+16 9999999999999998.0)"),
    ({"type": "Point", "coordinates": [math.nan, -math.inf, -0.0, 2 ** 70]},
     "POINT (nan -inf -0.0 1180591620717411303424)"),
    ({"type": "Point", "coordinates": [True, None, "12.50", "\u4e2d"]}, "POINT (True None 12.50 \u4e2d)"),
    ({"type": "Point", "coordinates": [1, 2], "geometries": []}, "POINT (1 2)"),
    ({"type": "MultiPoint", "coordinates": iter([[0, 0], [1, 1]])}, "MULTIPOINT (0 0,1 1)"),
])
def test_texts(geometry, text):
    assert Geometry.toWkt(geometry) == text


@pytest.mark.parametrize("geometry", [
    {"type": "point", "coordinates": [1, 2]},
    {"type": "GeometryCollection", "coordinates": [1, 2]},
    {"type": None, "coordinates": [1, 2]},
    {"type": "", "geometries": []},
    {"type": "GeometryCollection", "geometries": (POINT,)},
    {"type": "Feature", "geometries": [POINT]},
    {"type": "Point"},
    {"type": "GeometryCollection", "geometries": [POINT, {"type": "Foo", "coordinates": []}]},
])
def test_invalid_geometry_type(geometry):
    with pytest.raises(Exception) as info:
        Geometry.toWkt(geometry)
    assert type(info.value) is Exception and str(info.value) == INVALID


@pytest.mark.parametrize("geometry, exc", [
    ({"coordinates": [1, 2]}, KeyError),
    ({"type": "LineString", "coordinates": [[0, 0], 5]}, TypeError),
    ({"type": "Point", "coordinates": 5}, TypeError),
    ((1, 2), Exception),
    ({"type": "GeometryCollection", "geometries": [POINT, (1, 2)]}, Exception),
])
def test_errors_pass_through(geometry, exc):
    with pytest.raises(exc):
        Geometry.toWkt(geometry)


def test_dictionary_is_not_changed_and_list_is_normalised():
    d = {"type": "Polygon", "coordinates": [[[0, 0], [1, 0], [1, 0], [1, 1]]]}
    before = repr(d)
    assert Geometry.toWkt(d) == "POLYGON ((0 0,1 0,1 0,1 1))"
    assert repr(d) == before
    coords = [[[0, 0], [1, 0], [1, 1]]]
    assert Geometry.toWkt(coords) == "POLYGON ((0.0 0.0,1.0 0.0,1.0 1.0,0.0 0.0))"
    assert coords[0][0] is coords[0][-1]


def test_members_go_through_the_class():
    seen = []

    class Sub(Topology):
        @classmethod
        def toWkt(cls, geometry):
            seen.append(geometry)
            return "X" if geometry is POINT else super().toWkt(geometry)

    gc = {"type": "GeometryCollection", "geometries": [POINT, LINE]}
    assert Sub.toWkt(gc) == "GEOMETRYCOLLECTION (X,LINESTRING (0 0,1 1))"
    assert seen == [gc, POINT, LINE]

    class Bad(Geometry):
        @classmethod
        def toWkt(cls, geometry):
            return 5 if geometry is POINT else super().toWkt(geometry)

    with pytest.raises(TypeError, match="sequence item 0: expected str instance, int found"):
        Bad.toWkt({"type": "GeometryCollection", "geometries": [POINT]})


def test_ordinate_text_runs_host_str_on_other_values():
    class Odd:
        def __str__(self):
            return "odd"

    assert Geometry.toWkt({"type": "Point", "coordinates": [Odd(), 2.5]}) == "POINT (odd 2.5)"


def random_doubles(rng, n):
    out = [struct.unpack("<d", rng.getrandbits(64).to_bytes(8, "little"))[0] for _ in range(n)]
    out += [rng.random() * 10.0 ** rng.randint(-25, 25) for _ in range(n)]
    return [v for v in out if not math.isnan(v)]


def test_float_text_is_the_host_repr():
    rng = random.Random(11)
    values = random_doubles(rng, 50_000) + [5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, 0.1, 1e22,
                                            123456789012345.6, 1e-4, 9.999999999999999e-05]
    text = Geometry.toWkt({"type": "MultiPoint", "coordinates": [[v, -v] for v in values]})
    assert text == "MULTIPOINT (" + ",".join(f"{v!r} {-v!r}" for v in values) + ")"


@pytest.mark.parametrize("geometry", sample_geometries(5, integers=True, collection=True), ids=lambda g: g["type"])
def test_same_text_as_ogr_for_integer_coordinates(geometry):
    assert Geometry.toWkt(geometry) == ogr.CreateGeometryFromJson(json.dumps(geometry)).ExportToWkt()


def test_shapely_reads_back_bit_identical_coordinates():
    rng = random.Random(3)
    for _ in range(20):
        ring = [[rng.uniform(-180, 180), rng.uniform(-90, 90)] for _ in range(50)]
        ring.append(ring[0])
        for d in ({"type": "Polygon", "coordinates": [ring]},
                  {"type": "MultiPoint", "coordinates": [[v * 1e-7, v * 1e17] for v, _ in ring]}):
            a = shapely.get_coordinates(shapely.from_wkt(Geometry.toWkt(d)))
            b = shapely.get_coordinates(shape(d))
            assert np.array_equal(a.view(np.uint64), b.view(np.uint64))


def test_deep_collections_raise_recursion_error_in_a_small_thread(small_stack, nested_collection):
    assert small_stack(lambda: Geometry.toWkt(nested_collection(900))).endswith("POINT (1 2)" + ")" * 900)
    for depth in (3000, 200_000):
        with pytest.raises(RecursionError):
            small_stack(lambda: Geometry.toWkt(nested_collection(depth)))


@pytest.mark.parametrize("value", [
    HOLED, MULTIPOLYGON, "POLYGON ((0 0, 1 0, 1 1))",
    {"type": "GeometryCollection", "geometries": [POINT, "POINT (1 2)", (1, 2)]},
    {"type": "Point", "coordinates": ["a\udc80", 1.5]},
])
def test_memory_stays_flat(memory_growth, value):
    assert memory_growth(lambda: Geometry.toWkt(value), times=5000, swallow=True) < 20_000
