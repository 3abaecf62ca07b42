"""ProjectionHelper: definitions, the transformer, geometry transformation,
the screening of coordinate-system text, and a leak check."""

import array
import ctypes
import inspect
import math
import random
import struct
import threading
import types
import warnings
from collections import UserList, UserString, deque
from decimal import Decimal
from fractions import Fraction

import numpy
import pytest
from osgeo import osr
from pyproj import CRS, Transformer

from conftest import raises_message
from number_sequences import SeqOf

from models.ellipsoid import Projection, ProjectionHelper

GK99 = ProjectionHelper.definition(projection="GaussKruger", centralMeridian=99)


# ---- definition ---------------------------------------------------------------

def test_gauss_kruger_text():
    assert GK99 == (
        'PROJCS["GRS 1980 / Gauss-Kruger",GEOGCS["GRS 1980",DATUM["GRS_1980",SPHEROID["GRS 1980",6378137.0,'
        '298.257222101,AUTHORITY["EPSG","1024"]],AUTHORITY["EPSG","1043"]],PRIMEM["Greenwich",0,'
        'AUTHORITY["EPSG","8901"]],UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],'
        'AUTHORITY["EPSG","4490"]],PROJECTION["Transverse_Mercator"],PARAMETER["latitude_of_origin",0.0],'
        'PARAMETER["central_meridian",99],PARAMETER["false_easting",500000.0],PARAMETER["false_northing",0.0],'
        'UNIT["metre",1,AUTHORITY["EPSG","9001"]],AXIS["Northing",NORTH],AXIS["Easting",EAST]]')


def test_definition_datums_and_defaults():
    k54 = ProjectionHelper.definition(crs=1954)
    assert k54.count('Krassowsky 1940') == 3 and k54.count('"Krassowsky_1940"') == 1
    assert "6378245.0,298.3," in k54 and 'AUTHORITY["EPSG","1024"]' in k54
    assert ProjectionHelper.definition(crs=0) == ProjectionHelper.definition(crs=2000)
    albers = ProjectionHelper.definition("albers")
    assert ('PARAMETER["latitude_of_center",0.0],PARAMETER["longitude_of_center",105.0],'
            'PARAMETER["standard_parallel_1",25.0],PARAMETER["standard_parallel_2",47.0],'
            'PARAMETER["false_easting",0],PARAMETER["false_northing",0.0]') in albers
    assert ProjectionHelper.definition("WebMercator", originLatitude=100)
    assert ProjectionHelper.definition("GaussKruger", standard_parallel_1=100)
    assert ProjectionHelper.definition(" gauss ") == ProjectionHelper.definition()
    for name in ("pseudo-Mercator", "Pseudo-Mercator", "PSEUDO-MERCATOR", "webmercator"):
        assert "Pseudo-Mercator" in ProjectionHelper.definition(name)
    assert 'PARAMETER["central_meridian",180]' in ProjectionHelper.definition(centralMeridian=180)
    with pytest.raises(TypeError):
        ProjectionHelper.definition(crs="2000")


@pytest.mark.parametrize("kwargs, message", [
    ({"projection": "Mercator"},
     'Invalid [projection: Mercator] parameter. Should be one of ["GaussKruger", "Lambert", "Albers", "WebMercator"].'),
    ({"projection": "Lambert", "standard_parallel_1": 100},
     "Invalid [standard_parallel_1: 100.0] parameter. Should be between -90 and +90."),
    ({"projection": "Lambert", "centralMeridian": 200, "originLatitude": 100},
     "Invalid [centralMeridian: 200] parameter. Should be between -180 and +180."),
    ({"centralMeridian": -180.5}, "Invalid [centralMeridian: -180.5] parameter. Should be between -180 and +180."),
    ({"originLatitude": 91}, "Invalid [originLatitude: 91.0] parameter. Should be between -90 and +90."),
    ({"projection": "gauss\0x"},
     'Invalid [projection: gauss\0x] parameter. Should be one of ["GaussKruger", "Lambert", "Albers", "WebMercator"].'),
])
def test_definition_errors(kwargs, message):
    raises_message(message, ProjectionHelper.definition, **kwargs)


@pytest.mark.parametrize("crs", [1954, 1980, 1984, 2000])
def test_web_mercator_definition_is_spherical_for_every_datum(crs):
    a = Projection.datum[crs].a
    helper = ProjectionHelper(targetProjection=ProjectionHelper.definition("WebMercator", crs=crs))
    x, y = helper.project({"type": "Point", "coordinates": [120.0, 30.0]})["coordinates"]
    ex, ey = Projection.webMercator(120.0, 30.0)
    scale = a / 6378137.0
    assert x == pytest.approx(ex * scale, abs=1e-6) and y == pytest.approx(ey * scale, abs=1e-6)


WEB_MERCATOR_TEXT = (
    'PROJCS["WGS 84 / Pseudo-Mercator",GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137.0,298.2'
    '57223563,AUTHORITY["EPSG","7030"]],AUTHORITY["EPSG","6326"]],PRIMEM["Greenwich",0,AUTHORITY["EPSG","'
    '8901"]],UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],AUTHORITY["EPSG","4326"]],PROJECT'
    'ION["Mercator_1SP"],PARAMETER["central_meridian",0],PARAMETER["false_easting",0],PARAMETER["false_no'
    'rthing",0.0],UNIT["metre",1,AUTHORITY["EPSG","9001"]],AXIS["Easting",EAST],AXIS["Northing",NORTH],EX'
    'TENSION["PROJ4","+proj=merc +a=6378137.0 +b=6378137.0 +lat_ts=0 +lon_0=0 +x_0=0 +y_0=0.0 +k=1 +units'
    '=m +nadgrids=@null +wktext +no_defs"],AUTHORITY["EPSG","3857"]]')


# Whatever GDAL reads from the text must be the projection the parameters ask for.
@pytest.mark.parametrize("crs", [1954, 1984, 2000])
@pytest.mark.parametrize("kwargs", [
    {},
    {"centralMeridian": 105, "falseEasting": 1000, "falseNorthing": 2000.0},
    {"centralMeridian": 105},
    {"falseEasting": -500.5},
    {"falseNorthing": 1.0},
    {"centralMeridian": -30.5},
    {"centralMeridian": 0.0, "falseEasting": 0.0, "falseNorthing": -0.0},
])
def test_web_mercator_definition_keeps_its_parameters(crs, kwargs):
    text = ProjectionHelper.definition("WebMercator", crs=crs, **kwargs)
    lon0, x0, y0 = (kwargs.get(k) or 0 for k in ("centralMeridian", "falseEasting", "falseNorthing"))
    a = Projection.datum[crs].a
    expected = (a * math.radians(120.0 - lon0) + x0, a * math.log(math.tan(math.radians(45.0 + 30.0 / 2))) + y0)
    peer = Transformer.from_crs("EPSG:4326", CRS.from_wkt(text), always_xy=True).transform(120.0, 30.0)
    ours = ProjectionHelper(targetProjection=text).project({"type": "Point", "coordinates": [120.0, 30.0]})
    assert peer == pytest.approx(expected, abs=1e-6)
    assert ours["coordinates"] == pytest.approx(list(expected), abs=1e-6)
    registry = not (lon0 or x0 or y0)
    assert text.endswith('AUTHORITY["EPSG","3857"]]') is registry
    if not kwargs and crs == 1984:
        assert text == WEB_MERCATOR_TEXT


