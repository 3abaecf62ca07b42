"""Geometry.toOgr and the "crs" member: OGR's GeoJSON reader resolves the
"crs" of every geometry it reads (a link or URL by fetching it, a name
through GDAL's user-input reader, which opens the files a PROJ string
names), so only null and a named system whose name passes the module's
coordinate-system screen reach it; named systems keep their spatial
reference."""
import json
import socket
import threading
import time

import pytest
from hypothesis import given, settings
from hypothesis import strategies as st
from osgeo import ogr

import models.ellipsoid as ellipsoid
from conftest import raises_message
from models.ellipsoid import Geometry

REFUSED = "Invalid [geometry] parameter."
POINT = {"type": "Point", "coordinates": [1.0, 2.0]}


def named(name, kind="name"):
    return {"type": kind, "properties": {"name": name}}


def member_of_collections(geometry, depth):
    for _ in range(depth):
        geometry = {"type": "GeometryCollection", "geometries": [POINT, geometry]}
    return geometry


# ---- nothing reaches the network -------------------------------------------

@pytest.fixture
def listener():
    """A server on 127.0.0.1 (an ephemeral port) that records every connection
    and answers 404 at once; stops by itself after 60 s at most."""
    server = socket.socket()
    server.bind(("127.0.0.1", 0))
    server.listen(8)
    server.settimeout(0.05)
    seen, stop = [], threading.Event()

    def serve():
        end = time.monotonic() + 60
        while not stop.is_set() and time.monotonic() < end:
            try:
                connection, _ = server.accept()
            except OSError:
                continue
            with connection:
                connection.settimeout(1)
                try:
                    seen.append(connection.recv(256))
                    connection.sendall(b"HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n")
                except OSError:
                    seen.append(b"")

    thread = threading.Thread(target=serve, daemon=True)
    thread.start()
    yield f"http://127.0.0.1:{server.getsockname()[1]}/link", seen
    stop.set()
    thread.join()
    server.close()


def fetching_forms(url):
    return [
        {**POINT, "crs": {"type": "link", "properties": {"href": url, "type": "ogcwkt"}}},
        {**POINT, "crs": {"type": "url", "properties": {"url": url}}},
        {**POINT, "CRS": {"type": "LINK", "properties": {"href": url}}},
        {**POINT, "Crs": {"type": "Link", "properties": {"href": url}}},
        {**POINT, "crs\x00x": {"type": "url", "properties": {"url": url}}},
        {**POINT, "crs": {"type": "name", "properties": {"name": url}}},
        {**POINT, "crs": {**named("EPSG:4326"), "TYPE": "link", "properties": {"href": url}}},
        member_of_collections({**POINT, "crs": {"type": "link", "properties": {"href": url}}}, 1),
        member_of_collections({**POINT, "crs": {"type": "url", "properties": {"url": url}}}, 3),
    ]


def test_what_is_at_stake(listener):
    url, seen = listener
    ogr.CreateGeometryFromJson(json.dumps(fetching_forms(url)[0]))
    assert seen and seen[0].startswith(b"GET /link ")


def test_no_crs_reaches_the_network(listener):
    url, seen = listener
    for geometry in fetching_forms(url):
        raises_message(REFUSED, Geometry.toOgr, geometry)
    time.sleep(0.2)
    assert seen == []


# ---- refused before OGR sees the text ---------------------------------------

class HandedToOgr(Exception):
    """Raised by the stand-in bindings when GeoJSON text reaches them."""


class StandInOgr:
    def CreateGeometryFromJson(self, text):
        raise HandedToOgr(text)


