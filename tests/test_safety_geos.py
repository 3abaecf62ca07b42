"""Geometries the package's engine crashes on, loops on for ever or answers with memory it never wrote: each
reaches the engine by a path that does not fault and gives the package's own answer there (the unprepared call,
the same geometry without its empty parts), or is refused with Exception "Invalid [geometry] parameter." where
no sound answer exists. Every such call runs in a child process with a time-out; ordinary geometries keep the
package's answers. tests/spatial_sweep.py sweeps every spatial operation over degenerate and extreme geometries."""
import math
import textwrap

import numpy
import pytest
import shapely
from shapely.geometry import shape

from conftest import raises_message, run_child
from spatial_shapes import (AREA_1, AREA_2, AREAS, AREAS_WITH_EMPTY, BELOW, EMPTY_LINE, EMPTY_POLYGON, FAR_LINE, LINE,
                            SPIKE, SQUARE, TINY_LINE, ZERO_LINE, ZERO_POLYGON, G, box, collection)
from models.ellipsoid import Topology

nan, inf = math.nan, math.inf


REFUSED = ("Exception", "Invalid [geometry] parameter.")

CHILD = """
import math, warnings
import shapely
from shapely.geometry import shape
from models.ellipsoid import Topology
warnings.simplefilter("ignore")
nan, inf = math.nan, math.inf

def outcome(call):
    try:
        r = call()
    except Exception as e:
        return (type(e).__name__, str(e))
    return ("result", r.wkt if hasattr(r, "wkt") else str(r))
"""


def in_child(code, timeout=60):
    """The lines a snippet prints after CHILD in a fresh interpreter that must end normally within `timeout`
    seconds."""
    return run_child(code, prelude=CHILD, timeout=timeout, check=True).stdout.splitlines()


def ours_and_theirs(ours, theirs):
    """The outcome of `ours` (a module call) and of `theirs` (the package's own answer, or a literal outcome),
    each as a text of Python code evaluated in one child process."""
    lines = in_child(f"print(repr(outcome(lambda: {ours})))\nprint(repr({theirs}))")
    return [eval(line) for line in lines]  # noqa: S307 - the child prints reprs of tuples of texts


class Code(str):
    """An argument written as code for the child, such as a shapely geometry no dictionary can describe."""

    def __repr__(self):
        return str(self)


def call(method, *args):
    return f"Topology.{method}(*{args!r})"


def package(function, *args):
    """shapely.<function> on the geometries the module converts the arguments to (unprepared)."""
    shown = ", ".join(f"shape({a!r})" if isinstance(a, dict) else repr(a) for a in args)
    return f"outcome(lambda: shapely.{function}({shown}))"


def without_empty(geometry):
    """The geometry dictionary without its empty members, at any depth."""
    if geometry["type"] == "GeometryCollection":
        kept = [without_empty(g) for g in geometry["geometries"]]
        return collection(*[g for g in kept if g is not None]) if any(g is not None for g in kept) else None
    return geometry if geometry["coordinates"] else None


# ---- the shortest line from a prepared line ---------------------------------------------------------------------

# A prepared line answers by a search over its segments that crashes when every pair of parts it measures holds a
# line or ring of zero length, and skips such a part otherwise; those go to the package's unprepared call.
UNPREPARED = [
    ("zero-length line", LINE, ZERO_LINE),
    ("polygon of coincident points", LINE, ZERO_POLYGON),
    ("zero-length first line", ZERO_LINE, SQUARE),
    ("collection holding a zero-length line", LINE, collection(ZERO_LINE)),
    ("squared lengths that underflow", TINY_LINE, ZERO_LINE),
    ("part of zero length skipped", G("MultiLineString", [[[0.0, 0.0], [1.0, 1.0]], [[7.0, 7.0], [7.0, 7.0]]]),
     FAR_LINE),
]


@pytest.mark.parametrize("a, b", [row[1:] for row in UNPREPARED], ids=[row[0] for row in UNPREPARED])
def test_shortest_line_of_a_degenerate_pair_is_the_unprepared_answer(a, b):
    ours, theirs = ours_and_theirs(call("shortest", a, b), package("shortest_line", a, b))
    assert ours == theirs and ours[0] == "result"


def test_shortest_line_examples():
    assert ours_and_theirs(call("shortest", LINE, ZERO_LINE), "None")[0] == ("result", "LINESTRING (1 1, 2 2)")
    skipped = G("MultiLineString", [[[0.0, 0.0], [1.0, 1.0]], [[7.0, 7.0], [7.0, 7.0]]])
    assert ours_and_theirs(call("shortest", skipped, FAR_LINE), "None")[0] == ("result", "LINESTRING (7 7, 9 9)")


def test_a_line_prepared_by_an_earlier_call_takes_the_unprepared_road_and_stays_prepared():
    lines = in_child("""
        line = shapely.LineString([(2, 2), (2, 2)])
        Topology.contains(line, {"type": "Point", "coordinates": [2, 2]})
        square = {"type": "Polygon", "coordinates": [[[3, 0], [5, 0], [5, 5], [3, 5], [3, 0]]]}
        print(shapely.is_prepared(line), Topology.shortest(line, square).wkt, shapely.is_prepared(line), line.wkt)
    """)
    assert lines == ["True LINESTRING (2 2, 3 2) True LINESTRING (2 2, 2 2)"]


@pytest.mark.parametrize("a, b", [
    (LINE, box(-1.3e154, 1.3e154)),             # the squared distance across the square overflows
    (G("LineString", [[0.0, 0.0], [nan, 1.0]]), ZERO_LINE),
    (G("LineString", [[-inf, 0.0], [inf, 0.0]]), G("LineString", [[-1.0, 1.0], [2.0, 2.0], [5.0, 3.0]])),
], ids=["squares overflow", "NaN ordinate", "infinite ordinates"])
def test_shortest_line_from_a_line_without_a_sound_answer_is_refused(a, b):
    assert ours_and_theirs(call("shortest", a, b), "None")[0] == REFUSED


# ---- squares that overflow ------------------------------------------------------------------------------------------

@pytest.mark.parametrize("method, args", [
    ("simplify", ("LINESTRING (0 0, 1e308 1e308)", 0.5)),          # the topology-preserving simplifier never returns
    ("simplify", (box(0.0, 1e308), 0.0)),
    ("simplify", ("LINESTRING (0 0, 1e308 1e308)", 0.5, False)),
    ("rectangle", (G("LineString", [[3.0, 0.0], [0.5, 1e15], [-1e300, 2.5], [1e15, 0.0]]),)),  # memory never written
    ("rectangle", (G("LineString", [[1e154, 0.0], [0.0, 1e154], [-1e154, 0.0]]),)),
    ("convexHull", (G("MultiLineString", [  # a sort whose comparison contradicts itself
        [[6.0, 3.0], [0.0, 1e308]], [[6.0, 3.84], [1.0, 3.0], [4.0, 3.0], [4.0, 6.0], [3.0, 1.0], [0.0, 5.0], [6.0, 6.0]],
        [[5.0, 1.0], [6.0, 4.0], [0.0, 4.55], [1.0, 4.0], [5.0, 5.0], [1.0, 1.0], [5.0, 0.0]]]),)),
])
def test_geometries_whose_squares_overflow_are_refused(method, args):
    assert ours_and_theirs(call(method, *args), "None")[0] == REFUSED


@pytest.mark.parametrize("method, args", [
    ("simplify", (G("LineString", [[0.0, 0.0], [9e153, 9e153], [1e153, 0.0]]), 0.5)),
    ("rectangle", (G("MultiPoint", [[1e153, 0.0], [0.0, 2e153], [-1e153, 5e152], [3e152, -1e153]]),)),
    ("convexHull", (G("MultiPoint", [[1e153, 0.0], [0.0, 2e153], [-1e153, 5e152]]),)),
])
def test_squares_that_do_not_overflow_keep_the_package_answer(method, args):
    package_call = {"simplify": lambda g, *rest: shapely.simplify(g, *rest),
                    "rectangle": lambda g: g.minimum_rotated_rectangle, "convexHull": lambda g: g.convex_hull}
    assert getattr(Topology, method)(*args).equals_exact(package_call[method](shape(args[0]), *args[1:]), 0)


def test_the_squares_bound_lies_at_the_overflow():
    assert Topology.simplify(G("LineString", [[0.0, 0.0], [9.4e153, 9.4e153]]), 0.5).length > 0
    raises_message("Invalid [geometry] parameter.", Topology.simplify,
                   G("LineString", [[0.0, 0.0], [9.5e153, 9.5e153]]), 0.5)
    raises_message("Invalid [geometry] parameter.", Topology.rectangle, G("MultiPoint", [[2e154, 0.0], [2e154, 1.0]]))
    # An infinite ordinate alone never faults there: the package's own error stands.
    with pytest.raises(shapely.errors.GEOSException, match="Non-finite envelope"):
        Topology.simplify(G("LineString", [[0.0, inf], [1.0, 1.0], [2.0, 0.0]]), 0.5)


