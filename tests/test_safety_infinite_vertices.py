"""Collections whose polygons meet at a vertex with an infinite ordinate that a ring repeats: the engine's relate
machinery crashes when it locates such a vertex among several of the collection's polygons. The module hands it a
copy without the repeats of exactly those vertices; every call the package answers on the caller's geometries
keeps its answer, error or result.

Each row runs in one child process: every module call, and the package's own call on the same geometries
(prepared where the module prepares them, or where the caller has), each in a forked grandchild where it may
crash."""
import math
import os

import numpy
import pytest
import shapely

from conftest import CHILD_OUTCOME, run_child

HERE = os.path.dirname(os.path.abspath(__file__))

CHILD = CHILD_OUTCOME + f"import sys; sys.path.insert(0, {HERE!r})\nfrom conftest import forked as in_fork\n" + r'''
import math, os, warnings
import shapely
from models.ellipsoid import Topology
warnings.simplefilter("ignore")
inf, nan = math.inf, math.nan

PREPARING = {"contains", "covers", "crosses", "intersects", "overlaps", "touches"}



def forked(call):
    """outcome(call) made in a forked process; ("crash", signal) where that process dies."""
    return in_fork(outcome, call)


def made(g, prepared):
    """A fresh object for one call: the dictionary itself, or a new shapely geometry, prepared when asked."""
    if isinstance(g, dict):
        return g
    g = shapely.from_wkt(g)
    if prepared:
        shapely.prepare(g)
    return g


def package(method, a, b, callers):
    """The package's own call, on the geometries the module hands it when it meets nothing to guard against."""
    a, b = Topology.toShapely(made(a, callers)), Topology.toShapely(made(b, False))
    if method in PREPARING or callers:
        shapely.prepare(a)
    return a.equals(b) if method == "equals" else getattr(shapely, method)(a, b)


rows = []
for method in ["contains", "covers", "crosses", "intersects", "overlaps", "touches", "equals", "relate"]:
    for first, second in [(A, B), (B, A)]:
        for callers in ([False, True] if isinstance(first, str) else [False]):
            ours = forked(lambda: getattr(Topology, method)(made(first, callers), made(second, False)))
            theirs = forked(lambda: package(method, first, second, callers))
            rows.append((method, first is A, callers, ours, theirs))
print(repr(rows))
'''

REPORTED_LINE = {"type": "LineString", "coordinates": [[5.0, -0.5], [-2.5, -1.0], [0.5, 4.245902799807649]]}
REPORTED_AREAS = {"type": "GeometryCollection", "geometries": [
    {"type": "Polygon", "coordinates": [[[1.0, -float("inf")], [1.0, -float("inf")], [0.0, -1.1642383982737528],
                                         [-4.45760569609269, 1.9843353325417965], [5.0, -2.5],
                                         [1.0, -float("inf")]]]},
    {"type": "Polygon", "coordinates": [[[-1.0, 5.9321220639742], [1.0, 0.7888380886160817],
                                         [-2.0, 4.4426256531446935], [1.0, -float("inf")],
                                         [-1.0, 5.9321220639742]]]}]}
A_FLAT_WEST_END = ("GEOMETRYCOLLECTION (POLYGON ((-Inf -5, -3 -5, -3 2, -3 0, 4 -2, -Inf -5, -Inf -5)), "
                   "POLYGON ((6 -5, -Inf -5, 4 -5, 6 -2, -1 -2, -Inf -5, 6 -5)))")

