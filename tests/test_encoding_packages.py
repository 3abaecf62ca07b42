"""Geometry.toWkb, toGml, toOgr and toSvg: the package calls and what is
done with their results, cross-checked by reading the results back with
struct, shapely, pygml, OGR and lxml; the mended faults (empty SVG, colour
escaping, the caller's dictionary kept from the GML encoder, OGR's None for
unreadable input); dispatch through the class and memory."""
import copy
import json
import struct

import numpy as np
import pytest
import shapely
from lxml import etree
from osgeo import ogr
from pygml.v32 import encode_v32, parse_v32
from shapely.geometry import shape

from geometry_samples import sample_geometries
from models.ellipsoid import Geometry, Topology

WKB_POINT = "0101000020E6100000A4703D0AD7F35CC01F85EB51B89E4240"
SVG_NS = "http://www.w3.org/2000/svg"


def same_bits(a, b):
    a, b = np.asarray(a, dtype=float), np.asarray(b, dtype=float)
    return a.shape == b.shape and np.array_equal(a.view(np.uint64), b.view(np.uint64))


# ---- toWkb -----------------------------------------------------------------

def test_wkb_worked_value():
    assert Geometry.toWkb({"type": "Point", "coordinates": [-115.81, 37.24]}) == WKB_POINT
    assert Geometry.toWkb("POINT (-115.81 37.24)") == WKB_POINT
    assert Geometry.dumps({"type": "Point", "coordinates": [-115.81, 37.24]}, "wkb") == WKB_POINT


def test_wkb_header_decoded_with_struct():
    raw = bytes.fromhex(Geometry.toWkb({"type": "LineString", "coordinates": [[1.5, 2.5], [3.25, -4.0]]}, 3857))
    order, kind, srid, count = struct.unpack_from("<BIII", raw)
    assert (order, kind, srid, count) == (1, 0x20000002, 3857, 2)
    assert struct.unpack_from("<4d", raw, 13) == (1.5, 2.5, 3.25, -4.0)
    plain = bytes.fromhex(Geometry.toWkb({"type": "Point", "coordinates": [1, 2]}, None))
    assert struct.unpack("<BIdd", plain) == (1, 1, 1.0, 2.0)


@pytest.mark.parametrize("geometry", sample_geometries(1), ids=lambda g: g["type"])
def test_wkb_read_back_by_shapely_keeps_coordinates_and_srid(geometry):
    back = shapely.from_wkb(Geometry.toWkb(geometry))
    assert shapely.get_srid(back) == 4326
    assert same_bits(shapely.get_coordinates(back), shapely.get_coordinates(shape(geometry)))
    assert back.geom_type == geometry["type"]


def test_wkb_of_empty_and_of_shapely_input():
    assert Geometry.toWkb({"type": "GeometryCollection", "geometries": []}) is None
    own = shapely.set_srid(shapely.Point(1, 2), 3857)
    assert shapely.get_srid(shapely.from_wkb(Geometry.toWkb(own, None))) == 3857
    assert shapely.get_srid(shapely.from_wkb(Geometry.toWkb(own))) == 4326


def test_wkb_and_svg_reach_an_overridden_to_shapely():
    calls = []

    class Sub(Topology):
        @classmethod
        def toShapely(cls, geometry, srid=4326):
            calls.append(srid)
            return shapely.Point(9, 9)

    assert shapely.from_wkb(Sub.toWkb("whatever")).equals(shapely.Point(9, 9))
    assert "cx=\"9.0\"" in Sub.toSvg("whatever")
    assert calls == [4326, None]


def test_wkb_type_error_names_the_geometry_parameter():
    with pytest.raises(Exception, match=r"^\[tuple\] is not a valid type in \[geometry\] parameter\.$"):
        Geometry.toWkb((1, 2))


# ---- toGml -----------------------------------------------------------------

@pytest.mark.parametrize("geometry", sample_geometries(2), ids=lambda g: g["type"])
def test_gml_read_back_by_pygml_and_ogr(geometry):
    element = Geometry.toGml(geometry)
    assert element.get("{http://www.opengis.net/gml/3.2}id") == "-1"
    if not geometry["type"].startswith("Multi"):  # pygml reads no geometryMembers, which its encoder writes
        parsed = parse_v32(element)
        assert same_bits(shapely.get_coordinates(shape(parsed)), shapely.get_coordinates(shape(geometry)))
    if geometry["type"] == "MultiPoint":  # neither reader takes a multipoint's geometryMembers
        positions = element.iter("{http://www.opengis.net/gml/3.2}pos")
        assert [[float(v) for v in p.text.split()] for p in positions] == geometry["coordinates"]
        return
    from_ogr = ogr.CreateGeometryFromGML(etree.tostring(element).decode())
    assert shape(json.loads(from_ogr.ExportToJson())).equals_exact(shape(geometry), 1e-12)