# ---- empty parts among areas, and in linear referencing ----------------------------------------------------------

RELATE_FAMILY = ["contains", "covers", "crosses", "intersects", "overlaps", "touches", "relate"]


@pytest.mark.parametrize("first", [True, False], ids=["as a", "as b"])
@pytest.mark.parametrize("method", RELATE_FAMILY + ["equals"])
def test_areas_holding_an_empty_part_are_related_without_it(method, first):
    pair = (AREAS_WITH_EMPTY, BELOW) if first else (BELOW, AREAS_WITH_EMPTY)
    stripped = (AREAS, BELOW) if first else (BELOW, AREAS)
    theirs = package(method, *stripped)
    ours, expected = ours_and_theirs(call(method, *pair), theirs)
    assert ours == expected and ours[0] == "result"


@pytest.mark.parametrize("geometry", [
    collection(collection(EMPTY_POLYGON, AREA_1), AREA_2),
    collection(G("MultiPolygon", [[], AREA_1["coordinates"]]), AREA_2),
    collection(G("Point", []), AREA_1, AREA_2),
], ids=["nested collection", "multi-polygon member", "empty point"])
def test_every_empty_part_among_areas_is_left_out(geometry):
    ours, theirs = ours_and_theirs(call("covers", geometry, BELOW), package("covers", without_empty(geometry), BELOW))
    assert ours == theirs


def test_point_predicate_locates_in_areas_without_their_empty_parts():
    geometry = collection(collection(G("Polygon", [[[5.0, 2.0], [1.0, 1.0], [-0.0, 1.0], [5.0, 2.0]]]), EMPTY_POLYGON),
                          G("Polygon", [[[3.0, 5.0], [4.0, 2.0], [nan, -0.0], [3.0, 5.0]]]))
    ours, theirs = ours_and_theirs(call("containsPoint", geometry, 3.0, 4.0),
                                   package("contains_xy", without_empty(geometry), 3.0, 4.0))
    assert ours == theirs


def test_collections_without_areas_keep_their_empty_parts():
    # The empty polygon gives the collection dimension 2 in the package's matrix; with no area to hold on to,
    # nothing faults and the package's own answer stands.
    points = collection(G("Point", [1.0, 1.0]), EMPTY_POLYGON)
    assert Topology.relate(points, BELOW) == shapely.relate(shape(points), shape(BELOW))


@pytest.mark.parametrize("method, line, stripped, argument", [
    ("distanceOnLine", collection(EMPTY_LINE, LINE), collection(LINE), G("Point", [5.0, 5.0])),
    ("distanceOnLine", Code("shapely.from_wkt('MULTILINESTRING (EMPTY, (0 0, 1 1))')"),
     Code("shapely.from_wkt('MULTILINESTRING ((0 0, 1 1))')"), G("Point", [5.0, 5.0])),
    ("distanceOnLine", collection(EMPTY_LINE, G("Point", [2.0, 6.0])), collection(G("Point", [2.0, 6.0])),
     G("Point", [5.0, 5.0])),
    ("pointOnLine", collection(G("LineString", [[1.0, 6.0], [1.0, 6.0]]), EMPTY_LINE),
     collection(G("LineString", [[1.0, 6.0], [1.0, 6.0]])), 1.0),
], ids=["empty line first", "multi-line", "no line left", "zero-length line"])
def test_linear_referencing_leaves_empty_parts_out(method, line, stripped, argument):
    function = {"distanceOnLine": "line_locate_point", "pointOnLine": "line_interpolate_point"}[method]
    ours, theirs = ours_and_theirs(call(method, line, argument), package(function, stripped, argument))
    assert ours == theirs


# ---- buffer and clip --------------------------------------------------------------------------------------------------

@pytest.mark.parametrize("geometry", [
    G("LineString", [[-inf, 0.0], [inf, 0.0]]),
    G("LineString", [[inf, inf], [-inf, -inf]]),
    G("LineString", [[0.0, 0.0], [nan, 1.0], [1.0, nan], [2.0, 2.0]]),
    G("Polygon", [[[1.0, 1.0], [5.0, 4.0], [3.0, 1.0], [1.0, 1.0]], [[1.0, inf]] * 4]),
], ids=["infinite both ways", "infinite corners", "NaN vertices in a row", "infinite hole"])
def test_buffer_of_a_segment_without_a_finite_end_is_refused(geometry):
    assert ours_and_theirs(call("buffer", geometry, 1.0), "None")[0] == REFUSED


def test_buffer_keeps_the_package_answer_where_it_does_not_fault():
    both_ways = G("LineString", [[-inf, 0.0], [inf, 0.0]])
    assert Topology.buffer(both_ways, -1.0).equals_exact(shapely.buffer(shape(both_ways), -1.0), 0)
    one_end = G("LineString", [[0.0, 0.0], [inf, 0.0]])
    assert Topology.buffer(one_end, 1.0).wkt == shapely.buffer(shape(one_end), 1.0).wkt


@pytest.mark.parametrize("geometry, bounds, name", [
    (SPIKE, (nan, 0.0, 1.0, 1.0), "west"),  # the clipper loops for ever on these
    (G("Polygon", [[[0.0, 0.0], [4.0, 0.0], [nan, 4.0], [0.0, 4.0], [0.0, 0.0]]]), (0.0, 0.0, 1.0, nan), "north"),
    (SQUARE, (0.0, nan, nan, 1.0), "south"),
])
def test_clip_refuses_a_nan_bound(geometry, bounds, name):
    assert ours_and_theirs(call("clip", geometry, *bounds), "None")[0] == ("Exception", f"Invalid [{name}] parameter.")


def test_clip_keeps_infinite_bounds_and_an_empty_geometry():
    assert Topology.clip(SPIKE, -inf, -inf, inf, inf).equals_exact(shapely.clip_by_rect(shape(SPIKE), -inf, -inf,
                                                                                         inf, inf), 0)
    assert Topology.clip(EMPTY_POLYGON, nan, 0, 1, 1) is None


@pytest.mark.parametrize("empty", [G("LineString", []), G("Point", [])], ids=["empty line", "empty point"])
@pytest.mark.parametrize("side", [1e200, 1e308])
def test_collections_with_an_empty_part_beside_huge_squares_are_related_without_it(empty, side):
    kept = G("LineString", [[0.0, 0.0], [1.0, 1.0]]) if empty["type"] == "LineString" else G("Point", [1.0, 1.0])
    big = box(-side, side)
    # The package's own answer at these magnitudes depends on preparation; the module's answer is the one it
    # gives for the collection without the empty part.
    theirs = f"outcome(lambda: {call('contains', big, collection(kept))})"
    ours, expected = ours_and_theirs(call("contains", big, collection(empty, kept)), theirs)
    assert ours == expected and ours[0] == "result"


def test_an_empty_part_of_a_higher_dimension_is_kept():
    # Dropping the empty polygon would make the collection a line; the package answers on it as given.
    mixed = collection(EMPTY_POLYGON, G("LineString", [[0.0, 0.0], [1.0, 1.0]]))
    ours, expected = ours_and_theirs(call("intersects", SQUARE, mixed), package("intersects", SQUARE, mixed))
    assert ours == expected


HUGE_AND_INFINITE = G("MultiLineString", [[[3.0, 2.0], [2.0, 5.0], [3.6051921400127695e177, 1.0], [0.0, 1.0],
                                             [4285735.786449495, -4.698232563580346e264], [2.0, 4.0],
                                             [0.0, 6.698440876564698e259], [-inf, inf]]])


def test_repair_of_lines_with_infinities_and_squares_that_overflow_is_refused():
    assert ours_and_theirs(call("repair", HUGE_AND_INFINITE), "None")[0] == REFUSED


# ---- empty interior rings ---------------------------------------------------------------------------------------

HOLED_EMPTY = G("Polygon", [[[0.0, 0.0], [1.0, 0.0], [1.0, 1.0], [0.0, 0.0]], []])
HOLED = G("Polygon", [[[0.0, 0.0], [1.0, 0.0], [1.0, 1.0], [0.0, 0.0]]])
TRIANGLE = "POLYGON ((0 0, 2 0, 2 2, 0 0))"
POINT_PREDICATES = ["containsPoint", "intersectsPoint"]

# Each form in which a polygon with an empty interior ring reaches the relate machinery, with the same geometry
# without that ring, as code for the child.
EMPTY_RING_FORMS = {
    "dict": (HOLED_EMPTY, HOLED),
    "multi-polygon": (G("MultiPolygon", [HOLED_EMPTY["coordinates"], [[[5.0, 5.0], [6.0, 5.0], [6.0, 6.0], [5.0, 5.0]]]]),
                      G("MultiPolygon", [HOLED["coordinates"], [[[5.0, 5.0], [6.0, 5.0], [6.0, 6.0], [5.0, 5.0]]]])),
    "collection member": (collection(HOLED_EMPTY, G("Point", [9.0, 9.0])), collection(HOLED, G("Point", [9.0, 9.0]))),
    "WKB hex": (Code("shapely.to_wkb(shape(%r), hex=True)" % HOLED_EMPTY), HOLED),
    "shapely": (Code("shape(%r)" % HOLED_EMPTY), HOLED),
}


