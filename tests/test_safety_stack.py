"""Deep caller nesting in threads with small stacks: RecursionError, never a crash.

The libraries the module hands caller data to (shapely, GEOS, the host's json
and repr, pygml, OGR, PROJ's JSON through json.loads) recurse per level of
nesting without looking at the stack. Each case runs in a child process, in
threads of 64, 128 and 256 KB, so that a crash fails the test instead of
ending the test run; ordinary and moderately nested inputs give there what
they give in the main thread."""
import json
import os

import pytest
import shapely
from osgeo import ogr

from conftest import run_child
from models.ellipsoid import Geometry, ProjectionHelper, Topology

HERE = os.path.dirname(os.path.abspath(__file__))

STACKS = [64, 128, 256]

# What the child knows: builders of deep inputs, and a subclass whose
# overrides hand every member back to the module through super().
PRELUDE = f"import sys; sys.path.insert(0, {HERE!r})\nfrom conftest import in_small_thread\n" + """
import json, threading, types
import shapely
from lxml import etree
from osgeo import ogr
from models.ellipsoid import Geometry, MapGrid, Projection, ProjectionHelper, Topology

def deep_list(n, leaf):
    for _ in range(n):
        leaf = [leaf]
    return leaf

def deep_point(n):
    return {"type": "Point", "coordinates": deep_list(n, [1.0, 2.0])}

def deep_tuple(n, leaf=(1.0, 2.0)):
    for _ in range(n):
        leaf = (leaf,)
    return leaf

def deep_frozenset(n):
    leaf = frozenset([1.0])
    for _ in range(n):
        leaf = frozenset([leaf])
    return leaf

def deep_slice(n):
    leaf = 1.0
    for _ in range(n):
        leaf = slice(leaf)
    return leaf

def deep_alias(n):
    # list[...] and ... | None in turn: the host's hash of either goes on into the other
    v = int
    for i in range(n):
        v = list[v] if i % 2 else v | None
    return v

def deep_method(n):
    v = len
    for _ in range(n):
        v = types.MethodType(v, 1)
    return v

def points(*ordinates):
    # one point per ordinate, each [1.0, 2.0, ordinate]
    return [{"type": "Point", "coordinates": [1.0, 2.0, o]} for o in ordinates]

def end_ordinate(ordinate):
    # two lines meeting at an end point that carries `ordinate` as its third ordinate
    return [{"type": "LineString", "coordinates": [[0.0, 0.0, ordinate], [1.0, 1.0]]},
            {"type": "LineString", "coordinates": [[0.0, 0.0, ordinate], [2.0, 2.0]]}]

LINES = {"type": "MultiLineString", "coordinates": [[[0.0, 0.0], [1.0, 1.0]], [[2.0, 2.0], [3.0, 3.0]]]}

def deep_collection(n, leaf=None):
    g = leaf or {"type": "Point", "coordinates": [1.0, 2.0]}
    for _ in range(n):
        g = {"type": "GeometryCollection", "geometries": [g]}
    return g

def wkb_collection(n):
    return "010700000001000000" * n + "0101000000000000000000F03F0000000000000040"

def shapely_collection(n):
    return shapely.from_wkb(bytes.fromhex(wkb_collection(n)))

def holed_collection(n):
    # a polygon with an empty interior ring, which the spatial guards copy without it, n collections down
    holed = shapely.to_wkb(shapely.from_wkt("POLYGON ((0 0, 4 0, 4 4, 0 0), EMPTY)"), hex=True)
    return shapely.from_wkb(bytes.fromhex("010700000001000000" * n + holed))

def z_twice_collection(n):
    # each level's first member a point whose z both the extended flag and ISO's 1000 give
    point = "01E9030080" + "000000000000F03F" * 3
    return ("010700000002000000" + point) * n + "0101000000000000000000F03F0000000000000040"

class SubCollection(shapely.GeometryCollection):
    __slots__ = ()

def as_subclass(g):
    g.__class__ = SubCollection
    return g

def ogr_collection(n):
    g = ogr.CreateGeometryFromWkt("POINT (1 2)")
    for _ in range(n):
        c = ogr.Geometry(ogr.wkbGeometryCollection)
        c.AddGeometryDirectly(g)
        g = c
    return g

def deep_ordinate(n):
    x = deep_list(n, 1.0)
    return {"type": "LineString", "coordinates": [[x, 1.0], [x, 1.0], [2.0, 3.0]]}

PROJJSON = {"type": "GeographicCRS", "name": "WGS 84", "datum": {"type": "GeodeticReferenceFrame",
            "name": "World Geodetic System 1984", "ellipsoid": {"name": "WGS 84", "semi_major_axis": 6378137,
            "inverse_flattening": 298.257223563}}, "coordinate_system": {"subtype": "ellipsoidal", "axis": [
            {"name": "lat", "abbreviation": "lat", "direction": "north", "unit": "degree"},
            {"name": "lon", "abbreviation": "lon", "direction": "east", "unit": "degree"}]}}

def projjson(n):
    return json.dumps({**PROJJSON, "remarks": deep_list(n, 1)})

class G(Geometry):
    @classmethod
    def getXY(cls, geometry, endpoint=False):
        return super().getXY(geometry, endpoint)

    @classmethod
    def toWkt(cls, geometry):
        return super().toWkt(geometry)

    @classmethod
    def swapXY(cls, geometry):
        return super().swapXY(geometry)

class WestDeep(Topology):
    # the members' west bounds, which build's min compares, nested deep
    @classmethod
    def length(cls, coordinates, crs=0):
        result = super().length(coordinates, crs)
        result["boundary"]["west"] = deep_list(1000, 1.0)
        return result

POINT = {"type": "Point", "coordinates": [3.0, 2.0]}

def comparable(r):
    if isinstance(r, shapely.Geometry):
        return ("shapely", r.wkb_hex)
    if etree.iselement(r):
        return ("element", etree.tostring(r).decode())
    if isinstance(r, ogr.Geometry):
        return ("ogr", r.ExportToIsoWkt())
    if isinstance(r, ProjectionHelper):
        return ("helper", r.project({"type": "Point", "coordinates": [10.0, 20.0]}))
    return ("value", repr(r))

def outcome(call):
    try:
        return comparable(call())
    except BaseException as e:
        return (type(e).__name__, str(e)[:200])

def in_thread(kb, call):
    return in_small_thread(kb, lambda: outcome(call))
"""

