"""The readers Geometry.fromKml, fromGml, fromShapely and fromOgr: results as
read (not normalised), the host's and the packages' errors, and XML that
must not reach outside (no entities resolved, no DTD loaded)."""
import array
import json

import pytest
import shapely
from lxml import etree
from osgeo import ogr

from conftest import raises_message
from models.ellipsoid import Geometry

GX = "http://www.google.com/kml/ext/2.2"
NOT_SUPPORTED = "The [geometry] parameter type not supported."


def kml(text):
    return Geometry.fromKml(text)


@pytest.mark.parametrize("text, expected", [
    ("<Point><coordinates>1,2,3 4,5</coordinates></Point>", {"type": "Point", "coordinates": [1.0, 2.0, 3.0]}),
    ("<LineString><coordinates>\n\t1,2\n\t\t3,4e1\t</coordinates></LineString>",
     {"type": "LineString", "coordinates": [[1.0, 2.0], [3.0, 40.0]]}),
    ("<LineString/>", {"type": "LineString", "coordinates": None}),
    ("<Polygon><outerBoundaryIs><LinearRing><coordinates>0,0 1,0 1,1 1,1</coordinates></LinearRing></outerBoundaryIs>"
     "<innerBoundaryIs><LinearRing><coordinates>0.1,0.1 0.2,0.1 0.2,0.2</coordinates></LinearRing>"
     "<LinearRing><coordinates>0.5,0.5 0.6,0.5 0.6,0.6</coordinates></LinearRing></innerBoundaryIs></Polygon>",
     {"type": "Polygon", "coordinates": [[[0.0, 0.0], [1.0, 0.0], [1.0, 1.0], [1.0, 1.0]],
                                         [[0.1, 0.1], [0.2, 0.1], [0.2, 0.2]], [[0.5, 0.5], [0.6, 0.5], [0.6, 0.6]]]}),
    ("<Polygon><outerBoundaryIs><LinearRing/></outerBoundaryIs></Polygon>", {"type": "Polygon", "coordinates": [None]}),
    ("<MultiGeometry><Point><coordinates>1,2</coordinates></Point><Point><coordinates>3,4</coordinates></Point>"
     "</MultiGeometry>", {"type": "MultiPoint", "coordinates": [[1.0, 2.0], [3.0, 4.0]]}),
    ("<MultiGeometry><LineString><coordinates>1,2 3,4</coordinates></LineString></MultiGeometry>",
     {"type": "MultiLineString", "coordinates": [[[1.0, 2.0], [3.0, 4.0]]]}),
    ("<MultiGeometry><Polygon><outerBoundaryIs><LinearRing><coordinates>0,0 1,0 1,1</coordinates></LinearRing>"
     "</outerBoundaryIs></Polygon></MultiGeometry>",
     {"type": "MultiPolygon", "coordinates": [[[[0.0, 0.0], [1.0, 0.0], [1.0, 1.0]]]]}),
    ("<MultiGeometry><LineString><coordinates>1,2 3,4</coordinates></LineString>"
     "<Point><coordinates>5,6</coordinates></Point></MultiGeometry>",
     {"type": "GeometryCollection", "geometries": [{"type": "Point", "coordinates": [5.0, 6.0]},
                                                   {"type": "LineString", "coordinates": [[1.0, 2.0], [3.0, 4.0]]}]}),
    ("<MultiGeometry><MultiGeometry><Point><coordinates>1,2</coordinates></Point></MultiGeometry></MultiGeometry>", None),
    ("<MultiGeometry/>", None),
    ('<kml xmlns="http://www.opengis.net/kml/2.2"><Placemark><Point><coordinates>1,2</coordinates></Point>'
     "</Placemark></kml>", None),
    ("<Placemark><Point><coordinates>1,2</coordinates></Point></Placemark>", None),
    ('<Point xmlns="http://www.opengis.net/kml/2.2"><coordinates>1,2</coordinates></Point>', None),
    (f'<Track xmlns:gx="{GX}"><gx:coord>1 2 3</gx:coord><coord>9 9</coord><gx:coord>4 5</gx:coord></Track>',
     {"type": "LineString", "coordinates": [[1.0, 2.0, 3.0], [4.0, 5.0]]}),
    (f'<gx:Track xmlns:gx="{GX}"><when>2020</when><coord> 1 2 </coord></gx:Track>',
     {"type": "LineString", "coordinates": [[1.0, 2.0]]}),
    ("<Track/>", {"type": "LineString", "coordinates": []}),
])
def test_kml_elements(text, expected):
    assert kml(text) == expected
    assert kml(etree.fromstring(text)) == expected


