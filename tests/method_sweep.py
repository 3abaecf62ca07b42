"""Sweeps the methods outside the spatial operations (Geometry's readers and writers, Topology's measures, build
and check, MapGrid, Projection, ProjectionHelper, Astronomy) with random arguments at their extremes, each call
watched from a parent process with the harness of tests/spatial_sweep.py: a crash, a hang past the time-out, a
runaway allocation or a SystemError is reported; answers are not compared. Kept out of the test suite.

    python tests/method_sweep.py random SEED COUNT [--workers 4] [--timeout 3] [--only Class.method,...] [--log FILE]
    python tests/method_sweep.py show SEED INDEX
    python tests/method_sweep.py shrink SEED INDEX
    python tests/method_sweep.py triage LOG..."""
import datetime
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import spatial_sweep as harness  # noqa: E402 - the sibling sweep holds the harness
from spatial_sweep import FORMS, SPECIAL, Geo, Shaper, inf, nan  # noqa: E402

NUMBERS = SPECIAL + [0.5, 1.0, -1.0, 2.5, 39.9, 45.0, 90.0, -90.0, 116.4, 180.0, -180.0, 360.0, -720.0, 1e15,
                     90.00000000000001, 180.00000000000003, 2 ** 53, 10 ** 20, 3, True]
INTEGERS = [0, 1, -1, 2, 3, 6, 12, 60, 500, 1000, 2000, 5000, 10000, 25000, 50000, 100000, 250000, 500000, 1000000,
            2 ** 31 - 1, 2 ** 31, 2 ** 63, -2 ** 63, 10 ** 30, 1.5, None]
CRS_CODES = [2000, 1980, 1954, 84, 0, -1, 4326, 3857, 4490, 4547, 2 ** 63, None]
SCALES = [1, 1, 0, -1, 1000, 10 ** 6, 2 ** 31, 2 ** 62, 2 ** 63 - 1, 2 ** 63, 10 ** 30, -2 ** 63]
PROJECTIONS = [4326, 3857, 4490, 4547, 2000, 32650, "EPSG:4326", "EPSG:3857", "EPSG:4979", "EPSG:4326+5773",
               "+proj=merc +lon_0=0", "+proj=tmerc +lon_0=117 +k=1 +x_0=500000", "+proj=longlat +datum=WGS84",
               "", None, 0, -1, 2 ** 40]
ANGLE_TEXTS = ["120°30′45.5″", "120.5", "-0", "nan", "inf", "1e308", "", "  ", "°′″", "120d30m45s", "1" * 400,
               "120°" * 50, "-120°30'", "120 30 45", "5e-324", "\u3000120°", "1_0", "٣"]
CODE_CHARS = "ABCDEFGHIJKLMNOPQRSTUVJ0123456789-()[]"
CODE_SHAPES = ["J50", "J50A001001", "J50B002002", "J50H001001", "J50I001001", "J50J001001", "J50K001001",
               "J-50", "J-50-A", "J-50-[1]", "J-50-1-(1)", "J-50-144-(64)-a", "J-50-5-(24)", "J-50-A-1", "A01",
               "V60", "J50G012012", "J50E004004", "j50", "J0", "J61", "J50A000000"]
FORMATS = ["json", "geojson", "wkt", "wkb", "kml", "gml", "svg", "WKT", "", "x", None]
ORIGINS = ["center", "centroid", (0.0, 0.0), (1.0, 2.0, 3.0), (nan, inf), "x", None]


def number(r):
    return r.choice(NUMBERS) if r.random() < 0.7 else r.uniform(-400, 400)


def maybe(r, value):
    return None if r.random() < 0.15 else value


def geometry(r, forms=FORMS):
    return Geo(Shaper(r).geometry(), r.choice(forms))


def sheet_code(r):
    if r.random() < 0.6:
        code = list(r.choice(CODE_SHAPES))
        for _ in range(r.choice([0, 0, 1, 2])):
            code[r.randrange(len(code))] = r.choice(CODE_CHARS)
        return "".join(code)
    return "".join(r.choice(CODE_CHARS) for _ in range(r.randint(0, 16)))


def xml_text(r, kind):
    """A small KML or GML geometry with random ordinates, sometimes cut short or nested deep."""
    xs = " ".join(",".join(harness.wkt_number(number(r)) for _ in range(r.choice([2, 2, 3]))) for _ in
                  range(r.randint(0, 5)))
    if kind == "kml":
        body = r.choice([f"<Point><coordinates>{xs}</coordinates></Point>",
                         f"<LineString><coordinates>{xs}</coordinates></LineString>",
                         f"<Polygon><outerBoundaryIs><LinearRing><coordinates>{xs}</coordinates></LinearRing>"
                         f"</outerBoundaryIs></Polygon>",
                         "<MultiGeometry>" * 50 + f"<Point><coordinates>{xs}</coordinates></Point>"
                         + "</MultiGeometry>" * 50])
    else:
        gml = xs.replace(",", " ")
        body = r.choice([f'<gml:Point xmlns:gml="http://www.opengis.net/gml"><gml:pos>{gml}</gml:pos></gml:Point>',
                         f'<gml:LineString xmlns:gml="http://www.opengis.net/gml"><gml:posList>{gml}'
                         f'</gml:posList></gml:LineString>',
                         f'<gml:Polygon xmlns:gml="http://www.opengis.net/gml"><gml:exterior><gml:LinearRing>'
                         f'<gml:posList>{gml}</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon>'])
    return body[:r.randint(0, len(body))] if r.random() < 0.1 else body


