"""Every method's registration (kind, names, signature, defaults, annotations, doc layout)
and the binding of calls (arity, keywords, real-number conversion, exact types)."""
import inspect
import re

import pytest

from models.ellipsoid import Astronomy, Geometry, MapGrid, Projection, ProjectionHelper, Topology

CLASSES = {c.__name__: c for c in (Geometry, Topology, MapGrid, Projection, ProjectionHelper, Astronomy)}

# (class, namespace key, __name__, kind, signature of the bare function)
METHODS = [
    ('Geometry', 'loads', 'loads', 'class', "(cls, coordinates: 'str | list | dict', code: 'int | None' = -1) -> 'dict'"),
    ('Geometry', 'dumps', 'dumps', 'class', "(cls, geometry: 'dict | list | str', format: 'str' = 'json') -> 'str'"),
    ('Geometry', 'fromKml', 'fromKml', 'class', "(cls, geometry: 'str | etree._Element') -> 'dict'"),
    ('Geometry', 'fromGml', 'fromGml', 'class', "(cls, geometry: 'str | etree._Element') -> 'dict'"),
    ('Geometry', 'fromShapely', 'fromShapely', 'class', "(cls, geometry: 'shapely.geometry') -> 'dict'"),
    ('Geometry', 'fromOgr', 'fromOgr', 'class', "(cls, geometry: 'ogr.Geometry') -> 'dict'"),
    ('Geometry', 'toSvg', 'toSvg', 'class', "(cls, geometry: 'dict | list | str', scale_factor: 'float' = 1.0, color: 'str' = None, opacity: 'float' = None) -> 'str'"),
    ('Geometry', 'toKml', 'toKml', 'class', "(cls, geometry: 'dict | list | str') -> 'etree._Element'"),
    ('Geometry', 'toWkt', 'toWkt', 'class', "(cls, geometry: 'dict | list | str') -> 'str'"),
    ('Geometry', 'toWkb', 'toWkb', 'class', "(cls, geometry: 'dict | list | str', srid: 'int | None' = 4326) -> 'str'"),
    ('Geometry', 'toShapely', 'toShapely', 'class', "(cls, geometry: 'dict | list | str', srid: 'int | None' = 4326) -> 'shapely.geometry'"),
    ('Geometry', 'toGml', 'toGml', 'class', "(cls, geometry: 'dict | list | str') -> 'etree._Element'"),
    ('Geometry', 'toOgr', 'toOgr', 'class', "(cls, geometry: 'dict | list | str') -> 'ogr.Geometry | None'"),
    ('Geometry', 'swapXY', 'swapXY', 'class', "(cls, geometry: 'dict | list | str') -> 'dict'"),
    ('Geometry', 'getXY', 'getXY', 'class', "(cls, geometry: 'dict | list | str', endpoint: 'bool' = True) -> 'list'"),
    ('Geometry', 'rotate', 'rotate', 'class', "(cls, geometry: 'dict | list | str', angle: 'float', origin: 'str | tuple' = (0, 0, 0)) -> 'shapely.geometry'"),
    ('Geometry', 'scale', 'scale', 'class', "(cls, geometry: 'dict | list | str', xfact: 'float' = 1.0, yfact: 'float' = 1.0, zfact: 'float' = 1.0, origin: 'str | tuple' = (0, 0, 0)) -> 'shapely.geometry'"),
    ('Geometry', 'skew', 'skew', 'class', "(cls, geometry: 'dict | list | str', xs: 'float' = 0.0, ys: 'float' = 0.0, origin: 'str | tuple' = (0, 0, 0)) -> 'shapely.geometry'"),
    ('Geometry', 'translate', 'translate', 'class', "(cls, geometry: 'dict | list | str', xoff: 'float' = 0.0, yoff: 'float' = 0.0, zoff: 'float' = 0.0) -> 'shapely.geometry'"),
    ('Topology', 'area', 'area', 'class', "(cls, coordinates: 'str | list | dict', crs: 'int' = 2000) -> 'dict'"),
    ('Topology', 'buffer', 'buffer', 'class', "(cls, geometry: 'dict | list | str', distance: 'float', quad_segs: 'int' = 8, cap_style: 'shapely.BufferCapStyle' = 'round', join_style: 'shapely.BufferJoinStyle' = 'round', mitre_limit: 'float' = 5.0, single_sided: 'bool' = False) -> 'shapely.geometry'"),
    ('Topology', 'build', 'build', 'class', "(cls, coordinates: 'str | list | dict') -> 'dict'"),
    ('Topology', 'check', 'check', 'class', "(cls, geometries: 'list', mask: 'int' = 31) -> 'dict | None'"),
    ('Topology', 'clearance', 'clearance', 'class', "(cls, geometry: 'dict | list | str') -> 'float'"),
    ('Topology', 'clip', 'clip', 'class', "(cls, geometry: 'dict | list | str', west: 'float', south: 'float', east: 'float', north: 'float') -> 'shapely.geometry'"),
    ('Topology', 'contains', 'contains', 'class', "(cls, a: 'dict | list | str', b: 'dict | list | str') -> 'bool'"),
    ('Topology', 'containsPoint', 'containsPoint', 'class', "(cls, geometry: 'dict | list | str', longitude: 'float', latitude: 'float') -> 'bool'"),
    ('Topology', 'convexHull', 'convexHull', 'class', "(cls, geometry: 'dict | list | str') -> 'shapely.geometry'"),
    ('Topology', 'covers', 'covers', 'class', "(cls, a: 'dict | list | str', b: 'dict | list | str') -> 'bool'"),
    ('Topology', 'crosses', 'crosses', 'class', "(cls, a: 'dict | list | str', b: 'dict | list | str') -> 'bool'"),
    ('Topology', 'difference', 'difference', 'class', "(cls, a: 'dict | list | str', b: 'dict | list | str') -> 'shapely.geometry'"),
    ('Topology', 'distanceOnLine', 'distanceOnLine', 'class', "(cls, line: 'dict | list | str', point: 'dict | list | str') -> 'float'"),
    ('Topology', 'equals', 'equals', 'class', "(cls, a: 'dict | list | str', b: 'dict | list | str') -> 'bool'"),
    ('Topology', 'equal', 'equal', 'class', "(cls, a: 'dict | list | str', b: 'dict | list | str') -> 'bool'"),
    ('Topology', 'intersection', 'intersection', 'class', "(cls, a: 'dict | list | str', b: 'dict | list | str') -> 'shapely.geometry'"),
    ('Topology', 'intersections', 'intersections', 'class', "(cls, geometries: 'list') -> 'shapely.geometry'"),
    ('Topology', 'intersects', 'intersects', 'class', "(cls, a: 'dict | list | str', b: 'dict | list | str') -> 'bool'"),
    ('Topology', 'intersectsPoint', 'intersectsPoint', 'class', "(cls, geometry: 'dict | list | str', longitude: 'float', latitude: 'float') -> 'bool'"),
    ('Topology', 'length', 'length', 'class', "(cls, coordinates: 'str | list | dict', crs: 'int' = 2000) -> 'dict'"),
    ('Topology', 'overlaps', 'overlaps', 'class', "(cls, a: 'dict | list | str', b: 'dict | list | str') -> 'bool'"),
    ('Topology', 'pointOnLine', 'pointOnLine', 'class', "(cls, line: 'dict | list | str', distance: 'float') -> 'shapely.geometry.point'"),
    ('Topology', 'rectangle', 'rectangle', 'class', "(cls, geometry: 'dict | list | str') -> 'shapely.geometry'"),
    ('Topology', 'relate', 'relate', 'class', "(cls, a: 'dict | list | str', b: 'dict | list | str') -> 'str'"),
    ('Topology', 'repair', 'repair', 'class', "(cls, geometry: 'dict | list | str') -> 'shapely.geometry'"),
    ('Topology', 'shortest', 'shortest', 'class', "(cls, a: 'dict | list | str', b: 'dict | list | str') -> 'shapely.geometry'"),
    ('Topology', 'similarity', 'similarity', 'class', "(cls, a: 'dict | list | str', b: 'dict | list | str', densify: 'float' = None) -> 'float'"),
    ('Topology', 'simplify', 'simplify', 'class', "(cls, geometry: 'dict | list | str', tolerance: 'float', preserveTopology: 'bool' = True) -> 'shapely.geometry'"),
    ('Topology', 'snap', 'snap', 'class', "(cls, geometry: 'dict | list | str', reference: 'dict | list | str', tolerance: 'float') -> 'shapely.geometry'"),
    ('Topology', 'touches', 'touches', 'class', "(cls, a: 'dict | list | str', b: 'dict | list | str') -> 'bool'"),
    ('Topology', 'triangulate', 'triangulate', 'class', "(cls, geometry: 'dict | list | str', tolerance: 'float' = 0.0, edges: 'bool' = False) -> 'list'"),
    ('Topology', 'unions', 'unions', 'class', "(cls, geometries: 'list', gridSize: 'float' = None, axis: 'int' = None, srid: 'int' = None) -> 'shapely.geometry'"),
    ('Topology', 'union', 'union', 'class', "(cls, a: 'dict | list | str', b: 'dict | list | str') -> 'shapely.geometry'"),
    ('Topology', 'voronoiDiagram', 'voronoiDiagram', 'class', "(cls, geometry: 'dict | list | str', envelope: 'shapely.geometry' = None, tolerance: 'float' = 0.0, edges: 'bool' = False) -> 'list'"),
    ('MapGrid', '_MapGrid__corner1000000', '__corner1000000', 'class', "(cls, code: 'str') -> 'dict | None'"),
    ('MapGrid', 'map', 'map', 'class', "(cls, longitude: 'float', latitude: 'float', scale: 'int' = 1000000) -> 'dict'"),
    ('MapGrid', 'grid', 'grid', 'static', "(north: 'float', south: 'float', west: 'float', east: 'float', zoom: 'int' = 0, summary: 'bool' = False) -> 'Iterator'"),
    ('MapGrid', 'parse', 'parse', 'class', "(cls, code: 'str') -> 'dict'"),
    ('Projection', 'angle', 'angle', 'static', "(deg: 'float | str' = None, dms: 'float | str' = None, digit: 'int | str' = None) -> 'float | str'"),
    ('Projection', 'zone', 'zone', 'class', "(cls, longitude: 'float', zoneCode: 'int' = 6) -> 'int'"),
    ('Projection', 'centralMeridian', 'centralMeridian', 'class', "(cls, longitude: 'float' = None, zone: 'int' = None, zoneCode: 'int' = 6) -> 'float'"),
    ('Projection', 'webMercator', 'webMercator', 'class', "(cls, longitude: 'float' = None, latitude: 'float' = None, x: 'float' = None, y: 'float' = None) -> 'tuple'"),
    ('Projection', 'gaussKruger', 'gaussKruger', 'class', "(cls, centralMeridian: 'float' = None, x: 'float' = None, y: 'float' = None, longitude: 'float' = None, latitude: 'float' = None, crs: 'int' = 2000) -> 'tuple'"),
    ('Projection', 'albers', 'albers', 'class', "(cls, longitude: 'float' = None, latitude: 'float' = None, centralMeridian: 'float' = 0.0, originLatitude: 'float' = 0.0, parallel1: 'float' = 20.0, parallel2: 'float' = 50.0, x: 'float' = None, y: 'float' = None, crs: 'int' = 2000) -> 'tuple'"),
    ('Projection', 'lambert', 'lambert', 'class', "(cls, longitude: 'float' = None, latitude: 'float' = None, centralMeridian: 'float' = 0.0, originLatitude: 'float' = 0.0, parallel1: 'float' = 20.0, parallel2: 'float' = 50.0, x: 'float' = None, y: 'float' = None, crs: 'int' = 2000) -> 'tuple'"),
    ('ProjectionHelper', 'definition', 'definition', 'class', "(cls, projection: 'str' = 'GaussKruger', crs: 'int' = 2000, centralMeridian: 'float | None' = None, originLatitude: 'float' = 0.0, falseEasting: 'float | None' = None, falseNorthing: 'float' = 0.0, standard_parallel_1: 'float' = 25.0, standard_parallel_2: 'float' = 47.0) -> 'str'"),
    ('ProjectionHelper', '__init__', '__init__', 'instance', "(self, sourceProjection: 'str | int' = None, targetProjection: 'str | int' = None, sourceScale: 'int' = 1, targetScale: 'int' = 1)"),
    ('ProjectionHelper', 'project', 'project', 'instance', "(self, geometry: 'dict') -> 'dict'"),
    ('Astronomy', 'UTCtoJulian', 'UTCtoJulian', 'static', "(year: 'int | str | tuple | datetime' = 1970, month: 'int' = 1, day: 'int' = 1, hour: 'int' = 0, minute: 'int' = 0, second: 'float' = 0.0) -> 'float'"),
    ('Astronomy', 'JulianToUTC', 'JulianToUTC', 'static', "(julian: 'float' = 2440587.5) -> 'datetime'"),
    ('Astronomy', '_Astronomy__to2000Year', '__to2000Year', 'class', "(cls, date: 'datetime') -> 'float'"),
    ('Astronomy', '_Astronomy__rightAscension', '__rightAscension', 'class', "(cls, l: 'float', b: 'float') -> 'float'"),
    ('Astronomy', '_Astronomy__declination', '__declination', 'class', "(cls, l: 'float', b: 'float') -> 'float'"),
    ('Astronomy', '_Astronomy__azimuth', '__azimuth', 'class', "(cls, H, phi, dec) -> 'float'"),
    ('Astronomy', '_Astronomy__altitude', '__altitude', 'class', "(cls, H, phi, dec) -> 'float'"),
    ('Astronomy', '_Astronomy__siderealTime', '__siderealTime', 'class', '(cls, d, lw)'),
    ('Astronomy', '_Astronomy__solarMeanAnomaly', '__solarMeanAnomaly', 'class', '(cls, d)'),
    ('Astronomy', '_Astronomy__eclipticLongitude', '__eclipticLongitude', 'class', '(cls, M)'),
    ('Astronomy', '_Astronomy__sunCoords', '__sunCoords', 'class', "(cls, d) -> 'tuple'"),
    ('Astronomy', 'sun', 'sun', 'class', "(cls, longitude: 'float', latitude: 'float', elevation: 'float' = 0.0, year: 'int | None' = 1970, month: 'int | None' = 1, day: 'int | None' = 1, hour: 'int | None' = 0, minute: 'int | None' = 0, second: 'float | None' = 0.0) -> 'dict'"),
    ('Astronomy', 'moon', 'moon', 'class', "(cls, longitude: 'float', latitude: 'float', elevation: 'float' = 0.0, year: 'int | None' = 1970, month: 'int | None' = 1, day: 'int | None' = 1, hour: 'int | None' = 0, minute: 'int | None' = 0, second: 'float | None' = 0.0) -> 'dict'"),
    ('Astronomy', 'geostationarySatellite', 'geostationarySatellite', 'class', "(cls, longitude: 'float', latitude: 'float', elevation: 'float' = 0.0, satelliteLongitude: 'float' = 140.0) -> 'dict'"),
]

