"""Sweeps the methods outside the spatial operations (Geometry's readers and writers, Topology's measures, build
and check, MapGrid, Projection, ProjectionHelper, Astronomy) with random arguments at their extremes, each call
watched from a parent process with the harness of tests/spatial_sweep.py: a crash, a hang past the time-out, a
runaway allocation or a SystemError is reported; answers are not compared, but in the curved family. Kept out of
the test suite.

    python tests/method_sweep.py random SEED COUNT [--workers 4] [--timeout 3] [--only Class.method,...] [--log FILE]
    python tests/method_sweep.py show SEED INDEX
    python tests/method_sweep.py shrink SEED INDEX
    python tests/method_sweep.py triage LOG... [--workers 3]

As in tests/spatial_sweep.py, a SEED of the form FAMILY/SEED draws from one family of input, any other from
the plain family:

    measured/SEED   the methods that take a geometry, given XYM and XYZM geometries with empty parts as shapely
                    geometries (from WKT, prepared, from ISO, extended and mixed-dimension WKB), as OGR
                    geometries, as WKT and WKB text; ProjectionHelper.project vertices of three to five ordinates
    hashed/SEED     the methods that hash or compare what a caller hands them (toKml, dumps, mostly to KML, and
                    Topology.check under every mask bit, its list holding some geometries twice) and every other
                    method that takes a geometry, each call in a thread of 64, 128 or 256 KB of stack (or the
                    main thread): every geometry a dictionary holding one value nested up to 400,000 deep as
                    in spatial_sweep's hashed family (a "type", a further ordinate, a vertex, a member)
    nested/SEED     every method, each call in a thread of 64, 128 or 256 KB of stack (or the main thread):
                    geometry arguments nested as in spatial_sweep's nested family, KML and GML text and lxml
                    elements nested up to 100,000 deep, shapely and OGR collections nested deep, coordinate
                    system text nested deep (PROJJSON, WKT) for ProjectionHelper, a self-referential list of
                    geometries for Topology.check, and for a method without a geometry one argument replaced by
                    a deep or self-referential list or dictionary or deep JSON text
    ordinates/SEED  ProjectionHelper.project with ordinates that are no real number (text, bytes, bytearray,
                    lists, tuples, None, bools, complex, objects, dictionaries, sets, huge ints) in x, y and the
                    others, in every geometry type and in collections, under source and target scales up to
                    2**63 and 10**30, negative and zero
    subclass/SEED   every method, numbers in every numeric slot (ordinates of dictionaries and coordinate lists,
                    which every geometry argument becomes but a shapely or OGR one, float and int parameters,
                    crs codes, angles, the scales of ProjectionHelper's constructor) replaced, one in ten to all
                    of them, by the sequences that read as numbers of tests/spatial_sweep.py's subclass family
                    (str, bytes, bytearray, list, tuple, deque and array.array subclasses, UserString, UserList,
                    a sequence written in Python, with __float__ or __index__), texts sometimes by such a str
                    subclass; ProjectionHelper.project under source scales up to 2**63 and 10**30
    curved/SEED     the methods that take a geometry but fromOgr (Geometry's readers and writers, getXY,
                    swapXY, the affine transforms, Topology.area, length, build and check, ProjectionHelper.project;
                    MapGrid takes none), most geometries (of check's list too) shapely collections holding curved
                    parts as in spatial_sweep's curved family (read from WKT or WKB, SRID 4326 or none, prepared or
                    not), now and then handed over as their WKB text. Where the class reads shapely geometries
                    through fromShapely (Geometry and Topology), the outcome, answer or error, is compared with
                    that of the same call through a subclass whose fromShapely is the package's own GeoJSON text
                    route, json.loads(shapely.to_geojson(g)), made in a forked child: fromShapely, loads, dumps
                    and the other writers, getXY, swapXY, area, length, build and check (and WKB text, read through
                    the package) meet what the route gives or fail as it does; toShapely, toWkb, toSvg and the
                    affine transforms, which hand the geometry to the package as it is, call no fromShapely and
                    must agree alike; project takes dictionaries only and is not compared
    nonfinite/SEED  the methods that take a geometry (as the measured family), most geometries (of check's list
                    too) drawn as in spatial_sweep's nonfinite family: collections nested up to four deep whose
                    members share vertices with infinite and NaN ordinates, repeated at once, at a ring's start
                    and before its closing vertex, in every form the method takes (OGR reads no NaN: such a
                    geometry reaches fromOgr as None); Topology's point predicates too, which place a
                    collection's own points (at such a vertex as well) whatever the point asked"""
