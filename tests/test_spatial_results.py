"""What the spatial operations return: every method once against calling shapely directly on the same
geometries, and the rules the module adds to the package's answers (None for empty overlays, the clearance of
a point, lists of parts, the Voronoi error restated)."""
import math
import warnings

import numpy
import pytest
import shapely
from shapely.geometry import shape

from models.ellipsoid import Topology

SQUARE = {"type": "Polygon", "coordinates": [[[0, 0], [4, 0], [4, 4], [0, 4], [0, 0]]]}
RIGHT = {"type": "Polygon", "coordinates": [[[4, 0], [8, 0], [8, 4], [4, 4], [4, 0]]]}
LINE = {"type": "LineString", "coordinates": [[-1, 1], [2, 2], [5, 3]]}
CROSS = {"type": "LineString", "coordinates": [[0, 3], [3, 0]]}
POINT = {"type": "Point", "coordinates": [2, 2]}
POINTS = {"type": "MultiPoint", "coordinates": [[0, 0], [3, 1], [1, 3], [4, 4]]}
BOWTIE = {"type": "Polygon", "coordinates": [[[0, 0], [2, 2], [2, 0], [0, 2], [0, 0]]]}

s = shape
ENVELOPE = shape(SQUARE).buffer(10)

# (method, arguments, the same operation on shapely directly)
SAME_AS_SHAPELY = [
    ("contains", (SQUARE, POINT), lambda: shapely.contains(s(SQUARE), s(POINT))),
    ("covers", (SQUARE, LINE), lambda: shapely.covers(s(SQUARE), s(LINE))),
    ("crosses", (LINE, SQUARE), lambda: shapely.crosses(s(LINE), s(SQUARE))),
    ("intersects", (SQUARE, RIGHT), lambda: shapely.intersects(s(SQUARE), s(RIGHT))),
    ("overlaps", (SQUARE, RIGHT), lambda: shapely.overlaps(s(SQUARE), s(RIGHT))),
    ("touches", (SQUARE, RIGHT), lambda: shapely.touches(s(SQUARE), s(RIGHT))),
    ("equals", (SQUARE, "POLYGON ((4 4, 0 4, 0 0, 4 0, 4 4))"),
     lambda: s(SQUARE).equals(shapely.from_wkt("POLYGON ((4 4, 0 4, 0 0, 4 0, 4 4))"))),
    ("equal", (SQUARE, dict(SQUARE)), lambda: s(SQUARE) == s(SQUARE)),
    ("equal", (SQUARE, "POLYGON ((4 4, 0 4, 0 0, 4 0, 4 4))"), lambda: False),
    ("relate", (SQUARE, LINE), lambda: shapely.relate(s(SQUARE), s(LINE))),
    ("containsPoint", (SQUARE, 1, 1), lambda: shapely.contains_xy(s(SQUARE), 1.0, 1.0)),
    ("intersectsPoint", (SQUARE, 4, 4), lambda: shapely.intersects_xy(s(SQUARE), 4.0, 4.0)),
    ("difference", (SQUARE, LINE), lambda: shapely.difference(s(SQUARE), s(LINE))),
    ("union", (SQUARE, RIGHT), lambda: shapely.union(s(SQUARE), s(RIGHT))),
    ("intersection", (SQUARE, LINE), lambda: shapely.intersection(s(SQUARE), s(LINE))),
    ("intersections", ([SQUARE, RIGHT, LINE],), lambda: shapely.intersection_all([s(SQUARE), s(RIGHT), s(LINE)])),
    ("unions", ([SQUARE, RIGHT, LINE],), lambda: shapely.union_all([s(SQUARE), s(RIGHT), s(LINE)])),
    ("unions", ([SQUARE, RIGHT], 0.5, 0), lambda: shapely.union_all([s(SQUARE), s(RIGHT)], grid_size=0.5, axis=0)),
    ("shortest", (LINE, RIGHT), lambda: shapely.shortest_line(s(LINE), s(RIGHT))),
    ("distanceOnLine", (LINE, POINT), lambda: shapely.line_locate_point(s(LINE), s(POINT))),
    ("pointOnLine", (LINE, 2), lambda: shapely.line_interpolate_point(s(LINE), 2.0)),
    ("similarity", (LINE, CROSS), lambda: shapely.frechet_distance(s(LINE), s(CROSS))),
    ("similarity", (LINE, CROSS, 0.25), lambda: shapely.frechet_distance(s(LINE), s(CROSS), 0.25)),
    ("clearance", (SQUARE,), lambda: shapely.minimum_clearance(s(SQUARE))),
    ("buffer", (LINE, 1), lambda: shapely.buffer(s(LINE), 1.0)),
    ("buffer", (LINE, 1, 2, "flat", "mitre", 3, True),
     lambda: shapely.buffer(s(LINE), 1.0, quad_segs=2, cap_style="flat", join_style="mitre", mitre_limit=3.0,
                            single_sided=True)),
    ("clip", (LINE, 0, 0, 3, 3), lambda: shapely.clip_by_rect(s(LINE), 0.0, 0.0, 3.0, 3.0)),
    ("convexHull", (LINE,), lambda: s(LINE).convex_hull),
    ("rectangle", (LINE,), lambda: s(LINE).minimum_rotated_rectangle),
    ("repair", (BOWTIE,), lambda: shapely.make_valid(s(BOWTIE))),
    ("simplify", (LINE, 0.5), lambda: shapely.simplify(s(LINE), 0.5)),
    ("simplify", (LINE, 0.5, False), lambda: shapely.simplify(s(LINE), 0.5, preserve_topology=False)),
    ("snap", (LINE, SQUARE, 1.5), lambda: shapely.snap(s(LINE), s(SQUARE), 1.5)),
    ("triangulate", (POINTS,), lambda: list(shapely.delaunay_triangles(s(POINTS)).geoms)),
    ("triangulate", (POINTS, 0, True), lambda: list(shapely.delaunay_triangles(s(POINTS), only_edges=True).geoms)),
    ("voronoiDiagram", (POINTS,), lambda: list(shapely.voronoi_polygons(s(POINTS)).geoms)),
    ("voronoiDiagram", (POINTS, ENVELOPE, 0.5, True),
     lambda: list(shapely.voronoi_polygons(s(POINTS), tolerance=0.5, extend_to=ENVELOPE, only_edges=True).geoms)),
]