# (label, a, b): geometry dictionaries, or WKT for shapely geometries made afresh for each call.
ROWS = [
    ("a line and two areas meeting at a repeated vertex", REPORTED_LINE, REPORTED_AREAS),
    ("both ordinates infinite, nested collections",
     "GEOMETRYCOLLECTION (POLYGON ((2 2, Inf -Inf, 4 3, -1 -1, 1 4, 2 2)), LINESTRING (Inf -Inf, -2 2), "
     "POLYGON ((-1 -Inf, -1 -Inf, -1 3, 1 4, -4 2, -1 -Inf)), "
     "GEOMETRYCOLLECTION (POLYGON ((Inf -Inf, Inf -Inf, -3 -4, -3 2, 0 0, Inf -Inf))))",
     "LINESTRING (-2 1, 2 4)"),
    ("a multi-polygon, a point and a ring meeting the vertex twice",
     "GEOMETRYCOLLECTION (MULTIPOLYGON (((2 -Inf, 2 -Inf, 4 -2, 0 -4, 2 -Inf))), POINT (2 -Inf), "
     "POLYGON ((2 1, 2 -Inf, -2 4, 2 -Inf, 2 1)))",
     "LINESTRING (2 -Inf, 1 3)"),
    ("the vertex repeated three times, against a point on it",
     "GEOMETRYCOLLECTION (POLYGON ((0 Inf, 0 Inf, -4 -1, -4 -4, -3 -3, 0 Inf, 0 Inf, 0 Inf)), "
     "POLYGON ((2 -4, -1 0, 0 Inf, -3 2, 0 Inf, 4 0, 2 -4)))",
     "POINT (0 Inf)"),
    ("a collection holding a collection and a line",
     "GEOMETRYCOLLECTION (POLYGON ((2 Inf, -4 -2, 2 -3, -1 2, 2 Inf)), "
     "POLYGON ((2 Inf, 2 Inf, 0 -1, 0 -2, 1 -2, -1 2, 2 Inf)), GEOMETRYCOLLECTION (POLYGON ((2 Inf, 0 1, 0 2, 2 Inf))), "
     "LINESTRING (2 Inf, 2 1))",
     "LINESTRING (2 Inf, 3 4)"),
    ("the vertex repeated in interior rings alone, whose shells give the collection a finite box",
     "GEOMETRYCOLLECTION (POLYGON ((-100 -100, 100 -100, 100 100, -100 100, -100 -100), "
     "(2 Inf, -4 -2, 2 -3, -1 2, 2 Inf)), "
     "POLYGON ((-100 -100, 100 -100, 100 100, -100 100, -100 -100), (2 Inf, 2 Inf, 0 -1, 0 -2, 1 -2, -1 2, 2 Inf)), "
     "GEOMETRYCOLLECTION (POLYGON ((-100 -100, 100 -100, 100 100, -100 100, -100 -100), (2 Inf, 0 1, 0 2, 2 Inf))), "
     "LINESTRING (1 1, 2 2))",
     "LINESTRING (2 Inf, 3 4)"),
    ("NaN ordinates in a line before the polygons, at the infinite vertex too",
     "GEOMETRYCOLLECTION (LINESTRING (NaN Inf, NaN 1, 0 Inf, 1 NaN), "
     "POLYGON ((0 Inf, 0 Inf, -4 -1, -4 -4, -3 -3, 0 Inf, 0 Inf, 0 Inf)), "
     "POLYGON ((2 -4, -1 0, 0 Inf, -3 2, 0 Inf, 4 0, 2 -4)))",
     "POINT (0 Inf)"),
    ("NaN ordinates in points after the polygons and in a nested collection",
     "GEOMETRYCOLLECTION (POLYGON ((0 Inf, 0 Inf, -4 -1, -4 -4, -3 -3, 0 Inf, 0 Inf, 0 Inf)), "
     "POLYGON ((2 -4, -1 0, 0 Inf, -3 2, 0 Inf, 4 0, 2 -4)), POINT (NaN NaN), POINT (1 NaN), "
     "GEOMETRYCOLLECTION (POINT (NaN 2)))",
     "POINT (0 Inf)"),
    ("a nested collection led by a NaN point, a NaN vertex in a multi-polygon's ring",
     "GEOMETRYCOLLECTION (GEOMETRYCOLLECTION (POINT (NaN 1), "
     "POLYGON ((0 Inf, 0 Inf, -4 -1, -4 -4, -3 -3, 0 Inf, 0 Inf, 0 Inf))), "
     "MULTIPOLYGON (((0 0, NaN 1, 1 0, 0 0))), POLYGON ((2 -4, -1 0, 0 Inf, -3 2, 0 Inf, 4 0, 2 -4)))",
     "POINT (0 Inf)"),
    ("a collection whose box hides the vertex: a nested point makes its y bounds NaN, which the outer box passes over",
     "GEOMETRYCOLLECTION (POLYGON ((-5 -5, 5 -5, 5 5, -5 5, -5 -5)), GEOMETRYCOLLECTION (MULTIPOINT ((0 NaN), (1 1)), "
     "POLYGON ((0 Inf, 0 Inf, -4 -1, -4 -4, -3 -3, 0 Inf, 0 Inf, 0 Inf)), "
     "POLYGON ((2 -4, -1 0, 0 Inf, -3 2, 0 Inf, 4 0, 2 -4))))",
     "POINT (0 Inf)"),
    ("seventeen passes through the vertex, sorted as the engine's library sorts more than sixteen",
     "GEOMETRYCOLLECTION (POLYGON ((0 Inf, -5 1, -6 0, 0 Inf)), POLYGON ((-6 -6, 0 Inf, -6 4, 0 4, 0 Inf, -6 -6)), "
     "POLYGON ((0 Inf, 0 Inf, -4 -1, -4 -4, -3 -3, 0 Inf, 0 Inf, 0 Inf)), POLYGON ((0 Inf, 1 2, -3 -1, 0 Inf)), "
     "POLYGON ((5 5, 0 Inf, 2 0, 4 -3, 0 Inf, 5 5)), POLYGON ((5 1, 0 Inf, -2 5, 3 -5, 0 Inf, 5 1)), "
     "POLYGON ((4 -5, 0 Inf, -4 4, -2 -5, 0 Inf, 4 -5)), POLYGON ((0 Inf, 6 1, 1 4, 0 Inf)), "
     "POLYGON ((0 Inf, 3 6, 6 -5, 0 Inf)), POLYGON ((2 -4, -1 0, 0 Inf, -3 2, 0 Inf, 4 0, 2 -4)), "
     "POLYGON ((0 Inf, 6 1, -2 -6, 0 Inf)), POLYGON ((0 Inf, 0 5, -6 2, 0 Inf)))",
     "POINT (0 Inf)"),
    ("the vertex at the west end of a flat segment of each polygon", A_FLAT_WEST_END, "LINESTRING (-2 1, 2 4)"),
    ("the collection against itself: the equals method answers unprepared, on a prepared geometry too",
     A_FLAT_WEST_END, A_FLAT_WEST_END),
    ("both ordinates infinite, among many passes through a vertex infinite in y",
     "GEOMETRYCOLLECTION (MULTIPOLYGON (((-2 Inf, -2 Inf, -2 Inf, 6 -2, 4 -1, -5 2, 2 4, -3 -6, -2 Inf))), "
     "POLYGON ((-Inf -3, -2 Inf, -2 Inf, -Inf -3, -3 -5, -Inf -3)), "
     "POLYGON ((3 -1, 6 3, -2 1, -Inf -Inf, 0 -6, 4 6, -Inf -3, -Inf -3, 5 1, -5 6, -Inf -3, -2 Inf, -2 Inf, 6 3, "
     "5 5, -1 -3, -5 -2, -2 Inf, -2 Inf, -2 Inf, -Inf -3, -Inf -3, 6 6, -5 2, 1 5, -1 1, -Inf -3, 4 -4, -1 3, "
     "-2 Inf, -1 3, 6 -3, -Inf -3, -Inf -3, 5 -2, 3 -1)), "
     "POLYGON ((-Inf -3, -2 Inf, 5 3, -2 0, 0 -4, -2 Inf, -2 Inf, 0 -6, -Inf -3)), "
     "POLYGON ((-2 Inf, -2 Inf, -6 -3, -Inf -3, 5 3, 6 -1, -Inf -Inf, -Inf -Inf, 4 -6, -2 Inf)))",
     "POINT (-Inf -Inf)"),
    ("a segment with a NaN ordinate, its box bounded by NaN",
     "GEOMETRYCOLLECTION (MULTIPOLYGON (((3 Inf, -2 2, 4 0, -6 5, 3 Inf, 1 -2, -Inf 2, -Inf 2, 6 4, 3 Inf)), "
     "((-Inf 2, -Inf 2, -Inf 2, -1 4, -3 1, 0 2, -6 -4, 3 Inf, -5 -2, -6 -4, -Inf 2))), "
     "MULTIPOLYGON (((-Inf 2, -Inf 2, -Inf 2, -4 3, 3 -3, -Inf 2, -Inf 2, 6 -6, 0 1, -Inf 2)), "
     "((-2 6, 3 Inf, NaN 6, -Inf 2, 3 Inf, 3 Inf, -2 6))), POLYGON ((3 Inf, 0 2, -Inf 2, 6 -2, 3 Inf)))",
     "LINESTRING (-2 1, 2 4)"),
    ("a hole through the vertex, which GEOS's unprepared locator does not scan",
     "GEOMETRYCOLLECTION (POLYGON ((-5 -4, -3 2, Inf Inf, 3 2, 6 -1, -5 -4)), POLYGON ((2 3, 6 2, 1 1, 2 3)), "
     "POLYGON ((-Inf -6, -Inf -6, 4 -3, 5 4, -2 -3, -2 Inf, -4 4, -Inf -6), "
     "(-Inf -6, -5 4, -5 3, 3 4, -4 5, -2 Inf, Inf Inf, -Inf -6)), "
     "POLYGON ((1 2, 0 1, -2 Inf, 6 6, 2 3, -Inf -6, 3 -6, 1 2)))",
     "POINT (-Inf -6)"),
]