import datetime
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import spatial_sweep as harness  # noqa: E402 - the sibling sweep holds the harness
from spatial_sweep import (DEPTHS, FORMS, NAMES, SHAPELY_DEPTHS, SPECIAL, STACKS, Deep, Draw, Geo, Loop,  # noqa: E402
                           Marker, Nest, Opaque, Shaper, ShapelyDeep, Text, Wrap, draw_measured, draw_nested, in_thread,
                           inf, nan, plant)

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


MEASURED_SHAPELY = ["shapely", "shapely", "prepared", "wkb iso", "wkb extended", "wkb mixed"]
OGR_DEPTHS = [10, 50, 100, 120, 200, 500, 1000]  # built by cloning, in time quadratic in the depth


def geometry(r, forms=FORMS):
    """A geometry argument in one of `forms`; in the measured family a measured one, in the nested family one
    nested deep or self-referential (as the forms allow: a shapely or OGR collection nested deep, a
    dictionary with a marker planted for ProjectionHelper.project)."""
    family = getattr(r, "family", "plain")
    if family == "measured":
        if forms == ["dict"]:  # ProjectionHelper.project: vertices of three to five ordinates
            return Geo(Shaper(r, r.choice([3, 4, 5]), r.choice([0.1, 0.25, 0.5])).geometry(), "dict")
        return draw_measured(r, MEASURED_SHAPELY if forms == ["shapely", "prepared"] else
                             forms if forms == ["ogr"] else harness.MEASURED_FORMS)
    if family == "nested" and r.random() < 0.8:
        if forms == ["dict"]:
            return Nest(plant(r, Shaper(r).geometry()))
        if forms == ["shapely", "prepared"]:
            return ShapelyDeep(r.choice(SHAPELY_DEPTHS), forms[r.randrange(2)] == "prepared")
        if forms == ["ogr"]:
            return OgrDeep(r.choice(OGR_DEPTHS))
        return draw_nested(r)
    return Geo(Shaper(r).geometry(), r.choice(forms))