def test_gml_of_text_is_normalised_and_a_dictionary_encoded_as_given():
    tree = Geometry.toGml("POLYGON ((0 0, 1 0, 1 1))")
    assert parse_v32(tree)["coordinates"][0][-1] == (0.0, 0.0)
    d = {"type": "Point", "coordinates": [1, 2]}
    assert etree.tostring(Geometry.toGml(d)) == etree.tostring(encode_v32(copy.deepcopy(d), "-1"))


def test_gml_leaves_the_callers_dictionaries_unchanged():
    crs = {"type": "name", "properties": {"name": "EPSG:4326"}}
    line = {"type": "LineString", "coordinates": [[1, 2], [3, 4]], "crs": crs}
    d = {"type": "Polygon", "coordinates": [[[0, 0], [1, 0], [1, 1], [0, 0]]], "crs": crs}
    gc = {"type": "GeometryCollection", "geometries": [line, {"type": "GeometryCollection", "geometries": [d]}]}
    before = copy.deepcopy(gc)
    expected = etree.tostring(encode_v32(copy.deepcopy(gc), "-1"))
    assert etree.tostring(Geometry.toGml(gc)) == expected
    assert gc == before and gc["geometries"][0] is line and line["coordinates"] == [[1, 2], [3, 4]]
    assert etree.tostring(Geometry.toGml(d)) == etree.tostring(encode_v32(copy.deepcopy(d), "-1"))
    assert d == before["geometries"][1]["geometries"][0]


def carrying_members(d, members):
    d = dict(d)
    d["geometries"] = members(d)
    return d


def deep_members(d, depth=3000):
    top = []
    inner = top
    for _ in range(depth):
        nested = {"type": "GeometryCollection", "geometries": []}
        inner.append(nested)
        inner = nested["geometries"]
    return top


YX = {"type": "name", "properties": {"name": "EPSG:4326"}}
POINT_YX = {"type": "Point", "coordinates": [1.0, 2.0], "crs": YX}


@pytest.mark.parametrize("d", [
    carrying_members({"type": "Point", "coordinates": [1.0, 2.0]}, lambda d: [d]),
    carrying_members({"type": "Point", "coordinates": [1.0, 2.0]}, deep_members),
    carrying_members(POINT_YX, lambda d: [d, POINT_YX]),
    carrying_members({"type": "LineString", "coordinates": [[0, 0], [1, 1]]}, deep_members),
    carrying_members({"type": "MultiPolygon", "coordinates": [[[[0, 0], [1, 0], [1, 1], [0, 0]]]]}, lambda d: d),
], ids=["self", "deep", "yx", "line-deep", "multipolygon-itself"])
def test_gml_copies_only_what_the_encoder_reads(d):
    # The encoder reads "geometries" only of a GeometryCollection: these
    # members are never visited, however they nest.
    read = {k: v for k, v in d.items() if k != "geometries"}
    expected = etree.tostring(encode_v32(copy.deepcopy(read), "-1"))
    members = d["geometries"]
    assert etree.tostring(Geometry.toGml(d)) == expected
    assert d["geometries"] is members and d["coordinates"] == read["coordinates"]
    assert POINT_YX["coordinates"] == [1.0, 2.0]


def test_gml_copies_the_members_of_a_collection_named_by_a_text_subclass():
    name = type("Name", (str,), {})("GeometryCollection")
    member = dict(POINT_YX)
    gc = {"type": name, "geometries": [member, carrying_members(member, lambda d: [d])]}
    expected = etree.tostring(encode_v32({"type": name, "geometries": [dict(member), dict(member)]}, "-1"))
    assert etree.tostring(Geometry.toGml(gc)) == expected
    assert member["coordinates"] == [1.0, 2.0] and gc["geometries"][0] is member


def test_gml_errors_pass_through():
    with pytest.raises(Exception, match=r"^\[tuple\] is not a valid type in \[coordinates\] parameter\.$"):
        Geometry.toGml((1, 2))
    with pytest.raises(ValueError):
        Geometry.toGml({"type": "Foo", "coordinates": [1, 2]})


# ---- toOgr -----------------------------------------------------------------

@pytest.mark.parametrize("geometry", sample_geometries(3), ids=lambda g: g["type"])
def test_ogr_geometry_equals_the_input(geometry):
    result = Geometry.toOgr(geometry)
    assert isinstance(result, ogr.Geometry)
    assert shape(json.loads(result.ExportToJson())).equals_exact(shape(geometry), 1e-12)


@pytest.mark.parametrize("geometry", [
    {"type": "GeometryCollection", "geometries": []},
    {"type": "Point", "coordinates": []},
    {"type": "Polygon", "coordinates": []},
    {"type": "LineString", "coordinates": ()},
    {"type": "MultiPolygon", "coordinates": [[]]},
])
def test_ogr_of_an_empty_geometry_is_none(geometry):
    assert Geometry.toOgr(geometry) is None