# Each case as run in the child: `A` is built in the main thread, the call
# is made in the small thread, and again in the main thread on a new `A`.
RUN = """
for setup, call in CASES:
    print("START", call, flush=True)
    A = eval(setup)
    small = in_thread(KB, lambda: eval(call))
    A = eval(setup)
    main = outcome(lambda: eval(call)) if COMPARE else None
    print(json.dumps([list(small), list(main) if main else None]), flush=True)
"""


def run_cases(kb, cases, compare):
    """[small-thread outcome, main-thread outcome or None] per case; a case
    that ends the child is ["crash", its exit status], and the rest run on."""
    results = []
    while len(results) < len(cases):
        rest = cases[len(results):]
        p = run_child(f"KB = {kb}\nCASES = {rest!r}\nCOMPARE = {compare}\n" + RUN, prelude=PRELUDE, timeout=300)
        results += [json.loads(line) for line in p.stdout.splitlines() if not line.startswith("START")]
        if p.returncode != 0:
            results.append([["crash", p.returncode], None])
    return results


# Nesting beyond what a 256 KB stack holds for the code it reaches.
HOSTILE = [
    ("deep_point(1000)", "Geometry.toShapely(A)"),
    ("deep_point(1000)", "Geometry.toWkb(A)"),
    ("deep_point(1000)", "Geometry.toSvg(A)"),
    ("deep_point(1000)", "Geometry.rotate(A, 10.0)"),
    ("deep_point(1000)", "Topology.contains(A, POINT)"),
    ("deep_collection(500)", "Geometry.toSvg(A)"),
    ("shapely_collection(1000)", "Geometry.fromShapely(A)"),
    ("shapely_collection(1000)", "Geometry.toSvg(A)"),
    ("shapely_collection(1000)", "Topology.intersects(A, POINT)"),
    ("(shapely_collection(500), shapely_collection(500))", "Topology.equal(*A)"),
    ("shapely_collection(1000)", "Projection.angle(A)"),
    ("ogr_collection(1000)", "Projection.angle(A)"),
    ("wkb_collection(1000)", "Geometry.loads(A)"),
    ("z_twice_collection(1000)", "Geometry.loads(A)"),
    ("as_subclass(shapely_collection(1000))", "Geometry.fromShapely(A)"),
    ("[None, 5, as_subclass(shapely_collection(1000))]", "Projection.angle(A)"),
    ("json.dumps(deep_point(1000))", "Geometry.loads(A)"),
    ("deep_point(1000)", "Geometry.toOgr(A)"),
    ("deep_point(1000)", "Geometry.dumps(A)"),
    ("deep_point(1000)", "Geometry.toGml(A)"),
    ("{'type': deep_list(1000, 'x'), 'coordinates': [1.0, 2.0]}", "Geometry.toGml(A)"),
    ("deep_ordinate(1000)", "Geometry.toWkt(A)"),
    ("deep_ordinate(1000)", "Geometry.toKml(A)"),
    ("deep_ordinate(1000)", "Geometry.loads(A)"),
    ("{'type': 'Point', 'coordinates': [deep_list(1000, 1.0), 1.0]}", "Topology.build(A)"),
    ("{'type': 'Polygon', 'coordinates': deep_list(1000, [1.0, 2.0])}", "Topology.build(A)"),
    ("(lambda b: b.append(b) or {'type': 'Polygon', 'coordinates': [b]})([])", "Topology.build(A)"),
    ("{'type': 'GeometryCollection', 'geometries': [{'type': 'Polygon', 'coordinates': deep_list(1000, [1.0, 2.0])}]}",
     "Topology.build(A)"),
    ("deep_list(1400, 1.0)", "Projection.angle(A)"),
    ("ogr_collection(1000)", "Geometry.fromOgr(A)"),
    ("projjson(1000)", "ProjectionHelper(sourceProjection=A, targetProjection=4326)"),
    ("'{\"type\": \"GeographicCRS\", \"name\": \"x\", \"datum\": ' + '[' * 100000 + ']' * 100000 + '}'",
     "ProjectionHelper(sourceProjection=A, targetProjection=4326)"),
    ("{'type': 'Point', 'coordinates': [1.0, 2.0], 'crs': {'type': 'name', 'properties': {'name': projjson(1000)}}}",
     "Geometry.toOgr(A)"),
    ("deep_list(1000, 1.0)", "ProjectionHelper.definition('Lambert', 2000, 0.0, 45.0, A)"),
    ("deep_list(1000, 1.0)", "ProjectionHelper.definition('GaussKruger', 2000, falseEasting=A)"),
    # values the host hashes (its tuple hash counts nothing) or compares with an equal one
    ("{'type': deep_tuple(5000), 'coordinates': [1.0, 2.0]}", "Geometry.toKml(A)"),
    ("{'type': deep_tuple(5000), 'coordinates': [1.0, 2.0]}", "Geometry.dumps(A, 'kml')"),
    ("{'type': deep_slice(5000), 'coordinates': [1.0, 2.0]}", "Geometry.toKml(A)"),
    ("{'type': shapely_collection(3000), 'coordinates': [1.0, 2.0]}", "Geometry.toKml(A)"),
    ("points(deep_tuple(5000)) * 2", "Topology.check(A)"),
    ("points(deep_tuple(1000), deep_tuple(1000))", "Topology.check(A)"),
    ("points(deep_frozenset(1000), deep_frozenset(1000))", "Topology.check(A)"),
    ("points(shapely_collection(300), shapely_collection(300))", "Topology.check(A)"),
    ("end_ordinate(deep_tuple(5000))", "Topology.check(A, 2)"),
    ("end_ordinate(deep_tuple(5000))", "Topology.check(A, 4)"),
    ("end_ordinate(deep_tuple(5000))", "Topology.check(A, 32)"),
    ("end_ordinate(deep_tuple(1000)) + end_ordinate(deep_tuple(1000))", "Topology.check(A, 2)"),
    ("[{'type': 'LineString', 'coordinates': [deep_tuple(5000), [1.0, 1.0]]}]", "Topology.check(A, 64)"),
    ("LINES", "WestDeep.build(A)"),
    # the truth of a shapely geometry (whether it is empty) and the text of slices walk their nesting too
    ("{'type': shapely_collection(3000), 'coordinates': []}", "Geometry.toWkt(A)"),
    ("[{'type': shapely_collection(3000), 'coordinates': []}]", "Topology.check(A)"),
    ("shapely_collection(3000)", "Geometry.getXY({'type': 'LineString', 'coordinates': [[0.0, 0.0], [1.0, 1.0]]}, A)"),
    ("{'type': 'Point', 'coordinates': [1.0, deep_slice(1000)]}", "Geometry.toWkt(A)"),
    ("{'type': deep_slice(1000), 'coordinates': [1.0, 2.0]}", "Geometry.toGml(A)"),
    ("shapely_collection(3000)", "list(MapGrid.grid(40.0, 39.0, 116.0, 117.0, 5, A))"),
    ("{'type': shapely_collection(3000), 'coordinates': [1.0, 2.0]}", "ProjectionHelper(4326, 3857).project(A)"),
    ("{'type': deep_alias(5000), 'coordinates': [1.0, 2.0]}", "Geometry.toKml(A)"),
    ("points(deep_alias(5000)) * 2", "Topology.check(A)"),
    ("points(deep_method(5000)) * 2", "Topology.check(A)"),
]

