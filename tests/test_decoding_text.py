"""Geometry.loads on text: GeoJSON, WKT under every code, free coordinate
text and WKB hex, with exact results and messages, and a cross-check of
well-formed text against what shapely and OGR decode from it."""
import json
import math
import random
import re

import pytest
import shapely
from osgeo import ogr

from models.ellipsoid import Geometry

BAD_TYPE = "Invalid type in [coordinates] parameter."
BAD_COORDS = "Invalid [coordinates] parameter."
NV1 = "Invalid [coordinates] parameter. The number of vertices should be greater than 1."
DIM = "Invalid [coordinates] parameter. Dimension should be greater than 1."

PT = {"type": "Point", "coordinates": [-115.81, 37.24]}
LINE = {"type": "LineString", "coordinates": [[8.919, 44.4074], [8.923, 44.4075]]}
TRIANGLE = "2.38 57.322,-120.43 19.15,23.194 -20.28,2.38 57.322"
TRIANGLE_COORDS = [[2.38, 57.322], [-120.43, 19.15], [23.194, -20.28], [2.38, 57.322]]
TWO_LINES = "(3.75 9.25,-130.95 1.52),(23.15 -34.25,-1.35 -4.65,3.45 77.95)"
TWO_LINES_COORDS = [[[3.75, 9.25], [-130.95, 1.52]], [[23.15, -34.25], [-1.35, -4.65], [3.45, 77.95]]]
MULTI = "((3.78 9.28,-130.91 1.52,35.12 72.234,3.78 9.28)),((23.18 -34.29,-1.31 -4.61,3.41 77.91,23.18 -34.29))"
MULTI_COORDS = [[[[3.78, 9.28], [-130.91, 1.52], [35.12, 72.234], [3.78, 9.28]]],
                [[[23.18, -34.29], [-1.31, -4.61], [3.41, 77.91], [23.18, -34.29]]]]
POINTS3 = "-155.52 19.61,-156.22  20.74,-157.97  21.46"
POINTS3_COORDS = [[-155.52, 19.61], [-156.22, 20.74], [-157.97, 21.46]]


def g(type_, coords):
    return {"type": type_, "coordinates": coords}


def check(text, code, expected):
    if isinstance(expected, tuple):
        exc, message = expected
        with pytest.raises(exc) as info:
            Geometry.loads(text, code)
        assert type(info.value) is exc
        if message is not None:
            assert str(info.value) == message
    else:
        assert repr(Geometry.loads(text, code)) == repr(expected)