def same(got, expected):
    if isinstance(expected, shapely.Geometry):
        return type(got) is type(expected) and shapely.equals_identical(got, expected)
    if isinstance(expected, list):
        return type(got) is list and len(got) == len(expected) and all(map(same, got, expected))
    return type(got) is type(expected) and got == expected


@pytest.mark.parametrize("method, args, direct", SAME_AS_SHAPELY, ids=[row[0] for row in SAME_AS_SHAPELY])
def test_every_method_answers_as_shapely_does(method, args, direct):
    assert same(getattr(Topology, method)(*args), direct())


def test_voronoi_envelope_reaches_the_package_unconverted():
    # A dictionary is no geometry to the package: its own error passes unchanged, not restated.
    with pytest.raises(TypeError, match="Geometry objects"):
        Topology.voronoiDiagram(POINTS, dict(SQUARE))


def test_predicate_answers_stay_numpy_truth_values():
    assert type(Topology.contains(SQUARE, POINT)) is numpy.bool_
    assert type(Topology.containsPoint(SQUARE, 1, 1)) is numpy.bool_
    assert type(Topology.equals(SQUARE, SQUARE)) is bool


# ---- None for an empty overlay ------------------------------------------------------------------------------------

@pytest.mark.parametrize("call", [
    lambda: Topology.intersection(SQUARE, {"type": "Point", "coordinates": [9, 9]}),
    lambda: Topology.intersections([LINE, {"type": "LineString", "coordinates": [[0, -5], [9, -5]]}]),
    lambda: Topology.intersections([]),
    lambda: Topology.unions([]),
])
def test_an_empty_overlay_is_none(call):
    assert call() is None


def test_squares_sharing_an_edge_intersect_in_that_edge():
    assert shapely.equals(Topology.intersection(SQUARE, RIGHT), shapely.LineString([(4, 0), (4, 4)]))
    assert shapely.equals(Topology.intersections([SQUARE, RIGHT]), shapely.LineString([(4, 0), (4, 4)]))