class OgrDeep(Marker):
    """An OGR collection nested `depth` deep around a point."""

    def __init__(self, depth):
        self.depth = depth

    def __repr__(self):
        return f"OgrDeep({self.depth})"

    def build(self):
        from osgeo import ogr
        g = ogr.CreateGeometryFromWkt("POINT (1 2)")
        for _ in range(self.depth):
            c = ogr.Geometry(ogr.wkbGeometryCollection)
            c.AddGeometry(g)
            g = c
        return g

    def code(self):
        return f"deep_ogr({self.depth})"

    def smaller(self):
        if self.depth > 1:
            yield OgrDeep(self.depth // 2)


class ElementDeep(Marker):
    """A KML or GML element nested `depth` deep (Text of that kind, parsed without libxml2's depth bound)."""

    def __init__(self, kind, depth):
        self.kind, self.depth = kind, depth

    def __repr__(self):
        return f"ElementDeep({self.kind!r}, {self.depth})"

    def build(self):
        from lxml import etree
        return etree.fromstring(Text(self.kind, self.depth).build(), etree.XMLParser(huge_tree=True))

    def code(self):
        return f"etree.fromstring({Text(self.kind, self.depth).code()}, etree.XMLParser(huge_tree=True))"

    def smaller(self):
        if self.depth > 1:
            yield ElementDeep(self.kind, self.depth // 2)


CRS_TEXTS = ["projjson object", "projjson array", "crs wkt", "crs wkt brackets", "json array"]


def nested_value(r, method):
    """A deep or self-referential value for an argument that takes no geometry (text of a coordinate system
    for ProjectionHelper)."""
    depth = r.choice(DEPTHS)
    if method.startswith("ProjectionHelper") and r.random() < 0.6:
        return Text(r.choice(CRS_TEXTS), depth)
    return r.choice([Deep(1.0, depth), Deep([], depth), Loop([]), Loop([1.0]), Wrap({}, depth, "crs"),
                     Text("json array", depth)])


def has_marker(args):
    return any(isinstance(a, Marker) or isinstance(a, list) and any(isinstance(b, Marker) for b in a) for a in args)


ODD_ORDINATES = ["1", "", "-2.5", "nan", "1e400", "x" * 3, b"1", b"", bytearray(b"1"), [1.0], [], (1.0,), (),
                 None, True, False, 1 + 0j, Opaque(), 10 ** 400, -10 ** 30, 2 ** 63, {"x": 1}, {1.0}]
ODD_SCALES = [2 ** 32, 2 ** 32, 2 ** 31, 2 ** 33, 2 ** 40, 2 ** 62, 2 ** 63 - 1, 2 ** 63, 10 ** 30, -2 ** 32, -1, 0, 1,
              1000, 10 ** 6]


def odd_ordinates(r, g):
    """The geometry dictionary g with ordinates (x and y most often, which the source scale multiplies)
    replaced by values that are no real number: text, bytes, sequences, None, complex, objects, huge ints."""
    chance = r.choice([0.05, 0.3, 1.0])
    vertices = []

    def walk(value):
        if isinstance(value, dict):
            for member in value.get("geometries", []):
                walk(member)
            walk(value.get("coordinates"))
        elif isinstance(value, list) and value and all(isinstance(x, float) for x in value):
            vertices.append(value)
        elif isinstance(value, list):
            for item in value:
                walk(item)

    walk(g)
    for v in vertices:
        for k in range(len(v)):
            if r.random() < (chance if k < 2 else chance / 4):
                v[k] = r.choice(ODD_ORDINATES)
    if vertices and not any(not isinstance(x, float) for v in vertices for x in v[:2]):
        vertices[0][r.randrange(2)] = r.choice(ODD_ORDINATES)
    return g


def odd_project(r):
    """ProjectionHelper.project with non-real ordinates under large, negative or zero source and target scales."""
    scales = [r.choice(ODD_SCALES), r.choice(ODD_SCALES) if r.random() < 0.5 else 1]
    if r.random() < 0.3:
        scales.reverse()
    width = r.choice([None, None, 3, 4, 5])
    g = odd_ordinates(r, Shaper(r, width).geometry())
    return [[r.choice(PROJECTIONS[:8]), r.choice(PROJECTIONS[:8]), *scales], Geo(g, "dict")]


def sheet_code(r):
    if r.random() < 0.6:
        code = list(r.choice(CODE_SHAPES))
        for _ in range(r.choice([0, 0, 1, 2])):
            code[r.randrange(len(code))] = r.choice(CODE_CHARS)
        return "".join(code)
    return "".join(r.choice(CODE_CHARS) for _ in range(r.randint(0, 16)))


def xml_text(r, kind):
    """A small KML or GML geometry with random ordinates, sometimes cut short or nested deep; in the nested
    family mostly text or an element nested deeper."""
    if getattr(r, "family", "plain") == "nested" and r.random() < 0.8:
        depth = r.choice(DEPTHS)
        return Text(kind, depth) if r.random() < 0.6 else ElementDeep(kind, min(depth, 20000))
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


def real_ordinates(arg):
    """Whether every ordinate of a geometry argument drawn as a dictionary is a float."""
    return isinstance(arg, Geo) and all(isinstance(x, float) for v in harness.vertices([arg]) for x in v)


KNOWN = [  # (label, methods, kinds, predicate of the arguments), as in spatial_sweep.KNOWN
    ("ProjectionHelper: EPSG:3857 to 4326 with an infinite x (also one that the source scale makes infinite)",
     {"ProjectionHelper.project"}, {"hang"}, lambda a: a[0][0] in (3857, "EPSG:3857") and real_ordinates(a[1])),
    # Found by this sweep: the label search spends its budget of squares on a sliver for seconds, for about a
    # minute when a ring holds an infinity and the distances come from the package.
    ("found: Topology.build, the label search of a sliver", {"Topology.build"}, {"hang"}, lambda a: True),
]


def materialise(arg):
    if isinstance(arg, Geo) and arg.form == "ogr":
        from osgeo import ogr
        return ogr.CreateGeometryFromWkt(harness.wkt(arg.geometry, arg.dims))
    if isinstance(arg, list) and arg and not all(map(harness.geometry_like, arg)):
        return [materialise(a) for a in arg]  # ProjectionHelper.project's coordinate systems
    return harness.materialise(arg)


def code(arg):
    if isinstance(arg, Geo) and arg.form == "ogr":
        return f"ogr.CreateGeometryFromWkt({harness.wkt(arg.geometry, arg.dims)!r})"
    return harness.code(arg)


# The methods each family draws from: the measured family those that take a geometry, the ordinates family
# ProjectionHelper.project alone, the nested family every method.
GEOMETRY_METHODS = sorted(m for m in ARGUMENTS if m.startswith("Geometry.") and m not in
                          ("Geometry.fromKml", "Geometry.fromGml")) + \
    ["ProjectionHelper.project", "Topology.area", "Topology.build", "Topology.check", "Topology.length"]
FAMILY_METHODS = {"measured": GEOMETRY_METHODS, "ordinates": ["ProjectionHelper.project"]}


def method_call(method, cls=None):
    """The callable of "Class.method", through `cls` when given (a subclass), else the module's class."""
    from models import ellipsoid
    owner, name = method.split(".")
    cls = cls or getattr(ellipsoid, owner)
    if name == "__init__":
        return cls
    if name == "project":
        return lambda crs, g: cls(*crs).project(g)
    if name == "grid":
        return lambda *a: [cell for _, cell in zip(range(GRID_ITEMS), cls.grid(*a))]
    return getattr(cls, name)


class MethodSweep:
    """A case is (method, arguments), or (method, arguments, stack) in the nested family, whose call runs in a
    thread of that stack size."""
    path = os.path.abspath(__file__)
    methods = sorted(ARGUMENTS)
    families = ("measured", "nested", "ordinates")
    names = {**NAMES, "datetime": datetime, "OgrDeep": OgrDeep, "ElementDeep": ElementDeep}
    known_faults = KNOWN

    def __init__(self, only=None):
        self.only = sorted(only) if only else None

    def chosen(self, family):
        pool = FAMILY_METHODS.get(family, self.methods)
        return [m for m in pool if m in self.only] if self.only else pool

    def method_at(self, seed, i):
        r = Draw(seed, i, self.families)
        chosen = self.chosen(r.family)
        return chosen[r.randrange(len(chosen))]

    def case(self, seed, i):
        r = Draw(seed, i, self.families)
        chosen = self.chosen(r.family)
        method = chosen[r.randrange(len(chosen))]
        if r.family == "ordinates":
            return method, odd_project(r)
        args = ARGUMENTS[method](r)
        if r.family != "nested":
            return method, args
        if method == "Topology.check" and r.random() < 0.2:
            args[0] = Loop(args[0])
        if args and not has_marker(args):
            k = r.randrange(len(args))
            if method == "ProjectionHelper.project":
                args[0][r.randrange(2)] = nested_value(r, method)
            else:
                args[k] = nested_value(r, method)
        return method, args, r.choice(STACKS)

    def method(self, case):
        return case[0]

    def code(self, case):
        method, args, stack = (*case, None)[:3]
        owner, name = method.split(".")
        if owner == "ProjectionHelper" and name == "project":
            crs = "[" + ", ".join(map(code, args[0])) + "]"
            if stack is not None:
                return f"in_thread({stack}, lambda crs, g: ProjectionHelper(*crs).project(g), {crs}, {code(args[1])})"
            return f"ProjectionHelper(*{crs}).project({code(args[1])})"
        if stack is not None:
            call = "ProjectionHelper" if name == "__init__" else \
                f"lambda *a: list(itertools.islice({method}(*a), {GRID_ITEMS}))" if name == "grid" else method
            return f"in_thread({stack}, {call}, {', '.join(map(code, args))})"
        call = f"{method}({', '.join(map(code, args))})"
        return f"ProjectionHelper({call[len(method) + 1:]}" if name == "__init__" else \
            f"list(itertools.islice({call}, {GRID_ITEMS}))" if name == "grid" else call

    def run(self, case, say):
        method, args, stack = (*case, None)[:3]
        call = method_call(method)
        say("B")
        values = [materialise(a) for a in args]
        say("R")
        try:
            in_thread(stack, call, *values)
        except (SystemError, MemoryError):
            raise
        except Exception:  # noqa: BLE001 - errors are answers here
            pass
        say("D")
        del values



# ---- the hashed family: deep values where the module hashes or compares ---------------------------------------------

# The methods that hash or compare what a caller hands them, drawn most often, and every other that takes a
# geometry; the masks that count end points under every bit.
HASHED_METHODS = ["Geometry.dumps", "Geometry.toKml"] * 3 + ["Topology.check"] * 6 + GEOMETRY_METHODS
HASHED_MASKS = [31, 31, 1, 2, 4, 6, 8, 16, 32, 64, -1, 2 ** 63]


def hashed_arguments(r, method):
    """A method's arguments in the hashed family: every geometry a dictionary with a Keyed value planted (see
    spatial_sweep.plant_keyed); Topology.check's list holds some of them twice, so that equal values made apart
    are counted together, under any mask; dumps writes KML most often."""
    args = ARGUMENTS[method](r)
    if method == "Topology.check":
        planted = [harness.plant_keyed(r, Shaper(r).geometry()) for _ in range(r.randint(1, 3))]
        return [planted + [r.choice(planted) for _ in range(r.randint(0, 3))], r.choice(HASHED_MASKS)]
    args = [harness.plant_keyed(r, a.geometry) if isinstance(a, Geo) else a for a in args]
    if method == "Geometry.dumps" and r.random() < 0.7:
        args[1] = "kml"
    return args


FAMILY_METHODS["hashed"] = HASHED_METHODS
MethodSweep.families += ("hashed",)
MethodSweep.case = harness.hashed_case(MethodSweep.case, hashed_arguments)


# ---- the subclass family: sequences that read as numbers --------------------------------------------------------------

BIG_SCALES = [2 ** 30, 2 ** 32, 2 ** 62, 2 ** 63 - 1, 2 ** 63, 10 ** 30, 1000, 2]
PACKAGE_ONLY = {"Geometry.fromShapely", "Geometry.fromOgr"}  # their geometry is a package's object


def method_subclass_case(self, seed, i, drawn=MethodSweep.case):
    """The case drawn as in the plain family, then its numbers replaced (harness.subclassed); the scales of
    ProjectionHelper.project stay integers, most often large, and its crs codes are replaced more rarely, so
    that the ordinates meet them."""
    case = drawn(self, seed, i)
    if Draw(seed, i, self.families).family != "subclass":
        return case
    method, args = case
    r = harness.subclass_draw(seed, i)
    chance = r.choice(harness.SUB_CHANCES)
    if method == "ProjectionHelper.project":
        systems = args[0]
        scales = [r.choice(BIG_SCALES) if r.random() < 0.8 else s for s in systems[2:]]
        return method, [harness.subclassed(r, systems[:2], chance / 5) + scales,
                        harness.subclassed(r, args[1], chance)]
    forms = () if method in PACKAGE_ONLY else ("dict", "list", "wkt", "wkb", "shapely", "prepared")
    return method, harness.subclassed(r, args, chance, forms)


MethodSweep.families += ("subclass",)
MethodSweep.case = method_subclass_case



# ---- the curved family: shapely collections holding curved parts ---------------------------------------------------

# The methods that take a geometry (Geometry's readers and writers, getXY, swapXY, the affine transforms,
# Topology.area, length, build and check, ProjectionHelper.project) but fromOgr, whose geometry is OGR's; MapGrid
# takes none.
CURVED_METHODS = [m for m in GEOMETRY_METHODS if m != "Geometry.fromOgr"]


def curved_argument(r, method):
    """A shapely collection holding curved parts, drawn as in spatial_sweep's curved family (a harness.Curved tree
    read from WKT or WKB, with SRID 4326 or none, prepared or not), now and then handed over as its WKB in
    hexadecimal, which the module reads through the package (not to fromShapely, which takes geometries only)."""
    dims = r.choice(harness.CURVED_DIMS)
    tree = harness.curved_tree(r, Shaper(r, harness.WIDTHS[dims]), dims)
    form = harness.curved_form(r)
    if method != "Geometry.fromShapely" and r.random() < 0.2:
        form = form.replace(" prepared", "") + " hex"
    return harness.Curved(tree, dims, form)


def method_curved_case(self, seed, i, drawn=MethodSweep.case):
    """The case drawn as in the plain family, then each geometry (of Topology.check's list too) a Curved one with
    a chance of 0.8."""
    r = Draw(seed, i, self.families)
    if r.family != "curved":
        return drawn(self, seed, i)
    chosen = self.chosen(r.family)
    method = chosen[r.randrange(len(chosen))]

    def curve(arg):
        if isinstance(arg, Geo):
            return curved_argument(r, method) if r.random() < 0.8 else arg
        if isinstance(arg, list) and arg and all(isinstance(a, Geo) for a in arg):
            return [curve(a) for a in arg]
        return arg
    return method, [curve(a) for a in ARGUMENTS[method](r)]


def routed_classes():
    """Subclasses of Geometry and Topology whose fromShapely is the package's own GeoJSON text route."""
    import json
    import shapely
    from models.ellipsoid import Geometry, Topology

    def route(cls, geometry):
        return json.loads(shapely.to_geojson(geometry))
    return {owner.__name__: type(f"Routed{owner.__name__}", (owner,), {"fromShapely": classmethod(route)})
            for owner in (Geometry, Topology)}


def answer_token(value):
    """A comparable text of an answer: shapely and OGR geometries by their WKB and WKT, XML elements by their text,
    the rest by repr."""
    import shapely
    from lxml import etree
    if isinstance(value, shapely.Geometry):
        return "shapely " + shapely.to_wkb(value, hex=True, include_srid=True, output_dimension=4)
    if hasattr(value, "ExportToIsoWkt"):
        return "ogr " + value.ExportToIsoWkt()
    if etree.iselement(value):
        return "xml " + etree.tostring(value).decode()
    return repr(value)


def method_outcome(method, args, cls=None):
    """The outcome of a call, its arguments built afresh: ("result", answer_token) or (error type, message)."""
    values = [materialise(a) for a in args]
    try:
        return "result", answer_token(method_call(method, cls)(*values))
    except Exception as e:  # noqa: BLE001 - an error is an answer to compare
        return type(e).__name__, str(e)[:300]


def method_curved_run(self, case, say, run=MethodSweep.run):
    """A curved case's call compared, where its class reads shapely geometries through fromShapely, with the same
    call through a subclass whose fromShapely is the package's GeoJSON text route, json.loads(shapely.to_geojson(g)),
    made in a forked child: fromShapely itself, and every method that reads a geometry through it (loads, dumps,
    the other writers, getXY, swapXY, area, length, build, check; WKB text too, which the module reads through the
    package), must answer or fail as they do on what that route gives, or fail as it does. The methods that hand a
    shapely geometry to the package as it is (toShapely, toWkb, toSvg, the affine transforms) call no fromShapely
    and must agree alike. Any other case runs as before."""
    method, args = case[0], case[1]
    if len(case) > 2 or not harness.curved_args(args):
        return run(self, case, say)
    say("B")
    values = [materialise(a) for a in args]
    say("R")
    try:
        ours = "result", answer_token(method_call(method)(*values))
    except (SystemError, MemoryError):
        raise
    except Exception as e:  # noqa: BLE001 - an error is an answer to compare
        ours = type(e).__name__, str(e)[:300]
    say("D")
    del values
    owner = method.split(".")[0]
    if owner not in ("Geometry", "Topology"):
        return None
    say("G")
    expected = harness.forked(lambda: method_outcome(method, args, routed_classes()[owner]))
    if expected == ours:
        return None
    return "wrong", f"{ours!r}, on the GeoJSON route {expected!r}"[:600]


FAMILY_METHODS["curved"] = CURVED_METHODS
MethodSweep.families += ("curved",)
MethodSweep.case = method_curved_case
MethodSweep.run = method_curved_run
harness.PHASES["G"] = " on the GeoJSON route"


# ---- the nonfinite family: collections whose members hold infinite and NaN ordinates ----------------------------

def nonfinite_geometry(r, forms=FORMS, drawn=geometry):
    """As spatial_sweep's nonfinite family draws them, in the forms the method takes (mostly those that keep
    repeated vertices where it takes every form); the plain draw now and then."""
    if getattr(r, "family", "plain") != "nonfinite" or r.random() >= 0.85:
        return drawn(r, forms)
    return harness.draw_nonfinite(r, harness.NONFINITE_FORMS if forms == FORMS else forms)


geometry = nonfinite_geometry
# The point predicates place the collection's own points before the caller's: at a repeated vertex the engine
# would crash at, whatever the longitude and latitude.
ARGUMENTS["Topology.containsPoint"] = lambda r: [geometry(r), number(r), number(r)]
ARGUMENTS["Topology.intersectsPoint"] = lambda r: [geometry(r), number(r), number(r)]
FAMILY_METHODS["nonfinite"] = GEOMETRY_METHODS + ["Topology.containsPoint", "Topology.intersectsPoint"]
MethodSweep.families += ("nonfinite",)

harness.PRELUDE += ("import itertools, datetime; from osgeo import ogr; from lxml import etree\n"
                    "def deep_ogr(n):\n"
                    "    g = ogr.CreateGeometryFromWkt('POINT (1 2)')\n"
                    "    for _ in range(n): c = ogr.Geometry(ogr.wkbGeometryCollection); c.AddGeometry(g); g = c\n"
                    "    return g\n")

if __name__ == "__main__":
    sys.exit(harness.cli(lambda only: MethodSweep(only.split(",") if only else None), sys.argv[1:]))