GEOJSON_CASES = [
    ('{"type": "Point", "coordinates": [-115.81, 37.24]}', {-1: PT, 0: PT, 1: (Exception, "Invalid [code] parameter.")}),
    ("[-115.81, 37.24]", {-1: PT, 0: PT, 1: (Exception, "Invalid parameter."), 2: (Exception, "Invalid parameter.")}),
    ("[[8.919, 44.4074], [8.923, 44.4075]]",
     {-1: LINE, 1: LINE, 0: g("MultiPoint", LINE["coordinates"]), 2: (Exception, "Invalid parameter."), None: LINE}),
    ("[[[2.38, 57.322], [-120.43, 19.15], [23.194, -20.28], [2.38, 57.322]]]",
     {-1: g("Polygon", [TRIANGLE_COORDS]), 2: g("Polygon", [TRIANGLE_COORDS]),
      1: g("MultiLineString", [TRIANGLE_COORDS])}),
    (json.dumps(MULTI_COORDS), {-1: g("MultiPolygon", MULTI_COORDS), 2: g("MultiPolygon", MULTI_COORDS),
                                1: (Exception, "Invalid parameter.")}),
    ('{"coordinates": [[1, 2], [3, 4]]}', {-1: g("LineString", [[1.0, 2.0], [3.0, 4.0]]),
                                           0: g("MultiPoint", [[1.0, 2.0], [3.0, 4.0]]),
                                           2: (Exception, "Invalid parameter.")}),
    ('{"type": null, "coordinates": [1, 2]}', {-1: g("Point", [1.0, 2.0]), 0: (Exception, "Invalid [code] parameter.")}),
    ('{"type": "Polygon", "coordinates": {"a": [1]}}', {-1: (Exception, BAD_COORDS), 2: (Exception, BAD_COORDS),
                                                        0: (Exception, "Invalid [code] parameter.")}),
    ('{"type": "GeometryCollection", "geometries": [{"type": "Point", "coordinates": [-115.81, 37.24]}, '
     '{"type": "LineString", "coordinates": [[8.919, 44.4074], [8.923, 44.4075]]}]}',
     {c: {"type": "GeometryCollection", "geometries": [PT, LINE]} for c in (-1, 0, 1, 2)}),
    ('{"type": "Point", "geometries": [{"type": "Point", "coordinates": [1, 2]}]}',
     {-1: {"type": "GeometryCollection", "geometries": [g("Point", [1.0, 2.0])]},
      1: (Exception, "Invalid [code] parameter.")}),
    ('{"type": "GeometryCollection", "coordinates": [1, 2]}', {c: (Exception, "Invalid parameter.") for c in (-1, 0, 1, 2)}),
    ('{"type": "Feature", "geometry": {"type": "Point", "coordinates": [1, 2]}, "properties": [1]}',
     {-1: (Exception, "Invalid parameter."), 0: (Exception, "Invalid [code] parameter.")}),
    ('{"type": "Point", "coordinates": [1, 2], "bbox": [1, 2, 1, 2]}', {-1: g("Point", [1.0, 2.0])}),
    ("{'type': 'Point', 'coordinates': [1, 2]}", {c: (json.JSONDecodeError, None) for c in (-1, 0, 1, 2)}),
    ("[ ]", {-1: (IndexError, None), 0: (IndexError, None), 2: (IndexError, None)}),
    ('[{"type": "Point", "coordinates": [1, 2]}]',
     {-1: (Exception, DIM), 0: (TypeError, None), 1: (KeyError, None),
      2: (Exception, "Invalid type in [coordinates] parameter. Should be [list]")}),
    ('"[1, 2]"', {-1: (Exception, "Invalid parameter."), 0: (TypeError, None), 2: (TypeError, None)}),
    ('{"type": "Point"} [1 2]', {-1: (json.JSONDecodeError, None)}),
    ('{"type": "Point", "note": "[x]"}', {-1: (TypeError, None)}),
    ("[1e3, -2.5E-1, NaN]", {-1: g("Point", [1000.0, -0.25, math.nan])}),
    ("[12345678901234567890123, 1]", {-1: g("Point", [1.2345678901234568e+22, 1.0])}),
]


@pytest.mark.parametrize("text, outcomes", GEOJSON_CASES)
def test_geojson_text(text, outcomes):
    for code, expected in outcomes.items():
        check(text, code, expected)