def reaches_ogr(geometry):
    """True when toOgr hands the text to OGR, False when it refuses it first.
    OGR is replaced by a stand-in for the call, so nothing is resolved."""
    real = ellipsoid.ogr
    ellipsoid.ogr = StandInOgr()
    try:
        Geometry.toOgr(geometry)
    except HandedToOgr as handed:
        assert handed.args[0] == json.dumps(geometry)
        return True
    except Exception as e:  # noqa: BLE001 - only the module's refusal is expected
        assert type(e) is Exception and str(e) == REFUSED, e
        return False
    finally:
        ellipsoid.ogr = real
    raise AssertionError("the geometry neither reached OGR nor was refused")


@pytest.mark.parametrize("crs", [
    named("+proj=longlat +init=/tmp/x:y"),
    named("+proj=longlat +ellps=WGS84 +nadgrids=/tmp/x"),
    named("/etc/passwd"),
    named("EPSG:4326 +init=x:y"),
    named("FOO:1"),
    named("EPSG:4326\x00"),
    named("EPSG:4326\ud800"),
    named('GEOGCS["x",DATUM["D",SPHEROID["S",6378137,298.257223563]],PRIMEM["G",0],UNIT["degree",0.0174532925199433],'
          'EXTENSION["PROJ4","+proj=longlat +nadgrids=/tmp/x"]]'),
    named(json.dumps({"type": "GeographicCRS", "name": "x", "id": {"authority": "/tmp/x", "code": 1}})),
    named(4326),
    named(None),
    named("EPSG:4326", kind="names"),
    named("EPSG:4326", kind="EPSG"),
    {"type": "EPSG", "properties": {"code": 4326}},
    {"type": "OGC", "properties": {"urn": "urn:ogc:def:crs:EPSG::4326"}},
    {"type": "name"},
    {"properties": {"name": "EPSG:4326"}},
    {"type": "name", "properties": {}},
    {"type": "name", "properties": "EPSG:4326"},
    {"type": "name", "properties": {"name": "EPSG:4326", "NAME": "/etc/passwd"}},
    {"type": "name", "properties": {"name": "EPSG:4326"}, "Properties": {"name": "/etc/passwd"}},
    "EPSG:4326", 4326, [], {},
], ids=repr)
@pytest.mark.parametrize("place", ["root", "member", "nested member", "elsewhere"])
def test_crs_refused_before_ogr(crs, place):
    geometry = {"root": {**POINT, "crs": crs},
                "member": member_of_collections({**POINT, "crs": crs}, 1),
                "nested member": member_of_collections({**POINT, "crs": crs}, 5),
                "elsewhere": {**POINT, "bbox": [{"crs": crs}]}}[place]
    assert not reaches_ogr(geometry)


@pytest.mark.parametrize("geometry", [
    POINT,
    {**POINT, "crs": None},
    {**POINT, "crs": named("EPSG:4326")},
    {**POINT, "CRS": {"TYPE": "NAME", "Properties": {"Name": "EPSG:3857"}}},
    {**POINT, "crs": {**named("urn:ogc:def:crs:EPSG::3857"), "href": "http://127.0.0.1:1/x"}},
    {**POINT, "crs": named("+proj=merc +a=6378137 +b=6378137 +nadgrids=@null +wktext +no_defs")},
    member_of_collections({**POINT, "crs": named("EPSG:3857")}, 4),
    {**POINT, "properties": {"text": "\"crs\": {\"type\": \"link\"}", "crs\u00e9": [1, {"a": "}"}]}},
], ids=repr)
def test_named_systems_reach_ogr_unchanged(geometry):
    assert reaches_ogr(geometry)


# ---- what OGR makes of the names it is given ---------------------------------