def test_a_non_empty_intersection_is_the_packages_answer_itself(monkeypatch):
    answers = []

    def intersection(a, b):
        answers.append(original(a, b))
        return answers[-1]

    original = shapely.intersection
    monkeypatch.setattr(shapely, "intersection", intersection)
    result = Topology.intersection(SQUARE, LINE)
    assert answers == [result] and answers[0] is result
    assert shapely.equals_exact(result, original(s(SQUARE), s(LINE)), 0)


def test_difference_and_union_return_empty_geometries_as_the_package_gives_them():
    assert Topology.difference(SQUARE, SQUARE).is_empty


def test_unions_of_one_self_crossing_line_splits_it_at_the_crossing():
    line = [[0, 0], [2, 2], [2, 2], [2, 0], [0, 2]]
    result = Topology.unions([line])
    assert result.geom_type == "MultiLineString" and len(result.geoms) == 3
    assert all((1.0, 1.0) in (part.coords[0], part.coords[-1]) for part in result.geoms)
    assert line == [[0.0, 0.0], [2.0, 2.0], [2.0, 0.0], [0.0, 2.0]]


# ---- measures -----------------------------------------------------------------------------------------------------

def test_clearance_without_a_finite_value_is_the_integer_zero():
    assert type(Topology.clearance(POINT)) is int and Topology.clearance(POINT) == 0


def test_measures_along_a_line():
    length = shape(LINE).length
    assert Topology.distanceOnLine(LINE, {"type": "Point", "coordinates": [9, 9]}) == length
    assert shapely.equals(Topology.pointOnLine(LINE, 100), shapely.Point(5, 3))
    assert shapely.equals(Topology.pointOnLine(LINE, -1), shapely.line_interpolate_point(shape(LINE), length - 1))
    line = Topology.shortest(SQUARE, LINE)
    assert line.coords[0] == line.coords[1]


# ---- triangulation and Voronoi --------------------------------------------------------------------------------------

def test_a_triangulation_without_triangles_is_an_empty_list():
    assert Topology.triangulate(POINT) == []


def test_a_voronoi_diagram_the_package_cannot_make_is_none():
    assert shapely.voronoi_polygons(shape(POINTS), tolerance=math.nan) is None
    assert Topology.voronoiDiagram(POINTS, tolerance=math.nan) is None


FIRST = "Could not create Voronoi Diagram with the specified inputs ({})."
RETRY = " Try running again with default tolerance value."


def test_the_engine_error_of_the_voronoi_step_becomes_value_error():
    points = {"type": "MultiPoint", "coordinates": [[0, 0], [math.inf, 1]]}
    with pytest.raises(shapely.GEOSException) as engine:
        shapely.voronoi_polygons(shape(points))
    with pytest.raises(ValueError) as info:
        Topology.voronoiDiagram(points)
    assert str(info.value) == FIRST.format(engine.value)
    assert type(info.value.__cause__) is type(engine.value) and str(info.value.__cause__) == str(engine.value)
    assert info.value.__suppress_context__


@pytest.mark.parametrize("tolerance, retry", [(0.0, False), (-0.0, False), (0, False), (0.5, True), (-0.5, True),
                                              (math.nan, True), (math.inf, True)])
def test_the_retry_sentence_follows_a_tolerance_other_than_zero(monkeypatch, tolerance, retry):
    class Engine(shapely.GEOSException):
        pass

    failure = Engine("IllegalArgumentException: something")

    def fail(*args, **kwargs):
        raise failure

    monkeypatch.setattr(shapely, "voronoi_polygons", fail)
    with pytest.raises(ValueError) as info:
        Topology.voronoiDiagram(POINTS, tolerance=tolerance)
    assert str(info.value) == FIRST.format(failure) + (RETRY if retry else "")
    assert info.value.__cause__ is failure and info.value.__context__ is failure


@pytest.mark.parametrize("error", [KeyboardInterrupt, SystemExit, MemoryError, RuntimeError, TypeError])
def test_other_errors_of_the_voronoi_step_pass_unchanged(monkeypatch, error):
    failure = error("from the package")

    def fail(*args, **kwargs):
        raise failure

    monkeypatch.setattr(shapely, "voronoi_polygons", fail)
    with pytest.raises(error) as info:
        Topology.voronoiDiagram(POINTS)
    assert info.value is failure