def outcomes(a, b):
    """The child's rows for a and b: (method, whether a comes first, prepared by the caller, ours, theirs)."""
    done = run_child(CHILD, prelude=f"inf = float('inf')\nA, B = {a!r}, {b!r}\n", timeout=300, check=True)
    return eval(done.stdout)  # noqa: S307 - the child prints the repr of a list of tuples


@pytest.mark.parametrize("a, b", [row[1:] for row in ROWS], ids=[row[0] for row in ROWS])
def test_the_relate_family_answers_where_the_package_crashes_and_as_it_answers_elsewhere(a, b):
    rows = outcomes(a, b)
    crashes = [row for row in rows if row[4][0] == "crash"]
    assert crashes, "the package answers every call of this row: it shows no fault"
    for method, first, callers, ours, theirs in rows:
        assert ours[0] != "crash", (method, first, callers)
        if theirs[0] != "crash":
            assert ours == theirs, (method, first, callers)


# Collections with repeated infinite vertices on which shapely answers every call: the guard must foretell no crash
# there, since a copy without the repeats would change the answer. GEOS locates the repeated vertex at a node whose
# sides and order of sections decide.
KEPT_ROWS = [
    ("the side left of the edge before a section's entering edge at the node",
     "GEOMETRYCOLLECTION (POLYGON ((-3 5, 1 -5, NaN -3, -2 -Inf, -2 -Inf, -Inf Inf, -Inf Inf, -3 5)), "
     "MULTIPOLYGON (((5 -4, 2 1, -5 -5, 3 -1, -Inf Inf, -2 -Inf, -2 -Inf, -Inf Inf, 5 -4)), "
     "((5 6, 5 -2, 5 -3, NaN 4, -2 -Inf, -3 -1, -2 -Inf, -5 -6, 5 6))), "
     "MULTIPOLYGON (((-5 2, -2 -3, 5 6, 1 3, -6 -2, 4 2, -2 -Inf, -5 2)), ((-2 -Inf, 2 6, -2 -Inf, -6 2, -2 -Inf))))",
     "POINT (-Inf Inf)"),
    ("the side right of the edge after a section's leaving edge at the node",
     "GEOMETRYCOLLECTION (POLYGON ((-1 -4, -3 1, -5 -2, -2 -Inf, -1 -4)), "
     "MULTIPOLYGON (((-6 -6, -2 -Inf, -3 -2, -6 -6))), "
     "POLYGON ((-2 -Inf, -2 -Inf, -2 -Inf, 5 6, 5 1, 5 -6, -5 2, -2 -Inf)))",
     "POINT (-2 -Inf)"),
    ("a node of two sections, sorted by angle",
     "GEOMETRYCOLLECTION (POLYGON ((6 4, -2 Inf, -1 6, 4 -4, 0 -1, -5 0, 3 -4, 6 4)), "
     "MULTIPOLYGON (((-4 -5, -2 -2, Inf Inf, -6 -4, 0 -2, -3 0, -4 6, -4 -5))), "
     "POLYGON ((-2 Inf, -2 Inf, 1 2, 2 5, -2 Inf, 3 -6, Inf Inf, Inf Inf, -5 6, -2 Inf)))",
     "POINT (Inf Inf)"),
]