def moment(r):
    return [maybe(r, r.choice(INTEGERS + [2024, 1970, 9999, 10000, -1]))] + \
           [maybe(r, r.choice(INTEGERS + [1, 2, 12, 13, 28, 29, 31, 32, 23, 59, 60])) for _ in range(4)] + \
           [maybe(r, number(r))]


def conic(r):
    return [maybe(r, number(r)) for _ in range(2)] + [number(r) for _ in range(4)] + \
           [maybe(r, number(r)) for _ in range(2)] + [r.choice(CRS_CODES)]


ARGUMENTS = {  # "Class.method": its positional arguments drawn from a random.Random
    "Geometry.loads": lambda r: [geometry(r), r.choice([-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 4326, 2 ** 63, None])],
    "Geometry.dumps": lambda r: [geometry(r), r.choice(FORMATS)],
    "Geometry.fromKml": lambda r: [xml_text(r, "kml")],
    "Geometry.fromGml": lambda r: [xml_text(r, "gml")],
    "Geometry.fromShapely": lambda r: [geometry(r, ["shapely", "prepared"])],
    "Geometry.fromOgr": lambda r: [geometry(r, ["ogr"])],
    "Geometry.toSvg": lambda r: [geometry(r), number(r), maybe(r, r.choice(["red", "", "#fff", "\x00"])),
                                 maybe(r, number(r))],
    "Geometry.toKml": lambda r: [geometry(r)],
    "Geometry.toWkt": lambda r: [geometry(r)],
    "Geometry.toWkb": lambda r: [geometry(r), r.choice(CRS_CODES + [2 ** 31, -2 ** 31 - 1])],
    "Geometry.toShapely": lambda r: [geometry(r), r.choice(CRS_CODES + [2 ** 31, -2 ** 31 - 1])],
    "Geometry.toGml": lambda r: [geometry(r)],
    "Geometry.toOgr": lambda r: [geometry(r)],
    "Geometry.swapXY": lambda r: [geometry(r)],
    "Geometry.getXY": lambda r: [geometry(r), r.random() < 0.5],
    "Geometry.rotate": lambda r: [geometry(r), number(r), r.choice(ORIGINS)],
    "Geometry.scale": lambda r: [geometry(r), number(r), number(r), number(r), r.choice(ORIGINS)],
    "Geometry.skew": lambda r: [geometry(r), number(r), number(r), r.choice(ORIGINS)],
    "Geometry.translate": lambda r: [geometry(r), number(r), number(r), number(r)],
    "Topology.area": lambda r: [geometry(r), r.choice(CRS_CODES)],
    "Topology.length": lambda r: [geometry(r), r.choice(CRS_CODES)],
    "Topology.build": lambda r: [geometry(r)],
    "Topology.check": lambda r: [[geometry(r) for _ in range(r.randint(0, 4))], r.choice([31, 0, 1, 2, 4, 8, 16,
                                                                                          -1, 2 ** 63])],
    "MapGrid.map": lambda r: [number(r), number(r), r.choice(INTEGERS)],
    "MapGrid.grid": lambda r: [number(r), number(r), number(r), number(r), r.choice(INTEGERS[:12] + [-1, 30]),
                               r.random() < 0.5],
    "MapGrid.parse": lambda r: [sheet_code(r)],
    "MapGrid._MapGrid__corner1000000": lambda r: [sheet_code(r)],
    "Projection.angle": lambda r: [maybe(r, r.choice([number(r), r.choice(ANGLE_TEXTS)])),
                                   maybe(r, r.choice([number(r), r.choice(ANGLE_TEXTS)])),
                                   maybe(r, r.choice(INTEGERS[:8] + ["2", "2.5", "x", -5, 400]))],
    "Projection.zone": lambda r: [number(r), r.choice([6, 3, 0, 1, -6, 2 ** 63])],
    "Projection.centralMeridian": lambda r: [maybe(r, number(r)), maybe(r, r.choice(INTEGERS)),
                                             r.choice([6, 3, 0, 1, -6, 2 ** 63])],
    "Projection.webMercator": lambda r: [maybe(r, number(r)) for _ in range(4)],
    "Projection.gaussKruger": lambda r: [maybe(r, number(r)) for _ in range(5)] + [r.choice(CRS_CODES)],
    "Projection.albers": conic,
    "Projection.lambert": conic,
    "ProjectionHelper.definition": lambda r: [r.choice(["GaussKruger", "WebMercator", "albers", "lambert", " gauss ",
                                                        "", "x"]), r.choice(CRS_CODES)]
                                             + [maybe(r, number(r)), number(r), maybe(r, number(r))]
                                             + [number(r) for _ in range(3)],
    "ProjectionHelper.__init__": lambda r: [r.choice(PROJECTIONS), r.choice(PROJECTIONS), r.choice(SCALES),
                                            r.choice(SCALES)],
    "ProjectionHelper.project": lambda r: [[r.choice(PROJECTIONS[:8]), r.choice(PROJECTIONS[:8]), r.choice(SCALES),
                                            r.choice(SCALES)], geometry(r, ["dict"])],
    "Astronomy.UTCtoJulian": lambda r: moment(r),
    "Astronomy.JulianToUTC": lambda r: [number(r) if r.random() < 0.7 else r.uniform(-1e7, 1e7)],
    "Astronomy._Astronomy__to2000Year": lambda r: [datetime.datetime(r.randint(1, 9999), r.randint(1, 12),
                                                                     r.randint(1, 28), r.randint(0, 23))],
    "Astronomy._Astronomy__rightAscension": lambda r: [number(r), number(r)],
    "Astronomy._Astronomy__declination": lambda r: [number(r), number(r)],
    "Astronomy._Astronomy__azimuth": lambda r: [number(r), number(r), number(r)],
    "Astronomy._Astronomy__altitude": lambda r: [number(r), number(r), number(r)],
    "Astronomy._Astronomy__siderealTime": lambda r: [number(r), number(r)],
    "Astronomy._Astronomy__solarMeanAnomaly": lambda r: [number(r)],
    "Astronomy._Astronomy__eclipticLongitude": lambda r: [number(r)],
    "Astronomy._Astronomy__sunCoords": lambda r: [number(r)],
    "Astronomy.sun": lambda r: [number(r), number(r), number(r)] + moment(r),
    "Astronomy.moon": lambda r: [number(r), number(r), number(r)] + moment(r),
    "Astronomy.geostationarySatellite": lambda r: [number(r) for _ in range(4)],
}