KIND = {"class": classmethod, "static": staticmethod}
NO_DOC = {"__to2000Year", "__rightAscension", "__declination", "__azimuth", "__altitude", "__siderealTime",
          "__solarMeanAnomaly", "__eclipticLongitude", "__sunCoords"}


def raw(cls_name, key):
    entry = vars(CLASSES[cls_name])[key]
    return entry.__func__ if isinstance(entry, (classmethod, staticmethod)) else entry


def test_every_method_is_registered_in_order():
    assert len(METHODS) == 81
    for name, cls in CLASSES.items():
        keys = [k for k, v in vars(cls).items() if isinstance(v, (classmethod, staticmethod)) or inspect.isroutine(v)
                or type(v).__name__ == "function"]
        assert keys == [key for c, key, *_ in METHODS if c == name]


@pytest.mark.parametrize("cls_name, key, name, kind, signature", METHODS)
def test_registration(cls_name, key, name, kind, signature):
    entry = vars(CLASSES[cls_name])[key]
    if kind == "instance":
        assert not isinstance(entry, (classmethod, staticmethod))
    else:
        assert type(entry) is KIND[kind]
    fn = raw(cls_name, key)
    assert fn.__name__ == name
    assert fn.__qualname__ == f"{cls_name}.{name}"
    assert fn.__module__ == "models.ellipsoid"
    assert str(inspect.signature(fn)) == signature
    assert fn.__kwdefaults__ is None
    assert fn.__defaults__ is fn.__defaults__ and fn.__annotations__ is fn.__annotations__
    params = list(inspect.signature(fn).parameters.values())
    defaults = tuple(p.default for p in params if p.default is not inspect.Parameter.empty)
    assert fn.__defaults__ == (defaults or None)
    assert all(p.kind is inspect.Parameter.POSITIONAL_OR_KEYWORD for p in params)
    # Seen through the class, a class method hides `cls`.
    seen = inspect.signature(getattr(CLASSES[cls_name], key))
    assert list(seen.parameters)[:1] != ["cls"]