# ---- constructor ---------------------------------------------------------------

def test_default_helper_has_no_transformer():
    h = ProjectionHelper()
    assert h._ProjectionHelper__transformer is None
    assert h.sourceProjection == h.targetProjection and h.sourceProjection.startswith('GEOGCS["GCS_WGS_1984"')
    assert ProjectionHelper(4326, "EPSG:4326")._ProjectionHelper__transformer is None
    h = ProjectionHelper(sourceScale=0, targetScale=-5)
    assert (h._ProjectionHelper__sourceScale, h._ProjectionHelper__targetScale) == (1, 1)
    h = ProjectionHelper(targetScale=1000)
    assert h._ProjectionHelper__transformer is None and h.targetProjection == h.sourceProjection
    geometry = {"type": "nonsense"}
    assert h.project(geometry) is geometry


@pytest.mark.parametrize("scale", [True, 2.0, None])
def test_scale_types(scale):
    with pytest.raises(TypeError, match="has incorrect type"):
        ProjectionHelper(sourceScale=scale)


def test_non_text_definition_goes_to_the_bindings():
    with pytest.raises(TypeError):
        ProjectionHelper(sourceProjection=True)


def test_scaled_target_text():
    plain = ProjectionHelper(targetProjection=GK99)
    scaled = ProjectionHelper(targetProjection=GK99, targetScale=1000)
    assert 'UNIT["Meter",1000]' in scaled.targetProjection and 'UNIT["Meter",1.0]' in plain.targetProjection
    assert scaled.sourceProjection == plain.sourceProjection
    assert plain.targetProjection == scaled.targetProjection.replace('UNIT["Meter",1000]', 'UNIT["Meter",1.0]')


class ScaleReadBack(ProjectionHelper):
    """A helper whose stored target scale reads back as `shown`."""

    shown = None

    def __getattribute__(self, name):
        if name == "_ProjectionHelper__targetScale":
            return type(self).shown
        return super().__getattribute__(name)


# The scale as it reads back goes through str.format of the unit clause;
# a tuple is spread into format's arguments.
@pytest.mark.parametrize("shown, clause", [
    (1000, 'UNIT["Meter",1000]'),
    (2.5, 'UNIT["Meter",2.5]'),
    ((7,), 'UNIT["Meter",7]'),
    ((7, 8), 'UNIT["Meter",7]'),
    ([7], 'UNIT["Meter",[7]]'),
])
def test_scale_read_back_formats_the_unit_clause(monkeypatch, shown, clause):
    monkeypatch.setattr(ScaleReadBack, "shown", shown)
    helper = ScaleReadBack(targetProjection=GK99)
    assert clause in object.__getattribute__(helper, "targetProjection")


def test_empty_tuple_scale_read_back_leaves_format_index_error(monkeypatch):
    monkeypatch.setattr(ScaleReadBack, "shown", ())
    with pytest.raises(IndexError) as info:
        ScaleReadBack(targetProjection=GK99)
    assert str(info.value) == "Replacement index 0 out of range for positional args tuple"


# ---- project -------------------------------------------------------------------

HELPER = ProjectionHelper(targetProjection=GK99)

WORKED = [
    ({"type": "Point", "coordinates": [100, 36]}, [590165.115456953, 3986005.1900442634]),
    ({"type": "MultiPoint", "coordinates": [[98.52, 19.61], [100.22, 20.74], [100.97, 21.46]]},
     [[449646.39107651, 2169263.3152799467], [627069.4918831721, 2294770.010626876],
      [704217.241296021, 2375292.866543003]]),
    ({"type": "LineString", "coordinates": [[98.919, 44.4074], [98.923, 44.4075]]},
     [[493547.9177849664, 4919094.308987056], [493866.54958314006, 4919105.113591565]]),
    ({"type": "Polygon", "coordinates": [[[99.38, 57.322], [100.43, 19.15], [100.194, 20.28], [99.38, 57.322]]]},
     [[[522893.54108479613, 6355836.594960719], [650444.4843643629, 2118888.025401517],
       [624733.1105818641, 2243814.468236219], [522893.54108479613, 6355836.594960719]]]),
]


def flat(c):
    return [v for item in c for v in flat(item)] if isinstance(c[0], list) else list(c)


@pytest.mark.parametrize("geometry, expected", WORKED)
def test_worked_examples(geometry, expected):
    result = HELPER.project(geometry)
    assert list(result) == ["type", "coordinates"] and result["type"] == geometry["type"]
    assert flat(result["coordinates"]) == pytest.approx(flat(expected), abs=1e-6)


def test_collection_and_new_lists():
    members = [{"type": "Point", "coordinates": [98.81, 37.24]}, WORKED[2][0], WORKED[3][0]]
    result = HELPER.project({"type": "GeometryCollection", "geometries": members, "bbox": [0, 0, 1, 1]})
    assert list(result) == ["type", "geometries"]
    assert result["geometries"][0]["coordinates"] == pytest.approx([483141.07726688863, 4123163.065100722], abs=1e-6)
    assert result["geometries"][2]["coordinates"] is not members[2]["coordinates"]
    assert members[0]["coordinates"] == [98.81, 37.24]


def test_against_pyproj_transformer():
    peer = Transformer.from_crs("EPSG:4326", GK99, always_xy=True)
    line = [[98.0 + i * 0.01, 20.0 + i * 0.02] for i in range(200)]
    result = HELPER.project({"type": "LineString", "coordinates": line})["coordinates"]
    xs, ys = peer.transform([p[0] for p in line], [p[1] for p in line])
    assert flat(result) == pytest.approx([v for xy in zip(xs, ys) for v in xy], abs=1e-6)