@pytest.mark.parametrize("form", EMPTY_RING_FORMS)
def test_a_polygon_with_an_empty_interior_ring_is_related_without_it(form):
    holed, plain = EMPTY_RING_FORMS[form]
    pairs = [(call(m, *args), f"outcome(lambda: {call(m, *stripped)})")
             for m in RELATE_FAMILY + ["equals"]
             for args, stripped in [((holed, TRIANGLE), (plain, TRIANGLE)), ((TRIANGLE, holed), (TRIANGLE, plain))]]
    pairs += [(call(m, holed, 0.5, 0.25), f"outcome(lambda: {call(m, plain, 0.5, 0.25)})") for m in POINT_PREDICATES]
    code = "\n".join(f"print(repr((outcome(lambda: {ours}), {theirs})))" for ours, theirs in pairs)
    for line in in_child(code):
        ours, theirs = eval(line)  # noqa: S307 - the child prints reprs of tuples of texts
        assert ours == theirs and ours[0] == "result"


def test_the_polygon_without_its_empty_ring_answers_as_the_package_does():
    # The reference above is the module on the plain polygon; here that polygon against the package itself.
    for method in RELATE_FAMILY:
        assert getattr(Topology, method)(HOLED, TRIANGLE) == getattr(shapely, method)(shape(HOLED),
                                                                                      shapely.from_wkt(TRIANGLE))


@pytest.mark.parametrize("method, prepared", [("overlaps", True), ("containsPoint", True), ("relate", False)])
def test_the_copy_without_an_empty_ring_is_prepared_as_the_geometry_it_stands_for(monkeypatch, method, prepared):
    function = {"containsPoint": "contains_xy"}.get(method, method)
    original, seen = getattr(shapely, function), []

    def watched(a, *rest, **kwargs):
        seen.append((shapely.is_prepared(a), int(shapely.get_num_interior_rings(a))))
        return original(a, *rest, **kwargs)

    monkeypatch.setattr(shapely, function, watched)
    getattr(Topology, method)(HOLED_EMPTY, *((0.5, 0.25) if method == "containsPoint" else (TRIANGLE,)))
    assert seen == [(prepared, 0)]


def test_an_empty_interior_ring_of_the_callers_geometry_stays():
    lines = in_child(f"""
        g = shape({HOLED_EMPTY!r})
        print(Topology.overlaps(g, {TRIANGLE!r}), g.wkt, shapely.is_prepared(g))
    """)
    assert lines == ["False POLYGON ((0 0, 1 0, 1 1, 0 0), EMPTY) True"]


@pytest.mark.parametrize("distance, single_sided", [(-0.1, False), (-0.1, True), (0.1, False), (-10.0, False)])
@pytest.mark.parametrize("form", ["dict", "multi-polygon", "collection member", "shapely"])
def test_buffer_of_a_polygon_with_an_empty_interior_ring_is_the_buffer_without_it(form, distance, single_sided):
    # The inward offset crashes on the empty ring; the same point set without it answers.
    holed, plain = EMPTY_RING_FORMS[form]
    theirs = (f"outcome(lambda: shapely.buffer(shape({plain!r}), {distance!r}, quad_segs=8, cap_style='round', "
              f"join_style='round', mitre_limit=5.0, single_sided={single_sided!r}))")
    ours, expected = ours_and_theirs(call("buffer", holed, distance, 8, "round", "round", 5.0, single_sided), theirs)
    assert ours == expected and ours[0] == "result"


@pytest.mark.parametrize("inside", [True, False], ids=["point inside", "point on the boundary"])
@pytest.mark.parametrize("method", ["contains", "covers", "intersects", "touches", "crosses", "overlaps", "equals"])
def test_a_collection_whose_empty_part_has_the_higher_dimension_meets_an_unprepared_area(method, inside):
    # No copy keeps that dimension; the prepared area crashes locating it, the unprepared package answers.
    square = "POLYGON ((0 0, 2 0, 2 2, 0 2, 0 0))"
    mixed = collection(G("Point", [1.0, 1.0] if inside else [0.0, 0.0]), EMPTY_LINE)
    area = Code(f"shapely.from_wkt({square!r})")
    theirs = (f"outcome(lambda: {area}.equals(shape({mixed!r})))" if method == "equals"
              else package(method, area, mixed))
    ours, expected = ours_and_theirs(call(method, square, mixed), theirs)
    assert ours == expected and ours[0] == "result"


# ---- buffers that crash at negative distances -----------------------------------------------------------------

UNBOUNDED_HOLE = G("Polygon", [box(-100.0, 100.0)["coordinates"][0], [[1.0, inf]] * 4])


@pytest.mark.parametrize("geometry, distance, single_sided", [
    (Code("shapely.from_wkt('MULTILINESTRING ((-inf 0, inf 1e308))')"), -0.001, True),
    (G("LineString", [[-inf, 0.0], [inf, 0.0]]), -1.0, True),
    (G("LineString", [[inf, inf], [-inf, -inf]]), -1.0, 1),
    (UNBOUNDED_HOLE, -0.001, False),
    (UNBOUNDED_HOLE, -50.0, False),
    (G("Polygon", [box(-100.0, 100.0)["coordinates"][0], [[inf, 1.0], [inf, 2.0], [inf, 3.0], [inf, 1.0]]]), -1.0, False),
], ids=["issue's multi-line", "line across infinity", "infinite corners", "hole at infinity", "hole at infinity, far",
        "hole of infinite x"])
def test_buffer_inwards_of_segments_without_a_finite_end_is_refused(geometry, distance, single_sided):
    ours = ours_and_theirs(call("buffer", geometry, distance, 2, "square", "mitre", 0.1, single_sided), "None")[0]
    assert ours == REFUSED


@pytest.mark.parametrize("geometry, distance, single_sided", [
    (G("LineString", [[-inf, 0.0], [inf, 0.0]]), -1.0, False),     # both sides: the empty polygon
    (G("LineString", [[-inf, 0.0], [inf, 0.0]]), 0.0, True),       # no distance at all
    (G("LineString", [[-inf, 0.0], [inf, 0.0]]), nan, True),
    (G("Polygon", [box(-100.0, 100.0)["coordinates"][0], [[1.0, 1.0], [2.0, 1.0], [2.0, inf], [1.0, 1.0]]]), -1.0, False),
    (G("Polygon", [box(-100.0, 100.0)["coordinates"][0], [[nan, nan]] * 4]), -1.0, False),  # the package's error
], ids=["both sides", "zero distance", "NaN distance", "hole with finite vertices", "hole of NaN"])
def test_buffer_inwards_keeps_the_package_answer_where_it_does_not_fault(geometry, distance, single_sided):
    args = (geometry, distance, 2, "square", "mitre", 0.1, single_sided)
    theirs = (f"outcome(lambda: shapely.buffer(shape({geometry!r}), {distance!r}, quad_segs=2, cap_style='square', "
              f"join_style='mitre', mitre_limit=0.1, single_sided={single_sided!r}))")
    ours, expected = ours_and_theirs(call("buffer", *args), theirs)
    assert ours == expected and ours != REFUSED


# ---- the topology-preserving simplifier and tiny negative ordinates -------------------------------------------

@pytest.mark.parametrize("geometry", [
    G("LineString", [[0.0, -5e-324], [1.0, 0.0]]),
    G("LineString", [[0.0, 0.0], [1.0, -5e-324]]),
    G("LineString", [[-5e-324, 0.0], [0.0, 1.0]]),
    G("LineString", [[0.0, -1e-323], [2.0, 0.0]]),
    G("LineString", [[0.0, -1e-25], [1e300, 0.0]]),
    G("Polygon", [[[0.0, -5e-324], [1.0, 0.0], [1.0, 1.0], [0.0, -5e-324]]]),
    G("Polygon", [[[0.0, 0.0], [1.0, 1e-323], [0.0, 0.0]]]),              # memory runs out
    G("Polygon", [[[0.0, 0.0], [1e-323, 1e-323], [0.0, 0.0]]]),
    G("LineString", [[0.0, 1e-200], [1e-200, 0.0], [1e140, 0.0]]),      # no subnormal: 2^1129 apart
    G("Polygon", [[[0.0, 1.78e-307], [1.78e-307, 0.0], [0.0, 1.8014398509481984e16], [0.0, 1.78e-307]]]),
], ids=["issue's line", "last vertex", "x ordinate", "two units", "beside 1e300", "ring", "positive subnormal",
        "subnormal ring", "far apart", "normal but far apart"])
def test_simplify_refuses_an_ordinate_its_quadtree_cannot_hold(geometry):
    assert ours_and_theirs(call("simplify", geometry, 1.0), "None")[0] == REFUSED