@pytest.mark.parametrize("cls_name, key, name, kind, signature", METHODS)
def test_documentation_layout(cls_name, key, name, kind, signature):
    doc = raw(cls_name, key).__doc__
    if name in NO_DOC:
        assert doc is None
        return
    assert doc.startswith("\n") and doc.endswith("\n" + " " * 8)
    lines = doc[1:-8].rstrip("\n").split("\n")
    assert all(line.startswith(" " * 8) for line in lines)
    params = [p for p in inspect.signature(raw(cls_name, key)).parameters if p not in ("cls", "self")]
    documented = [m.group(1) for m in (re.match(r" {8}:param (\w+):", line) for line in lines) if m]
    expected = [p for p in params if not (name == "unions" and p == "srid")]
    assert documented == expected
    returns = [line for line in lines if line.startswith(" " * 8 + ":return:")]
    assert len(returns) == (0 if name == "__init__" else 1)


@pytest.mark.parametrize("fn, defaults", [
    (Geometry.loads, (-1,)),
    (Topology.buffer, (8, "round", "round", 5.0, False)),
    (MapGrid.grid, (0, False)),
    (Projection.centralMeridian, (None, None, 6)),
    (ProjectionHelper.__init__, (None, None, 1, 1)),
    (Astronomy.UTCtoJulian, (1970, 1, 1, 0, 0, 0.0)),
    (Projection.albers, (None, None, 0.0, 0.0, 20.0, 50.0, None, None, 2000)),
    (Geometry.rotate, ((0, 0, 0),)),
    (Astronomy._Astronomy__sunCoords, None),
    (Topology.build, None),
])
def test_defaults(fn, defaults):
    assert fn.__defaults__ == defaults
    if defaults:
        assert [type(d) for d in fn.__defaults__] == [type(d) for d in defaults]


