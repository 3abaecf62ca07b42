"""A short tour of models.ellipsoid: what it offers and what it answers."""
import inspect
import warnings

from models import ellipsoid
from models.ellipsoid import Astronomy, Geometry, MapGrid, Projection, ProjectionHelper, Topology

# shapely 2.2 warns that the positional forms buffer and union_all receive are
# deprecated; the pinned release takes them, and the tour need not show it.
warnings.filterwarnings("ignore", "positional argument", DeprecationWarning)


def show(title, call):
    value = call()
    print(f"  {title:<46} {value!r}")


print(f"models.ellipsoid {ellipsoid.__version__}")
print(ellipsoid.__doc__)
print()
for cls in (Geometry, Topology, MapGrid, Projection, ProjectionHelper, Astronomy):
    own = [k for k, v in vars(cls).items() if isinstance(v, (classmethod, staticmethod)) or callable(v)]
    print(f"{cls.__name__}({', '.join(b.__name__ for b in cls.__bases__)}): {len(own)} methods")
print()
print("Datum records:")
for code in (1954, 1980, 1984, 2000):
    crs = Projection.datum[code]
    print(f"  {code}: a={crs.a!r} 1/f={1 / crs.f!r} {crs.spheroid}")
print()
print("Signatures:")
for f in (Geometry.loads, Topology.area, MapGrid.map, Projection.gaussKruger, Astronomy.sun):
    print(f"  {f.__qualname__}{inspect.signature(f)}")
print()
print("Calls:")
show("Projection.zone(116.4)", lambda: Projection.zone(116.4))
show("Projection.gaussKruger(longitude=116.4, latitude=39.9)", lambda: Projection.gaussKruger(longitude=116.4, latitude=39.9))
show("MapGrid.map(116.4, 39.9)", lambda: MapGrid.map(116.4, 39.9))
show("Geometry.loads('POINT (116.4 39.9)')", lambda: Geometry.loads("POINT (116.4 39.9)"))
show("Projection.angle(deg=116.4, digit=2)", lambda: Projection.angle(deg=116.4, digit=2))
show("Projection.albers(longitude=116.4, latitude=39.9, centralMeridian=105.0)",
     lambda: Projection.albers(longitude=116.4, latitude=39.9, centralMeridian=105.0))
show("MapGrid.parse('J50E001010')", lambda: MapGrid.parse("J50E001010"))
show("next(MapGrid.grid(40.0, 39.0, 116.0, 117.0, 8))", lambda: next(MapGrid.grid(40.0, 39.0, 116.0, 117.0, 8)))
square = "POLYGON ((116 39, 117 39, 117 40, 116 40, 116 39))"
show("Geometry.toWkt([[116.4, 39.9], [117.2, 40.1]])", lambda: Geometry.toWkt([[116.4, 39.9], [117.2, 40.1]]))
show("Geometry.toWkb('POINT (116.4 39.9)')", lambda: Geometry.toWkb("POINT (116.4 39.9)"))
show("Topology.area(square)['area']", lambda: Topology.area(square)["area"])
show("Topology.length('LINESTRING (116 39, 117 40)')", lambda: Topology.length("LINESTRING (116 39, 117 40)"))
show("Topology.contains(square, 'POINT (116.5 39.5)')", lambda: Topology.contains(square, "POINT (116.5 39.5)"))
show("Topology.buffer('POINT (0 0)', 1.0).area", lambda: Topology.buffer("POINT (0 0)", 1.0).area)
show("Topology.build(square)['centroid']", lambda: Topology.build(square)["centroid"])
show("Topology.check(['LINESTRING (0 0, 2 2, 0 2, 2 0)'])",
     lambda: Topology.check(["LINESTRING (0 0, 2 2, 0 2, 2 0)"]))
show("Astronomy.UTCtoJulian(2000, 1, 1, 12)", lambda: Astronomy.UTCtoJulian(2000, 1, 1, 12))
show("Astronomy.geostationarySatellite(116.4, 39.9)", lambda: Astronomy.geostationarySatellite(116.4, 39.9))
show("Astronomy.moon(116.4, 39.9, 0.0, 2026, 12, 12)['Phase']",
     lambda: Astronomy.moon(116.4, 39.9, 0.0, 2026, 12, 12)["Phase"])
print()
print("Argument checks happen at the call:")
for call in (lambda: Geometry.loads(), lambda: Projection.centralMeridian(120), lambda: MapGrid.grid(1, 2, 3, 4, zoom=1.5)):
    try:
        call()
    except TypeError as exc:
        print(f"  TypeError: {exc}")