@pytest.mark.parametrize("geometry, preserve", [
    (G("LineString", [[0.0, -1e-300], [1.0, 0.0]]), True),
    (G("LineString", [[0.0, 1e-200], [1e-200, 0.0], [1e120, 0.0]]), True),  # 2^1063 apart
    (G("LineString", [[0.0, -1e-20], [1e150, 0.0]]), True),
    (G("LineString", [[0.0, -5e-324], [1.0, 0.0]]), False),     # Douglas-Peucker keeps no quadtree
    (G("LineString", [[0.0, -5e-324], [1.0, 0.0]]), 0),
])
def test_simplify_keeps_the_package_answer_beside_tiny_ordinates(geometry, preserve):
    assert Topology.simplify(geometry, 1.0, preserve).equals_exact(shapely.simplify(shape(geometry), 1.0, preserve), 0)


# ---- repair -----------------------------------------------------------------------------------------------------

@pytest.mark.parametrize("rings", [
    [[[92.76, -8.25], [nan, -26.18], [-4.96, 4.22], [101.45, -3.88], [92.76, -8.25]],
     [[-2.84, 8.76], [-6.32, -6.38], [101.38, -8.05], [-2.84, 8.76]],
     [[2.73, -9.59], [8.81, 8.02], [-3.83, -9.57], [2.82, 2.3], [93.74, 8.35], [2.73, -9.59]]],
    [[[1e100, 1e160], [-1e200, 0.0], [5.0, 1.0], [4.0, 1.0], [3.0, 1e100], [1e100, 1e160]],
     [[3e154, 1e100], [1e100, 2.0], [0.0, 1e160], [-1e200, 3.0], [4.0, -1e200], [1e100, 4.0], [3e154, 1e100]]],
    [[[0.0, 0.0], [4.0, 0.0], [nan, 4.0], [0.0, 4.0], [0.0, 0.0]]],
], ids=["NaN among holes", "squares that overflow", "NaN in a shell"])
def test_repair_refuses_areas_with_nan_and_squares_that_overflow(rings):
    assert ours_and_theirs(call("repair", G("Polygon", rings)), "None")[0] == REFUSED


@pytest.mark.parametrize("geometry", [
    G("LineString", [[0.0, 0.0], [nan, 1.0], [2.0, 2.0]]),      # no area: the package's own (NaN) answer
    G("Polygon", [[[1e50, 1e80], [-1e100, 0.0], [5.0, 1.0], [4.0, 1.0], [3.0, 1e50], [1e50, 1e80]],
                  [[3e77, 1e50], [1e50, 2.0], [0.0, 1e80], [-1e100, 3.0], [4.0, -1e100], [1e50, 4.0], [3e77, 1e50]]]),
], ids=["line with NaN", "huge without overflow"])
def test_repair_keeps_the_package_answer_elsewhere(geometry):
    ours, theirs = ours_and_theirs(call("repair", geometry), package("make_valid", geometry))
    assert ours == theirs and ours[0] == "result"


# ---- shortest lines at tiny scales ------------------------------------------------------------------------------

def prepared_shortest(a, b):
    return f"outcome(lambda: (lambda g: (shapely.prepare(g), shapely.shortest_line(g, {b}))[1])({a}))"


TINY = Code("shapely.from_wkt('LINESTRING (0 0, 1e-300 0, 1e-300 1e-300)')")


@pytest.mark.parametrize("b", [
    Code("shapely.Point(5e-301, 5e-301)"),
    Code("shapely.from_wkt('MULTIPOINT (5e-301 5e-301, 7e-301 0)')"),
], ids=["point", "points"])
def test_shortest_line_of_tiny_segments_to_points_is_the_prepared_answer(b):
    ours, theirs = ours_and_theirs(call("shortest", TINY, b), prepared_shortest(TINY, b))
    assert ours == theirs and ours[0] == "result"
    assert in_child(f"print({call('shortest', TINY, Code('shapely.Point(5e-301, 5e-301)'))}.wkt)") == [
        "LINESTRING (1e-300 0, 5e-301 5e-301)"]


@pytest.mark.parametrize("a, b", [
    (TINY, G("LineString", [[5.0, 5.0], [6.0, 7.0]])),
    (G("LineString", [[5.0, 5.0], [6.0, 7.0]]), TINY),
    (TINY, G("Polygon", [[[0.0, 1.0], [1.0, 1.0], [1.0, 2.0], [0.0, 1.0]]])),
], ids=["to a line", "from a line", "to a polygon"])
def test_shortest_line_between_tiny_and_ordinary_segments_is_the_unprepared_answer(a, b):
    ours, theirs = ours_and_theirs(call("shortest", a, b), package("shortest_line", a, b))
    assert ours == theirs and ours[0] == "result"


def test_shortest_line_between_tiny_segments_on_both_sides_is_refused():
    other = Code("shapely.from_wkt('LINESTRING (2e-300 2e-300, 3e-300 1e-300)')")
    assert ours_and_theirs(call("shortest", TINY, other), "None")[0] == REFUSED


# ---- linear referencing keeps the package's refusal of collections ----------------------------------------------

@pytest.mark.parametrize("method, function, argument", [
    ("pointOnLine", "line_interpolate_point", 1.0),
    ("distanceOnLine", "line_locate_point", Code("shapely.Point(5, 5)")),
])
@pytest.mark.parametrize("wkt", [
    "GEOMETRYCOLLECTION (MULTILINESTRING EMPTY, LINESTRING (1 5, 1 0))",
    "GEOMETRYCOLLECTION (POINT EMPTY, LINESTRING (1 5, 1 0))",
    "GEOMETRYCOLLECTION (POLYGON EMPTY, LINESTRING (1 5, 1 0))",
])
def test_linear_referencing_keeps_the_package_error_for_collections_that_lead_with_no_line(method, function, argument,
                                                                                            wkt):
    line = Code(f"shapely.from_wkt({wkt!r})")
    ours, theirs = ours_and_theirs(call(method, line, argument), package(function, line, argument))
    assert ours == theirs and ours[0] != "result"


# ---- the coordinates the guards read ---------------------------------------------------------------------------------

def test_a_dictionary_is_judged_as_its_shapely_geometry_is():
    # A plain dictionary's ordinates are taken as its conversion read them, a shapely geometry's and those a
    # redefined toShapely gives are read from the package: random dictionaries about the bound where squares
    # overflow (ints, three ordinates, closed rings) get the same outcome each way.
    lines = in_child("""
        import random
        class Own(Topology):
            @classmethod
            def toShapely(cls, geometry, srid=4326):
                return super().toShapely(geometry, srid)
        rnd = random.Random(7)
        values = [0, 1, -1.5, 2 ** 53, 9.4e153, -9.4e153, 9.5e153, -9.5e153, 1e308, -0.0]
        for _ in range(200):
            dim = rnd.choice([2, 3])
            points = [[rnd.choice(values) for _ in range(dim)] for _ in range(rnd.randint(3, 5))]
            kind = rnd.choice(["LineString", "MultiPoint", "Polygon"])
            d = {"type": kind, "coordinates": [points + [points[0]]] if kind == "Polygon" else points}
            for method, rest in [("convexHull", ()), ("rectangle", ()), ("simplify", (0.5,))]:
                seen = {outcome(lambda: getattr(cls, method)(g, *rest)) for cls, g in [(Topology, d), (Own, d),
                                                                                       (Topology, shape(d))]}
                print(len(seen), method, d)
    """)
    assert len(lines) == 600 and [line for line in lines if not line.startswith("1 ")] == []


# Geometries whose outcome hangs on an ordinate in an interior ring, a later part or member, a point of two NaN
# ordinates or a vertex repeated across the end of a part: judged by the guards' own walk through GEOS, and with a
# stand-in coordinate reader in place (which the guards never call), they get the same outcome.
WALKED = [
    "POLYGON ((0 0, 4 0, 4 4, 0 4, 0 0), (1 1, 1e200 1, 1 2, 1 1))",
    "POLYGON ((0 0, 4 0, 4 4, 0 4, 0 0), EMPTY, (1 1, 2 1, 1 5e-324, 1 1))",
    "MULTILINESTRING ((0 0, 1 1), (1 1, 2 2), (3 3, 1e-200 3))",
    "MULTILINESTRING ((0 0, 1 1), (2 2, nan 3))",
    "MULTIPOINT ((1 1), (nan nan), (2 2))",
    "GEOMETRYCOLLECTION (POINT (nan nan), LINESTRING (0 0, 1 1), POLYGON ((0 0, 1e300 0, 0 1, 0 0)))",
    "GEOMETRYCOLLECTION (MULTIPOINT ((1 1), EMPTY), POLYGON ((0 0, 4 0, 4 4, 0 0), (1 1, 2 1, 2 inf, 1 1)))",
    "GEOMETRYCOLLECTION (LINESTRING (0 0, 0 0), POINT EMPTY, LINESTRING (5 5, 6 6))",
]