# Members handed back to the module through an override that calls super():
# body and override take turns on the C stack.
OVERRIDES = [
    ("deep_collection(200)", "G.getXY(A)"),
    ("deep_collection(200)", "G.toWkt(A)"),
    ("deep_collection(200)", "G.swapXY(A)"),
    ("deep_collection(200)", "G.dumps(A, 'wkt')"),
]


@pytest.mark.parametrize("cases", [HOSTILE, OVERRIDES], ids=["foreign", "overrides"])
@pytest.mark.parametrize("kb", STACKS)
def test_deep_nesting_raises_recursion_error_in_small_threads(kb, cases):
    results = run_cases(kb, cases, compare=False)
    assert [(call, small[0]) for (_, call), (small, _) in zip(cases, results)] == \
        [(call, "RecursionError") for _, call in cases]
    assert all(small[1].startswith("maximum recursion depth exceeded") for small, _ in results)


# Ordinary inputs, and self-containing ones that the host's writers stop at.
ORDINARY = [
    ("{'type': 'Point', 'coordinates': [1.0, 2.0]}", "Geometry.toShapely(A, 4326)"),
    ("{'type': 'Polygon', 'coordinates': [[[0, 0], [1, 0], [1, 1], [0, 0]]]}", "Geometry.toWkb(A)"),
    ("deep_collection(3)", "Geometry.toSvg(A)"),
    ("deep_collection(3)", "Geometry.rotate(A, 10.0)"),
    ("deep_collection(3)", "Topology.contains(A, POINT)"),
    ("shapely_collection(3)", "Geometry.fromShapely(A)"),
    ("shapely_collection(3)", "Topology.intersects(A, POINT)"),
    ("wkb_collection(3)", "Geometry.loads(A)"),
    ("z_twice_collection(3)", "Geometry.loads(A)"),
    ("as_subclass(shapely_collection(3))", "Geometry.fromShapely(A)"),
    ("[None, 5, as_subclass(shapely_collection(3))]", "Projection.angle(A)"),
    ("None", "Geometry.fromShapely(A)"),
    ("object()", "Geometry.fromShapely(A)"),
    ("json.dumps(deep_collection(3))", "Geometry.loads(A)"),
    ("deep_collection(3)", "Geometry.toOgr(A)"),
    ("deep_collection(3)", "Geometry.dumps(A)"),
    ("deep_collection(3)", "Geometry.toGml(A)"),
    ("deep_collection(3)", "Geometry.toWkt(A)"),
    ("ogr_collection(3)", "Geometry.fromOgr(A)"),
    ("json.dumps(PROJJSON)", "ProjectionHelper(sourceProjection=A, targetProjection=4326)"),
    ("'GEOGCS[\"x\",' + 'DATUM[\"d\",' * 5000 + 'DATUM[\"d\"]' + ']' * 5001", "ProjectionHelper(A, 4326)"),
    ("'GEOGCRS[' + '[' * 50000 + '1' + ']' * 50001", "ProjectionHelper(4326, A)"),
    ("'12.5'", "Projection.angle(A)"),
    ("deep_collection(3)", "G.getXY(A)"),
    ("deep_collection(3)", "G.toWkt(A)"),
    ("deep_collection(3)", "G.swapXY(A)"),
    ("(lambda a: a.append(a) or {'type': 'Point', 'coordinates': a})([1.0, 2.0])", "Geometry.toOgr(A)"),
    ("(lambda a: a.append(a) or {'type': 'Point', 'coordinates': a})([1.0, 2.0])", "Geometry.toGml(A)"),
    ("(lambda a: a.append(a) or {'type': 'Point', 'coordinates': [1.0, a]})([1.0, 2.0])", "Geometry.toWkt(A)"),
    # the host's hash stops at a list before it reaches the deep part, and counts the points in order
    ("{'type': (1.0, [1.0], deep_tuple(100000)), 'coordinates': [1.0, 2.0]}", "Geometry.toKml(A)"),
    ("points(([1.0], deep_tuple(100000)))", "Topology.check(A)"),
    ("points([1.0], deep_tuple(100000))", "Topology.check(A)"),
    ("{'type': ((('Point',),),), 'coordinates': [1.0, 2.0]}", "Geometry.dumps(A, 'kml')"),
    ("points(deep_tuple(3), deep_tuple(3), (1.0,), frozenset([(1.0,)]))", "Topology.check(A)"),
    ("end_ordinate(deep_tuple(3))", "Topology.check(A, 6)"),
    ("points(deep_alias(3), deep_alias(3), deep_method(3), deep_method(3))", "Topology.check(A)"),
    ("{'type': deep_alias(3), 'coordinates': [1.0, 2.0]}", "Geometry.toKml(A)"),
]


