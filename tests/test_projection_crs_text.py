"""The screen of coordinate-system text in ProjectionHelper: what the
registry itself writes passes, and no spelling of a file or path in a PROJ
string, in WKT, in PROJJSON or in an authority reaches GDAL."""
import json
import os

import pytest
from hypothesis import given, settings
from hypothesis import strategies as st
from osgeo import osr

import models.ellipsoid as ellipsoid
from conftest import ROOT, run_child
from models.ellipsoid import ProjectionHelper

REFUSED_PREFIX = "Invalid [sourceProjection] parameter."


class HandedToGdal(Exception):
    """Raised by the stand-in bindings when a definition reaches them."""


class StandInSpatialReference:
    def SetFromUserInput(self, value):
        raise HandedToGdal(value)

    ImportFromEPSG = SetFromUserInput


class StandInOsr:
    def UseExceptions(self):
        pass

    def SpatialReference(self):
        return StandInSpatialReference()


def screen(text):
    """True when `text` reaches GDAL, False when the module refuses it. GDAL
    is replaced by a stand-in for the call, so nothing is ever opened and the
    screen alone is measured."""
    real = ellipsoid.osr
    ellipsoid.osr = StandInOsr()
    try:
        ProjectionHelper(sourceProjection=text)
    except HandedToGdal as handed:
        assert handed.args[0] is text
        return True
    except Exception as e:  # noqa: BLE001 - only the module's refusal is expected
        assert type(e) is Exception and str(e).startswith(REFUSED_PREFIX), e
        return False
    finally:
        ellipsoid.osr = real
    raise AssertionError("the definition neither reached GDAL nor was refused")


# ---- what the registry writes keeps passing -----------------------------------------

osr.UseExceptions()
PLAIN_TYPES = {osr.OSR_CRS_TYPE_GEOGRAPHIC_2D, osr.OSR_CRS_TYPE_GEOGRAPHIC_3D, osr.OSR_CRS_TYPE_GEOCENTRIC,
               osr.OSR_CRS_TYPE_PROJECTED}


def readable(authority, code):
    try:
        osr.SpatialReference().SetFromUserInput(f"{authority}:{code}")
    except RuntimeError:
        return False
    return True