@pytest.mark.parametrize("text, exc", [
    ("<Point/>", TypeError),
    ("<Point><coordinates> </coordinates></Point>", IndexError),
    ("<Point><coordinates></coordinates></Point>", AttributeError),
    ("<Polygon/>", AttributeError),
    ("<MultiGeometry><Polygon/></MultiGeometry>", AttributeError),
    ("<Track><coord/></Track>", AttributeError),
    ("<LineString><coordinates>1, 2</coordinates></LineString>", ValueError),
    ("<LineString><coordinates>1,,2</coordinates></LineString>", ValueError),
    ("<Point><coordinates>1,2", etree.XMLSyntaxError),
])
def test_kml_errors_reach_the_caller(text, exc):
    with pytest.raises(exc):
        kml(text)


class Text(str):
    pass


@pytest.mark.parametrize("value", [b"<Point><coordinates>1,2</coordinates></Point>",
                                   Text("<Point><coordinates>1,2</coordinates></Point>"), None,
                                   etree.Comment("x")])
def test_kml_refuses_other_types(value):
    raises_message(NOT_SUPPORTED, kml, value)


@pytest.fixture
def secret(tmp_path):
    path = tmp_path / "secret.txt"
    path.write_text("7,7 SECRET")
    dtd = tmp_path / "evil.dtd"
    dtd.write_text(f'<!ENTITY ext SYSTEM "file://{path}">')
    return path, dtd


def test_kml_resolves_no_external_entity(secret):
    path, dtd = secret
    text = (f'<!DOCTYPE Point [<!ENTITY ext SYSTEM "file://{path}">]>'
            "<Point><coordinates>&ext;</coordinates></Point>")
    unsafe = etree.XMLParser(resolve_entities=True)
    assert "SECRET" in etree.fromstring(text, unsafe).findtext("coordinates")  # what is at stake
    with pytest.raises(AttributeError):   # the entity stays unexpanded: no text at all
        kml(text)
    text = f'<!DOCTYPE Point SYSTEM "file://{dtd}"><Point><coordinates>&ext;</coordinates></Point>'
    with pytest.raises(Exception) as info:
        kml(text)
    assert "SECRET" not in repr(info.value)


def test_kml_expands_no_internal_entity():
    text = ('<!DOCTYPE Point [<!ENTITY a "1,2"><!ENTITY b "&a; &a; &a; &a;">]>'
            "<LineString><coordinates>3,4 &b;</coordinates></LineString>")
    assert kml(text) == {"type": "LineString", "coordinates": [[3.0, 4.0]]}


GML = "http://www.opengis.net/gml/3.2"


@pytest.mark.parametrize("text, expected", [
    (f'<gml:Point xmlns:gml="{GML}" gml:id="p"><gml:pos>1 2</gml:pos></gml:Point>',
     {"type": "Point", "coordinates": [1.0, 2.0]}),
    (f'<gml:Polygon xmlns:gml="{GML}" gml:id="p"><gml:exterior><gml:LinearRing><gml:posList>0 0 0 10 10 10 0 0'
     "</gml:posList></gml:LinearRing></gml:exterior><gml:interior><gml:LinearRing><gml:posList>1 1 1 2 2 2 1 1"
     "</gml:posList></gml:LinearRing></gml:interior></gml:Polygon>",
     {"type": "Polygon", "coordinates": [[[0.0, 0.0], [0.0, 10.0], [10.0, 10.0], [0.0, 0.0]],
                                         [[1.0, 1.0], [1.0, 2.0], [2.0, 2.0], [1.0, 1.0]]]}),
])
@pytest.mark.parametrize("form", [str, str.encode, lambda t: bytearray(t.encode()), etree.fromstring,
                                  lambda t: memoryview(t.encode()), lambda t: array.array("b", t.encode())])
def test_gml_text_bytes_and_elements(text, expected, form):
    assert Geometry.fromGml(form(text)) == expected


class BufferOnly:
    """An object that offers its bytes through the buffer protocol alone."""

    def __init__(self, data):
        self.data = data

    def __buffer__(self, flags):
        return memoryview(self.data)


# Every form of XML text, str and every bytes-like object alike, goes
# through the same safe parser.
XML_FORMS = [str, str.encode, lambda t: bytearray(t.encode()), lambda t: memoryview(t.encode()),
             lambda t: array.array("B", t.encode()), lambda t: memoryview(bytearray(t.encode()))[0:],
             lambda t: BufferOnly(t.encode())]


def test_gml_bytes_keep_their_encoding_declaration():
    text = (f'<?xml version="1.0" encoding="ISO-8859-1"?><gml:Point xmlns:gml="{GML}" gml:id="\xe9">'
            "<gml:pos>1 2</gml:pos></gml:Point>")
    assert Geometry.fromGml(text.encode("latin-1")) == {"type": "Point", "coordinates": [1.0, 2.0]}


@pytest.mark.parametrize("form", XML_FORMS)
def test_gml_expands_no_internal_entity(form):
    text = (f'<!DOCTYPE x [<!ENTITY a "5 6">]><gml:Point xmlns:gml="{GML}" gml:id="p">'
            "<gml:pos>&a;</gml:pos></gml:Point>")
    import pygml
    assert pygml.parse(form(text)).__geo_interface__["coordinates"] == (5.0, 6.0)  # what is at stake
    with pytest.raises(AttributeError):  # the entity stays unexpanded: the position has no text
        Geometry.fromGml(form(text))


