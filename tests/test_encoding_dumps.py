"""Geometry.dumps: the format table (names lower-cased, exact after that),
each branch through the class's own writer, GeoJSON text that json reads
back to the input, and the errors."""
import json
import random

import pytest
from lxml import etree

from models.ellipsoid import Geometry, Topology

POINT = {"type": "Point", "coordinates": [1, 2]}


@pytest.mark.parametrize("fmt, text", [
    (None, '{"type": "Point", "coordinates": [1, 2]}'),
    ("GeoJSON", '{"type": "Point", "coordinates": [1, 2]}'),
    ("JSON", '{"type": "Point", "coordinates": [1, 2]}'),
    ("Wkt", "POINT (1 2)"),
    ("WKB", "0101000020E6100000000000000000F03F0000000000000040"),
    ("KML", "<Point><coordinates>1,2</coordinates></Point>"),
    ("Gml", '<gml:Point xmlns:gml="http://www.opengis.net/gml/3.2" srsName="urn:ogc:def:crs:OGC::CRS84" '
            'gml:id="-1"><gml:pos>1 2</gml:pos></gml:Point>'),
])
def test_formats(fmt, text):
    assert (Geometry.dumps(POINT) if fmt is None else Geometry.dumps(POINT, fmt)) == text


def test_text_input_and_extra_keys():
    assert Geometry.dumps("POINT (1 2)") == '{"type": "Point", "coordinates": [1.0, 2.0]}'
    d = {"coordinates": [1, 2], "type": "Point", "name": "\u4e2d"}
    assert Geometry.dumps(d) == '{"coordinates": [1, 2], "type": "Point", "name": "\\u4e2d"}'
    assert Geometry.dumps({"type": "GeometryCollection", "geometries": []}, "wkb") is None


def test_xml_text_is_tostring_with_defaults():
    poly = {"type": "Polygon", "coordinates": [[[0, 0], [1, 0], [1, 1], [0, 0]]]}
    assert Geometry.dumps(poly, "kml") == etree.tostring(Geometry.toKml(poly)).decode()
    assert Geometry.dumps(poly, "gml") == etree.tostring(Geometry.toGml(poly)).decode()
    assert "\n" not in Geometry.dumps(poly, "gml")


def test_json_reads_back_to_the_input():
    rng = random.Random(2)
    for _ in range(50):
        d = {"type": "LineString", "coordinates": [[rng.uniform(-1e6, 1e6), rng.randint(-10, 10)]
                                                   for _ in range(rng.randint(2, 8))], "id": rng.random()}
        assert json.loads(Geometry.dumps(d)) == d
        assert json.loads(Geometry.dumps(d, "geojson")) == d


@pytest.mark.parametrize("fmt", [" json", "svg", "Svg", "", "json "])
def test_unknown_format_quoted_as_given(fmt):
    geometry = [[0, 0], [0, 0], [1, 1]]
    with pytest.raises(Exception) as info:
        Geometry.dumps(geometry, fmt)
    assert type(info.value) is Exception
    assert str(info.value) == f"[{fmt}] is not a valid type in [format] parameter."
    assert geometry == [[0, 0], [0, 0], [1, 1]]


@pytest.mark.parametrize("fmt", [1, None, b"json"])
def test_format_must_be_text(fmt):
    with pytest.raises(TypeError, match="Argument 'format' has incorrect type"):
        Geometry.dumps(POINT, fmt)


@pytest.mark.parametrize("fmt", ["json", "wkt", "kml", "gml"])
def test_tuple_geometry_fails_in_loads(fmt):
    with pytest.raises(Exception, match=r"^\[tuple\] is not a valid type in \[coordinates\] parameter\.$"):
        Geometry.dumps((1, 2), fmt)


def test_branches_reach_the_class_writers():
    seen = []

    class Sub(Topology):
        @classmethod
        def toWkt(cls, geometry):
            seen.append("wkt")
            return "W"

        @classmethod
        def toWkb(cls, geometry, srid=4326):
            seen.append(srid)
            return "B"

        @classmethod
        def loads(cls, geometry, code=-1):
            seen.append("loads")
            return {"type": "Point", "coordinates": [0, 0]}

    assert Sub.dumps(POINT, "wkt") == "W" and Sub.dumps(POINT, "wkb") == "B"
    assert Sub.dumps("x") == '{"type": "Point", "coordinates": [0, 0]}'
    assert seen == ["wkt", 4326, "loads"]


@pytest.mark.parametrize("fmt", ["json", "wkt", "wkb", "kml", "gml", "nope"])
def test_memory_stays_flat(memory_growth, fmt):
    poly = {"type": "Polygon", "coordinates": [[[0, 0], [1, 0], [1, 1], [0, 0]]]}
    assert memory_growth(lambda: Geometry.dumps(poly, fmt), times=3000, swallow=True) < 20_000