@pytest.mark.parametrize("fn, annotations", [
    (Astronomy._Astronomy__siderealTime, {}),
    (Astronomy._Astronomy__azimuth, {"return": "float"}),
    (ProjectionHelper.__init__, {"sourceProjection": "str | int", "targetProjection": "str | int",
                                 "sourceScale": "int", "targetScale": "int"}),
])
def test_annotations(fn, annotations):
    assert fn.__annotations__ == annotations


def test_private_names():
    assert "_MapGrid__corner1000000" in vars(MapGrid) and "__corner1000000" not in vars(MapGrid)
    assert MapGrid._MapGrid__corner1000000.__name__ == "__corner1000000"
    assert Astronomy._Astronomy__sunCoords.__qualname__ == "Astronomy.__sunCoords"


def test_inherited_methods_keep_their_names():
    assert Topology.loads.__func__ is Geometry.loads.__func__
    assert Topology.loads.__self__ is Topology
    assert Topology.loads.__qualname__ == "Geometry.loads"
    assert ProjectionHelper.zone.__self__ is ProjectionHelper


def test_instance_method_binding():
    sig = inspect.signature(ProjectionHelper.project)
    assert list(sig.parameters) == ["self", "geometry"]
    helper = object.__new__(ProjectionHelper)
    assert list(inspect.signature(helper.project).parameters) == ["geometry"]