@pytest.mark.parametrize("a, b", [row[1:] for row in KEPT_ROWS], ids=[row[0] for row in KEPT_ROWS])
def test_the_relate_family_answers_as_the_package_where_it_never_crashes(a, b):
    rows = outcomes(a, b)
    assert not [row for row in rows if row[4][0] == "crash"], "shapely crashes here: the row belongs in ROWS"
    assert {row[:3]: row[3] for row in rows} == {row[:3]: row[4] for row in rows}


POINT_CHILD = CHILD.split("rows = []")[0] + r'''
def package_xy(method, g, callers, x, y):
    """The package's own call, on the geometry the module hands it when it meets nothing to guard against."""
    g = Topology.toShapely(made(g, callers))
    return getattr(shapely, method)(g, x, y)


rows = []
for method, name in [("containsPoint", "contains_xy"), ("intersectsPoint", "intersects_xy")]:
    for x, y in POINTS:
        for callers in ([False, True] if isinstance(A, str) else [False]):
            ours = forked(lambda: getattr(Topology, method)(made(A, callers), x, y))
            theirs = forked(lambda: package_xy(name, A, callers, x, y))
            rows.append((method, (x, y), callers, ours, theirs))
print(repr(rows))
'''

# The collection's own point at the repeated vertex is placed by the engine whatever point the caller asks about.
POINT_ROWS = [
    ("a point of the collection at the repeated vertex", {"type": "GeometryCollection", "geometries": [
        {"type": "Point", "coordinates": [1e300, float("inf")]},
        {"type": "Polygon", "coordinates": [[[1e300, float("inf")], [1, -3], [1, -1], [1e300, float("inf")]]]},
        {"type": "Polygon", "coordinates": [[[1e300, float("inf")], [1e300, float("inf")], [0, -3], [0, 3],
                                             [1e300, float("inf")]]]}]}),
    ("a multi-point, the vertex repeated three times",
     "GEOMETRYCOLLECTION (MULTIPOINT ((0 Inf)), POLYGON ((0 Inf, 0 Inf, -4 -1, -4 -4, -3 -3, 0 Inf, 0 Inf, 0 Inf)), "
     "POLYGON ((2 -4, -1 0, 0 Inf, -3 2, 0 Inf, 4 0, 2 -4)))"),
    ("a point beside a nested collection",
     "GEOMETRYCOLLECTION (POINT (2 Inf), POLYGON ((2 Inf, -4 -2, 2 -3, -1 2, 2 Inf)), "
     "POLYGON ((2 Inf, 2 Inf, 0 -1, 0 -2, 1 -2, -1 2, 2 Inf)), GEOMETRYCOLLECTION (POLYGON ((2 Inf, 0 1, 0 2, 2 Inf))))"),
]