WKT_CASES = [
    ("POINT(-115.81 37.24)", {-1: PT, 0: PT, 1: (Exception, BAD_TYPE), 2: (Exception, BAD_TYPE)}),
    ("(-115.81 37.24)", {-1: PT, 0: PT}),
    ("MULTIPOINT(" + POINTS3 + ")", {-1: g("MultiPoint", POINTS3_COORDS), 0: g("MultiPoint", POINTS3_COORDS)}),
    ("(" + POINTS3 + ")", {-1: g("LineString", POINTS3_COORDS), 0: g("MultiPoint", POINTS3_COORDS),
                           1: g("LineString", POINTS3_COORDS), 2: (Exception, BAD_COORDS)}),
    ("LINESTRING(8.919 44.4074,8.923 44.4075)", {-1: LINE, 1: LINE, 0: (Exception, BAD_TYPE)}),
    ("MULTILINESTRING(" + TWO_LINES + ")", {-1: g("MultiLineString", TWO_LINES_COORDS),
                                            1: g("MultiLineString", TWO_LINES_COORDS)}),
    ("(" + TWO_LINES + ")", {-1: (Exception, NV1.replace("1.", "2.")), 1: g("MultiLineString", TWO_LINES_COORDS)}),
    ("POLYGON((" + TRIANGLE + "))", {-1: g("Polygon", [TRIANGLE_COORDS]), 2: g("Polygon", [TRIANGLE_COORDS]),
                                     0: (Exception, BAD_TYPE), 1: (Exception, BAD_TYPE)}),
    ("((" + TRIANGLE + "),(-5.21 23.51,15.21 -10.81,-20.51 1.51,-5.21 23.51))",
     {-1: g("Polygon", [TRIANGLE_COORDS, [[-5.21, 23.51], [15.21, -10.81], [-20.51, 1.51], [-5.21, 23.51]]])}),
    ("MULTIPOLYGON(" + MULTI + ")", {-1: g("MultiPolygon", MULTI_COORDS), 2: g("MultiPolygon", MULTI_COORDS)}),
    ("(" + MULTI + ")", {-1: g("MultiPolygon", MULTI_COORDS), 2: g("MultiPolygon", MULTI_COORDS)}),
    ("POLYGON(" + MULTI + ")", {-1: g("MultiPolygon", MULTI_COORDS), 2: g("MultiPolygon", MULTI_COORDS)}),
    ("MULTIPOLYGON((" + TRIANGLE + "))", {-1: (Exception, BAD_TYPE), 2: (Exception, BAD_TYPE)}),
    # Rings of a polygon separated by a comma, whitespace, or both; two commas are unreadable.
    ("((0 0,1 0,1 1) (5 5,6 5,6 6))", {-1: g("Polygon", [[[0.0, 0.0], [1.0, 0.0], [1.0, 1.0], [0.0, 0.0]],
                                                          [[5.0, 5.0], [6.0, 5.0], [6.0, 6.0], [5.0, 5.0]]])}),
    ("((0 0,1 0,1 1) , (5 5,6 5,6 6))", {-1: g("Polygon", [[[0.0, 0.0], [1.0, 0.0], [1.0, 1.0], [0.0, 0.0]],
                                                            [[5.0, 5.0], [6.0, 5.0], [6.0, 6.0], [5.0, 5.0]]])}),
    ("((0 0,1 0,1 1),,(5 5,6 5,6 6))", {-1: (Exception, BAD_COORDS)}),
    ("(1 2,,,3 4)", {-1: g("LineString", [[1.0, 2.0], [3.0, 4.0]])}),
    ("point z (1 2 3)", {-1: g("Point", [1.0, 2.0, 3]), 0: g("Point", [1.0, 2.0, 3])}),
    ("poınt(1 2)", {-1: g("Point", [1.0, 2.0])}),   # str.upper() maps the dotless i to I
    ("POINTZ(1 2)", {-1: (Exception, BAD_TYPE), 0: (Exception, BAD_TYPE)}),
    ("SRID=4326;POINT(1 2)", {-1: (Exception, BAD_TYPE)}),
    ("LINESTRING(1 2)", {-1: (Exception, BAD_TYPE)}),
    ("MULTIPOINT((1 2),(3 4))", {-1: (Exception, BAD_TYPE), 0: (Exception, BAD_COORDS)}),
    ("POINT(1 2,3 4)", {-1: (Exception, BAD_TYPE), 0: (Exception, BAD_TYPE)}),
    ("(1,2)", {-1: (Exception, DIM)}),
    ("POINT(1 2) trailing words", {-1: g("Point", [1.0, 2.0]), 0: g("Point", [1.0, 2.0])}),
    ("POINT ( 1 2 )", {-1: (json.JSONDecodeError, None), 0: (json.JSONDecodeError, None)}),
    ("( 1 2, 3 4 )", {-1: g("LineString", [[1.0, 2.0], [3.0, 4.0]])}),
    ("POINT(a(b)c)", {-1: (Exception, BAD_COORDS)}),
    ("(a(b)c)", {-1: (Exception, BAD_COORDS)}),
    ("POINT(+1 2)", {-1: (json.JSONDecodeError, None)}),
    ("POINT(1e3 2)", {-1: g("Point", [1000.0, 2.0])}),
    ("POINT(1 2 3 4)", {-1: g("Point", [1.0, 2.0, 3, 4])}),
    ("POINT(NaN -Infinity)", {-1: g("Point", [math.nan, -math.inf])}),
    ("POLYGON(  )", {2: (Exception, BAD_COORDS)}),
    ("(1 2,3 4)", {2: (Exception, BAD_COORDS)}),
    ("GEOMETRYCOLLECTION(1 2)", {-1: (Exception, BAD_TYPE), 0: (Exception, BAD_TYPE), 1: (Exception, BAD_TYPE),
                                 2: (Exception, BAD_COORDS)}),
    ("POINT(LINESTRING(1 2,3 4))", {-1: {"type": "GeometryCollection", "geometries": [g("LineString", [[1.0, 2.0], [3.0, 4.0]])]},
                                   0: {"type": "GeometryCollection", "geometries": [g("LineString", [[1.0, 2.0], [3.0, 4.0]])]}}),
    ("(POINT(1 2))", {-1: {"type": "GeometryCollection", "geometries": [g("Point", [1.0, 2.0])]}}),
    ("GEOMETRYCOLLECTION(POINT(1 2)) POINT(3 4)",
     {-1: {"type": "GeometryCollection", "geometries": [g("Point", [1.0, 2.0]), g("Point", [3.0, 4.0])]}}),
    ("GEOMETRYCOLLECTION(POINT(1 2),GEOMETRYCOLLECTION(LINESTRING(1 2,3 4)))",
     {-1: {"type": "GeometryCollection", "geometries": [g("Point", [1.0, 2.0]), g("LineString", [[1.0, 2.0], [3.0, 4.0]])]}}),
    # members with a dimension word, as 3-D and measured geometries are written
    ("GEOMETRYCOLLECTION Z (POINT Z (1 2 3), POLYGON Z ((0 0 0,1 0 0,1 1 0,0 0 0)))",
     {c: {"type": "GeometryCollection", "geometries": [
         g("Point", [1.0, 2.0, 3]), g("Polygon", [[[0.0, 0.0, 0], [1.0, 0.0, 0], [1.0, 1.0, 0], [0.0, 0.0, 0]]])]}
      for c in (-1, 0, 1, 2)}),
    ("GEOMETRYCOLLECTION (POINT Z (1 2 3), LINESTRING (0 0, 1 1))",
     {-1: {"type": "GeometryCollection", "geometries": [g("Point", [1.0, 2.0, 3]), g("LineString", [[0.0, 0.0], [1.0, 1.0]])]}}),
    ("GEOMETRYCOLLECTION M (POINT m(1 2 3),LINESTRING ZM  (0 0 1 2,1 1 3 4),MULTIPOINT\tz(1 2 3,4 5 6))",
     {-1: {"type": "GeometryCollection", "geometries": [
         g("Point", [1.0, 2.0, 3]), g("LineString", [[0.0, 0.0, 1, 2], [1.0, 1.0, 3, 4]]),
         g("MultiPoint", [[1.0, 2.0, 3], [4.0, 5.0, 6]])]}}),
    # a dimension word joined to the type word, or a word that only begins
    # like one, makes no member
    ("GEOMETRYCOLLECTION(POINTZ(1 2),POINT Zed(3 4),POINT Z M(5 6),POINT(7 8))",
     {-1: {"type": "GeometryCollection", "geometries": [g("Point", [7.0, 8.0])]}}),
    # an explicit GEOMETRYCOLLECTION is never read as a MultiPolygon
    ("GEOMETRYCOLLECTION(" + MULTI + ")", {-1: (Exception, BAD_COORDS), 2: (Exception, BAD_COORDS)}),
    ("GEOMETRYCOLLECTION Z (TRIANGLE Z ((0 0 0,1 0 0,1 1 0,0 0 0)))", {-1: (Exception, BAD_COORDS)}),
]