@pytest.mark.parametrize("kb", STACKS)
def test_ordinary_inputs_give_the_main_threads_results_in_small_threads(kb):
    results = run_cases(kb, ORDINARY, compare=True)
    assert [(call, small) for (_, call), (small, _) in zip(ORDINARY, results)] == \
        [(call, main) for (_, call), (_, main) in zip(ORDINARY, results)]
    assert not any(small[0] == "RecursionError" for small, _ in results)


# Nesting a 256 KB stack holds at the measured costs: the checks stand aside.
MODERATE = [
    ("deep_collection(50)", "Geometry.toSvg(A)"),
    ("deep_collection(200)", "Geometry.toShapely(A)"),
    ("deep_point(100)", "Geometry.toShapely(A)"),
    ("shapely_collection(300)", "Geometry.fromShapely(A)"),
    ("shapely_collection(400)", "Topology.intersects(A, POINT)"),
    ("(shapely_collection(100), shapely_collection(100))", "Topology.equal(*A)"),
    ("wkb_collection(100)", "Geometry.loads(A)"),
    ("z_twice_collection(100)", "Geometry.loads(A)"),
    ("as_subclass(shapely_collection(300))", "Geometry.fromShapely(A)"),
    ("json.dumps(deep_point(500))", "Geometry.loads(A)"),
    ("deep_point(500)", "Geometry.toOgr(A)"),
    ("deep_point(500)", "Geometry.toGml(A)"),
    ("deep_ordinate(500)", "Geometry.toWkt(A)"),
    ("ogr_collection(300)", "Geometry.fromOgr(A)"),
    ("projjson(500)", "ProjectionHelper(sourceProjection=A, targetProjection=4326)"),
    ("deep_collection(50)", "G.getXY(A)"),
    ("{'type': 'Polygon', 'coordinates': deep_list(40, [1.0, 2.0])}", "Topology.build(A)"),
    ("{'type': deep_tuple(300), 'coordinates': [1.0, 2.0]}", "Geometry.toKml(A)"),
    ("points(deep_tuple(100), deep_tuple(100))", "Topology.check(A)"),
    ("points(deep_tuple(1500), 1.0)", "Topology.check(A)"),
    ("points(deep_tuple(300)) * 2", "Topology.check(A)"),
    ("end_ordinate(deep_tuple(100))", "Topology.check(A, 6)"),
]