def sample_codes(authority, count):
    """About `count` codes spread over the registry's systems of `authority`."""
    infos = [i for i in osr.GetCRSInfoListFromDatabase(authority) if not i.deprecated]
    step = max(1, len(infos) // count)
    return [(authority, i.code, i.type in PLAIN_TYPES) for i in infos[::step] if readable(authority, i.code)]


CODES = (sample_codes("EPSG", 300) + sample_codes("ESRI", 40) + sample_codes("IGNF", 30)
         + sample_codes("IAU_2015", 30) + sample_codes("OGC", 4) + sample_codes("NKG", 2))


def exports(srs):
    """The system in every form the registry writes it (a form it cannot
    write a system in is left out)."""
    def esri():
        clone = srs.Clone()
        clone.MorphToESRI()
        return clone.ExportToWkt()

    writers = {"WKT1": srs.ExportToWkt, "WKT2": lambda: srs.ExportToWkt(["FORMAT=WKT2"]),
               "PROJJSON": srs.ExportToPROJJSON, "PROJ": srs.ExportToProj4, "ESRI": esri}
    texts = {}
    for form, write in writers.items():
        try:
            texts[form] = write()
        except RuntimeError:
            pass
    return texts


@pytest.mark.parametrize("authority, code, plain", CODES, ids=[f"{a}:{c}" for a, c, _ in CODES])
def test_registry_exports_pass(authority, code, plain):
    srs = osr.SpatialReference()
    srs.SetFromUserInput(f"{authority}:{code}")
    texts = exports(srs)
    # Vertical and compound systems name their geoid grid files in PROJ
    # strings, and ESRI writes a vertical system as a VERTCS root that GDAL
    # would open as a file name: those are refused, as they always were.
    if not plain:
        texts.pop("ESRI", None)
        if "grids=" in texts.get("PROJ", "+proj=") or "+proj=" not in texts.get("PROJ", "+proj="):
            names_grids = texts.pop("PROJ")
            assert not screen(names_grids)
    texts["code"] = f"{authority}:{code}"
    refused = [form for form, text in texts.items() if not screen(text)]
    assert refused == []


@pytest.mark.parametrize("projection", ["GaussKruger", "Lambert", "Albers", "WebMercator"])
@pytest.mark.parametrize("crs", [1954, 1980, 1984, 2000])
def test_definitions_pass(projection, crs):
    assert screen(ProjectionHelper.definition(projection, crs=crs, centralMeridian=99))


@pytest.mark.parametrize("text", [
    "+proj=merc +a=6378137 +b=6378137 +lat_ts=0 +lon_0=0 +x_0=0 +y_0=0 +k=1 +units=m +nadgrids=@null +wktext +no_defs",
    "+proj=tmerc +lon_0=120d30'E +lat_0=0 +ellps=GRS80 +units=us-ft",
    "+proj=longlat +ellps=intl +towgs84=-87, -98, -121 +no_defs",
    "+proj=pipeline +step +proj=axisswap +order=2,1 +step +proj=unitconvert +xy_in=deg +xy_out=rad",
    "+proj=utm +zone=50 +south +datum=WGS84 +units=m +no_defs +type=crs",
    "+proj=longlat;+ellps=WGS84", "+proj=ob_tran +o_proj=longlat +o_lon_p=0 +o_lat_p=45 +lon_0=0",
    "EPSG:4326+5773", "IAU_2015:49900", "IAU:49900", "urn:ogc:def:crs,crs:EPSG::4326,crs:EPSG::5773",
    "http://www.opengis.net/def/crs/EPSG/0/4326", "https://opengis.net/def/crs/OGC/1.3/CRS84",
    'GEOGCS["GCS_WGS_1984",DATUM["D_WGS_1984",SPHEROID["WGS_1984",6378137.0,298.257223563]],'
    'PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]],VERTCS["EGM96_Geoid",VDATUM["EGM96_Geoid"],'
    'PARAMETER["Vertical_Shift",0.0],PARAMETER["Direction",1.0],UNIT["Meter",1.0]]',
    'GEOGCS["a ""quoted"" name, with = and ; in it",DATUM["D",SPHEROID["S",6378137,298.257223563]],'
    'PRIMEM["Greenwich",0],UNIT["degree",0.0174532925199433],AUTHORITY["EPSG","4326"]]',
])
def test_other_readable_forms_pass(text):
    assert screen(text)


# ---- every way around the screen that was found, and its neighbours ---------------------

GEOGCS = ('GEOGCS["x",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563]],PRIMEM["Greenwich",0],'
          'UNIT["degree",0.0174532925199433]{}]')
PROJCS = ('PROJCS["x",' + GEOGCS.format("") + ',PROJECTION["Mercator_1SP"],PARAMETER["central_meridian",0],'
          'UNIT["metre",1]{}]')
GEOGCRS = ('GEOGCRS["x",DATUM["World Geodetic System 1984",ELLIPSOID["WGS 84",6378137,298.257223563]],'
           'CS[ellipsoidal,2],AXIS["lat",north],AXIS["lon",east],ANGLEUNIT["degree",0.0174532925199433]{}]')
PROJCRS = ('PROJCRS["x",BASEGEOGCRS["x",DATUM["World Geodetic System 1984",ELLIPSOID["WGS 84",6378137,'
           '298.257223563]]],CONVERSION["c",METHOD[{}]{}],CS[Cartesian,2],AXIS["e",east],AXIS["n",north],'
           'LENGTHUNIT["metre",1]]')
BOUNDCRS = ('BOUNDCRS[SOURCECRS[' + GEOGCRS.format("") + '],TARGETCRS[' + GEOGCRS.format("") + '],'
            'ABRIDGEDTRANSFORMATION["t",METHOD["NTv2"],{}]]')
PROJJSON = {"type": "GeographicCRS", "name": "x",
            "datum": {"type": "GeodeticReferenceFrame", "name": "World Geodetic System 1984",
                      "ellipsoid": {"name": "WGS 84", "semi_major_axis": 6378137,
                                    "inverse_flattening": 298.257223563}},
            "coordinate_system": {"subtype": "ellipsoidal", "axis": [
                {"name": "lat", "abbreviation": "lat", "direction": "north", "unit": "degree"},
                {"name": "lon", "abbreviation": "lon", "direction": "east", "unit": "degree"}]}}


def projjson(**members):
    return json.dumps({**PROJJSON, **members})


def escaped(text):
    """Every character of `text` as a JSON \\u escape."""
    return "".join(f"\\u{ord(c):04x}" for c in text)


def walk_arounds(f, d):
    """Texts that make (or made) GDAL or PROJ open the file `f` or
    "<d>:1", or a file in the working directory."""
    merc = '"PROJ-based operation method: +proj=merc +nadgrids=@null,{}"'
    bound_json = {"type": "BoundCRS", "source_crs": PROJJSON, "target_crs": PROJJSON,
                  "transformation": {"name": "t", "method": {"name": "NTv2"},
                                     "parameters": [{"name": "Latitude and longitude difference file", "value": f}]}}
    return [
        # PROJ strings: comma lists after @null, ";" as a blank, quotes, spacing, pipelines
        f'+proj=longlat +ellps=WGS84 +nadgrids=@null",{f}',
        f"+proj=longlat +ellps=WGS84 +nadgrids=@null],{f}",
        f"+proj=longlat +ellps=WGS84 +nadgrids=@null),{f}",
        f"+proj=longlat +ellps=WGS84 +init;={f}:x",
        f"+proj=longlat +ellps=WGS84 +nadgrids ;= {f}",
        f"+proj=longlat +ellps=WGS84 +nadgrids=@null,{f}",
        f"+proj=longlat +ellps=WGS84 +nadgrids=@null\u00a0,{f}",
        f"+proj=longlat +ellps=WGS84\u00a0+init={f}:x",
        f"+proj=longlat +ellps=WGS84 +nadgrids = @null , {f}",
        f'+proj=longlat +ellps=WGS84 +nadgrids="@null,{f}"',
        f"+proj=longlat +ellps=WGS84 +nadgrids=@{f}",
        "+proj=longlat +ellps=WGS84 +nadgrids=null",
        f"+proj=longlat +ellps=WGS84 ;init={f}:x",
        f"+proj=longlat +ellps=WGS84;nadgrids={f}",
        f"+proj=longlat +ellps=WGS84\tgeoidgrids={f}",
        "+proj=longlat +init=epsg:4326",
        f"+proj=pipeline +step +proj=tinshift +file={f}",
        f"+proj=pipeline +step +proj=hgridshift +grids={f}",
        f"+proj=pipeline +step +inv +proj=vgridshift +grids=@null,{f}",
        f"+proj=pipeline +step +proj=deformation +xy_grids={f} +z_grids={f} +t_epoch=2000",
        f"+proj=pipeline +step +proj=defmodel +model={f}",
        f"+proj=longlat +ellps=WGS84 +NADGRIDS={f}",
        f"+proj=longlat +ellps=WGS84 +title={f}",
        f"+proj=longlat +ellps=WGS84 {f}",
        f"+proj=longlat +datum=WGS84 +towgs84=0,0,{f}",
        # PROJ strings inside WKT, and WKT naming files
        GEOGCS.format(f',EXTENSION["PROJ4","+proj=longlat +ellps=WGS84 +nadgrids=@null"",{f}"]'),
        GEOGCS.format(f',EXTENSION["PROJ4","+proj=longlat +ellps=WGS84 +nadgrids=@null],{f}"]'),
        GEOGCS.format(f',EXTENSION["PROJ4","+proj=longlat +ellps=WGS84 +nadgrids=@null,{f}"]'),
        GEOGCS.format(f',EXTENSION["PROJ4","+proj=longlat +ellps=WGS84 ;init={f}:x"]'),
        PROJCS.format(f',EXTENSION["PROJ4","+proj=merc +a=6378137 +b=6378137 +nadgrids=@null,{f} +no_defs"]'),
        "ESRI::" + PROJCS.format(f',EXTENSION["proj4","+proj=merc +nadgrids={f}"]'),
        GEOGCS.format(f',EXTENSION["PROJ4_GRIDS","{f}"]'),
        GEOGCS.format(f',EXTENSION["PROJ4","+proj=longlat"],EXTENSION["GRIDS","{f}"]'),
        GEOGCRS.format(f',REMARK["PROJ CRS string: +proj=longlat +ellps=WGS84 +nadgrids={f}"]'),
        GEOGCRS.format(f',REMARK[\u201cPROJ CRS string: +proj=longlat +ellps=WGS84 +nadgrids={f}\u201d]'),
        PROJCRS.format(merc.format(f), ""),
        PROJCRS.format(f'"PROJ merc nadgrids={f}"', ""),
        PROJCRS.format('"PROJ ob_tran o_proj=longlat"', ',PARAMETER["o_lat_p",45],PARAMETER["init",5]'),
        PROJCRS.format('"Mercator"', f',PARAMETER["k","{f}"]'),
        BOUNDCRS.format(f'PARAMETERFILE["Latitude and longitude difference file","{f}"]'),
        GEOGCS.format("").replace('"x"', f'"x ;nadgrids=@null,{f}"'),
        GEOGCS.format("").replace('"x"', f'"x\u00a0nadgrids={f}"'),
        GEOGCS.format("").replace('"x"', f'"x nadgrids=@null\u00a0{f}"'),
        GEOGCS.format("") + f" +proj=longlat +init={f}:x",
        # authorities that are paths, archives or no registry
        GEOGCS.format(f',AUTHORITY["{d}","1"]'),
        GEOGCS.format(f',AUTHORITY["/vsizip/{f}.zip","1"]'),
        GEOGCS.format(',AUTHORITY["esri","4326"]'),
        GEOGCS.format(',AUTHORITY["FOO","1"]'),
        GEOGCS.format(f',AUTHORITY["EPSG","{d}"]'),
        GEOGCS.format(',AUTHORITY["EPSG"]'),
        GEOGCRS.format(f',ID["{d}",1]'),
        f"{d}:1", "FOO:1", f"EPSG:4326+{d}",
        f"http://www.opengis.net/def/crs/EPSG/0/4326 +init={f}:x", f"http://www.opengis.net/def/crs/{d}/0/1",
        f"http://www.opengis.net/def/crs/EPSG/0/4326/{d}", f"http://www.opengis.net/def/crs/EPSG/{d}",
        "HTTP://www.opengis.net/def/crs/EPSG/0/4326", "http://www.opengis.net/def/crs-compound?1=x",
        f"urn:ogc:def:crs:EPSG::4326 +init={f}:x", f"urn:ogc:def:crs:EPSG::4326 +proj=longlat +nadgrids={f}",
        # PROJJSON: escapes, duplicate members, remarks, method names, text values
        projjson(id={"authority": d, "code": 1}),
        projjson(id={"authority": "EPSG", "code": 4326}).replace('"EPSG"', f'"{escaped(d)}"'),
        projjson(id={"authority": "EPSG", "code": 4326})[:-2] + f', "authority": "{d}"}}}}',
        projjson(ids=[{"authority": "EPSG", "code": 4326}, {"authority": d, "code": 1}]),
        projjson(id={"code": 1}),
        projjson(ids={"authority": d, "code": 1}),
        json.dumps({**bound_json, "transformation": {"parameters": {"name": "n", "value": f}}}),
        projjson(id={"authority": "EPSG", "code": f"../{d}"}),
        projjson(remarks=f"PROJ CRS string: +proj=longlat +ellps=WGS84 +nadgrids={f}").replace(
            "nadgrids", escaped("nadgrids")),
        json.dumps(bound_json),
        json.dumps(bound_json).replace(f, escaped(f)).replace('"value"', f'"{escaped("value")}"'),
        json.dumps(bound_json).replace('"NTv2"', json.dumps(merc.format(f)[1:-1])),
        projjson(parameter_file=f),
        projjson(name="x", remarks="y")[:-1] + ', "type": "GeographicCRS", "remarks": "PROJ CRS string: '
        f'+proj=longlat +nadgrids={f}"}}',
        '{"type": "GeographicCRS", "name": "x", ',
        '{"type": "GeographicCRS", "name": "\\ud800"}',
    ]


@pytest.fixture
def planted(tmp_path, monkeypatch):
    """A file to point at, a directory, and files in the working directory
    under the names PROJ and GDAL would look for."""
    monkeypatch.chdir(tmp_path)
    f = tmp_path / "grid.gsb"
    f.write_text(osr.SRS_WKT_WGS84_LAT_LONG)
    for name in ["null", "esri:4326", "FOO:1", "epsg"]:
        (tmp_path / name).write_text("<4326> +proj=longlat +ellps=clrk66 <>\n")
    return str(f), str(tmp_path / "dir")


@pytest.mark.parametrize("case", range(len(walk_arounds("f", "d"))))
def test_walk_arounds_are_refused(planted, case):
    text = walk_arounds(*planted)[case]
    assert not screen(text), text


def test_refused_with_the_parameter_named(planted):
    text = walk_arounds(*planted)[0]
    for parameter in ["sourceProjection", "targetProjection"]:
        with pytest.raises(Exception) as info:
            ProjectionHelper(**{parameter: text})
        assert type(info.value) is Exception
        assert str(info.value).startswith(f"Invalid [{parameter}] parameter.")


def messages_in_child(texts, call, cwd=ROOT):
    """What `call` (a statement on `text`) raises for each of `texts`, run in
    a child process so that a call a named pipe holds fails the test (by the
    time-out) instead of hanging it."""
    child = ("import sys\nfrom models.ellipsoid import ProjectionHelper\n"
             "for text in sys.argv[1:]:\n"
             f"    try:\n        {call}\n"
             "    except Exception as e:\n        print(e)\n")
    return run_child(child, *texts, timeout=300, cwd=cwd, check=True).stdout.splitlines()


def test_named_pipe_in_an_authority_does_not_hang(tmp_path):
    """GDAL would open "<authority>:<code>" and wait on the pipe for good."""
    pipe = tmp_path / "pipe"
    os.mkfifo(f"{pipe}:1")
    texts = [GEOGCS.format(f',AUTHORITY["{pipe}","1"]'), projjson(id={"authority": str(pipe), "code": 1})]
    lines = messages_in_child(texts, "ProjectionHelper(targetProjection=text)")
    assert len(lines) == 2 and all(line.startswith("Invalid [targetProjection] parameter.") for line in lines)


# ---- names PROJ reads as PROJ text: geoid models and "PROJ <operation>" methods -----------

VERTCRS = ('VERTCRS["v",VDATUM["vd"],CS[vertical,1],AXIS["gravity-related height (H)",up,LENGTHUNIT["metre",1]]'
           '{}]')
COMPOUNDCRS = 'COMPOUNDCRS["c",' + GEOGCRS.format("") + ',' + VERTCRS + ']'
VERTICAL_JSON = {"type": "VerticalCRS", "name": "v", "datum": {"type": "VerticalReferenceFrame", "name": "vd"},
                 "coordinate_system": {"subtype": "vertical", "axis": [
                     {"name": "h", "abbreviation": "H", "direction": "up", "unit": "metre"}]}}
PROJCS_PARAMETERS = ('PROJCS["x",' + GEOGCS.format("") + ',{},UNIT["metre",1]]')
PROJECTED_JSON = {"type": "ProjectedCRS", "name": "p", "base_crs": PROJJSON,
                  "coordinate_system": {"subtype": "Cartesian", "axis": [
                      {"name": "e", "abbreviation": "E", "direction": "east", "unit": "metre"},
                      {"name": "n", "abbreviation": "N", "direction": "north", "unit": "metre"}]}}


def geoid_json(*models, key="geoid_model"):
    """A compound PROJJSON system whose vertical part has the geoid model(s)."""
    vertical = {**VERTICAL_JSON, key: models[0] if key == "geoid_model" else list(models)}
    return json.dumps({"type": "CompoundCRS", "name": "c", "components": [PROJJSON, vertical]})


def operation_json(method, *parameters):
    """A projected PROJJSON system whose conversion has this method and these parameter names."""
    conversion = {"name": "c", "method": {"name": method},
                  "parameters": [{"name": name, "value": 7, "unit": "metre"} for name in parameters]}
    return json.dumps({**PROJECTED_JSON, "conversion": conversion})


# PROJ opens the grid named after "PROJ " in a geoid model, and writes the
# parameter names of a "PROJ <operation>" method into its PROJ string as
# they stand ("+ grids=7" is "+grids=7" to it).
PROJ_NAMES_REFUSED = [
    VERTCRS.format(',GEOIDMODEL["PROJ egm96_15.gtx"]'),
    VERTCRS.format(',GEOIDMODEL["PROJ 7"]'),
    VERTCRS.format(',GEOIDMODEL["proj x",ID["EPSG",1]]'),
    VERTCRS.format(',GEOIDMODEL["PROJ  x"]'),
    VERTCRS.format(',GEOIDMODEL[PROJ]'),
    COMPOUNDCRS.format(',GEOIDMODEL["PROJ x"]'),
    COMPOUNDCRS.format(',GEOIDMODEL["GEOID18"],GEOIDMODEL["PROJ x"]'),
    geoid_json({"name": "PROJ x"}),
    geoid_json({"name": "GEOID18"}, {"name": "PROJ x"}, key="geoid_models"),
    geoid_json({"name": "PROJ x"}).replace('"PROJ x"', '"\\u0050ROJ x"'),
    geoid_json({"name": "GEOID18"}).replace('"name": "GEOID18"', '"name": "GEOID18", "name": "PROJ x"'),
    geoid_json("PROJ x"),
    *[PROJCRS.format('"PROJ hgridshift"', f',PARAMETER["{name}",7]')
      for name in [" grids", "grids ", "x +grids", " file", "model ", " step +proj=hgridshift +grids", "foo", "K"]],
    PROJCRS.format('"proj hgridshift"', ',PARAMETER[" grids",7]'),
    PROJCRS.format('"PROJ tmerc"', ',PARAMETER["lat_0",0],PARAMETER[" nadgrids",7]'),
    PROJCS_PARAMETERS.format('PROJECTION["PROJ hgridshift"],PARAMETER[" grids",7]'),
    PROJCS_PARAMETERS.format('PARAMETER[" grids",7],PROJECTION["PROJ hgridshift"]'),
    BOUNDCRS.format('METHOD["PROJ hgridshift"],PARAMETER["grids ",7]'),
    operation_json("PROJ hgridshift", " grids"),
    operation_json("PROJ tinshift", "file "),
    operation_json("PROJ defmodel", "lat_0", "model "),
    operation_json("PROJ hgridshift", "x +grids"),
    operation_json("PROJ merc", "k").replace('"name": "k"', '"name": 7'),
    operation_json("PROJ merc", "k").replace('"name": "k"', '"name": "k", "name": " grids"'),
]


@pytest.mark.parametrize("text", PROJ_NAMES_REFUSED)
def test_names_proj_reads_as_proj_text_are_refused(text):
    assert not screen(text)


def export_of(code, form):
    srs = osr.SpatialReference()
    srs.ImportFromEPSG(code)
    return srs.ExportToWkt(["FORMAT=WKT2"]) if form == "WKT2" else srs.ExportToPROJJSON()


@pytest.mark.parametrize("text", [
    export_of(9705, "WKT2"), export_of(9705, "PROJJSON"),
    VERTCRS.format(',GEOIDMODEL["GEOID18",ID["EPSG",9229]]'),
    COMPOUNDCRS.format(',GEOIDMODEL["EGM2008"]'),
    geoid_json({"name": "GEOID18", "id": {"authority": "EPSG", "code": 9229}}),
    geoid_json({"name": "GEOID12B"}, {"name": "EGM2008"}, key="geoid_models"),
    PROJCRS.format('"PROJ ob_tran o_proj=longlat"', ',PARAMETER["o_lon_p",0],PARAMETER["o_lat_p",45],'
                   'PARAMETER["lon_0",0]'),
    PROJCRS.format('"PROJ merc"', ',PARAMETER["lat_ts",5],PARAMETER["x_0",0]'),
    PROJCS_PARAMETERS.format('PROJECTION["PROJ merc"],PARAMETER["k",1]'),
    PROJCRS.format('"Transverse Mercator"', ',PARAMETER["Latitude of natural origin",0]'),
    PROJCRS.format('"Projection of a kind"', ',PARAMETER["Latitude of natural origin",0]'),
    operation_json("PROJ merc", "lat_ts", "k"),
    operation_json("Mercator (variant A)", "Scale factor at natural origin"),
])
def test_registry_geoid_models_and_plain_proj_methods_pass(text):
    assert screen(text)


def test_accepted_forms_still_build_a_transformer():
    """What passes the screen is what GDAL and PROJ read: a geoid model of
    the registry, and a "PROJ <operation>" method with plain parameters."""
    for text in [VERTCRS.format(',GEOIDMODEL["GEOID18",ID["EPSG",9229]]'),
                 PROJCRS.format('"PROJ merc"', ',PARAMETER["lat_ts",5]'), export_of(9705, "PROJJSON")]:
        ProjectionHelper(sourceProjection=text, targetProjection=text)
    helper = ProjectionHelper(sourceProjection=PROJCRS.format('"PROJ merc"', ',PARAMETER["lat_ts",5]'))
    assert helper.project({"type": "Point", "coordinates": [1.0, 2.0]})["type"] == "Point"


def test_planted_grid_names_do_not_hang(tmp_path):
    """A named pipe in the working directory under the name PROJ would open
    (a geoid model's grid, a parameter value written as a grid file name)
    would hold the call for good; the refusal comes first."""
    os.mkfifo(tmp_path / "7")
    os.mkfifo(tmp_path / "x.gtx")
    texts = [VERTCRS.format(',GEOIDMODEL["PROJ x.gtx"]'), COMPOUNDCRS.format(',GEOIDMODEL["PROJ x.gtx"]'),
             geoid_json({"name": "PROJ x.gtx"}), PROJCRS.format('"PROJ hgridshift"', ',PARAMETER[" grids",7]'),
             operation_json("PROJ hgridshift", "grids ")]
    lines = messages_in_child(texts, "ProjectionHelper(sourceProjection=text, targetProjection='EPSG:4979')",
                              cwd=tmp_path)
    assert len(lines) == len(texts) and all(line.startswith(REFUSED_PREFIX) for line in lines)


# ---- random spellings around a real file ----------------------------------------------------

@pytest.fixture(scope="module")
def secret_file(tmp_path_factory):
    path = tmp_path_factory.mktemp("crs") / "hs-secret.gsb"
    path.write_text(osr.SRS_WKT_WGS84_LAT_LONG)
    return str(path)


PIECES = [" ", "  ", ";", "+", ",", "=", " = ", "\t", "\n", '"', "'", "[", "]", "(", ")", "{", "}", "\\", "@",
          "@null", "null", ":", "#", "/", "//", "file://", "/vsizip/", "nadgrids", "init", "grids", "file",
          "geoidgrids", "model", "xy_grids", "z_grids", "proj", "step", "inv", "k", "1", "-2.5e3", "epsg"]


# What may stand just before the path: nothing, a separator, or a parameter
# of any kind (known, naming files, unknown) with its "=".
KEYS = ["", " ", ";", "+", "k=", "+k=", "title=", "ellps=", "proj=", "towgs84=1,", "lon_0=1d", "nadgrids=",
        "nadgrids=@null,", "+nadgrids = ", "init=", "geoidgrids=", "grids=", "file=", "model=", "xy_grids=",
        "z_grids=", "NADGRIDS=", "x_0="]


def wkt_quoted(text):
    return text.replace('"', '""')


def json_quoted(text, mode):
    if mode == "unicode":
        return escaped(text)
    dumped = json.dumps(text)[1:-1]
    return dumped.replace("/", "\\/") if mode == "slash" else dumped


# The places where a PROJ string or an authority sits, each writing the
# generated content in that place's own quoting.
SLOTS = {
    "proj": lambda c, m: "+proj=longlat +ellps=WGS84 " + c,
    "proj_pipeline": lambda c, m: "+proj=pipeline +step +proj=axisswap +order=2,1 +step " + c,
    "wkt_extension": lambda c, m: GEOGCS.format(f',EXTENSION["PROJ4","+proj=longlat {wkt_quoted(c)}"]'),
    "wkt_remark": lambda c, m: GEOGCRS.format(f',REMARK["PROJ CRS string: +proj=longlat {wkt_quoted(c)}"]'),
    "wkt_method": lambda c, m: PROJCRS.format(f'"PROJ-based operation method: +proj=merc {wkt_quoted(c)}"', ""),
    "wkt_authority": lambda c, m: GEOGCS.format(f',AUTHORITY["{wkt_quoted(c)}","1"]'),
    "wkt_code": lambda c, m: GEOGCRS.format(f',ID["EPSG","{wkt_quoted(c)}"]'),
    "json_remarks": lambda c, m: projjson(remarks="R").replace(
        '"R"', '"' + json_quoted("PROJ CRS string: +proj=longlat " + c, m) + '"'),
    "json_value": lambda c, m: json.dumps({"type": "BoundCRS", "source_crs": PROJJSON, "transformation": {
        "parameters": [{"name": "n", "value": "V"}]}}).replace('"V"', '"' + json_quoted(c, m) + '"'),
    "json_authority": lambda c, m: projjson(id={"authority": "A", "code": 1}).replace(
        '"A"', '"' + json_quoted(c, m) + '"'),
}


def unquoted(text):
    """The text with WKT's doubled quotes and JSON's escapes read back."""
    forms = [text, text.replace('""', '"')]
    try:
        forms.append(json.dumps(json.loads(text), ensure_ascii=False))
    except ValueError:
        pass
    return forms


@settings(max_examples=400, deadline=None)
@given(slot=st.sampled_from(sorted(SLOTS)), mode=st.sampled_from(["plain", "unicode", "slash"]),
       before=st.lists(st.sampled_from(PIECES), max_size=8), key=st.sampled_from(KEYS),
       spelling=st.sampled_from(["{}", "@{}", "@null,{}", "{}:x", "file://{}", "/vsizip/{}.zip", "{}/"]),
       after=st.lists(st.sampled_from(PIECES), max_size=8))
def test_no_accepted_text_mentions_the_file(secret_file, slot, mode, before, key, spelling, after):
    content = "".join(before) + key + spelling.format(secret_file) + "".join(after)
    text = SLOTS[slot](content, mode)
    if screen(text):
        assert not any("hs-secret" in form for form in unquoted(text)), text