@pytest.mark.parametrize("a", [row[1] for row in POINT_ROWS], ids=[row[0] for row in POINT_ROWS])
def test_the_point_predicates_answer_where_the_package_crashes_and_as_it_answers_elsewhere(a):
    prelude = f"inf = float('inf')\nA = {a!r}\nPOINTS = [(0.0, 0.0), (5.0, 0.0), (2.0, -4.0), (-180.0, 90.0)]\n"
    done = run_child(POINT_CHILD, prelude=prelude, timeout=300, check=True)
    rows = eval(done.stdout)  # noqa: S307 - the child prints the repr of a list of tuples
    assert any(row[4][0] == "crash" for row in rows), "the package answers every call of this row: it shows no fault"
    for method, point, callers, ours, theirs in rows:
        assert ours[0] != "crash", (method, point, callers)
        if theirs[0] != "crash":
            assert ours == theirs, (method, point, callers)


# The guard reads the exterior rings of a collection's polygons only where the box GEOS keeps of some polygon may
# hide a vertex with an infinite ordinate and no NaN there: a polygon's box shows every such vertex of its exterior
# ring, whatever NaN stands in the ring (first beside it, in the middle, last), alone, in a multi-polygon or in a
# nested collection, prepared or not. A collection's box may hide one, and a polygon's box hides its interior rings.
INF, NAN = math.inf, math.nan
SQUARE = [(-5.0, -5.0), (5.0, -5.0), (5.0, 5.0), (-5.0, 5.0), (-5.0, -5.0)]