@pytest.mark.parametrize("text, outcomes", WKT_CASES)
def test_wkt_text(text, outcomes):
    for code, expected in outcomes.items():
        check(text, code, expected)


COLLECTION = ("GEOMETRYCOLLECTION (POINT (-115.81 37.24),LINESTRING (8.919 44.4074,8.923 44.4075),"
              "POLYGON ((2.38 57.322,-120.43 19.15,23.194 -20.28,2.38 57.322)))")


@pytest.mark.parametrize("code", [-1, 0, 1, 2, None])
def test_collection_keeps_members_with_inner_parentheses(code):
    # Members whose bodies nest parentheses are decoded like any other.
    result = Geometry.loads(COLLECTION, code)
    assert result == {"type": "GeometryCollection",
                      "geometries": [PT, LINE, g("Polygon", [TRIANGLE_COORDS])]}
    text = "GEOMETRYCOLLECTION(MULTILINESTRING(" + TWO_LINES + "),MULTIPOLYGON(" + MULTI + "),point(1 2))"
    types = [m["type"] for m in Geometry.loads(text, code)["geometries"]]
    assert types == ["MultiLineString", "MultiPolygon", "Point"]


def test_collection_member_that_disagrees_fails_the_call():
    with pytest.raises(Exception) as info:
        Geometry.loads("GEOMETRYCOLLECTION(POINT(1 2),MULTIPOINT((1 2),(3 4)))")
    assert str(info.value) == BAD_TYPE