@pytest.mark.parametrize("form", XML_FORMS)
@pytest.mark.parametrize("external", ["entity", "dtd"])
def test_gml_resolves_no_external_entity(secret, form, external):
    path, dtd = secret
    doctype = (f'<!DOCTYPE x [<!ENTITY ext SYSTEM "file://{path}">]>' if external == "entity"
               else f'<!DOCTYPE x SYSTEM "file://{dtd}">')
    text = f'{doctype}<gml:Point xmlns:gml="{GML}" gml:id="p"><gml:pos>&ext;</gml:pos></gml:Point>'
    unsafe = etree.XMLParser(resolve_entities=True, load_dtd=True)
    assert "SECRET" in etree.tostring(etree.fromstring(form(text), unsafe)).decode()
    try:
        result = Geometry.fromGml(form(text))
    except Exception as e:  # noqa: BLE001 - refusing is fine, reading the file is not
        result = e
    assert "SECRET" not in repr(result) and "7.0" not in repr(result)


class OddItems(dict):
    """A mapping whose items() gives entries that are not pair tuples."""

    def __init__(self, entries):
        super().__init__()
        self.entries = entries

    def items(self):
        return self.entries


class Parsed:
    def __init__(self, mapping):
        self.__geo_interface__ = mapping


@pytest.mark.parametrize("mapping, expected", [
    ({"type": "Point", "coordinates": (1, 2.5)}, {"type": "Point", "coordinates": [1, 2.5]}),
    ({"type": "LineString", "coordinates": [[1, 2], (3, 4)], "crs": (1,)},
     {"type": "LineString", "coordinates": [[1, 2], [3, 4]], "crs": (1,)}),
    ({"type": "X", "coordinates": [None, frozenset([1]), b"x", {1, 2}, {"a": (1,)}, True, "s"]},
     {"type": "X", "coordinates": [None, None, None, {1, 2}, {"a": [1]}, True, "s"]}),
    ({"type": "X", "coordinates": [OddItems([[1, (2,)], "ab", iter([3, 4])])]},
     {"type": "X", "coordinates": [{1: [2], "a": "b", 3: 4}]}),
])
def test_gml_coordinates_become_lists(monkeypatch, mapping, expected):
    import pygml
    monkeypatch.setattr(pygml, "parse", lambda source: Parsed(mapping))
    result = Geometry.fromGml("<x/>")
    assert result == expected and result is mapping
    assert type(result["coordinates"]) is list


@pytest.mark.parametrize("mapping, exc", [
    ({"type": "GeometryCollection", "geometries": []}, KeyError),
    ({"coordinates": [{(1, 2)}]}, TypeError),
    ({"coordinates": [OddItems([5])]}, TypeError),
    ({"coordinates": [OddItems([(1,)])]}, ValueError),
    ({"coordinates": [OddItems([(1, 2, 3)])]}, ValueError),
])
def test_gml_failures(monkeypatch, mapping, exc):
    import pygml
    monkeypatch.setattr(pygml, "parse", lambda source: Parsed(mapping))
    with pytest.raises(exc):
        Geometry.fromGml("<x/>")


def test_shapely_and_ogr_readers_do_not_normalise():
    polygon = shapely.Polygon([(0, 0), (0, 0), (1, 0), (1, 1)])
    expected = json.loads(shapely.to_geojson(polygon))
    assert Geometry.fromShapely(polygon) == expected
    assert expected["coordinates"][0][0] == expected["coordinates"][0][1]
    collection = shapely.GeometryCollection([shapely.Point(1, 2), shapely.LineString([(0, 0), (1, 1)])])
    assert [m["type"] for m in Geometry.fromShapely(collection)["geometries"]] == ["Point", "LineString"]
    line = ogr.CreateGeometryFromWkt("LINESTRING (1 2 3, 1 2 3, 4 5 6)")
    assert Geometry.fromOgr(line) == {"type": "LineString", "coordinates": [[1.0, 2.0, 3.0], [1.0, 2.0, 3.0], [4.0, 5.0, 6.0]]}


class FakeOgr:
    def __init__(self, text):
        self.text = text

    def ExportToJson(self):
        return self.text


@pytest.mark.parametrize("value, exc, message", [
    (None, AttributeError, None),
    (FakeOgr("[1, 2]"), TypeError, "Expected dict, got list"),
    (FakeOgr("true"), TypeError, "Expected dict, got bool"),
])
def test_ogr_reader_errors(value, exc, message):
    with pytest.raises(exc) as info:
        Geometry.fromOgr(value)
    if message:
        assert str(info.value) == message


def test_ogr_reader_returns_none_for_null():
    assert Geometry.fromOgr(FakeOgr("null")) is None


def test_shapely_reader_refuses_other_values():
    with pytest.raises(TypeError):
        Geometry.fromShapely([1, 2])