@pytest.mark.parametrize("geometry", [
    {}, {"type": ""}, {"type": None, "coordinates": []}, {"type": "Curve", "coordinates": []},
    {"type": "GeometryCollection", "coordinates": []}, {"type": "GeometryCollection", "geometries": ()},
    {"type": "MultiPoint", "geometries": []}, {"type": "Point"},
])
def test_invalid_geometries(geometry):
    raises_message("Invalid [geometry] parameter.", HELPER.project, geometry)


def test_containers_and_vertices():
    assert HELPER.project({"type": "MultiPoint", "coordinates": []}) == {"type": "MultiPoint", "coordinates": []}
    with pytest.raises(TypeError, match="Expected list, got tuple"):
        HELPER.project({"type": "Point", "coordinates": (100, 36)})
    assert HELPER.project({"type": "MultiPoint", "coordinates": ([100, 36],)})["coordinates"][0] == \
        pytest.approx(WORKED[0][1], abs=1e-6)
    with pytest.raises(TypeError, match="Argument 'geometry' has incorrect type"):
        HELPER.project({"type": "GeometryCollection", "geometries": [[100, 36]]})
    with pytest.raises(TypeError, match="has incorrect type"):
        HELPER.project(None)
    with pytest.raises(TypeError, match="'int' object is not iterable"):
        HELPER.project({"type": "LineString", "coordinates": 5})


def test_transformer_and_scales_are_read_at_the_first_vertex():
    h = ProjectionHelper()
    h._ProjectionHelper__transformer = object()
    del h._ProjectionHelper__sourceScale
    assert h.project({"type": "MultiPolygon", "coordinates": [[[]]]}) == {"type": "MultiPolygon", "coordinates": [[[]]]}
    raises_message("Invalid [geometry] parameter.", h.project, {"type": "Curve", "coordinates": []})
    with pytest.raises(AttributeError, match="TransformPoint"):
        h.project({"type": "Point", "coordinates": [1.0, 2.0]})


class Recorder:
    """Stands in for the transformer, recording what each vertex passes."""

    def __init__(self):
        self.calls = []

    def TransformPoint(self, *args):
        self.calls.append(args)
        return tuple(v * 2 for v in args) + (0.0,) * (4 - len(args))


@pytest.mark.parametrize("vertex, passed, result", [
    ([1.5, 2.5], (1.5, 2.5, 0), [3.0, 5.0]),
    ([1.5, 2.5, 7.0], (1.5, 2.5, 7.0), [3.0, 5.0, 14.0]),
    ([1.5, 2.5, 7.0, 9.0], (1.5, 2.5, 7.0, 9.0), [3.0, 5.0, 14.0, 18.0]),
    ([1.5, 2.5, 7.0, 9.0, "tag", 11], (1.5, 2.5, 7.0, 9.0), [3.0, 5.0, 14.0, 18.0, "tag", 11]),
])
def test_vertex_forms(vertex, passed, result):
    # Fewer than four ordinates go as a 3-D point (no invented epoch); the
    # ordinates after the fourth are carried through unchanged.
    h = ProjectionHelper()
    h._ProjectionHelper__transformer = recorder = Recorder()
    assert h.project({"type": "Point", "coordinates": vertex})["coordinates"] == result
    assert recorder.calls == [passed]


def test_scales():
    h = ProjectionHelper(sourceScale=1000, targetScale=10)
    h._ProjectionHelper__transformer = recorder = Recorder()
    assert h.project({"type": "Point", "coordinates": [1.5, 2.5]})["coordinates"] == [300.0, 500.0]
    assert recorder.calls == [(1500.0, 2500.0, 0)]


class Interrupting:
    """A stand-in transformer whose second attribute lookup fails as an interruption or exhausted memory would."""

    def __init__(self):
        self.lookups = 0

    def __getattr__(self, name):
        self.lookups += 1
        if self.lookups > 1:
            raise MemoryError
        return Recorder().TransformPoint


def test_an_error_a_lookup_does_not_expect_reaches_the_caller():
    # Whether a vertex beyond 2^53 goes to the bindings' own TransformPoint is asked of the transformer: a name
    # it lacks answers no, anything else it raises is the caller's.
    h = ProjectionHelper()
    h._ProjectionHelper__transformer = Interrupting()
    with pytest.raises(MemoryError):
        h.project({"type": "Point", "coordinates": [1e300, 2.0]})


def test_three_d_keeps_transformed_z():
    h = ProjectionHelper(targetProjection="EPSG:4979", sourceProjection="EPSG:4326+5773")
    x, y, z = h.project({"type": "Point", "coordinates": [100.0, 36.0, 10.0]})["coordinates"]
    assert (x, y) == pytest.approx((100.0, 36.0)) and z != 10.0


def nested_collection(depth):
    geometry = {"type": "Point", "coordinates": [100.0, 36.0]}
    for _ in range(depth):
        geometry = {"type": "GeometryCollection", "geometries": [geometry]}
    return geometry


def depth_of_result(result):
    depth = 0
    while "geometries" in result:
        result, depth = result["geometries"][0], depth + 1
    return depth


class Forwarding(ProjectionHelper):
    """Every member of a collection reaches this override first."""

    calls = 0

    def project(self, geometry):
        Forwarding.calls += 1
        return super().project(geometry)


def in_small_thread(fn):
    """fn() in a thread with a 256 KB stack: its result or its exception."""
    outcome = []

    def run():
        try:
            outcome.append(fn())
        except BaseException as e:  # noqa: BLE001 - handed to the test
            outcome.append(e)

    previous = threading.stack_size(256 * 1024)
    try:
        thread = threading.Thread(target=run)
        thread.start()
        thread.join()
    finally:
        threading.stack_size(previous)
    return outcome[0]


@pytest.mark.parametrize("cls", [ProjectionHelper, Forwarding])
def test_deep_collections_raise_recursion_error_in_a_small_stack(cls):
    helper = cls(targetProjection=GK99)
    assert depth_of_result(in_small_thread(lambda: helper.project(nested_collection(20)))) == 20
    for depth in (1_000, 100_000):
        error = in_small_thread(lambda: helper.project(nested_collection(depth)))
        assert type(error) is RecursionError or (cls is ProjectionHelper and depth_of_result(error) == depth)


def test_collection_members_go_through_the_instances_project():
    Forwarding.calls = 0
    helper = Forwarding(targetProjection=GK99)
    assert depth_of_result(helper.project(nested_collection(5))) == 5 and Forwarding.calls == 6
    seen = []
    plain = ProjectionHelper(targetProjection=GK99)
    plain.project = lambda geometry: seen.append(geometry) or "member"
    collection = nested_collection(1)
    assert ProjectionHelper.project(plain, collection) == {"type": "GeometryCollection", "geometries": ["member"]}
    assert seen == collection["geometries"]