def test_multipolygon_keeps_polygons_whose_rings_have_blanks_after_commas():
    text = "MULTIPOLYGON (((0 0, 10 0, 10 10, 0 0), (1 1, 2 1, 2 2, 1 1)), ((20 20, 30 20, 30 30, 20 20)))"
    assert Geometry.loads(text)["coordinates"] == [
        [[[0.0, 0.0], [10.0, 0.0], [10.0, 10.0], [0.0, 0.0]], [[1.0, 1.0], [2.0, 1.0], [2.0, 2.0], [1.0, 1.0]]],
        [[[20.0, 20.0], [30.0, 20.0], [30.0, 30.0], [20.0, 20.0]]],
    ]


FREE_CASES = [
    ("120 38", {-1: g("Point", [120.0, 38.0]), 0: g("Point", [120.0, 38.0]), 1: (Exception, "Invalid parameter."),
                2: (Exception, "Invalid parameter.")}),
    ("120,38", {-1: g("Point", [120.0, 38.0])}),
    ("\t\n\u3000120 \uff0c 38\u3000\n", {-1: g("Point", [120.0, 38.0]), 0: g("Point", [120.0, 38.0])}),
    ("120\u300038", {-1: g("Point", [120.0, 38.0])}),
    ("120 38,122 39,99 28,120 38", {
        -1: g("LineString", [[120.0, 38.0], [122.0, 39.0], [99.0, 28.0], [120.0, 38.0]]),
        1: g("LineString", [[120.0, 38.0], [122.0, 39.0], [99.0, 28.0], [120.0, 38.0]]),
        0: g("MultiPoint", [[120.0, 38.0], [122.0, 39.0], [99.0, 28.0], [120.0, 38.0]]),
        2: g("Polygon", [[[120.0, 38.0], [122.0, 39.0], [99.0, 28.0], [120.0, 38.0]]])}),
    ("120,38 122,39 99,28 120,38", {2: g("Polygon", [[[120.0, 38.0], [122.0, 39.0], [99.0, 28.0], [120.0, 38.0]]])}),
    ("1 2 3 4", {2: (Exception, "Invalid parameter.")}),
    ("1 2 3", {c: (Exception, "Invalid parameter.") for c in (-1, 0, 1, 2)}),
    ("1 2,", {c: (Exception, "Invalid parameter.") for c in (-1, 0, 1, 2)}),
    ("1 2 3,", {-1: (json.JSONDecodeError, None)}),
    (", ,", {-1: (json.JSONDecodeError, None), 0: (json.JSONDecodeError, None), 1: (Exception, "Invalid parameter.")}),
    ("1e3 -2.5E-1", {-1: g("Point", [1000.0, -0.25])}),
    ("+1 2", {-1: (json.JSONDecodeError, None)}),
    ("NaN Infinity", {-1: g("Point", [math.nan, math.inf])}),
    ("1 2 1.0 2.0", {-1: g("LineString", [[1.0, 2.0], [1.0, 2.0]])}),
    ("1 2 1 2", {-1: (Exception, NV1), 0: g("MultiPoint", [[1.0, 2.0], [1.0, 2.0]])}),
    ("1 2 3 4 5 6", {-1: g("LineString", [[1.0, 2.0], [3.0, 4.0], [5.0, 6.0]])}),
    ("1 2 3 4 1 2", {2: g("Polygon", [[[1.0, 2.0], [3.0, 4.0], [1.0, 2.0]]])}),
    ("1 2 1 2 3 4 3 4", {2: (Exception, "Invalid [coordinates] parameter. The number of vertices should be greater than 2.")}),
]


