"""The six classes, their bases and documentation, and the class-level data."""
import dataclasses
import math
import struct

import pytest

from models import ellipsoid
from models.ellipsoid import Astronomy, Geometry, MapGrid, Projection, ProjectionHelper, Topology

DATUM_KEYS = [1954, "beijing", "peking", "beijing1954", 1980, "xian", "xi'an", "xi an", "xian1980", 1984, "wgs",
              "wgs84", "wgs1984", 2000, "cgcs", "cgcs2000"]


@pytest.mark.parametrize("cls, bases", [
    (Geometry, (object,)), (Topology, (Geometry,)), (MapGrid, (object,)), (Projection, (object,)),
    (ProjectionHelper, (Projection,)), (Astronomy, (object,)),
])
def test_class_frame(cls, bases):
    assert type(cls) is type
    assert cls.__bases__ == bases
    assert cls.__module__ == "models.ellipsoid"
    assert cls.__qualname__ == cls.__name__
    assert isinstance(cls.__doc__, str) and cls.__doc__
    assert "__orig_bases__" not in vars(cls)
    assert ("__annotations__" in vars(cls)) == (cls is Projection)


def test_datum_table_keys_and_sharing():
    datum = Projection.datum
    assert type(datum) is dict
    assert list(datum) == DATUM_KEYS
    assert len({id(r) for r in datum.values()}) == 4
    assert all(datum[k] is datum[1980] for k in (1980, "xian", "xi'an", "xi an", "xian1980"))
    assert datum[1984] != datum[2000] and datum[1984].a == datum[2000].a
    assert "Beijing" not in datum and "xian " not in datum
    assert ProjectionHelper.datum is datum and ProjectionHelper.CRS is Projection.CRS


@pytest.mark.parametrize("code, a, inverse_f, f, spheroid, datum, name", [
    (1954, 6378245.0, 298.3, 0.003352329869259135, "Krassowsky 1940", "Krassowsky_1940",
     "1954 Beijing coordinate system"),
    (1980, 6378140.0, 298.257, 0.0033528131778969143, "IAG 1975", "IAG_1975", "1980 Xi'an coordinate system"),
    (1984, 6378137.0, 298.257223563, 0.0033528106647474805, "WGS 84", "WGS_1984",
     "1984 International geodetic coordinate system"),
    (2000, 6378137.0, 298.257222101, 0.003352810681182319, "GRS 1980", "GRS_1980", "2000 National coordinate system"),
])
def test_datum_records(code, a, inverse_f, f, spheroid, datum, name):
    record = Projection.datum[code]
    assert record.a == a and type(record.a) is float
    assert struct.pack("<d", record.f) == struct.pack("<d", 1.0 / inverse_f) == struct.pack("<d", f)
    assert 1.0 / record.f == inverse_f
    assert record.spheroid == spheroid and record.datum == datum
    assert record.name == name


def test_crs_record_type():
    CRS = Projection.CRS
    assert CRS.__qualname__ == "Projection.CRS" and CRS.__module__ == "models.ellipsoid"
    assert dataclasses.is_dataclass(CRS)
    assert CRS.__match_args__ == ("a", "f", "name", "spheroid", "datum")
    assert CRS.__annotations__ == {"a": "float", "f": "float", "name": "str", "spheroid": "str", "datum": "str"}
    assert CRS.__doc__ and "(" not in CRS.__doc__
    record = Projection.datum[2000]
    assert repr(record).startswith("Projection.CRS(a=6378137.0, f=0.003352810681182319, name=")
    with pytest.raises(TypeError):
        hash(record)
    with pytest.raises(TypeError):
        CRS(1.0, 2.0, "a", "b")


def test_projection_annotations():
    assert Projection.__annotations__ == {"datum": "dict[int | str, CRS]"}
    assert list(vars(Projection))[:5] == ["__module__", "__doc__", "__annotations__", "CRS", "datum"]


def test_mapgrid_alphabets():
    assert MapGrid._MapGrid__mapcode == "ABCDEFGHIJKLMNOPQRSTUVW"
    assert MapGrid._MapGrid__mapword == "ABCD"
    assert MapGrid._MapGrid__mapword5000 == "abcd"
    assert MapGrid._MapGrid__scalecode == "BCDEFGHIJK"
    with pytest.raises(AttributeError):
        getattr(MapGrid, "__mapcode")


def test_astronomy_constants():
    assert Astronomy._rad == math.pi / 180
    assert Astronomy._alfa == 0.40909994067971484 == Astronomy._rad * 23.4397
    assert type(Astronomy._J20000101) is int and Astronomy._J20000101 == 2451545
    assert Astronomy._sunshine == [
        ["-0.833", "sunrise", "sunset"], ["-0.3", "sunriseEnd", "sunsetStart"], ["-6", "dawn", "dusk"],
        ["-12", "nauticalDawn", "nauticalDusk"], ["-18", "nightEnd", "night"], ["6", "morning", "evening"]]
    assert Astronomy.__doc__.splitlines()[0] == (
        "天文寻星计算类。支持太阳、月亮和静止轨道地球同步卫星基于地球参照系的相位参数计算。")


def test_class_docs_name_what_they_cover():
    assert "\u25cf" in Geometry.__doc__ and "GeoJSON" in Geometry.__doc__
    assert "GB/T 13989-2012" in MapGrid.__doc__ and "1\u2236500" in MapGrid.__doc__
    assert ProjectionHelper.__doc__.count("ProjectionHelper(") >= 4