def test_moderate_nesting_gives_the_main_threads_results_in_a_256_kb_thread():
    results = run_cases(256, MODERATE, compare=True)
    assert [(call, small) for (_, call), (small, _) in zip(MODERATE, results)] == \
        [(call, main) for (_, call), (_, main) in zip(MODERATE, results)]


# A guard's copy of a geometry (here without its empty interior ring) is read back by GEOS's WKB reader, whose
# levels take more stack than the operations' own: at depths the operations take, the reading is measured too.
HOLED = [(f"holed_collection({depth})", call) for depth in (60, 150, 400)
         for call in ("Topology.intersects(A, POINT)", "Topology.buffer(A, -0.1)", "Topology.containsPoint(A, 1, 1)")]


@pytest.mark.parametrize("kb", STACKS)
def test_a_guards_copy_is_measured_before_it_is_read_back(kb):
    results = run_cases(kb, HOLED, compare=True)
    outcomes = [(f"{setup}: {call}", small[0] if small[0] in ("crash", "RecursionError") else small == main)
                for (setup, call), (small, main) in zip(HOLED, results)]
    assert [(call, outcome) for call, outcome in outcomes if outcome not in ("RecursionError", True)] == []


def test_values_hashed_in_the_main_thread_are_measured_too():
    # 400,000 nested tuples overflow even the main thread's stack in the host's hash, which counts nothing
    p = run_child("""
        t = deep_tuple(400_000)
        for call in (lambda: Geometry.toKml({"type": t, "coordinates": [1.0, 2.0]}),
                     lambda: Geometry.dumps({"type": t, "coordinates": [1.0, 2.0]}, "kml"),
                     lambda: Topology.check(points(t) * 2),
                     lambda: Topology.check(end_ordinate(t), 2)):
            print(outcome(call)[0])
    """, prelude=PRELUDE, timeout=120)
    assert (p.returncode, p.stdout.split()) == (0, ["RecursionError"] * 4)