def arity(name, qualifier, expected, given):
    s = "" if expected == 1 else "s"
    return f"{name}() takes {qualifier} {expected} positional argument{s} ({given} given)"


def incorrect(param, expected, got):
    return f"Argument '{param}' has incorrect type (expected {expected}, got {got})"


BINDING_ERRORS = [
    (lambda: Geometry.loads(), arity("loads", "at least", 2, 1)),
    (lambda: Geometry.fromKml("a", "b"), arity("fromKml", "exactly", 2, 3)),
    (lambda: Astronomy.JulianToUTC(1.0, 2.0), arity("JulianToUTC", "at most", 1, 2)),
    (lambda: MapGrid.grid(north=1.0, south=0.0, west=0.0), arity("grid", "at least", 4, 3)),
    (lambda: Topology.area(crs=2000), arity("area", "at least", 2, 1)),
    (lambda: Geometry.loads("x", 1, 2), arity("loads", "at most", 3, 4)),
    (lambda: Geometry.loads("x", 1, 2, code=3), arity("loads", "at most", 3, 4)),
    (lambda: Geometry.loads(cde=1), arity("loads", "at least", 2, 1)),
    (lambda: Geometry.loads("x", coordinates="y"), "loads() got multiple values for keyword argument 'coordinates'"),
    (lambda: Geometry.loads("x", cde=1), "loads() got an unexpected keyword argument 'cde'"),
    (lambda: Geometry.loads("x", cls=Geometry), "loads() got multiple values for keyword argument 'cls'"),
    (lambda: Topology.check([], mask=True), incorrect("mask", "int", "bool")),
    (lambda: Topology.check((), 1), incorrect("geometries", "list", "tuple")),
    (lambda: Topology.check(type("L", (list,), {})()), incorrect("geometries", "list", "L")),
    (lambda: Topology.check(None), incorrect("geometries", "list", "NoneType")),
    (lambda: Projection.centralMeridian(120), incorrect("longitude", "float", "int")),
    (lambda: Projection.centralMeridian(zone=5.0), incorrect("zone", "int", "float")),
    (lambda: Geometry.dumps({}, None), incorrect("format", "str", "NoneType")),
    (lambda: Geometry.toSvg({}, color=b"red"), incorrect("color", "str", "bytes")),
    (lambda: ProjectionHelper(sourceScale=True), incorrect("sourceScale", "int", "bool")),
    (lambda: MapGrid.grid(1.0, 0.0, 0.0, 1.0, zoom=1.5), incorrect("zoom", "int", "float")),
    (lambda: ProjectionHelper.project(object(), []), incorrect("geometry", "dict", "list")),
    (lambda: Astronomy.UTCtoJulian(2000, True), incorrect("month", "int", "bool")),
    (lambda: MapGrid.parse(None), incorrect("code", "str", "NoneType")),
    (lambda: Topology.unions([], axis=1.0), incorrect("axis", "int", "float")),
]