@pytest.mark.parametrize("wkt", WALKED)
def test_the_walk_reads_the_ordinates_the_package_reads(wkt):
    lines = in_child(f"""
        line = shapely.from_wkt("LINESTRING (0 0, 0 0)")
        calls = [("convexHull", ()), ("rectangle", ()), ("simplify", (0.5,)), ("repair", ()), ("buffer", (1.0,)),
                 ("buffer", (-1.0,))]
        def judged():
            g = shapely.from_wkt({wkt!r})
            return [outcome(lambda: getattr(Topology, m)(g, *rest)) for m, rest in calls] + \
                   [outcome(lambda: Topology.shortest(line, g)), outcome(lambda: Topology.shortest(g, line))]
        walked = judged()
        reader = shapely.get_coordinates
        shapely.get_coordinates = lambda g: reader(g)
        print(walked == judged(), sum(o[0] != "result" for o in walked))
    """)
    assert lines[0].startswith("True ")


def test_geos_is_read_through_the_copy_shapely_uses():
    # GDAL brings the system's GEOS; imported first, its copy comes first among the loaded libraries, and its
    # functions must never be called on shapely's geometries. Two answers come only from GEOS reached through
    # shapely's copy: that a polygon has no empty interior ring (unanswered, every polygon is read back through
    # its WKB to look for one), and the depth of nested collections (unanswered, it reads 0 and a collection too
    # deep for a 256 KB stack goes on to the package's walk instead of raising RecursionError).
    lines = run_child(f"""
        from osgeo import ogr
        from models.ellipsoid import Topology
        import threading
        import shapely
        from shapely.geometry import shape

        holed = shape({HOLED_EMPTY!r})
        print(Topology.overlaps(holed, {TRIANGLE!r}), Topology.relate({TRIANGLE!r}, holed))

        read_back, to_wkb = [], shapely.to_wkb
        shapely.to_wkb = lambda g, *rest, **kwargs: read_back.append(g) or to_wkb(g, *rest, **kwargs)
        Topology.overlaps(shape({HOLED!r}), {TRIANGLE!r})
        shapely.to_wkb = to_wkb
        print(len(read_back))

        point = "0101000000000000000000F03F0000000000000040"
        deep = shapely.from_wkb(bytes.fromhex("010700000001000000" * 1000 + point))
        box = []
        def intersects():
            try:
                box.append(repr(Topology.intersects(deep, {{"type": "Point", "coordinates": [1.0, 2.0]}})))
            except RecursionError as e:
                box.append(f"RecursionError: {{e}}")
        threading.stack_size(256 * 1024)
        thread = threading.Thread(target=intersects)
        thread.start()
        thread.join()
        print(box[0])
    """, timeout=60, check=True).stdout.splitlines()
    plain = shape(HOLED)
    assert lines[0].split() == [str(shapely.overlaps(plain, shapely.from_wkt(TRIANGLE))),
                                shapely.relate(shapely.from_wkt(TRIANGLE), plain)]
    assert lines[1:] == ["0", "RecursionError: maximum recursion depth exceeded while walking a geometry collection"]


# ---- measured geometries and empty members of multi-geometries -------------------------------------------------

SNAP_TARGET = Code("shapely.Point(0, 0)")


@pytest.mark.parametrize("wkt, stripped", [
    ("MULTILINESTRING M ((0 0 0, 1 0 0), EMPTY)", "MULTILINESTRING M ((0 0 0, 1 0 0))"),
    ("MULTILINESTRING ZM (EMPTY, (0.1 0 5 7, 1 0 6 8), (3 3 1 1, 4 4 2 2))",
     "MULTILINESTRING ZM ((0.1 0 5 7, 1 0 6 8), (3 3 1 1, 4 4 2 2))"),
    ("POLYGON M ((0 0 0, 4 0 0, 4 4 0, 0 0 0), EMPTY)", "POLYGON M ((0 0 0, 4 0 0, 4 4 0, 0 0 0))"),
    ("MULTIPOLYGON ZM (((0 0 0 0, 4 0 0 0, 4 4 0 0, 0 0 0 0)), EMPTY)", "MULTIPOLYGON ZM (((0 0 0 0, 4 0 0 0, 4 4 0 0, 0 0 0 0)))"),
    ("GEOMETRYCOLLECTION M (POINT M EMPTY, POINT M (1 1 1))", "GEOMETRYCOLLECTION M (POINT M (1 1 1))"),
    ("MULTIPOINT M (EMPTY, (0.2 0.1 1))", "MULTIPOINT M ((0.2 0.1 1))"),
], ids=["multi-line M", "multi-line ZM", "polygon M, empty ring", "multi-polygon ZM", "collection M", "multi-point M"])
def test_snap_of_a_measured_geometry_with_empty_parts_snaps_it_without_them(wkt, stripped):
    # The snapper crashes on such a geometry; the same point set without its empty parts answers.
    g, plain = Code(f"shapely.from_wkt({wkt!r})"), Code(f"shapely.from_wkt({stripped!r})")
    ours, theirs = ours_and_theirs(call("snap", g, SNAP_TARGET, 1.0), package("snap", plain, SNAP_TARGET, 1.0))
    assert ours == theirs and ours[0] == "result"


@pytest.mark.parametrize("wkt", ["MULTILINESTRING ((0 0, 1 0), EMPTY)", "POLYGON ((0 0, 4 0, 4 4, 0 0), EMPTY)",
                                 "MULTILINESTRING M ((0 0 0, 1 0 0))"])
def test_snap_of_other_geometries_is_the_package_answer(wkt):
    g = Code(f"shapely.from_wkt({wkt!r})")
    ours, theirs = ours_and_theirs(call("snap", g, SNAP_TARGET, 1.0), package("snap", g, SNAP_TARGET, 1.0))
    assert ours == theirs and ours[0] == "result"


RECTANGLE = "POLYGON ((0 0, 3 0, 3 3, 0 3, 0 0))"


@pytest.mark.parametrize("wkt, stripped", [
    ("MULTIPOINT (EMPTY, (1 1))", "MULTIPOINT ((1 1))"),
    ("MULTIPOINT ((0 0), EMPTY)", "MULTIPOINT ((0 0))"),
    ("MULTILINESTRING ((0 0, 1 0), EMPTY)", "MULTILINESTRING ((0 0, 1 0))"),
    ("MULTILINESTRING M (EMPTY, (1 1 7, 2 1 7), (0 0 7, 1 0 7))", "MULTILINESTRING M ((1 1 7, 2 1 7), (0 0 7, 1 0 7))"),
    ("MULTIPOINT M (EMPTY, (1 1 7))", "MULTIPOINT M ((1 1 7))"),
], ids=["point inside", "point on the boundary", "line on the boundary", "measured lines", "measured point"])
def test_multi_geometries_holding_an_empty_member_are_related_without_it(wkt, stripped):
    # A prepared rectangle crashes testing whether it contains such a geometry.
    g, plain, square = (Code(f"shapely.from_wkt({w!r})") for w in (wkt, stripped, RECTANGLE))
    pairs = [(call(m, *args), package(m, *plain_args)) for m in RELATE_FAMILY
             for args, plain_args in [((square, g), (square, plain)), ((g, square), (plain, square))]]
    code = "\n".join(f"print(repr((outcome(lambda: {ours}), {theirs})))" for ours, theirs in pairs)
    for line in in_child(code):
        ours, theirs = eval(line)  # noqa: S307 - the child prints reprs of tuples of texts
        assert ours == theirs and ours[0] == "result"


# ---- what a guard's copy keeps of the caller's geometry -----------------------------------------------------------

@pytest.mark.parametrize("method, args, function, plain_args", [
    ("buffer", ("POLYGON ((0 0, 4 0, 4 4, 0 4, 0 0), EMPTY)", -0.5), "buffer", ("POLYGON ((0 0, 4 0, 4 4, 0 4, 0 0))", -0.5)),
    ("pointOnLine", ("MULTILINESTRING ((0 0, 4 0), EMPTY)", 1.0), "line_interpolate_point",
     ("MULTILINESTRING ((0 0, 4 0))", 1.0)),
    ("snap", ("MULTILINESTRING M ((0 0 0, 1 0 0), EMPTY)", SNAP_TARGET, 1.0), "snap",
     ("MULTILINESTRING M ((0 0 0, 1 0 0))", SNAP_TARGET, 1.0)),
], ids=["buffer without an empty ring", "linear referencing without an empty part", "snap without empty parts"])
def test_a_guards_copy_keeps_the_callers_srid(method, args, function, plain_args):
    def with_srid(a):
        return Code(f"shapely.set_srid(shapely.from_wkt({a!r}), 4326)") if type(a) is str else a
    ours = f"shapely.get_srid({call(method, *map(with_srid, args))})"
    theirs = f"shapely.get_srid(shapely.{function}({', '.join(map(repr, map(with_srid, plain_args)))}))"
    assert in_child(f"print({ours}, {theirs})") == ["4326 4326"]


NAN_HOLED = "POLYGON ((0 0, 4 0, 4 4, 0 nan, 0 0), EMPTY)"


