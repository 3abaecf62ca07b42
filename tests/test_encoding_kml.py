"""Geometry.toKml: the element trees, the coordinates texts, empties, the
errors, the cross-check against OGR's KML export and Geometry.fromKml,
deep nesting and memory."""
import json

import pytest
from lxml import etree
from osgeo import ogr
from shapely.geometry import shape

from geometry_samples import sample_geometries
from models.ellipsoid import Geometry, Topology

POINT = {"type": "Point", "coordinates": [1, 2]}
HOLED = {"type": "Polygon", "coordinates": [[[0, 0], [4, 0], [4, 4], [0, 0]], [[1, 1], [2, 1], [2, 2], [1, 1]]]}


def text(geometry):
    return etree.tostring(Geometry.toKml(geometry)).decode()


def ring_xml(tag, coords):
    return f"<{tag}><LinearRing><coordinates>{coords}</coordinates></LinearRing></{tag}>"


@pytest.mark.parametrize("geometry, xml", [
    (POINT, "<Point><coordinates>1,2</coordinates></Point>"),
    ("POINT (1 2)", "<Point><coordinates>1.0,2.0</coordinates></Point>"),
    ({"type": "LineString", "coordinates": [[0, 0], [1, 1.5]]},
     "<LineString><coordinates>0,0 1,1.5</coordinates></LineString>"),
    (HOLED, "<Polygon>" + ring_xml("outerBoundaryIs", "0,0 4,0 4,4 0,0") + ring_xml("innerBoundaryIs", "1,1 2,1 2,2 1,1")
     + "</Polygon>"),
    ({"type": "MultiPoint", "coordinates": [[0, 0], [1, 1]]},
     "<MultiGeometry><Point><coordinates>0,0</coordinates></Point><Point><coordinates>1,1</coordinates></Point>"
     "</MultiGeometry>"),
    ({"type": "Point", "coordinates": [1, 2, 3]}, "<Point><coordinates>1,2,3</coordinates></Point>"),
    ({"type": "Point", "coordinates": [1e-05, float("nan"), "x"]}, "<Point><coordinates>1e-05,nan,x</coordinates></Point>"),
    ({"type": "Point", "coordinates": []}, "<Point><coordinates></coordinates></Point>"),
    ({"type": "Point"}, "<Point><coordinates></coordinates></Point>"),
    ({"type": "LineString", "coordinates": []}, "<LineString><coordinates></coordinates></LineString>"),
    ({"type": "MultiPoint", "coordinates": []}, "<MultiGeometry/>"),
    ({"type": "MultiLineString", "coordinates": []}, "<MultiGeometry/>"),
    ({"type": "MultiPolygon", "coordinates": []}, "<MultiGeometry/>"),
    ({"type": "GeometryCollection", "geometries": []}, "<MultiGeometry/>"),
    ({"type": "GeometryCollection"}, "<MultiGeometry/>"),
    ({"type": "GeometryCollection", "geometries": ({"type": "GeometryCollection", "geometries": [POINT]}, POINT)},
     "<MultiGeometry><MultiGeometry><Point><coordinates>1,2</coordinates></Point></MultiGeometry>"
     "<Point><coordinates>1,2</coordinates></Point></MultiGeometry>"),
    ({"type": "MultiPoint", "coordinates": ((1, 2), (3, 4))},
     "<MultiGeometry><Point><coordinates>1,2</coordinates></Point><Point><coordinates>3,4</coordinates></Point>"
     "</MultiGeometry>"),
    ('{"type": "GeometryCollection", "geometries": [{"type": "Point", "coordinates": [1, 2]}]}',
     "<MultiGeometry><Point><coordinates>1.0,2.0</coordinates></Point></MultiGeometry>"),
])
def test_trees(geometry, xml):
    assert text(geometry) == xml


def test_polygon_with_three_holes_and_multi_types():
    ring = [[0, 0], [1, 0], [1, 1], [0, 0]]
    tree = Geometry.toKml({"type": "Polygon", "coordinates": [ring, ring, ring, ring]})
    assert [c.tag for c in tree] == ["outerBoundaryIs"] + ["innerBoundaryIs"] * 3
    assert all(len(c) == 1 and c[0].tag == "LinearRing" for c in tree)
    multi = Geometry.toKml({"type": "MultiPolygon", "coordinates": [[ring], [ring, ring]]})
    assert [len(p) for p in multi] == [1, 2] and multi.getparent() is None
    lines = Geometry.toKml({"type": "MultiLineString", "coordinates": [ring, ring]})
    assert [e.tag for e in lines] == ["LineString", "LineString"]


