"""ProjectionHelper: definitions, the transformer, geometry transformation,
the screening of coordinate-system text, and a leak check."""

import math

import pytest
from osgeo import osr
from pyproj import CRS, Transformer

from conftest import raises_message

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


def test_three_d_keeps_transformed_z():
    h = ProjectionHelper(targetProjection="EPSG:4979", sourceProjection="EPSG:4326+5773")
    x, y, z = h.project({"type": "Point", "coordinates": [100.0, 36.0, 10.0]})["coordinates"]
    assert (x, y) == pytest.approx((100.0, 36.0)) and z != 10.0


def test_deep_collections_raise_recursion_error():
    geometry = {"type": "Point", "coordinates": [100.0, 36.0]}
    for _ in range(100_000):
        geometry = {"type": "GeometryCollection", "geometries": [geometry]}
    with pytest.raises(RecursionError):
        HELPER.project(geometry)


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