@pytest.mark.parametrize("method, rest", [(m, ("POLYGON ((1 1, 2 1, 2 2, 1 1))",))
                                          for m in ["covers", "touches", "crosses", "equals", "intersects", "overlaps",
                                                    "relate"]] + [("buffer", (-0.5,))])
def test_a_guard_adds_no_warning_of_its_own(method, rest):
    # The copy without the empty ring is read back from WKB, which raises the invalid-operation flag on NaN; the
    # warnings are those of the same call on the polygon without that ring.
    lines = in_child(f"""
        warnings.resetwarnings()
        def warned(wkt):
            g = shapely.from_wkt(wkt)
            with warnings.catch_warnings(record=True) as seen:
                warnings.simplefilter("always")
                outcome(lambda: Topology.{method}(g, *{rest!r}))
            return sorted(str(w.message) for w in seen)
        print(warned({NAN_HOLED!r}) == warned({NAN_HOLED.replace(", EMPTY", "")!r}))
    """)
    assert lines == ["True"]


# ---- shortest lines the package finds none of ------------------------------------------------------------------

@pytest.mark.parametrize("a, b", [
    ("LINESTRING (0 1e-30, 1e-30 0)", "POLYGON ((1e-300 1e-300, 2e-300 1e-300, 2e-300 2e-300, 1e-300 1e-300))"),
    ("MULTILINESTRING ((0 1e-30, 1e-30 0))", "LINESTRING (1e-300 1e-300, 2e-300 1e-300)"),
], ids=["to a polygon", "to a line"])
def test_a_shortest_line_the_package_cannot_find_is_refused(a, b):
    # The unprepared search finds every distance NaN and answers no line at all; the reversed call answers.
    assert ours_and_theirs(call("shortest", a, b), "None")[0] == REFUSED
    reversed_line = ours_and_theirs(call("shortest", b, a), "None")[0]
    assert reversed_line[0] == "result" and reversed_line[1].startswith("LINESTRING (1e-300 1e-300, ")




# ---- curved parts -----------------------------------------------------------------------------------------------

# shapely reads the curved types only inside collections. Every spatial operation hands the engine such a geometry
# in its linear form, as the same call on that form would (a multicurve is a multi-line, a multisurface a
# multi-polygon, a compound curve of straight sections a line, a curve polygon of straight rings a polygon, an empty
# curved member an empty line or polygon), so the guards for empty and zero-length parts apply to it as to any
# geometry; one that holds an arc has no such form and is refused.

# (curved WKT, its linear form)
CURVED_AND_LINEAR = [
    ("GEOMETRYCOLLECTION (COMPOUNDCURVE EMPTY, MULTICURVE ((0 0, 1 1), (2 2, 3 3)))",
     "GEOMETRYCOLLECTION (LINESTRING EMPTY, MULTILINESTRING ((0 0, 1 1), (2 2, 3 3)))"),
    ("GEOMETRYCOLLECTION (MULTICURVE ((0 0, 0 0)), COMPOUNDCURVE ((0 0, 1 0), (1 0, 1 1)))",
     "GEOMETRYCOLLECTION (MULTILINESTRING ((0 0, 0 0)), LINESTRING (0 0, 1 0, 1 1))"),
    ("GEOMETRYCOLLECTION (COMPOUNDCURVE EMPTY, MULTISURFACE (((0 0, 4 0, 4 4, 0 0))))",
     "GEOMETRYCOLLECTION (LINESTRING EMPTY, MULTIPOLYGON (((0 0, 4 0, 4 4, 0 0))))"),
    ("GEOMETRYCOLLECTION (MULTISURFACE (((0 0, 4 0, 4 4, 0 4, 0 0), EMPTY), CURVEPOLYGON EMPTY), CIRCULARSTRING EMPTY)",
     "GEOMETRYCOLLECTION (MULTIPOLYGON (((0 0, 4 0, 4 4, 0 4, 0 0), EMPTY), EMPTY), LINESTRING EMPTY)"),
    ("GEOMETRYCOLLECTION (POINT (1 1), GEOMETRYCOLLECTION (CURVEPOLYGON (COMPOUNDCURVE ((0 0, 2 0, 2 2), (2 2, 0 0)), "
     "(0.5 0.2, 1.5 0.2, 1.5 1, 0.5 0.2), COMPOUNDCURVE EMPTY), MULTICURVE (COMPOUNDCURVE ((3 3, 3 3)), EMPTY)))",
     "GEOMETRYCOLLECTION (POINT (1 1), GEOMETRYCOLLECTION (POLYGON ((0 0, 2 0, 2 2, 0 0), "
     "(0.5 0.2, 1.5 0.2, 1.5 1, 0.5 0.2), EMPTY), MULTILINESTRING ((3 3, 3 3), EMPTY)))"),
    ("GEOMETRYCOLLECTION ZM (MULTICURVE ZM (COMPOUNDCURVE ZM ((0 0 1 2, 1 0 2 3), (1 0 7 4, 1 1 3 5))), POINT ZM (2 2 2 2))",
     "GEOMETRYCOLLECTION ZM (MULTILINESTRING ZM ((0 0 1 2, 1 0 2 3, 1 1 3 5)), POINT ZM (2 2 2 2))"),
    ("GEOMETRYCOLLECTION (MULTISURFACE (CURVEPOLYGON (COMPOUNDCURVE ((0 0, 4 0), (4 0, 0 0)), (1 1, 2 1, 1 1))))",
     "GEOMETRYCOLLECTION (MULTIPOLYGON (((0 0, 4 0, 0 0), (1 1, 2 1, 1 1))))"),
]

CROSSING_LINE = "LINESTRING (-1 -1, 5 5)"
FAR_SQUARE = "POLYGON ((-8 1, -7 1, -7 10, -8 10, -8 1))"
OVERLAPPING = "POLYGON ((1 -1, 3 -1, 3 3, 1 3, 1 -1))"

# Every spatial operation with its arguments, "G" standing for the geometry under test; the two-geometry ones are
# also called with their geometries swapped.
SPATIAL_CALLS = {
    **{m: [("G", CROSSING_LINE), ("G", FAR_SQUARE), ("G", OVERLAPPING), ("G", "POINT (1 1)")]
       for m in ["contains", "covers", "crosses", "intersects", "overlaps", "touches", "equals", "equal", "relate",
                 "difference", "intersection", "union", "shortest", "similarity"]},
    "snap": [("G", CROSSING_LINE, 0.5), ("G", OVERLAPPING, 0.0)],
    "distanceOnLine": [("G", "POINT (1 1)")],
    "buffer": [("G", 1.0), ("G", -0.5), ("G", 0.5, 8, "flat", "mitre", 5.0, True)],
    "clip": [("G", 0.5, 0.5, 3.0, 3.0)],
    "convexHull": [("G",)], "rectangle": [("G",)], "repair": [("G",)], "clearance": [("G",)],
    "simplify": [("G", 0.5), ("G", 0.5, False)],
    "pointOnLine": [("G", 1.0)],
    "triangulate": [("G",), ("G", 0.0, True)],
    "voronoiDiagram": [("G",), ("MULTIPOINT (0 0, 1 3, 3 1)", "G")],
    "containsPoint": [("G", 1.0, 1.0)], "intersectsPoint": [("G", 1.0, 1.0)],
    "intersections": [(["G", OVERLAPPING],), ([OVERLAPPING, "G"],)],
    "unions": [(["G", CROSSING_LINE],), ([CROSSING_LINE, "G"],)],
}
TWO_GEOMETRIES = {m for m, calls in SPATIAL_CALLS.items() if all(len(c) >= 2 and c[0] == "G" and isinstance(c[1], str)
                                                                 and c[1][:1].isalpha() for c in calls)}


def spatial_calls(method):
    """The argument lists of `method`, with "G" in every place a geometry goes (both orders of two geometries)."""
    for args in SPATIAL_CALLS[method]:
        yield args
        if method in TWO_GEOMETRIES:
            yield (args[1], args[0], *args[2:])


CURVED_CHILD = """
def read(wkt, prepared=False, srid=None):
    g = shapely.from_wkt(wkt)
    if srid is not None:
        g = shapely.set_srid(g, srid)
    if prepared:
        shapely.prepare(g)  # the engine prepares no circular string, not even an empty one
    return g

def put(args, g):
    return [put(a, g) if isinstance(a, list) else g if a == "G" else a for a in args]

def shown(r):
    # Lists (triangulate, voronoiDiagram) by their members; geometries by WKT and SRID.
    if isinstance(r, list):
        return [shown(m) for m in r]
    return (r.wkt, shapely.get_srid(r)) if isinstance(r, shapely.Geometry) else r

def outcome_of(method, args):
    try:
        return ("result", shown(getattr(Topology, method)(*args)))
    except Exception as e:
        return (type(e).__name__, str(e))
"""


def in_curved_child(code, timeout=60):
    """in_child with the helpers above defined first."""
    return in_child(CURVED_CHILD + textwrap.dedent(code), timeout)