@pytest.mark.parametrize("text, outcomes", FREE_CASES)
def test_free_coordinate_text(text, outcomes):
    for code, expected in outcomes.items():
        check(text, code, expected)


@pytest.mark.parametrize("text", ["120\u300138", "1;2", "42", "", "  ", "[]", "()", "POINT"])
def test_single_tokens_go_to_the_wkb_reader(text):
    with pytest.raises(shapely.errors.GEOSException):
        Geometry.loads(text)


def test_wkb_hex_is_returned_as_decoded():
    point = shapely.to_wkb(shapely.Point(-115.81, 37.24), hex=True, include_srid=True)
    point = shapely.to_wkb(shapely.set_srid(shapely.Point(-115.81, 37.24), 4326), hex=True, include_srid=True)
    for code in (-1, 0, 1, 2, None):
        assert Geometry.loads(point, code) == {"type": "Point", "coordinates": [-115.81, 37.24]}
    line = shapely.to_wkb(shapely.LineString([(0, 0), (1, 1)]), hex=True)
    assert Geometry.loads(line, 2)["type"] == "LineString"
    ring = shapely.to_wkb(shapely.Polygon([(0, 0), (1, 0), (1, 0), (1, 1), (0, 0)]), hex=True)
    assert Geometry.loads(ring)["coordinates"] == [[[0.0, 0.0], [1.0, 0.0], [1.0, 0.0], [1.0, 1.0], [0.0, 0.0]]]


# ---- cross-checks against shapely and OGR --------------------------------------


def random_geometry(rng, dims=2):
    def pt():
        xy = (round(rng.uniform(-180, 180), rng.randint(0, 9)), round(rng.uniform(-90, 90), rng.randint(0, 9)))
        return xy if dims == 2 else xy + (round(rng.uniform(-1e4, 1e4), rng.randint(0, 6)),)

    def ring():
        pts = [pt() for _ in range(rng.randint(3, 7))]
        return pts + [pts[0]]

    kind = rng.randrange(6)
    if kind == 0:
        return shapely.Point(pt())
    if kind == 1:
        return shapely.MultiPoint([pt() for _ in range(rng.randint(2, 5))])  # one point reads as a Point
    if kind == 2:
        return shapely.LineString([pt() for _ in range(rng.randint(2, 6))])
    if kind == 3:
        return shapely.MultiLineString([[pt() for _ in range(rng.randint(2, 4))] for _ in range(rng.randint(1, 3))])
    if kind == 4:
        return shapely.Polygon(ring(), [ring() for _ in range(rng.randint(0, 2))])
    return shapely.MultiPolygon([shapely.Polygon(ring(), [ring() for _ in range(rng.randint(0, 2))])
                                 for _ in range(rng.randint(1, 3))])