def test_shared_parts_are_measured_once():
    # 2**60 paths through 60 levels: the host's writer stops at the first
    # leaf, and so must the measure before it.
    p = run_child("""
        parts = [object(), 1.0]
        for _ in range(60):
            parts = [parts, parts]
        print(in_thread(256, lambda: Geometry.toOgr({"type": "Point", "coordinates": parts})))
    """, prelude=PRELUDE, timeout=60, check=True)
    assert p.stdout.startswith("('TypeError', 'Object of type object is not JSON serializable')")


def shapely_collection(n):
    return shapely.from_wkb(bytes.fromhex("010700000001000000" * n + "0101000000000000000000F03F0000000000000040"))


# In the main thread the room is ample: nesting as deep as the libraries
# take gives their results (the text that fromShapely and fromOgr read back
# stays within the host's count of nested JSON).
def test_deep_collections_convert_in_the_main_thread():
    g = shapely_collection(3000)
    assert Geometry.toWkb(g) == shapely.to_wkb(shapely.set_srid(g, 4326), hex=True, include_srid=True)
    assert Topology.intersects(g, {"type": "Point", "coordinates": [1.0, 2.0]})
    g = shapely_collection(500)
    assert Geometry.fromShapely(g) == json.loads(shapely.to_geojson(g))
    g = ogr.CreateGeometryFromWkt("POINT (1 2)")
    for _ in range(500):
        c = ogr.Geometry(ogr.wkbGeometryCollection)
        c.AddGeometryDirectly(g)
        g = c
    assert Geometry.fromOgr(g) == json.loads(g.ExportToJson())