# ---- coordinate-system text that would open files or URLs ----------------------

REFUSED = [
    "FOO:1234", "urn:foo:bar", "/etc/passwd", "passwd", " EPSG:4326", "EPSG:4326\0x",
    "http://example.com/crs.wkt", "https://spatialreference.org/ref/epsg/4326/", "/vsicurl/http://example.com/x",
    "DICT:epsg,4326", "{abc}", "esri:102100", "VERTCS[x]",
    "+proj=longlat +datum=WGS84 +nadgrids=/tmp/grid.gsb", "+proj=longlat +init=/tmp/epsg:4326",
    "+proj=vgridshift +grids = ./geoid.gtx", 'GEOGCS["x",EXTENSION["PROJ4","+proj=longlat +nadgrids=/tmp/x"]]',
    'BOUNDCRS[SOURCECRS[x],ABRIDGEDTRANSFORMATION["t",PARAMETERFILE["file","/tmp/x.gsb"]]]',
    '{"type": "BoundCRS", "transformation": {"parameters": [{"name": "file", "value": "/tmp/x.gsb"}]}}',
    "+proj=defmodel +model=/tmp/model.json", "+proj=pipeline +step +proj=defmodel +model = model.json",
    '{"type": "Datum", "name": "x"}',
]


@pytest.mark.parametrize("text", REFUSED)
@pytest.mark.parametrize("parameter", ["sourceProjection", "targetProjection"])
def test_refuses_text_that_opens_files(text, parameter, tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    # A file of that name holding valid WKT: GDAL would read it if asked.
    if "/" not in text and "\0" not in text:
        (tmp_path / text).write_text(osr.SRS_WKT_WGS84_LAT_LONG)
    with pytest.raises(Exception) as info:
        ProjectionHelper(**{parameter: text})
    assert type(info.value) is Exception
    assert str(info.value).startswith(f"Invalid [{parameter}] parameter. Coordinate-system text must be")


@pytest.mark.parametrize("text", [
    "EPSG:3857", "epsg:4490", "ESRI:102100", "urn:ogc:def:crs:EPSG::4326", "WGS84", "OGC:CRS84",
    "+proj=merc +a=6378137 +b=6378137 +nadgrids=@null +no_defs", GK99, ProjectionHelper.definition("WebMercator"),
    osr.SRS_WKT_WGS84_LAT_LONG, CRS(4490).to_json(),
])
def test_accepts_text_read_in_place(text):
    assert ProjectionHelper(targetProjection=text).targetProjection


# ---- references --------------------------------------------------------------------

def test_no_leaks(memory_growth):
    h = ProjectionHelper(targetProjection=GK99, targetScale=3)
    collection = {"type": "GeometryCollection", "geometries": [WORKED[1][0], WORKED[3][0]]}

    def work():
        Projection.gaussKruger(x=3986005.19, y=17590165.1)
        Projection.gaussKruger(longitude=100.0, latitude=36.0)
        Projection.lambert(10.0, 30.0)
        Projection.albers(x=1e5, y=1e5)
        Projection.angle(dms="120°30′45.5″", digit=2)
        Projection.angle(120.123456)
        ProjectionHelper.definition("WebMercator")
        h.project(collection)
        try:
            Projection.gaussKruger(x=0.0, y=500000.0)
        except Exception:
            pass

    assert memory_growth(work) < 100_000


@pytest.mark.parametrize("vertices", [
    [[100.0, 36.0], [101.0, 37.0, 2.0, 3.0, "tag"], ["x", 1.0]],   # a vertex the bindings refuse
    [[100.0, 36.0], [101.0, 37.0], (1.0, 2.0)],                    # the walk stops at a tuple
    [[100.0, 36.0]] * 3000 + [[10.0, 91.0]],                       # GDAL fails, after a full chunk
])
def test_no_leaks_when_project_fails(memory_growth, vertices):
    helper = ProjectionHelper(targetProjection=3857, targetScale=3)
    geometry = {"type": "MultiLineString", "coordinates": [vertices[:1], vertices]}
    assert memory_growth(lambda: helper.project(geometry), times=300, swallow=True) < 50_000


# ---- project against a transcription of the vertex-by-vertex algorithm ----------

def beyond_transform_range(value):
    """An x or y that is not handed to GDAL: a number beyond 2^53 units as the bindings read it, infinities
    included (GDAL's Web Mercator shortcut would take for ever over it)."""
    try:
        return isinstance(value, (int, float)) and abs(float(value)) > 2.0 ** 53
    except OverflowError:  # an int beyond the doubles, which the bindings refuse themselves
        return False


def repeats_as_sequence(value):
    """Whether value times an int may be a repetition: the host's own repeating sequences and their
    subclasses, whatever their own * says, and any other sequence whose * is written in Python."""
    if isinstance(value, (int, float)):
        return False
    if isinstance(value, (str, bytes, bytearray, list, tuple, deque, array.array)):
        return True
    kind = type(value)
    in_python = any(type(inspect.getattr_static(kind, name, None)) not in (type(None), types.WrapperDescriptorType)
                    for name in ("__mul__", "__rmul__"))
    return hasattr(kind, "__getitem__") and not isinstance(value, dict) and in_python


def type_name(value):
    """The name the host's messages give the value's type (its tp_name: "StrF", "UserString",
    "collections.deque")."""
    return ctypes.c_char_p.from_address(id(type(value)) + 3 * ctypes.sizeof(ctypes.c_void_p)).value.decode()


def reference_project(helper, geometry):
    """The vertex-by-vertex algorithm of project, transcribed into Python: the
    oracle of the differential tests below (one TransformPoint call per vertex,
    three ordinates for a vertex of fewer than four, four otherwise)."""
    transformer = helper._ProjectionHelper__transformer
    if transformer is None:
        return geometry
    kind = geometry.get("type")
    if not kind:
        raise Exception("Invalid [geometry] parameter.")

    def scaled(value, source):
        # Only a real number is scaled: text or a list times the scale would be a repetition, no number.
        real = isinstance(value, (int, float)) or (hasattr(type(value), "__float__") or hasattr(type(value), "__index__")) \
            and not repeats_as_sequence(value)
        if not real:
            raise TypeError(f"must be real number, not {type_name(value)}")
        if repeats_as_sequence(source):
            raise TypeError(f"must be real number, not {type_name(source)}")
        return value * source

    def vertex(v):
        if type(v) is not list:
            raise TypeError(f"Expected list, got {type(v).__name__}")
        n = len(v)
        source = helper._ProjectionHelper__sourceScale
        args = [0 if i >= n else scaled(v[i], source) if i < 2 and source != 1 else v[i]
                for i in range(min(n + 2, 3) if n < 4 else 4)]
        if any(beyond_transform_range(value) for value in args[:2]):
            raise RuntimeError("Invalid coordinate")
        out = list(transformer.TransformPoint(*args))[:n] + v[4:n]
        target = helper._ProjectionHelper__targetScale
        if target != 1:
            out[:2] = [value / target for value in out[:2]]
        return out

    def items(c):
        if isinstance(c, list):
            return [list.__getitem__(c, i) for i in range(list.__len__(c))]
        if isinstance(c, tuple):
            return [tuple.__getitem__(c, i) for i in range(tuple.__len__(c))]
        return list(c)

    def nested(c, depth):
        return vertex(c) if depth == 0 else [nested(item, depth - 1) for item in items(c)]

    if "coordinates" in geometry:
        for name, depth in (("Point", 0), ("MultiPoint", 1), ("LineString", 1), ("MultiLineString", 2),
                            ("Polygon", 2), ("MultiPolygon", 3)):
            if kind == name:
                return {"type": kind, "coordinates": nested(geometry["coordinates"], depth)}
        raise Exception("Invalid [geometry] parameter.")
    members = geometry.get("geometries")
    if "geometries" not in geometry or kind != "GeometryCollection" or type(members) is not list:
        raise Exception("Invalid [geometry] parameter.")
    # A member that is not a dict is refused by project's own argument test.
    return {"type": kind, "geometries": [reference_project(helper, m) if type(m) is dict else helper.project(m)
                                         for m in members]}


def same(a, b):
    """Equal to the last bit and of the same types throughout."""
    if type(a) is not type(b):
        return False
    if type(a) is float:
        return struct.pack("<d", a) == struct.pack("<d", b)
    if type(a) in (list, tuple):
        return len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    if type(a) is dict:
        return list(a) == list(b) and all(same(a[k], b[k]) for k in a)
    return a is b or a == b


def snapshot(value):
    """The value with every list, tuple and dict (subclasses read by
    position) copied, to show that nothing was changed in place."""
    if isinstance(value, (list, tuple)):
        get, size = (list.__getitem__, list.__len__) if isinstance(value, list) else (tuple.__getitem__, tuple.__len__)
        return type(value), [snapshot(get(value, i)) for i in range(size(value))]
    if isinstance(value, dict):
        return [(k, snapshot(v)) for k, v in value.items()]
    return value


def outcome(fn, geometry):
    try:
        return "result", fn(geometry)
    except Exception as e:  # noqa: BLE001 - the exception itself is compared
        return "error", (type(e), str(e))


def assert_matches_reference(pair, geometry):
    """project on one helper and the transcription on its twin (so that the
    transformers' error histories stay alike) give the same result or error,
    and the caller's geometry is left as it was."""
    before = snapshot(geometry)
    ours = outcome(pair[0].project, geometry)
    assert same(snapshot(geometry), before)
    theirs = outcome(lambda g: reference_project(pair[1], g), geometry)
    assert ours[0] == theirs[0], (ours, theirs)
    assert same(ours[1], theirs[1]) if ours[0] == "result" else ours[1] == theirs[1], (ours, theirs)
    if ours[0] == "result" and "coordinates" in geometry:
        assert ours[1]["coordinates"] is not geometry["coordinates"]


HELPERS = {
    "gk99": dict(targetProjection=GK99),
    "mercator": dict(targetProjection=3857),
    "cgcs-gk": dict(targetProjection=4547, targetScale=1000),
    "scaled-source": dict(sourceProjection=4547, sourceScale=1000, targetProjection=4326),
    "epoch": dict(sourceProjection=7912, targetProjection=7911),
    "vertical": dict(sourceProjection="EPSG:4326+5773", targetProjection="EPSG:4979"),
    "scaled-mercator": dict(sourceProjection=4326, targetProjection=3857, sourceScale=2, targetScale=7),
}


def twins(name):
    """Two helpers whose transformers have the same error history. GDAL words
    its errors differently after twenty failures on one transformer; so both
    are taken past that count first, where their wording no longer changes."""
    pair = ProjectionHelper(**HELPERS[name]), ProjectionHelper(**HELPERS[name])
    for helper in pair:
        for _ in range(21):
            for point in ((float("nan"), float("nan"), 0.0), (1e3, 1e3, 0.0), (-60.0, 95.0, 0.0)):
                try:
                    helper._ProjectionHelper__transformer.TransformPoint(*point)
                except RuntimeError:
                    pass
    return pair


class FloatKind(float):
    def __mul__(self, other):
        return FloatKind(float(self) * other + 0.5)


class IntKind(int):
    pass


class Backwards(list):
    def __iter__(self):
        return reversed(list.__iter__(self))


def line(*vertices):
    return {"type": "LineString", "coordinates": list(vertices)}


# Sequences that also read as numbers: times an int, the host repeats them.
def reads_as_number(name, base, dunder="__float__"):
    """A subclass of `base` that also gives a number through `dunder`."""
    number = 1.0 if dunder == "__float__" else 1
    return type(name, (base,), {dunder: lambda self: number})


StrF = reads_as_number("StrF", str)
BytesI = reads_as_number("BytesI", bytes, "__index__")
BytearrayF = reads_as_number("BytearrayF", bytearray)
ListF = reads_as_number("ListF", list)
TupleI = reads_as_number("TupleI", tuple, "__index__")
DequeF = reads_as_number("DequeF", deque)
ArrayF = reads_as_number("ArrayF", array.array)
UserListF = reads_as_number("UserListF", UserList)


class ListMulF(ListF):
    """Its own * hands the product to the list's repetition."""

    def __mul__(self, n):
        return super().__mul__(n)


class StrRmulF(StrF):
    def __rmul__(self, n):
        return NotImplemented


class SeqF(SeqOf):
    """A sequence written in Python whose * repeats it, that also reads as 1.0."""

    def __float__(self):
        return 1.0


REPEATING = [StrF("12"), BytesI(b"1"), BytearrayF(b"1"), ListF([1.0]), TupleI((1.0,)), DequeF([1.0]),
             ArrayF("d", [1.0]), UserString("12"), UserListF([1.0]), ListMulF([1.0]), StrRmulF("1"), SeqF([1.0])]


# Numbers of other kinds: the host multiplies each in its own way.
class Real:
    def __float__(self):
        return 2.5


class RealMul(Real):
    def __mul__(self, n):
        return 2.5 * n


class Indexed(Real):
    """Items by position and a float, but no * at all: the host's own TypeError."""

    def __getitem__(self, i):
        return 1.0


class DictF(dict):
    def __float__(self):
        return 1.0


class Whole:
    def __index__(self):
        return 7


REAL = [Fraction(201, 2), Real(), RealMul(), Indexed(), DictF(), Whole(), numpy.array(100.5), numpy.float32(100.5),
        numpy.int64(-3), numpy.bool_(True), False]


VERTEX_FORMS = [
    [100, 36], [100.5, 36.25], [], [100.0], [100.0, 36.0, 12.5], [100.0, 36.0, 12.5, 2020.0],
    [100.0, 36.0, 12.5, 2020.0, "tag", None], [True, 36], [FloatKind(100.25), 36.5], [IntKind(100), 36],
    [numpy.float64(100.125), numpy.float64(36.5)], [numpy.int64(100), 36.0], ["100", 36.0], [None, 36.0],
    [100.0, "36"], [100.0, 36.0, "z"], [100.0, 36.0, 0.0, "m"], [2 ** 1100, 36.0], [100.0, 36.0, 2 ** 1100],
    [Decimal("100.5"), 36.0], [10.0, 91.0], [float("nan"), 36.0], [float("inf"), 36.0], [100.0, -91.0, 5.0, 1.0],
    *([value, 36.0] for value in REPEATING + REAL), *([100.5, value] for value in REPEATING + REAL),
]

GEOMETRIES = [
    *({"type": "Point", "coordinates": v} for v in VERTEX_FORMS),
    {"type": "Point", "coordinates": (100, 36)},
    {"type": "MultiPoint", "coordinates": [list(v) for v in VERTEX_FORMS[:7]], "bbox": [1, 2, 3, 4]},
    line([100.0, 36.0], [10.0, 91.0], (1.0, 2.0)),
    line([100.0, 36.0], (1.0, 2.0), [10.0, 91.0]),
    line([100.0, 36.0], ["x", 1.0], [10.0, 91.0]),
    line([100.0, 36.0], [10.0, 91.0], ["x", 1.0]),
    {"type": "LineString", "coordinates": ([99.0, 30.0], [99.5, 30.5, 3.0])},
    {"type": "LineString", "coordinates": Backwards([[99.0, 30.0], [99.5, 30.5]])},
    {"type": "LineString", "coordinates": 5},
    {"type": "MultiLineString", "coordinates": [[[99.0, 30.0]], 5, [[10.0, 91.0]]]},
    {"type": "MultiLineString", "coordinates": [[[10.0, 91.0]], 5]},
    {"type": "Polygon", "coordinates": [[[99.0, 30.0], [100.0, 30.0], [100.0, 31.0], [99.0, 30.0]], []]},
    {"type": "MultiPolygon", "coordinates": [[[]], ([[98.5, 20.5, 1.0, 2.0], [99.0, 21.0]],), []]},
    {"type": "MultiPolygon", "coordinates": [[[[99.0, 30.0], [101.0, 32.0]]], [[[10.0, 91.0], (1, 2)]]]},
    {"type": "GeometryCollection", "geometries": [
        {"type": "Point", "coordinates": [99.0, 30.0]},
        {"type": "GeometryCollection", "geometries": [line([100.0, 36.0], [101.0, 37.0])]},
        {"type": "GeometryCollection", "geometries": []}]},
    {"type": "GeometryCollection", "geometries": [line([100.0, 36.0], [10.0, 91.0]), [1, 2]]},
    {"type": "GeometryCollection", "geometries": [{"type": "Point", "coordinates": [99.0, 30.0]}, [1, 2],
                                                  line([10.0, 91.0])]},
    {"type": "GeometryCollection", "geometries": [{"type": "Curve", "coordinates": []}]},
    {}, {"type": ""}, {"type": "Curve", "coordinates": []}, {"type": "GeometryCollection", "geometries": ()},
    {"type": "Point", "coordinates": [100.0, 36.0], "geometries": 5},
]


@pytest.mark.parametrize("name", list(HELPERS))
@pytest.mark.parametrize("geometry", GEOMETRIES)
def test_project_matches_vertex_by_vertex_reference(name, geometry):
    assert_matches_reference(twins(name), geometry)


@pytest.mark.parametrize("ordinate", ["1", b"1", bytearray(b"1"), [1.0], (1.0,), None, 1 + 0j])
@pytest.mark.parametrize("scale", [2 ** 32, 2 ** 62])
def test_an_ordinate_that_is_no_real_number_is_refused_before_it_is_scaled(ordinate, scale):
    # Scaled as the host multiplies, text or a list would become gigabytes before GDAL refused it.
    helper = ProjectionHelper(4326, 3857, scale)
    message = f"must be real number, not {type(ordinate).__name__}"
    for geometry in [{"type": "Point", "coordinates": [ordinate, 0.0]},
                     {"type": "Point", "coordinates": [0.0, ordinate]},
                     line([0.0, 0.0], [0.0, ordinate], [1e-30, 0.0])]:
        with pytest.raises(TypeError) as info:
            helper.project(geometry)
        assert type(info.value) is TypeError and str(info.value) == message


class Alone(osr.CoordinateTransformation):
    """Keeps the bindings' TransformPoint: project hands it one vertex at a time."""


def system(code):
    srs = osr.SpatialReference()
    srs.ImportFromEPSG(code)
    srs.SetAxisMappingStrategy(osr.OAMS_TRADITIONAL_GIS_ORDER)
    return srs


def helper_on(route, scale, source=4326, target=3857):
    """A helper whose vertices reach GDAL in batches, or one at a time through TransformPoint."""
    h = ProjectionHelper(source, target, scale)
    if route == "alone":
        h._ProjectionHelper__transformer = Alone(system(source), system(target))
    return h


@pytest.mark.parametrize("route", ["batch", "alone"])
@pytest.mark.parametrize("ordinate", REPEATING, ids=lambda v: type(v).__name__)
@pytest.mark.parametrize("scale", [2 ** 63 - 1, 10 ** 30])
def test_a_sequence_that_reads_as_a_number_is_refused_before_it_is_scaled(route, ordinate, scale):
    # Its product with the scale would be a repetition (gigabytes for a str subclass under 2^30), no number.
    # These scales make every such repetition fail at once, should the refusal be missing.
    helper = helper_on(route, scale)
    message = f"must be real number, not {type_name(ordinate)}"
    for geometry in [{"type": "Point", "coordinates": [ordinate, 0.0]},
                     {"type": "Point", "coordinates": [0.0, ordinate]},
                     line([0.0, 0.0], [ordinate, 0.0], [1e-30, 0.0])]:
        with pytest.raises(TypeError) as info:
            helper.project(geometry)
        assert type(info.value) is TypeError and str(info.value) == message


@pytest.mark.parametrize("route", ["batch", "alone"])
@pytest.mark.parametrize("ordinate", REAL + [FloatKind(10.25), IntKind(10), True, numpy.float64(10.5), Decimal("10.5")],
                         ids=lambda v: type(v).__name__)
def test_numbers_of_every_kind_are_scaled_as_the_host_multiplies_them(route, ordinate):
    pair = helper_on(route, 3), helper_on(route, 3)
    for geometry in [{"type": "Point", "coordinates": [ordinate, 10.0]}, line([1.0, 2.0], [10.0, ordinate])]:
        assert_matches_reference(pair, geometry)


@pytest.mark.parametrize("route", ["batch", "alone"])
@pytest.mark.parametrize("scale", ["ab", [1.0], deque([1.0])], ids=type_name)
def test_a_scale_replaced_by_a_sequence_is_refused_before_it_repeats(route, scale):
    helper = helper_on(route, 1000)
    helper._ProjectionHelper__sourceScale = scale
    for ordinate in [2 ** 63 - 1, 2.5]:
        with pytest.raises(TypeError) as info:
            helper.project({"type": "Point", "coordinates": [ordinate, 1.0]})
        assert str(info.value) == f"must be real number, not {type_name(scale)}"


LOG = []


class Logged(float):
    """A float whose products are logged, in the order the host makes them."""

    def __mul__(self, n):
        LOG.append(float(self))
        return float(self) * n


def logged_iter(items):
    LOG.append("iter")
    yield from items


class BadF:
    def __float__(self):
        raise ValueError("no float")


FAR = [0.01, 0.091]  # latitude 91 under a scale of 1000: GDAL fails it
NEAR = [[1e-6 * i, 1e-3] for i in range(3000)]

ORDERED = [
    (2 ** 63 - 1, lambda: {"type": "Point", "coordinates": [None, numpy.int64(3)]}),
    (2 ** 63 - 1, lambda: line([0.0, 0.0], [None, 1.0], [numpy.int64(3), 0.0])),
    (2 ** 63 - 1, lambda: line([1.0, 0.0], [numpy.int64(3), 0.0])),
    (2 ** 63 - 1, lambda: line([0.0, 0.0], [numpy.int64(3), 0.0], [None, 0.0])),
    (1000, lambda: {"type": "Point", "coordinates": [None, BadF()]}),
    (1000, lambda: line([0.0, 0.0], [BadF(), None])),
    (1000, lambda: line([Logged(0.001), Logged(0.002)], FAR, [Logged(0.003), Logged(0.004)])),
    (1000, lambda: line(FAR, [Logged(0.001), 0.0])),
    (1000, lambda: line([Logged(0.01), Logged(0.091)], [Logged(0.003), 0.0])),
    (1000, lambda: line([1e300, 0.0], [Logged(0.003), 0.0])),
    (1000, lambda: line(*NEAR, FAR, *NEAR, [Logged(0.001), 0.0])),
    (1000, lambda: line(*NEAR, [Logged(0.001), Logged(0.002)], *NEAR, FAR, [Logged(0.003), 0.0])),
    (1000, lambda: line([Logged(0.002), 0.0], [0.001, 0.001, Real()], [Logged(0.003), 0.0])),
    (1000, lambda: line([Logged(0.001), Logged(0.002)], *NEAR, [numpy.float64(0.005), 0.006], [Logged(0.003), 0.0])),
    (1000, lambda: {"type": "MultiLineString", "coordinates": [[FAR], logged_iter([[Logged(0.001), 0.0]])]}),
    (1000, lambda: {"type": "MultiLineString",
                    "coordinates": [[[0.001, 0.0]], logged_iter([[Logged(0.001), 0.0]]), [FAR]]}),
]


def logged_outcome(call, geometry):
    """What call(geometry) gives, the products it made and the warnings it gave, in order."""
    LOG.clear()
    with warnings.catch_warnings(record=True) as shown:
        warnings.simplefilter("always")
        result = outcome(call, geometry)
    return result, list(LOG), [str(w.message) for w in shown]


@pytest.mark.parametrize("route", ["batch", "alone"])
@pytest.mark.parametrize("scale, make", ORDERED)
def test_ordinates_are_scaled_vertex_by_vertex_x_before_y(route, scale, make):
    # Nothing after an ordinate or a vertex that fails is multiplied (no product, no warning, no error of its
    # own), and nothing is multiplied twice, in a batch as one vertex at a time.
    ours = logged_outcome(helper_on(route, scale).project, make())
    helper = helper_on(route, scale)
    theirs = logged_outcome(lambda g: reference_project(helper, g), make())
    assert ours[0][0] == theirs[0][0] and ours[1:] == theirs[1:], (ours, theirs)
    assert same(ours[0][1], theirs[0][1]) if ours[0][0] == "result" else ours[0][1] == theirs[0][1]


def test_generator_containers_match_reference():
    pair = twins("gk99")

    def make():
        return {"type": "MultiLineString",
                "coordinates": (iter([[99.0, 30.0], [99.0 + k, 20.0]]) for k in range(3))}

    ours, theirs = outcome(pair[0].project, make()), outcome(lambda g: reference_project(pair[1], g), make())
    assert ours[0] == theirs[0] == "result" and same(ours[1], theirs[1])


def test_transformer_error_history_matches_reference():
    # After twenty failures GDAL words its errors differently, or stops
    # raising for some failures: project must leave the transformer's history
    # as vertex-by-vertex calls would.
    for target, bad in (("+proj=merc +datum=WGS84 +lon_0=0.125", [10.0, 91.0]),
                        ("+proj=tmerc +ellps=GRS80 +lon_0=99.125 +x_0=500000", [-60.0, 5.0])):
        pair = ProjectionHelper(targetProjection=target), ProjectionHelper(targetProjection=target)
        for k in range(26):
            geometry = line(*([[100.0, 36.0]] * k), *([bad] * (k % 4 + 1)), [101.0, 37.0])
            assert_matches_reference(pair, geometry)


HISTORY = """
import gc
from osgeo import gdal, osr
from models.ellipsoid import ProjectionHelper


def error(call):
    try:
        call()
    except RuntimeError as e:
        return str(e)


def clean():
    return error(lambda: ProjectionHelper("urn:ogc:def:crs:EPSG::4326", "EPSG:3857", 1000).project(
        {{"type": "Point", "coordinates": [116, 39]}}))


def system(text):
    srs = osr.SpatialReference()
    srs.SetFromUserInput(text)
    srs.SetAxisMappingStrategy(osr.OAMS_TRADITIONAL_GIS_ORDER)
    return srs


BAD = {{"type": "Point", "coordinates": [10.0, 95.0]}}
print(clean())
{sequence}
gc.collect()
print(clean())
"""

OGC_4326, OGC_3857 = "http://www.opengis.net/def/crs/EPSG/0/4326", "https://www.opengis.net/def/crs/EPSG/0/3857"


@pytest.mark.parametrize("sequence", [
    # helpers made and dropped, each failing one point
    f"for _ in range(25): error(lambda: ProjectionHelper({OGC_4326!r}, {OGC_3857!r}).project(BAD))",
    "for _ in range(25): error(lambda: ProjectionHelper(4326, 'EPSG:3857').project(BAD))",
    # one batch with many failures, in a helper dropped afterwards
    "error(lambda: ProjectionHelper(4326, 3857).project({'type': 'MultiPoint', 'coordinates': [[10.0, 95.0]] * 3000}))",
    "error(lambda: ProjectionHelper(4326, 3857).project("
    "{'type': 'LineString', 'coordinates': [[0.0, 0.0]] * 3 + [[10.0, 95.0]] * 25}))",
    # a helper failing over and over, then dropped
    "h = ProjectionHelper(4326, 3857)\nfor _ in range(25): error(lambda: h.project(BAD))\ndel h",
    # the bindings' own transformer, failing, then dropped
    f"t = osr.CoordinateTransformation(system({OGC_4326!r}), system('EPSG:3857'))\n"
    "for _ in range(25): error(lambda: t.TransformPoint(10.0, 95.0, 0.0))\ndel t",
    # failing constructors and other calls that leave an error behind in GDAL
    f"for _ in range(25): error(lambda: ProjectionHelper({OGC_4326!r}, 'EPSG:999999'))\n"
    "error(lambda: osr.SpatialReference().SetFromUserInput('no such system'))\n"
    "error(lambda: ProjectionHelper(4326, 32650).project({'type': 'Point', 'coordinates': [-179.0, 89.9]}))\n"
    "gdal.Error(gdal.CE_Failure, 1, 'left behind')",
], ids=["OGC URIs", "codes", "a batch", "a batch after good vertices", "one helper", "the bindings",
        "other errors"])
def test_a_vertex_error_depends_on_its_call_alone(run_python, sequence):
    # GDAL hands a released transformer out again to the next request between
    # the same two systems, with the failures it counted; its errors are
    # worded differently past twenty. A new helper's transformer starts afresh.
    done = run_python(HISTORY.format(sequence=sequence))
    assert done.returncode == 0, done.stderr[-2000:]
    assert done.stdout.splitlines() == ["Invalid coordinate"] * 2


def test_batches_leave_no_failures_to_other_transformers(run_python):
    # The copies that batches run on are never handed back to GDAL, so a
    # transformer of the bindings made later between the same systems does
    # not take over the failures of a batch (here three thousand).
    sequence = ("error(lambda: ProjectionHelper(4326, 3857).project("
                "{'type': 'MultiPoint', 'coordinates': [[10.0, 95.0]] * 3000}))\ngc.collect()\n"
                "print(error(lambda: osr.CoordinateTransformation(system('EPSG:4326'), system('EPSG:3857'))"
                ".TransformPoint(10.0, 95.0, 0.0)))")
    done = run_python(HISTORY.format(sequence=sequence))
    assert done.returncode == 0, done.stderr[-2000:]
    assert done.stdout.splitlines() == ["Invalid coordinate"] * 3


@pytest.mark.parametrize("name", ["gk99", "mercator", "cgcs-gk", "epoch"])
def test_random_geometries_match_reference(name):
    rng = random.Random(name)
    pair = twins(name)
    west, east, south, north = (-50.0, 170.0, -85.0, 85.0) if name == "mercator" else (95.0, 125.0, 15.0, 50.0)

    def vertex():
        v = [rng.uniform(west, east), rng.uniform(south, north), rng.uniform(-100, 100), rng.uniform(1990, 2030),
             rng.random()][:rng.choice([2, 2, 2, 3, 4, 5])]
        if rng.random() < 0.01:
            v[1] = 95.0 if name == "mercator" else rng.choice([float("nan"), "x"])
        return v

    def part(depth):
        if depth == 0:
            return vertex()
        items = [part(depth - 1) for _ in range(rng.randint(0, 6 if depth > 1 else 40))]
        return tuple(items) if rng.random() < 0.2 else items

    kinds = [("Point", 0), ("MultiPoint", 1), ("LineString", 1), ("MultiLineString", 2), ("Polygon", 2),
             ("MultiPolygon", 3)]
    for _ in range(150):
        kind, depth = rng.choice(kinds)
        geometry = {"type": kind, "coordinates": part(depth)}
        if rng.random() < 0.1:
            geometry = {"type": "GeometryCollection", "geometries": [geometry, {"type": "Point",
                                                                                "coordinates": vertex()}]}
        assert_matches_reference(pair, geometry)


@pytest.mark.parametrize("name", list(HELPERS))
def test_many_failures_in_one_geometry_match_reference(name):
    # Geometries with many vertices that cannot be transformed, over and over:
    # the error of the first one is reported each time, whatever GDAL has
    # counted so far.
    pair = twins(name)
    nan = float("nan")
    for _ in range(25):
        for geometry in (line(*([[nan, 36.0]] * 30)), line([100.0, 36.0], [nan, 5.0]), line(*([[1e3, 1e3]] * 30)),
                         line([100.0, 36.0], [-60.0, 95.0]), line([100.0, 36.0], [nan, nan, nan, nan])):
            assert_matches_reference(pair, geometry)


@pytest.mark.parametrize("bad, tuple_at", [
    ((), None), ((3000,), None), ((100, 4000), 4500), ((2050,), 2100), ((2047, 2048), None), ((), 2048),
    ((4100,), 4096), ((6000,), None),
])
def test_long_lines_match_reference(bad, tuple_at):
    # Lines longer than the chunks in which vertices go to GDAL, failing or
    # breaking off on either side of a chunk's end.
    pair = twins("mercator")
    vertices = [[100.0 + i * 1e-4, 36.0, 5.0][:2 + i % 2] for i in range(6001)]
    for i in bad:
        vertices[i] = [10.0, 91.0]
    if tuple_at is not None:
        vertices[tuple_at] = tuple(vertices[tuple_at])
    assert_matches_reference(pair, line(*vertices))
    assert_matches_reference(pair, {"type": "MultiLineString", "coordinates": [vertices[:3000], vertices[3000:]]})