def as_expected(geometry):
    """shapely's own reading, normalised: float x and y, repeats dropped."""
    mapping = json.loads(shapely.to_geojson(geometry))
    return Geometry.loads(mapping)


@pytest.mark.parametrize("seed", range(40))
def test_wkt_geojson_and_wkb_agree_with_shapely(seed):
    rng = random.Random(seed)
    geometry = random_geometry(rng)
    expected = as_expected(geometry)
    wkt = shapely.to_wkt(geometry, rounding_precision=-1)
    if geometry.geom_type == "MultiPoint":
        # The module reads the points of a MULTIPOINT without their own
        # parentheses (as written here); GEOS writes them parenthesised.
        wkt = "MULTIPOINT (" + wkt[len("MULTIPOINT ("):].replace("(", "").replace(")", "") + ")"
    assert Geometry.loads(wkt) == expected
    assert Geometry.loads(shapely.to_geojson(geometry)) == expected
    assert Geometry.loads(shapely.to_wkb(geometry, hex=True)) == json.loads(shapely.to_geojson(geometry))
    # OGR reads the same WKT to the same coordinates.
    ogr_json = json.loads(ogr.CreateGeometryFromWkt(wkt).ExportToJson())
    assert Geometry.loads(ogr_json) == expected
    # WKT written without blanks after commas reads the same.
    assert Geometry.loads(wkt.replace(", ", ",")) == expected


@pytest.mark.parametrize("seed", range(10))
def test_wkt_collections_agree_with_shapely(seed):
    rng = random.Random(100 + seed)
    members = [m for m in (random_geometry(rng) for _ in range(rng.randint(2, 5))) if m.geom_type != "MultiPoint"]
    members.append(shapely.Point(1.5, -2))
    collection = shapely.GeometryCollection(members)
    result = Geometry.loads(shapely.to_wkt(collection, rounding_precision=-1))
    assert result == {"type": "GeometryCollection", "geometries": [as_expected(m) for m in members]}


def plain_multipoints(wkt):
    """MULTIPOINT ((1 2), (3 4)) as MULTIPOINT (1 2, 3 4): the module reads the
    points of a multipoint without parentheses of their own."""
    return re.sub(r"(MULTIPOINT[ A-Z]*)\(((?:\([^()]*\)[, ]*)+)\)",
                  lambda m: m.group(1) + "(" + m.group(2).replace("(", "").replace(")", "") + ")", wkt)


WRITERS = {
    "shapely": lambda geometry: shapely.to_wkt(geometry, rounding_precision=-1),
    "ogr iso": lambda geometry: ogr.CreateGeometryFromWkb(shapely.to_wkb(geometry)).ExportToIsoWkt(),
    "ogr": lambda geometry: ogr.CreateGeometryFromWkb(shapely.to_wkb(geometry)).ExportToWkt(),
}


# 2-D and 3-D geometries and collections of both, as shapely and OGR write
# them: every member comes back, and a collection stays a collection.
@pytest.mark.parametrize("writer", WRITERS)
@pytest.mark.parametrize("dims", [2, 3, "mixed"])
@pytest.mark.parametrize("seed", range(12))
def test_wkt_written_by_shapely_and_ogr_reads_back(writer, dims, seed):
    rng = random.Random(1000 * seed + len(writer))

    def one():
        return random_geometry(rng, rng.choice([2, 3]) if dims == "mixed" else dims)

    geometries = [one(), shapely.GeometryCollection([one() for _ in range(rng.randint(1, 4))])]
    for geometry in geometries:
        wkt = plain_multipoints(WRITERS[writer](geometry))
        assert Geometry.loads(wkt) == as_expected(geometry), wkt