@pytest.mark.parametrize("geometry", [
    {"type": "Foo", "coordinates": [1, 2]},
    {"type": "Point", "coordinates": [1]},
    {"coordinates": [1, 2]},
    {"type": "Point", "coordinates": "x"},
])
def test_ogr_refuses_what_it_cannot_read(geometry):
    with pytest.raises(Exception) as info:
        Geometry.toOgr(geometry)
    assert type(info.value) is Exception and str(info.value) == "Invalid [geometry] parameter."


def test_ogr_reads_text_through_loads():
    assert Geometry.toOgr("LINESTRING (0 0, 1 1)").ExportToWkt() == "LINESTRING (0 0,1 1)"
    with pytest.raises(Exception, match=r"^\[NoneType\] is not a valid type in \[coordinates\] parameter\.$"):
        Geometry.toOgr(None)


# ---- toSvg -----------------------------------------------------------------

def svg_root(text):
    root = etree.fromstring(text)
    assert root.tag == f"{{{SVG_NS}}}svg" and root.attrib == {}
    return root


@pytest.mark.parametrize("geometry", sample_geometries(4) + [
    {"type": "GeometryCollection", "geometries": [{"type": "Point", "coordinates": [1, 2]}]}],
    ids=lambda g: g["type"])
def test_svg_is_the_wrapped_fragment_and_well_formed(geometry):
    text = Geometry.toSvg(geometry)
    assert text == f'<svg xmlns="{SVG_NS}">{shape(geometry).svg(1.0, None)}</svg>'
    svg_root(text)


@pytest.mark.parametrize("geometry", sample_geometries(5)[:3], ids=lambda g: g["type"])
def test_svg_colour_and_opacity_reach_the_fragment(geometry):
    def shapes(text):
        root = svg_root(text)
        return [e for e in root.iter() if e.tag != root.tag and e.get("opacity")]

    drawn = shapes(Geometry.toSvg(geometry, 2, "#123456", 0.25))
    plain = shapes(Geometry.toSvg(geometry))
    assert drawn and all(e.get("opacity") == "0.25" for e in drawn)
    assert all("#123456" in (e.get("fill"), e.get("stroke")) for e in drawn)
    assert [float(e.get("stroke-width")) for e in drawn] == [2 * float(e.get("stroke-width")) for e in plain]


def test_svg_of_a_collection_ignores_opacity():
    gc = {"type": "GeometryCollection", "geometries": [{"type": "Point", "coordinates": [1, 2]}]}
    assert Geometry.toSvg(gc, opacity=0.5) == Geometry.toSvg(gc)


@pytest.mark.parametrize("color", ['"/><script>alert(1)</script>', "a&b", "it's", "<x>"])
def test_svg_colour_cannot_leave_its_attribute(color):
    root = svg_root(Geometry.toSvg({"type": "Point", "coordinates": [1, 2]}, color=color))
    circle = root[0]
    assert circle.get("fill") == color and len(root) == 1 and len(circle) == 0


@pytest.mark.parametrize("geometry", [
    {"type": "GeometryCollection", "geometries": []},
    {"type": "LineString", "coordinates": []},
    shapely.Point(),
])
def test_svg_of_an_empty_geometry_is_none(geometry):
    assert Geometry.toSvg(geometry) is None


def test_svg_argument_tests():
    p = {"type": "Point", "coordinates": [1, 2]}
    with pytest.raises(TypeError, match=r"Argument 'opacity' has incorrect type \(expected float, got int\)"):
        Geometry.toSvg(p, opacity=1)
    with pytest.raises(TypeError, match="Argument 'color'"):
        Geometry.toSvg(p, color=5)
    assert Geometry.toSvg(p, 2) == Geometry.toSvg(p, 2.0)
    assert "opacity=\"1.0\"" in Geometry.toSvg(p, opacity=1.0)


# ---- memory ----------------------------------------------------------------

POLY = {"type": "Polygon", "coordinates": [[[0, 0], [1, 0], [1, 1], [0, 0]]]}


@pytest.mark.parametrize("call", [
    lambda: Geometry.toWkb(POLY),
    lambda: Geometry.toGml(POLY),
    lambda: Geometry.toGml({"type": "GeometryCollection", "geometries": [POLY, POLY]}),
    lambda: Geometry.toOgr(POLY),
    lambda: Geometry.toOgr({"type": "Foo", "coordinates": [1, 2]}),
    lambda: Geometry.toSvg(POLY, 1.0, "a&b", 0.5),
    lambda: Geometry.toSvg({"type": "GeometryCollection", "geometries": []}),
])
def test_memory_stays_flat(memory_growth, call):
    assert memory_growth(call, times=3000, swallow=True) < 20_000