@pytest.mark.parametrize("geometry, exc, message", [
    ({"type": "LinearRing"}, Exception, "[LinearRing] is not a valid type in [geometry] parameter."),
    ({"coordinates": [1, 2]}, Exception, "[] is not a valid type in [geometry] parameter."),
    ({"type": None}, Exception, "[None] is not a valid type in [geometry] parameter."),
    ({"type": ["Point"]}, TypeError, "unhashable type: 'list'"),
    ({"type": (("Point",),)}, Exception, "[(('Point',),)] is not a valid type in [geometry] parameter."),
    ({"type": ((1.0, ["Point"]),)}, TypeError, "unhashable type: 'list'"),
    ({"type": slice(("Point",))}, Exception, "[slice(None, ('Point',), None)] is not a valid type in [geometry] parameter."),
    ({"type": "LineString", "coordinates": ((0, 0), (1, 1))}, TypeError, "Expected list, got tuple"),
    ({"type": "Polygon", "coordinates": [None]}, TypeError, "Expected list, got NoneType"),
    ({"type": "Polygon", "coordinates": [[[0, 0], [1, 1], [0, 0]], ((0, 0),)]}, TypeError, "Expected list, got tuple"),
    ({"type": "GeometryCollection", "geometries": ["POINT (1 2)"]}, TypeError, "Expected dict, got str"),
    ({"type": "GeometryCollection", "geometries": [None]}, TypeError, "Expected dict, got NoneType"),
    ({"type": "Polygon", "coordinates": []}, IndexError, "list index out of range"),
    ({"type": "Polygon"}, IndexError, "list index out of range"),
    ({"type": "MultiPolygon", "coordinates": [[]]}, IndexError, "list index out of range"),
    ({"type": "Point", "coordinates": 5}, TypeError, None),
    ((1, 2), Exception, "[tuple] is not a valid type in [coordinates] parameter."),
])
def test_errors(geometry, exc, message):
    with pytest.raises(exc) as info:
        Geometry.toKml(geometry)
    assert type(info.value) is exc
    if message is not None:
        assert str(info.value) == message


def test_dictionary_unchanged_list_normalised():
    d = {"type": "LineString", "coordinates": [[0, 0], [0, 0], [1, 1]]}
    before = repr(d)
    assert text(d) == "<LineString><coordinates>0,0 0,0 1,1</coordinates></LineString>"
    assert repr(d) == before
    coords = [[0, 0], [0, 0], [1, 1]]
    assert text(coords) == "<LineString><coordinates>0.0,0.0 1.0,1.0</coordinates></LineString>"
    assert coords == [[0.0, 0.0], [1.0, 1.0]]


def test_input_goes_through_the_class_loads():
    class Sub(Topology):
        @classmethod
        def loads(cls, geometry, code=-1):
            return {"type": "Point", "coordinates": [7, 8]}

    assert etree.tostring(Sub.toKml("anything")) == b"<Point><coordinates>7,8</coordinates></Point>"


@pytest.mark.parametrize("geometry", sample_geometries(9, integers=True, collection=True), ids=lambda g: g["type"])
def test_same_tree_as_ogr_and_read_back_by_from_kml(geometry):
    ogr_text = ogr.CreateGeometryFromJson(json.dumps(geometry)).ExportToKML()
    assert text(geometry) == ogr_text
    back = Geometry.fromKml(Geometry.toKml(geometry))
    assert shape(back).equals_exact(shape(geometry), 0)


def test_deep_collections_raise_recursion_error_in_a_small_thread(small_stack, nested_collection):
    assert etree.iselement(small_stack(lambda: Geometry.toKml(nested_collection(900))))
    for depth in (3000, 200_000):
        with pytest.raises(RecursionError):
            small_stack(lambda: Geometry.toKml(nested_collection(depth)))


@pytest.mark.parametrize("value", [
    HOLED, "POLYGON ((0 0, 1 0, 1 1))", {"type": "GeometryCollection", "geometries": [POINT, HOLED]},
    {"type": "GeometryCollection", "geometries": [POINT, "x"]}, {"type": "Nope"},
])
def test_memory_stays_flat(memory_growth, value):
    assert memory_growth(lambda: Geometry.toKml(value), times=3000, swallow=True) < 20_000