GRID_ITEMS = 5000  # a graticule is read this far

KNOWN = [  # (label, methods, kinds, predicate of the arguments), as in spatial_sweep.KNOWN
    ("ProjectionHelper: EPSG:3857 to 4326 with an infinite x (also one that the source scale makes infinite)",
     {"ProjectionHelper.project"}, {"hang"}, lambda a: a[0][0] in (3857, "EPSG:3857")),
    # Found by this sweep: the label search spends its budget of squares on a sliver for seconds, for about a
    # minute when a ring holds an infinity and the distances come from the package.
    ("found: Topology.build, the label search of a sliver", {"Topology.build"}, {"hang"}, lambda a: True),
]


def materialise(arg):
    if isinstance(arg, Geo) and arg.form == "ogr":
        from osgeo import ogr
        return ogr.CreateGeometryFromWkt(harness.wkt(arg.geometry))
    return harness.materialise(arg)


def code(arg):
    if isinstance(arg, Geo) and arg.form == "ogr":
        return f"ogr.CreateGeometryFromWkt({harness.wkt(arg.geometry)!r})"
    return harness.code(arg)


class MethodSweep:
    path = os.path.abspath(__file__)
    methods = sorted(ARGUMENTS)
    names = {"Geo": Geo, "nan": nan, "inf": inf, "datetime": datetime}
    known_faults = KNOWN

    def __init__(self, only=None):
        self.chosen = sorted(only) if only else self.methods

    def method_at(self, seed, i):
        return self.chosen[random.Random(f"{seed}:{i}").randrange(len(self.chosen))]

    def case(self, seed, i):
        r = random.Random(f"{seed}:{i}")
        method = self.chosen[r.randrange(len(self.chosen))]
        return method, ARGUMENTS[method](r)

    def method(self, case):
        return case[0]

    def code(self, case):
        method, args = case
        owner, name = method.split(".")
        if owner == "ProjectionHelper" and name == "project":
            return f"ProjectionHelper(*{args[0]!r}).project({code(args[1])})"
        call = f"{method}({', '.join(map(code, args))})"
        return f"ProjectionHelper({call[len(method) + 1:]}" if name == "__init__" else \
            f"list(itertools.islice({call}, {GRID_ITEMS}))" if name == "grid" else call

    def run(self, case, say):
        from models import ellipsoid
        method, args = case
        owner, name = method.split(".")
        cls = getattr(ellipsoid, owner)
        values = [materialise(a) for a in args]
        try:
            if name == "__init__":
                cls(*values)
            elif name == "project":
                cls(*values[0]).project(values[1])
            elif name == "grid":
                for _, _ in zip(range(GRID_ITEMS), cls.grid(*values)):
                    pass
            else:
                getattr(cls, name)(*values)
        except (SystemError, MemoryError):
            raise
        except Exception:  # noqa: BLE001 - errors are answers here
            pass


harness.PRELUDE += "import itertools, datetime; from osgeo import ogr\n"

if __name__ == "__main__":
    sys.exit(harness.cli(lambda only: MethodSweep(only.split(",") if only else None), sys.argv[1:]))