def shell(at, value, nan_at):
    """A closed ring of six vertices with `value` (an (x, y) pair) at `at` and NaN ordinates at each place nan_at
    names (never at the first vertex, which closes the ring)."""
    vs = [[float(i), float(i * i)] for i in range(5)]
    vs[at] = list(value)
    for i, axis in nan_at:
        vs[i][axis] = NAN
    return [tuple(v) for v in vs] + [tuple(vs[0])]


PLACES = [(at, value) for at in (0, 2, 4) for value in [(INF, 1.0), (-INF, 1.0), (1.0, INF), (1.0, -INF), (INF, -INF)]]
NAN_PLACES = [[], [(1, 0)], [(1, 1), (2, 0)], [(3, 0), (3, 1)], [(4, 1)], [(1, 0), (2, 1), (3, 0), (4, 1)]]


@pytest.mark.parametrize("at, value", PLACES)
@pytest.mark.parametrize("nan_at", NAN_PLACES)
@pytest.mark.parametrize("prepared", [False, True])
@pytest.mark.filterwarnings("ignore::RuntimeWarning")
def test_a_polygons_box_shows_every_infinite_ordinate_of_its_exterior_ring(at, value, nan_at, prepared):
    polygon = shapely.Polygon(shell(at, value, [p for p in nan_at if p[0] != at]), [SQUARE[::-1]])
    nested = shapely.GeometryCollection([shapely.Point(NAN, 1.0), shapely.MultiPolygon([polygon])])
    for g in [polygon, shapely.get_geometry(shapely.get_geometry(nested, 1), 0)]:
        if prepared:
            shapely.prepare(g)
        assert not numpy.isfinite(shapely.bounds(g)).all(), g.wkt


@pytest.mark.filterwarnings("ignore::RuntimeWarning")
def test_the_boxes_geos_keeps_may_hide_an_infinite_ordinate_elsewhere():
    infinite = shapely.Polygon([(0.0, 0.0), (1.0, INF), (1.0, 0.0), (0.0, 0.0)])
    hidden = [shapely.GeometryCollection([shapely.Polygon(SQUARE), shapely.GeometryCollection(
                  [shapely.MultiPoint([(0.0, NAN), (1.0, 1.0)]), infinite])]),
              shapely.MultiPoint([(NAN, -INF), (1.0, 1.0)]),
              shapely.Polygon(SQUARE, [infinite.exterior.coords])]
    assert all(numpy.isfinite(shapely.bounds(g)).all() for g in hidden)