def test_only_exception_subclasses_count_as_the_engine_error(monkeypatch):
    # Were the package's engine error type rebound to an interruption, that interruption still passes.
    def fail(*args, **kwargs):
        raise KeyboardInterrupt

    monkeypatch.setattr(shapely, "voronoi_polygons", fail)
    monkeypatch.setattr(shapely, "GEOSException", KeyboardInterrupt)
    with pytest.raises(KeyboardInterrupt):
        Topology.voronoiDiagram(POINTS)


def test_the_engine_error_type_is_read_from_the_package_when_the_failure_is_handled(monkeypatch):
    def fail(*args, **kwargs):
        raise LookupError("engine")

    monkeypatch.setattr(shapely, "voronoi_polygons", fail)
    monkeypatch.setattr(shapely, "GEOSException", LookupError)
    with pytest.raises(ValueError, match=r"inputs \(engine\)\.$"):
        Topology.voronoiDiagram(POINTS)


def test_a_triangulation_the_package_leaves_as_none_fails_on_its_parts():
    with pytest.raises(AttributeError, match="'NoneType' object has no attribute 'geoms'"):
        Topology.triangulate({"type": "Point", "coordinates": []})


@pytest.mark.parametrize("answer, error", [("FF2FF1212", None), (None, None), (5, "Expected unicode, got int"),
                                           (numpy.str_("FF2FF1212"), "Expected unicode, got numpy.str_")])
def test_relate_answers_only_text_or_none(monkeypatch, answer, error):
    monkeypatch.setattr(shapely, "relate", lambda a, b: answer)
    if error is None:
        assert Topology.relate(SQUARE, LINE) is answer
    else:
        with pytest.raises(TypeError) as info:
            Topology.relate(SQUARE, LINE)
        assert str(info.value) == error


def test_an_unreadable_engine_error_type_leaves_its_lookup_error_over_the_failure(monkeypatch):
    failure = RuntimeError("from the package")

    def fail(*args, **kwargs):
        raise failure

    monkeypatch.setattr(shapely, "voronoi_polygons", fail)
    monkeypatch.delattr(shapely, "GEOSException")
    with pytest.raises(AttributeError, match="GEOSException") as info:
        Topology.voronoiDiagram(POINTS)
    assert info.value.__context__ is failure


# ---- the buffer: shapely.lib.buffer called as shapely.buffer calls it ----------------------------------------------

LINE10 = {"type": "LineString", "coordinates": [[k * 0.5, (k % 3) * 0.7 + 0.1 * k] for k in range(10)]}
HUGE = {"type": "Polygon", "coordinates": [[[2.5e200, 1.5e200], [-5e199, 2.5e200], [0.0, 4e200], [2.5e200, 1.5e200]]]}
OPTIONS = ["quad_segs", "cap_style", "join_style", "mitre_limit", "single_sided"]


def outcome(call):
    """A call's answer (a geometry as its WKB with SRID), or its error, and the warnings it gave with the file
    they are attributed to."""
    with warnings.catch_warnings(record=True) as seen:
        warnings.simplefilter("always")
        try:
            answer = call()
            got = ("result", None if answer is None else shapely.to_wkb(answer, include_srid=True))
        except Exception as e:  # noqa: BLE001 - an error is an answer to compare
            got = (type(e).__name__, str(e))
    return got, [(w.category, str(w.message), w.filename) for w in seen]