@pytest.mark.parametrize("read", [lambda g: Geometry.fromShapely(g), lambda g: Geometry.toWkt(shapely.to_wkb(g, hex=True))],
                         ids=["shapely", "WKB text"])
def test_collections_deeper_than_the_json_reader_goes_are_refused_before_geos_writes_them(monkeypatch, read):
    # GEOS writes the GeoJSON text of nested collections in a time that grows with the square of their depth
    # (seconds at 4000), and the host's JSON reader would refuse the text anyway.
    written = []
    to_geojson = shapely.to_geojson
    monkeypatch.setattr(shapely, "to_geojson", lambda g, *rest, **kw: written.append(g) or to_geojson(g, *rest, **kw))
    with pytest.raises(RecursionError, match="maximum recursion depth exceeded"):
        read(shapely_collection(4000))
    assert written == []
    assert Geometry.fromShapely(shapely_collection(300)) == json.loads(to_geojson(shapely_collection(300)))
    assert len(written) == 1


class Huge(list):
    """A ring whose length claims more than memory holds."""

    def __init__(self, items, claimed):
        super().__init__(items)
        self.claimed = claimed

    def __len__(self):
        return self.claimed


# AddressSanitizer's allocator ends the process on a request of 2**50 bytes (beyond the most it serves, 2**40)
# instead of failing it, so that size runs in the plain build only.
@pytest.mark.parametrize("claimed", [2**62, pytest.param(2**50, marks=pytest.mark.no_sanitizer)])
def test_sizes_beyond_memory_raise_memory_error(claimed):
    ring = Huge([[0.0, 0.0], [1.0, 0.0], [1.0, 1.0], [0.0, 0.0]], claimed)
    with pytest.raises(MemoryError) as info:
        Topology.area({"type": "Polygon", "coordinates": [ring]})
    assert type(info.value) is MemoryError and str(info.value) == ""
    with pytest.raises(MemoryError):
        list(ring)


def named_crs(text):
    return {"type": "Point", "coordinates": [1.0, 2.0], "crs": {"type": "name", "properties": {"name": text}}}


@pytest.mark.parametrize("call", [lambda text: ProjectionHelper(sourceProjection=text, targetProjection=4326),
                                  lambda text: ProjectionHelper(targetProjection=text),
                                  lambda text: Geometry.toOgr(named_crs(text))],
                         ids=["source", "target", "GeoJSON crs"])
@pytest.mark.parametrize("open_, close", [("[", "]"), ('{"a": ', "}")], ids=["arrays", "objects"])
def test_projjson_nesting_beyond_the_json_reader_raises_recursion_error_in_the_main_thread(call, open_, close):
    # The JSON reader's own RecursionError is the answer, as the measure gives it in a small thread: the text is
    # not refused as if it named a file.
    levels = 100_000
    text = '{"type": "GeographicCRS", "name": "x", "datum": ' + open_ * levels + "1" * (open_ != "[") + \
        close * levels + "}"
    with pytest.raises(RecursionError, match="maximum recursion depth exceeded"):
        call(text)