@pytest.mark.parametrize("method", SPATIAL_CALLS)
def test_a_curved_geometry_without_arcs_answers_as_its_linear_form(method):
    # The same call on the linear form (read from its WKT), in every place a geometry goes, prepared or not, with
    # an SRID or not; no warning of the module's own.
    lines = in_curved_child(f"""
        differ = []
        for curved, linear in {CURVED_AND_LINEAR!r}:
            for args in {list(spatial_calls(method))!r}:
                for prepared, srid in [(False, None), (True, None), (False, 4326)]:
                    if prepared and "CIRCULARSTRING" in curved:
                        continue
                    with warnings.catch_warnings(record=True) as seen:
                        warnings.simplefilter("always")
                        ours = outcome_of({method!r}, put(args, read(curved, prepared, srid)))
                    theirs = outcome_of({method!r}, put(args, read(linear, prepared, srid)))
                    if ours != theirs or seen:
                        differ.append((curved, args, prepared, srid, ours, theirs, [str(w.message) for w in seen]))
        print(repr(differ))
    """, timeout=120)
    assert lines == ["[]"]


# The forms no linear type holds: an arc (a circular string with vertices, or an arc section of a compound curve),
# a lone point in a circular string, and rings no linear ring can hold (open, or of one or two vertices: GEOS holds
# a closed ring of three).
NO_LINEAR_FORM = [
    "GEOMETRYCOLLECTION (CIRCULARSTRING (0 0, 1 1, 2 0))",
    "GEOMETRYCOLLECTION (LINESTRING (0 0, 1 1), MULTICURVE ((0 0, 1 1), CIRCULARSTRING (0 0, 1 1, 2 0)))",
    "GEOMETRYCOLLECTION (COMPOUNDCURVE ((0 0, 1 0), CIRCULARSTRING (1 0, 2 1, 3 0)))",
    "GEOMETRYCOLLECTION (GEOMETRYCOLLECTION (MULTISURFACE (CURVEPOLYGON (CIRCULARSTRING (0 0, 1 1, 2 0, 1 -1, 0 0)))))",
    "GEOMETRYCOLLECTION (CURVEPOLYGON ((0 0, 4 0, 4 4, 0 0), COMPOUNDCURVE (CIRCULARSTRING (1 1, 2 2, 3 1), (3 1, 1 1))))",
    "GEOMETRYCOLLECTION (MULTICURVE (CIRCULARSTRING (0 0)))",
    "GEOMETRYCOLLECTION (CURVEPOLYGON ((0 0, 1 0, 1 1)))",
    "GEOMETRYCOLLECTION (CURVEPOLYGON (COMPOUNDCURVE ((0 0, 0 0))))",
    "GEOMETRYCOLLECTION (MULTISURFACE (CURVEPOLYGON ((0 0, 4 0, 4 4, 0 0), (1 1, 1 1))))",
    "GEOMETRYCOLLECTION (CURVEPOLYGON ((0 0, 4 0, 4 4, 0 0), (nan 1, 2 1, 2 2, nan 1)), POINT (1 1))",
]


@pytest.mark.parametrize("method", SPATIAL_CALLS)
def test_a_geometry_with_no_linear_form_is_refused(method):
    lines = in_curved_child(f"""
        for wkt in {NO_LINEAR_FORM!r}:
            for args in {list(spatial_calls(method))!r}:
                for prepared in [False, True]:
                    try:
                        g = read(wkt, prepared)
                    except shapely.errors.GEOSException:  # the engine prepares no arc
                        continue
                    print(repr(outcome_of({method!r}, put(args, g))))
    """, timeout=120)
    parameter = {"voronoiDiagram": None}.get(method, "geometry")
    seen = {eval(line) for line in lines}  # noqa: S307 - reprs of tuples of texts
    if parameter is None:  # the envelope is named as itself
        assert seen == {REFUSED, ("Exception", "Invalid [envelope] parameter.")}
    else:
        assert seen == {REFUSED}


# The faults as they were found: a crash, a refusal where shapely answers, and answers that left curved parts out.
@pytest.mark.parametrize("method, args, expected", [
    ("shortest", (CROSSING_LINE, "GEOMETRYCOLLECTION (MULTICURVE ((0 0, 0 0)))"), ("result", "LINESTRING (0 0, 0 0)")),
    ("shortest", ("MULTILINESTRING ((-1 -1, 5 5))", "GEOMETRYCOLLECTION (MULTICURVE ((0 0, 0 0)))"),
     ("result", "LINESTRING (0 0, 0 0)")),
    ("buffer", ("GEOMETRYCOLLECTION (MULTISURFACE (((0 0, 4 0, 4 4, 0 4, 0 0), EMPTY)), COMPOUNDCURVE EMPTY)", -1.0),
     ("result", "POLYGON ((1 1, 1 3, 3 3, 3 1, 1 1))")),
    ("covers", ("GEOMETRYCOLLECTION (COMPOUNDCURVE EMPTY, MULTICURVE ((0 0, 1 1), (2 2, 3 3)))", FAR_SQUARE),
     ("result", "False")),
    ("intersects", ("GEOMETRYCOLLECTION (MULTICURVE ((0 0, 0 0)), COMPOUNDCURVE ((0 0, 1 0), (1 0, 1 1)))", "POINT (1 1)"),
     ("result", "True")),
    ("touches", (CROSSING_LINE, "GEOMETRYCOLLECTION (COMPOUNDCURVE EMPTY, MULTISURFACE (((0 0, 4 0, 4 4, 0 0))))"),
     ("result", "True")),
], ids=["shortest to a zero-length multicurve", "shortest from a multi-line", "inward buffer", "covers",
        "intersects a compound curve's end", "touches a multisurface"])
def test_curved_faults_as_found_get_the_linear_answer(method, args, expected):
    shown = [Code(f"shapely.from_wkt({a!r})") if isinstance(a, str) and ("CURVE" in a or "SURFACE" in a) else a
             for a in args]
    assert ours_and_theirs(call(method, *shown), repr(expected)) == [expected, expected]


def test_a_linear_form_keeps_every_part_the_srid_and_leaves_the_callers_geometry():
    # The form handed on equals, part for part (shapely's ==, which compares types, empties, Z and M), the linear
    # geometry; the caller's geometry is not changed, and stays prepared when it was.
    lines = in_curved_child(f"""
        for curved, linear in {CURVED_AND_LINEAR!r}:
            g = read(curved, prepared="CIRCULARSTRING" not in curved, srid=4326)
            same = Topology.equal(g, read(linear))
            union = Topology.union(g, read(linear))
            kept = shapely.is_prepared(g) == ("CIRCULARSTRING" not in curved)
            print(same, shapely.get_srid(union), g.wkt == shapely.from_wkt(curved).wkt, kept)
    """)
    assert lines == ["True 4326 True True"] * len(CURVED_AND_LINEAR)


def test_a_linear_form_is_prepared_when_the_callers_geometry_is():
    # At extreme ordinates the engine's prepared and unprepared relate differ: a caller's prepared curved geometry
    # is answered as the prepared linear form is.
    ring = "(2e+300 3.5e+300, 6e+300 -3.1453349457476637e+301, 2.5e+300 1.5e+300, 2e+300 3.5e+300)"
    point = {"type": "Point", "coordinates": [1e-300, 1e+154]}
    lines = in_curved_child(f"""
        curved, linear = "GEOMETRYCOLLECTION (CURVEPOLYGON ({ring}))", "GEOMETRYCOLLECTION (POLYGON ({ring}))"
        for prepared in [True, False]:
            print(Topology.relate(read(curved, prepared), {point!r}) == Topology.relate(read(linear, prepared), {point!r}))
        print(Topology.relate(read(linear, True), {point!r}) != Topology.relate(read(linear, False), {point!r}))
    """)
    assert lines == ["True", "True", "True"]


# ---- the dimensions of empty curved members ---------------------------------------------------------------------

# GEOS keeps no dimensions of its own for an empty compound curve, multicurve or multisurface (nor for a curve
# polygon whose exterior ring is one) and writes it without them; its linear form takes those of the collection
# around it, so it answers as the linear form written by hand, in the caller's Z and M.
# (curved member, its linear form), "{d}" standing for the dimensions.
EMPTY_CURVED = [
    ("CIRCULARSTRING {d} EMPTY", "LINESTRING {d} EMPTY"),
    ("COMPOUNDCURVE {d} EMPTY", "LINESTRING {d} EMPTY"),
    ("CURVEPOLYGON {d} EMPTY", "POLYGON {d} EMPTY"),
    ("CURVEPOLYGON {d} (COMPOUNDCURVE {d} EMPTY)", "POLYGON {d} EMPTY"),
    ("MULTICURVE {d} EMPTY", "MULTILINESTRING {d} EMPTY"),
    ("MULTICURVE {d} (COMPOUNDCURVE {d} EMPTY, CIRCULARSTRING {d} EMPTY)", "MULTILINESTRING {d} (EMPTY, EMPTY)"),
    ("MULTISURFACE {d} EMPTY", "MULTIPOLYGON {d} EMPTY"),
    ("MULTISURFACE {d} (CURVEPOLYGON {d} (COMPOUNDCURVE {d} EMPTY), CURVEPOLYGON {d} EMPTY)",
     "MULTIPOLYGON {d} (EMPTY, EMPTY)"),
]
# Where the member {m} stands: beside a point with vertices, before it, and in collections one and two down, alone.
PLACES = [
    "GEOMETRYCOLLECTION {d} (POINT {d} ({p}), {m})",
    "GEOMETRYCOLLECTION {d} ({m}, POINT {d} ({p}))",
    "GEOMETRYCOLLECTION {d} (GEOMETRYCOLLECTION {d} ({m}), POINT {d} ({p}))",
    "GEOMETRYCOLLECTION {d} (POINT {d} ({p}), GEOMETRYCOLLECTION {d} (GEOMETRYCOLLECTION {d} ({m}, {m})))",
]
DIMENSIONS = {"Z": "1 1 5", "M": "1 1 7", "ZM": "1 1 5 7"}