@pytest.mark.parametrize("crs, code", [
    (None, None),
    (named("EPSG:4326"), "4326"),
    (named("EPSG:3857"), "3857"),
    (named("urn:ogc:def:crs:EPSG::32650"), "32650"),
    (named("urn:ogc:def:crs:OGC:1.3:CRS84"), "4326"),
    ({"type": "NAME", "properties": {"name": "EPSG:2154"}}, "2154"),
])
def test_named_systems_keep_their_spatial_reference(crs, code):
    geometry = {**POINT, "crs": crs}
    result = Geometry.toOgr(geometry)
    direct = ogr.CreateGeometryFromJson(json.dumps(geometry))
    assert result.ExportToWkt() == direct.ExportToWkt() == "POINT (1 2)"
    reference, expected = result.GetSpatialReference(), direct.GetSpatialReference()
    assert (reference is None) == (expected is None)
    if code is not None:
        assert reference.GetAuthorityCode(None) == code and reference.IsSame(expected)


def test_a_member_keeps_its_named_system():
    result = Geometry.toOgr(member_of_collections({**POINT, "crs": named("EPSG:3857")}, 2))
    inner = result.GetGeometryRef(1).GetGeometryRef(1)
    assert inner.GetSpatialReference().GetAuthorityCode(None) == "3857"


@pytest.mark.parametrize("srs_name", ["EPSG:3857", "urn:ogc:def:crs:EPSG::3857",
                                      "http://www.opengis.net/def/crs/EPSG/0/3857"])
def test_gml_read_back_keeps_its_srs_name(srs_name):
    gml = (f'<gml:Point xmlns:gml="http://www.opengis.net/gml/3.2" gml:id="p" srsName="{srs_name}">'
           "<gml:pos>1 2</gml:pos></gml:Point>")
    result = Geometry.toOgr(Geometry.fromGml(gml))
    assert result.GetSpatialReference().GetAuthorityCode(None) == "3857"


# ---- the scanner against a model of the rule, on random dictionaries ----------

SAFE_NAMES = ["EPSG:4326", "urn:ogc:def:crs:EPSG::3857", "WGS84"]
NAMES = SAFE_NAMES + ["/etc/passwd", "+proj=longlat +init=x:y", "http://127.0.0.1:1/x", "EPSG:4326\ud800"]
KEYS = ["crs", "CRS", "cRs", "crs\x00x", "crs ", "\u0063rs\u00e9", "type", "TYPE", "properties", "Properties",
        "name", "NAME", "geometries", "a", "\"crs\"", "\\"]
scalars = st.one_of(st.none(), st.booleans(), st.integers(), st.floats(allow_nan=True), st.sampled_from(NAMES),
                    st.sampled_from(["name", "NAME", "link", "url"]), st.text(max_size=4))
values = st.recursive(scalars, lambda inner: st.one_of(
    st.lists(inner, max_size=3), st.dictionaries(st.sampled_from(KEYS), inner, max_size=4)), max_leaves=20)


def key_is(key, name):
    """As OGR compares member names: up to the first NUL, in any letter case."""
    return key.split("\x00")[0].lower() == name


def crs_model(value):
    """The rule: null, or {"type": "name", "properties": {"name": <safe>}}
    with every member so named (any letter case) holding that."""
    if value is None:
        return True
    if not isinstance(value, dict):
        return False
    types = [v for k, v in value.items() if key_is(k, "type")]
    properties = [v for k, v in value.items() if key_is(k, "properties")]
    if not types or not all(isinstance(t, str) and t.lower() == "name" for t in types):
        return False
    if not properties or not all(isinstance(p, dict) for p in properties):
        return False
    names = [v for p in properties for k, v in p.items() if key_is(k, "name")]
    return bool(names) and all(n in SAFE_NAMES for n in names)


def model(value):
    """Every "crs" member outside another one's value follows the rule."""
    if isinstance(value, list):
        return all(model(v) for v in value)
    if isinstance(value, dict):
        return all(crs_model(v) if key_is(k, "crs") else model(v) for k, v in value.items())
    return True


@settings(max_examples=300, deadline=None)
@given(extra=st.dictionaries(st.sampled_from(KEYS), values, max_size=4))
def test_the_rule_on_random_dictionaries(extra):
    geometry = {**POINT, **extra}
    assert reaches_ogr(geometry) == model(geometry)
