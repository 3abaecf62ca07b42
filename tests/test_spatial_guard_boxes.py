"""The relate guard where GEOS answers from the two boxes alone: intersects, touches, crosses, overlaps, contains and
covers (and containsPoint, intersectsPoint) end at a test of the boxes, which a NaN bound fails, before GEOS looks at
either geometry's parts; there the guard reads nothing, elsewhere it stands as before.

Each geometry below holds what the guard stands against (an empty interior ring, on which GEOS crashes as soon as
it goes past the boxes; an infinite vertex a ring repeats), beside the form the guard hands on (its reference).
Every call runs in a child: a crash fails the row, and the module's outcome must be the package's on the
reference, prepared as the caller's geometry is."""
import pytest

from conftest import run_child

CHILD = """
import math, warnings
import shapely
from shapely import Point, Polygon, GeometryCollection
from models.ellipsoid import Topology
warnings.simplefilter("ignore")
nan, inf = math.nan, math.inf

def outcome(call):
    try:
        return ("result", str(call()))
    except Exception as e:
        return (type(e).__name__, str(e))

def prepared(g, yes):
    g = shapely.from_wkb(shapely.to_wkb(g, include_srid=True))
    if yes:
        shapely.prepare(g)
    return g

HOLED = Polygon([(0, 0), (1, 0), (1, 1), (0, 0)], [[]])
PLAIN = Polygon([(0, 0), (1, 0), (1, 1), (0, 0)])
GEOMETRIES = {
    # box [0, 1] x [0, 1]
    "empty ring": (HOLED, PLAIN),
    # a NaN y first leaves the collection's box NaN in y, which fails every test of the boxes
    "NaN bound": (GeometryCollection([Point(0.5, nan), HOLED]), GeometryCollection([Point(0.5, nan), PLAIN])),
    # a NaN y after the polygon leaves the box [0, 1] x [0, 1]
    "NaN hidden": (GeometryCollection([HOLED, Point(0.5, nan)]), GeometryCollection([PLAIN, Point(0.5, nan)])),
    # box [-2, 0] x [1, inf]: two polygons meeting at (0, inf), which the second ring repeats
    "infinite bound": (
        GeometryCollection([Polygon([(-1, 3), (0, 3), (0, inf), (-1, 3)]),
                            Polygon([(0, 3), (-2, 1), (0, inf), (0, inf), (0, 3)])]),
        GeometryCollection([Polygon([(-1, 3), (0, 3), (0, inf), (-1, 3)]),
                            Polygon([(0, 3), (-2, 1), (0, inf), (0, 3)])])),
}
OTHERS = {
    "far": Polygon([(5, 5), (6, 5), (6, 6), (5, 5)]),
    "far point": Point(-7, 0.5),
    "at the bound x = 1": Polygon([(1, 0), (2, 0), (2, 2), (1, 0)]),
    "at the bound x = 0": Polygon([(0, 5), (1, 5), (1, 6), (0, 5)]),
    "corner point": Point(1, 1),
    "within": Polygon([(0.5, 0.1), (0.9, 0.1), (0.9, 0.5), (0.5, 0.1)]),
    "up to infinity": Polygon([(-1, 2), (-0.5, 2), (-0.5, inf), (-1, 2)]),
    "NaN point": Point(nan, 0.5),
    "empty": Polygon(),
}
"""

PREDICATES = ["intersects", "touches", "crosses", "overlaps", "contains", "covers"]


@pytest.mark.parametrize("predicate", PREDICATES)
@pytest.mark.parametrize("first", ["guarded", "other"])
def test_each_predicate_answers_as_the_package_on_the_reference(predicate, first):
    lines = run_child(f"""
        for name, (g, ref) in GEOMETRIES.items():
            for other_name, other in OTHERS.items():
                for yes in (False, True):
                    ours = (prepared(g, yes), other) if {first!r} == "guarded" else (prepared(other, yes), g)
                    theirs = (prepared(ref, yes), other) if {first!r} == "guarded" else (prepared(other, yes), ref)
                    print(repr((name, other_name, yes, outcome(lambda: Topology.{predicate}(*ours)),
                                outcome(lambda: bool(shapely.{predicate}(*theirs))))))
    """, prelude=CHILD, check=True).stdout.splitlines()
    rows = [eval(line) for line in lines]  # noqa: S307 - the child prints reprs of tuples
    assert len(rows) == 4 * 9 * 2
    assert [r[:3] for r in rows if r[3] != r[4]] == []


