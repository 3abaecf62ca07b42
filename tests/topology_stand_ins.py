"""Python stand-ins for the methods that Topology.build and Topology.check
call through their class, for use while those methods are not built in this
tree. Each stand-in does what the module's own method does for the inputs
the tests use; `topology_class()` overrides only the methods still missing,
so once they are built the tests run on Topology itself."""
import shapely

from models.ellipsoid import Topology


def _key(vertex):
    return repr(vertex[:2])


def _drop_repeats(line):
    keep = []
    for vertex in line:
        if not keep or _key(vertex) != _key(keep[-1]):
            keep.append(vertex)
    line[:] = keep


def _box(xs, ys):
    return {"west": min(xs), "south": min(ys), "east": max(xs), "north": max(ys)}


class StandIns(Topology):
    @classmethod
    def toShapely(cls, geometry, srid=4326):
        if type(geometry) is dict:
            shape = shapely.geometry.shape(geometry)
        elif type(geometry) in (list, str):
            shape = shapely.geometry.shape(cls.loads(geometry))
        elif type(geometry).__name__ in ("Point", "MultiPoint", "LineString", "MultiLineString", "Polygon",
                                         "MultiPolygon", "GeometryCollection"):
            shape = geometry
        else:
            raise Exception("[{}] is not a valid type in [geometry] parameter.".format(type(geometry).__name__))
        if srid is not None:
            shape = shapely.set_srid(shape, srid)
        return None if shape is None or shapely.is_empty(shape) else shape

    @classmethod
    def getXY(cls, geometry, endpoint=True):
        if type(geometry) is not dict:
            geometry = cls.loads(geometry)

        def part(line):
            return [tuple(line[0]), tuple(line[-1])] if endpoint else [tuple(v) for v in line]

        kind = geometry["type"]
        if "coordinates" in geometry:
            c = geometry["coordinates"]
            if kind == "Point":
                return [tuple(c)]
            if kind == "MultiPoint":
                return [tuple(p) for p in c]
            if kind == "LineString":
                return part(c)
            if kind in ("MultiLineString", "Polygon"):
                return [t for line in c for t in part(line)]
            if kind == "MultiPolygon":
                return [t for poly in c for line in poly for t in part(line)]
            raise Exception("Invalid geometry type.")
        if kind == "GeometryCollection" and type(geometry.get("geometries")) is list:
            return [t for g in geometry["geometries"] for t in cls.getXY(g, endpoint)]
        return []

    @classmethod
    def unions(cls, geometries, gridSize=None, axis=None, srid=None):
        shapes = [cls.toShapely(g, srid) for g in geometries]
        result = shapely.union_all(shapes, grid_size=gridSize, axis=axis)
        return None if shapely.is_empty(result) else result

    @classmethod
    def intersections(cls, geometries):
        shapes = [cls.toShapely(g, None) for g in geometries]
        result = shapely.intersection_all(shapes)
        return None if shapely.is_empty(result) else result

    @classmethod
    def length(cls, coordinates, crs=2000):
        _drop_repeats(coordinates)
        if len(coordinates) < 2:
            raise Exception("At least 2 vertices are required in [coordinates] parameter.")
        pts = [(float(v[0]), float(v[1])) for v in coordinates]
        total = sum(((b[0] - a[0]) ** 2 + (b[1] - a[1]) ** 2) ** 0.5 for a, b in zip(pts, pts[1:]))
        return {"length": total, "boundary": _box([p[0] for p in pts], [p[1] for p in pts])}

    @classmethod
    def area(cls, coordinates, crs=2000):
        measured = []
        for ring in coordinates:
            if len(ring) < 3:
                raise Exception("At least 3 vertices are required in [coordinates] parameter.")
            if _key(ring[0]) != _key(ring[-1]):
                ring.append(ring[0])
            _drop_repeats(ring)
            pts = [(float(v[0]), float(v[1])) for v in ring]
            signed = sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(pts, pts[1:])) / 2
            perimeter = sum(((b[0] - a[0]) ** 2 + (b[1] - a[1]) ** 2) ** 0.5 for a, b in zip(pts, pts[1:]))
            measured.append((abs(signed), signed, perimeter, _box([p[0] for p in pts], [p[1] for p in pts])))
        outer = max(range(len(measured)), key=lambda k: (measured[k][0], -k))
        area = measured[outer][0] - sum(m[0] for k, m in enumerate(measured) if k != outer)
        coordinates[0], coordinates[outer] = coordinates[outer], coordinates[0]
        measured[0], measured[outer] = measured[outer], measured[0]
        for k, m in enumerate(measured):
            if (m[1] > 0) != (k == 0):
                coordinates[k] = coordinates[k][::-1]
        return {"area": area, "perimeter": measured[0][2], "boundary": measured[0][3], "type": "Polygon"}


_PROBES = {
    "toShapely": lambda: Topology.toShapely([1.0, 2.0], None),
    "getXY": lambda: Topology.getXY({"type": "Point", "coordinates": [1.0, 2.0]}),
    "unions": lambda: Topology.unions([[[0.0, 0.0], [1.0, 1.0]]]),
    "intersections": lambda: Topology.intersections([[[0.0, 0.0], [1.0, 1.0]]]),
    "length": lambda: Topology.length([[0.0, 0.0], [1.0, 1.0]], 0),
    "area": lambda: Topology.area([[[0.0, 0.0], [1.0, 0.0], [1.0, 1.0]]], 0),
}


def topology_class():
    """Topology with a stand-in for every method it needs that is not built yet."""
    missing = {}
    for name, probe in _PROBES.items():
        try:
            probe()
        except NotImplementedError:
            missing[name] = StandIns.__dict__[name]
    return type("Topology", (Topology,), missing) if missing else Topology