@pytest.mark.parametrize("call, message", BINDING_ERRORS)
def test_binding_errors(call, message):
    with pytest.raises(TypeError) as info:
        call()
    assert str(info.value) == message


@pytest.mark.parametrize("call, error", [
    (lambda: Projection.zone("120"), TypeError),
    (lambda: Projection.zone(None), TypeError),
    (lambda: Projection.zone(10 ** 400), OverflowError),
    (lambda: Projection.albers(longitude=1, centralMeridian="x"), TypeError),  # conversion precedes type tests
    (lambda: MapGrid.map("1", 2.0, scale=1.5), TypeError),
])
def test_real_number_conversion_errors_are_the_hosts(call, error):
    with pytest.raises(error) as info:
        call()
    assert "incorrect type" not in str(info.value)


class Real:
    def __float__(self):
        return 1.5


class Index:
    def __index__(self):
        return 3


@pytest.mark.parametrize("call", [
    lambda: Projection.zone(120),
    lambda: Projection.zone(True),
    lambda: Projection.zone(Real()),
    lambda: Projection.zone(Index()),
    lambda: Projection.centralMeridian(None, None),
    lambda: Projection.centralMeridian(120.0, zone=None),
    lambda: Geometry.toSvg({}, color=None, opacity=None),
    lambda: Geometry.getXY({}, ""),
    lambda: Astronomy.sun(1, 2, year="text"),
    lambda: Topology.unions([], None, None, None),
])
def test_accepted_arguments_reach_the_body(call):
    # Binding succeeds: whatever the body then says, it is no binding TypeError.
    try:
        call()
    except TypeError as exc:
        assert "incorrect type" not in str(exc) and "positional argument" not in str(exc)
    except Exception:
        pass


def test_result_is_tested_after_the_body():
    import shapely

    class Sub(Geometry):
        @classmethod
        def loads(cls, coordinates, code=-1):
            if isinstance(coordinates, dict):
                return "not a dict"
            return Geometry.loads.__func__(cls, coordinates, code)

    # The body hands back what the override made of the shapely geometry's dictionary.
    with pytest.raises(TypeError) as info:
        Sub.loads(shapely.Point(1, 2))
    assert str(info.value) == "Expected dict, got str"