# Options the frame hands the universal function itself (plain ints, exact style names, exact bools) and options
# it leaves to shapely.buffer's own conversion (enum members, numbers for styles, other truth values, a quad_segs
# no C int holds, an unknown name): either way the package's answer, error and SRID.
@pytest.mark.parametrize("geometry, distance, options", [
    (LINE, 1, ()), (LINE10, 0.01, ()), (SQUARE, -1, (8, "round", "bevel")),
    (LINE, 1, (3, "flat", "mitre", 2, True)), (LINE, 0.5, (1, "square", "round", 5.0, False)),
    (LINE, 1, (-2,)), (LINE, float("nan"), ()), (LINE, float("inf"), ()), ({"type": "Point", "coordinates": []}, 1, ()),
    (shapely.set_srid(shapely.from_wkt("LINESTRING (0 0, 1 1, 2 0)"), 3857), 1, ()),
    (LINE, 1, (8, shapely.BufferCapStyle.flat, shapely.BufferJoinStyle.mitre)), (LINE, 1, (8, 2, 3)),
    (LINE, 1, (8, "round", "round", 5.0, 1)), (LINE, 1, (8, "round", "round", 5.0, "yes")),
    (LINE, 1, (2 ** 31,)), (LINE, 1, (8, "ROUND")), (LINE, 1, (8, "round", None)),
], ids=lambda v: repr(v)[:40])
def test_a_buffer_is_the_packages_own(geometry, distance, options):
    own = geometry if isinstance(geometry, shapely.Geometry) else shape(geometry)
    ours = outcome(lambda: Topology.buffer(geometry, distance, *options))
    theirs = outcome(lambda: shapely.buffer(None if own.is_empty else own, float(distance),
                                            **dict(zip(OPTIONS, options))))
    assert ours == theirs


# Buffers whose computation raises floating-point exceptions: ordinates far beyond where squares overflow, and
# tiny ones whose products underflow (an invalid value besides, inwards).
TINY = {"type": "Polygon", "coordinates": [[[0.0, 0.0], [1e-300, 0.0], [1e-300, 1e-300], [0.0, 0.0]]]}
TINY_LINE = {"type": "LineString", "coordinates": [[0.0, 0.0], [1e-300, 1e-300], [2e-300, 0.0]]}
EXCEPTIONAL = [(HUGE, 1), (TINY, -1e-300), (TINY_LINE, 1)]


@pytest.mark.parametrize("geometry, distance", EXCEPTIONAL)
def test_a_buffer_whose_computation_raises_warns_from_the_packages_function(geometry, distance):
    # NumPy words the floating-point exceptions of the computation after the package's function called its
    # universal function: the same warnings, from the same place, as the package's own call.
    ours = outcome(lambda: Topology.buffer(geometry, distance))
    assert ours == outcome(lambda: shapely.buffer(shape(geometry), float(distance)))
    assert all(w[2].endswith("constructive.py") for w in ours[1])


@pytest.mark.parametrize("state", [{"all": "raise"}, {"all": "ignore"}, {"under": "warn"}, {"under": "raise"},
                                   {"all": "warn"}], ids=str)
@pytest.mark.parametrize("geometry, distance", EXCEPTIONAL)
def test_numpys_error_state_holds_for_a_buffer(geometry, distance, state):
    with numpy.errstate(**state):
        ours = outcome(lambda: Topology.buffer(geometry, distance))
        assert ours == outcome(lambda: shapely.buffer(shape(geometry), float(distance)))
    assert numpy.geterr() == {"divide": "warn", "over": "warn", "under": "ignore", "invalid": "warn"}


def test_numpys_state_is_read_without_calling_numpy_geterr(monkeypatch):
    # The shortcut reads NumPy's error state with NumPy's own function: a numpy.geterr of the caller's, which the
    # package's function never calls, is not called either, and an interruption it raised would not be lost.
    called = []

    def geterr():
        called.append(1)
        raise KeyboardInterrupt

    monkeypatch.setattr(numpy, "geterr", geterr)
    for state in [{"under": "warn"}, {"all": "ignore"}, {"under": "raise"}]:
        with numpy.errstate(**state):
            for geometry, distance in EXCEPTIONAL:
                ours = outcome(lambda: Topology.buffer(geometry, distance))
                assert ours == outcome(lambda: shapely.buffer(shape(geometry), float(distance)))
    assert called == []


def test_a_rebound_universal_function_is_reached_through_the_packages_function(monkeypatch):
    seen, ufunc = [], shapely.lib.buffer
    monkeypatch.setattr(shapely.lib, "buffer", lambda *args, **kwargs: seen.append(args) or ufunc(*args, **kwargs))
    assert same(Topology.buffer(LINE, 1), shapely.buffer(shape(LINE), 1.0)) and len(seen) == 2