# The boxes of the empty-ring polygon, [0, 1] x [0, 1], and of each other geometry, as GEOS tests them: where they
# fail the test GEOS ends there, and answers false without a crash on the polygon itself; where they pass, even at a
# shared bound only, it goes on (and against a polygon that meets it at the bound, crashes on the polygon's parts).
@pytest.mark.parametrize("predicate", ["overlaps", "touches"])
@pytest.mark.parametrize("other, fate", [
    ("far", "ends"), ("far point", "ends"), ("NaN point", "ends"), ("at the bound x = 0", "ends"),
    ("at the bound x = 1", "crashes"), ("within", "goes on"), ("corner point", "goes on"),
])
@pytest.mark.parametrize("yes", [False, True], ids=["unprepared", "prepared"])
def test_the_package_itself_ends_at_the_boxes_exactly_where_the_guard_passes_over(predicate, other, fate, yes):
    done = run_child(f"print(shapely.{predicate}(prepared(HOLED, {yes}), OTHERS[{other!r}]))", prelude=CHILD)
    if fate == "ends":
        assert (done.returncode, done.stdout) == (0, "False\n")
        return
    if fate == "crashes":
        assert done.returncode != 0
    ours, theirs = run_child(f"""
        print(Topology.{predicate}(prepared(HOLED, {yes}), OTHERS[{other!r}]))
        print(shapely.{predicate}(prepared(PLAIN, {yes}), OTHERS[{other!r}]))
    """, prelude=CHILD, check=True).stdout.splitlines()
    assert ours == theirs


@pytest.mark.parametrize("method, function", [("containsPoint", "contains_xy"), ("intersectsPoint", "intersects_xy")])
def test_the_point_predicates_answer_as_the_package_on_the_reference(method, function):
    points = [(-7.0, 0.5), (1.0, 1.0), (1.0, 0.0), (0.75, 0.25), (0.0, 1.0), (1.0, 2.0), (-1.0, 3.0), (0.0, 90.0)]
    lines = run_child(f"""
        for name, (g, ref) in GEOMETRIES.items():
            for x, y in {points!r}:
                for yes in (False, True):
                    print(repr((name, x, y, yes, outcome(lambda: Topology.{method}(prepared(g, yes), x, y)),
                                outcome(lambda: bool(shapely.{function}(prepared(ref, yes), x, y))))))
    """, prelude=CHILD, check=True).stdout.splitlines()
    rows = [eval(line) for line in lines]  # noqa: S307 - the child prints reprs of tuples
    assert len(rows) == 4 * len(points) * 2
    assert [r[:4] for r in rows if r[4] != r[5]] == []


@pytest.mark.parametrize("method, function, args", [
    ("overlaps", "overlaps", "(HOLED, OTHERS['far'])"),
    ("covers", "covers", "(HOLED, OTHERS['far point'])"),
    ("containsPoint", "contains_xy", "(HOLED, -7.0, 0.5)"),
])
def test_a_function_in_the_packages_place_gets_the_guarded_copy_even_where_the_boxes_are_apart(method, function,
                                                                                             args):
    lines = run_child(f"""
        original, seen = shapely.{function}, []
        def watched(g, *rest, **kwargs):
            seen.append(int(shapely.get_num_interior_rings(g)))
            return original(g, *rest, **kwargs)
        shapely.{function} = watched
        print(Topology.{method}(*{args}), seen)
    """, prelude=CHILD, check=True).stdout.splitlines()
    assert lines == ["False [0]"]


@pytest.mark.parametrize("yes", [False, True], ids=["unprepared", "prepared"])
def test_the_relation_matrix_goes_past_boxes_far_apart_so_its_guard_stands(yes):
    done = run_child(f"print(shapely.relate(prepared(HOLED, {yes}), OTHERS['far']))", prelude=CHILD)
    assert done.returncode != 0
    ours, theirs = run_child(f"""
        print(Topology.relate(prepared(HOLED, {yes}), OTHERS['far']))
        print(shapely.relate(prepared(PLAIN, {yes}), OTHERS['far']))
    """, prelude=CHILD, check=True).stdout.splitlines()
    assert ours == theirs