WKB_TYPES = {"POINT": 1, "LINESTRING": 2, "POLYGON": 3, "GEOMETRYCOLLECTION": 7, "CIRCULARSTRING": 8,
             "COMPOUNDCURVE": 9, "CURVEPOLYGON": 10, "MULTICURVE": 11, "MULTISURFACE": 12}


def callers_wkb(wkt, flavor, srid=None):
    """The WKB a caller may hand shapely for `wkt`, each geometry with the dimensions its text gives it, in ISO's
    type codes or extended WKB's flags (then with `srid`, if any). Reads only what the tables here write: points
    with vertices, and EMPTY or geometries as members."""
    import re
    import struct
    tokens = iter(re.findall(r"[A-Z]+|[-\d.]+|[(),]", wkt))

    def geometry(top):
        name, token = next(tokens), next(tokens)
        dims = token if token in DIMENSIONS else ""
        token = next(tokens) if dims else token
        z, m = "Z" in dims, "M" in dims
        if flavor == "iso":
            code = WKB_TYPES[name] + 1000 * z + 2000 * m
        else:
            code = WKB_TYPES[name] | 0x80000000 * z | 0x40000000 * m | (0x20000000 if top and srid else 0)
        head = struct.pack("<BI", 1, code) + (struct.pack("<I", srid) if top and srid and flavor != "iso" else b"")
        if token == "EMPTY":
            return head + struct.pack("<I", 0)
        if name == "POINT":
            ordinates = [float(next(tokens)) for _ in range(2 + z + m)]
            next(tokens)
            return head + struct.pack(f"<{len(ordinates)}d", *ordinates)
        members = [geometry(False)]
        while next(tokens) == ",":
            members.append(geometry(False))
        return head + struct.pack("<I", len(members)) + b"".join(members)

    return geometry(True)


def empty_curved_cases():
    """(how the caller's geometry is read, its text or WKB in hexadecimal, its SRID, its linear form's text, its
    dimensions)."""
    for curved, linear in EMPTY_CURVED:
        for place in PLACES:
            for d, p in DIMENSIONS.items():
                wkt, hand_written = (place.format(d=d, p=p, m=m.format(d=d)) for m in (curved, linear))
                yield "wkt", wkt, None, hand_written, d
                for flavor, srid in [("iso", None), ("extended", None), ("extended", 4326)]:
                    wkb = callers_wkb(wkt, flavor, srid)
                    g = shapely.from_wkb(wkb)  # the same geometry as the text's
                    assert (g.wkt, shapely.get_srid(g)) == (shapely.from_wkt(wkt).wkt, srid or 0)
                    yield "wkb", wkb.hex(), srid, hand_written, d


EMPTY_CURVED_CHILD = """
def caller(route, text):
    return shapely.from_wkt(text) if route == "wkt" else shapely.from_wkb(bytes.fromhex(text))

def dimensions(g):
    # The dimensions of every point, line and polygon in g at any depth, empty ones too (an empty collection or
    # multi-geometry holds none).
    if g.geom_type in ("Point", "LineString", "Polygon"):
        return {(bool(shapely.has_z(g)), bool(shapely.has_m(g)))}
    return set().union(*(dimensions(part) for part in shapely.get_parts(g)))

def given(args, g, linear):
    # args with the caller's geometry for "G" and the linear form written by hand for "L".
    return [g if a == "G" else linear if a == "L" else a for a in args]
"""


def in_empty_curved_child(code):
    """in_curved_child with the helpers above defined first."""
    return in_curved_child(EMPTY_CURVED_CHILD + textwrap.dedent(code), timeout=120)


@pytest.mark.parametrize("method, args", [
    ("repair", ("G",)), ("union", ("G", OVERLAPPING)), ("intersection", (OVERLAPPING, "G")),
    ("difference", ("G", OVERLAPPING)), ("buffer", ("G", 1.0)), ("relate", ("G", "POINT (1 1)")),
    ("simplify", ("G", 0.5)), ("snap", ("G", CROSSING_LINE, 0.5)), ("clip", ("G", 0.0, 0.0, 3.0, 3.0)),
    ("convexHull", ("G",)), ("equal", ("G", "L")), ("equal", ("L", "G")),
])
def test_an_empty_curved_member_answers_as_its_linear_form_in_its_dimensions(method, args):
    # The same call on the linear form written by hand (equal compares the linear form with it, Z and M too), the
    # caller's geometry read from text, from ISO and extended WKB, and with an SRID.
    cases = [case[:4] for case in empty_curved_cases()]
    lines = in_empty_curved_child(f"""
        differ = []
        for route, text, srid, linear in {cases!r}:
            hand_written = read(linear, srid=srid)
            ours = outcome_of({method!r}, given({args!r}, caller(route, text), hand_written))
            theirs = outcome_of({method!r}, given({args!r}, hand_written, hand_written))
            if ours != theirs:
                differ.append((text, ours, theirs))
        print(repr(differ))
    """)
    assert lines == ["[]"]


def test_repair_keeps_the_dimensions_of_every_empty_curved_member():
    # repair keeps the empty members: each part of its answer has the caller's Z and M.
    cases = [(route, text, d) for route, text, _, _, d in empty_curved_cases()]
    lines = in_empty_curved_child(f"""
        for route, text, d in {cases!r}:
            found = dimensions(Topology.repair(caller(route, text)))
            if found != {{("Z" in d, "M" in d)}}:
                print(text, d, found)
    """)
    assert lines == []


@pytest.mark.parametrize("curved, linear", [
    # The nearest collection with dimensions of its own tells them, not the whole.
    ("GEOMETRYCOLLECTION (POINT Z (0 0 1), GEOMETRYCOLLECTION M (POINT M (1 1 2), COMPOUNDCURVE M EMPTY))",
     "GEOMETRYCOLLECTION (POINT Z (0 0 1), GEOMETRYCOLLECTION M (POINT M (1 1 2), LINESTRING M EMPTY))"),
    ("GEOMETRYCOLLECTION (POINT (0 0), GEOMETRYCOLLECTION ZM (MULTICURVE ZM (COMPOUNDCURVE ZM EMPTY), "
     "CIRCULARSTRING ZM EMPTY))",
     "GEOMETRYCOLLECTION (POINT (0 0), GEOMETRYCOLLECTION ZM (MULTILINESTRING ZM (EMPTY), LINESTRING ZM EMPTY))"),
    # A curved member with parts has dimensions of its own.
    ("GEOMETRYCOLLECTION (POINT (0 0), MULTICURVE Z (COMPOUNDCURVE Z EMPTY, COMPOUNDCURVE Z ((0 0 1, 1 1 2))))",
     "GEOMETRYCOLLECTION (POINT (0 0), MULTILINESTRING Z (EMPTY, (0 0 1, 1 1 2)))"),
    # Where nothing in the geometry has dimensions of its own, GEOS holds it without any, and so does its linear form:
    # every answer on an empty geometry is that of the linear form written with them.
    ("GEOMETRYCOLLECTION Z (COMPOUNDCURVE Z EMPTY, GEOMETRYCOLLECTION Z (MULTISURFACE Z EMPTY))",
     "GEOMETRYCOLLECTION Z (LINESTRING Z EMPTY, GEOMETRYCOLLECTION Z (MULTIPOLYGON Z EMPTY))"),
], ids=["an inner collection", "an inner collection's multicurve", "a multicurve with vertices", "nothing tells"])
def test_the_dimensions_an_empty_curved_member_takes(curved, linear):
    calls = [("equal", ("G", "L")), ("repair", ("G",)), ("union", ("G", "POINT (1 1)")), ("buffer", ("G", 1.0)),
             ("relate", ("G", "POINT (1 1)"))]
    lines = in_empty_curved_child(f"""
        for method, args in {calls!r}:
            hand_written = read({linear!r})
            print(outcome_of(method, given(args, read({curved!r}), hand_written)) ==
                  outcome_of(method, given(args, hand_written, hand_written)))
    """)
    assert lines == ["True"] * 5
