"""Argument tests of the spatial operations, and the exact form in which arguments reach the package."""
import math
import warnings

import pytest
import shapely
from shapely.geometry import shape

from conftest import raises_message
from models.ellipsoid import Topology

SQUARE = {"type": "Polygon", "coordinates": [[[0, 0], [4, 0], [4, 4], [0, 4], [0, 0]]]}
LINE = {"type": "LineString", "coordinates": [[-1, 1], [2, 2], [5, 3]]}


def incorrect(param, expected, got):
    return f"Argument '{param}' has incorrect type (expected {expected}, got {got})"


@pytest.mark.parametrize("call, message", [
    (lambda T: T.buffer(LINE, 1, 8.0), incorrect("quad_segs", "int", "float")),
    (lambda T: T.buffer(LINE, 1, quad_segs=True), incorrect("quad_segs", "int", "bool")),
    (lambda T: T.buffer(LINE, 1, None), incorrect("quad_segs", "int", "NoneType")),
    (lambda T: T.similarity(LINE, LINE, 1), incorrect("densify", "float", "int")),
    (lambda T: T.unions([LINE], 1), incorrect("gridSize", "float", "int")),
    (lambda T: T.unions([LINE], axis=True), incorrect("axis", "int", "bool")),
    (lambda T: T.unions([LINE], srid=True), incorrect("srid", "int", "bool")),
    (lambda T: T.unions((LINE,)), incorrect("geometries", "list", "tuple")),
    (lambda T: T.intersections((LINE,)), incorrect("geometries", "list", "tuple")),
    (lambda T: T.pointOnLine(LINE, "1"), "must be real number, not str"),
    (lambda T: T.containsPoint(5, "1", 0), "must be real number, not str"),
    (lambda T: T.intersectsPoint(LINE, 0, None), "must be real number, not NoneType"),
    (lambda T: T.clip(LINE, 0, 0, 1, "1"), "must be real number, not str"),
    (lambda T: T.simplify(LINE, None), "must be real number, not NoneType"),
    (lambda T: T.snap(LINE, 5, "x"), "must be real number, not str"),
    (lambda T: T.triangulate(LINE, "0"), "must be real number, not str"),
    (lambda T: T.voronoiDiagram(LINE, None, "0"), "must be real number, not str"),
])
def test_argument_errors_come_before_any_conversion(spatial_trace, call, message):
    Traced, log, _ = spatial_trace
    with pytest.raises(TypeError) as info:
        call(Traced)
    assert str(info.value) == message
    assert log == []


def test_point_ranges_take_the_float_value_of_the_argument():
    square = SQUARE
    raises_message("[200.0] should be between [-180 \uff5e +180] in [longitude] parameter.",
                   Topology.containsPoint, square, 200, 100)
    raises_message("[nan] should be between [-90 \uff5e +90] in [latitude] parameter.",
                   Topology.intersectsPoint, square, 0, math.nan)
    raises_message("[nan] should be between [-180 \uff5e +180] in [longitude] parameter.",
                   Topology.intersectsPoint, square, math.nan, 0)
    raises_message("[-inf] should be between [-90 \uff5e +90] in [latitude] parameter.",
                   Topology.containsPoint, square, 0, -math.inf)
    raises_message("[180.00000000000003] should be between [-180 \uff5e +180] in [longitude] parameter.",
                   Topology.containsPoint, square, 180.00000000000003, 0)


@pytest.mark.parametrize("longitude, latitude", [(180, 90), (-180, -90), (True, 0), (0.0, -0.0)])
def test_point_range_ends_are_included(longitude, latitude):
    assert Topology.intersectsPoint({"type": "Point", "coordinates": [float(longitude), float(latitude)]},
                                    longitude, latitude)


def test_point_coordinates_reach_the_package_as_new_floats(spatial_trace):
    Traced, log, _ = spatial_trace
    x = 1.5

    class Real:
        def __float__(self):
            return 2.5

    Traced.containsPoint(SQUARE, x, Real())
    (name, (geometry, px, py), kwargs), = [entry for entry in log if entry[0] == "contains_xy"]
    assert (px, py) == (1.5, 2.5) and type(px) is float and type(py) is float
    assert px is not x


# The trace's stand-ins hand shapely's own buffer, simplify and union_all their options by position, the form
# the module hands any function other than shapely's own; this shapely release warns about that form.
STAND_IN_FORM = pytest.mark.filterwarnings("ignore:positional argument:DeprecationWarning")


def later_arguments(log):
    name, args, kwargs = log[-1]
    return args[1:], kwargs


@pytest.mark.parametrize("call, args, kwargs", [
    (lambda T: T.buffer(LINE, 1), (1.0, 8, "round", "round", 5.0, False), {}),
    (lambda T: T.buffer(LINE, 1, 16, "flat", shapely.BufferJoinStyle.mitre, 2, "yes"),
     (1.0, 16, "flat", shapely.BufferJoinStyle.mitre, 2.0, "yes"), {}),
    (lambda T: T.buffer(LINE, mitre_limit=True, distance=-2), (-2.0, 8, "round", "round", 1.0, False), {}),
    (lambda T: T.clip(SQUARE, 3, 0, 1, 2), (3.0, 0.0, 1.0, 2.0), {}),
    (lambda T: T.simplify(LINE, 1), (1.0, True), {}),
    (lambda T: T.simplify(LINE, 1, 0), (1.0, 0), {}),
    (lambda T: T.snap(LINE, SQUARE, True), (SQUARE, 1.0), {}),
    (lambda T: T.pointOnLine(LINE, 1), (1.0,), {}),
    (lambda T: T.pointOnLine(LINE, -1), (-1.0,), {}),
    (lambda T: T.similarity(LINE, SQUARE), (SQUARE, None), {}),
    (lambda T: T.similarity(LINE, SQUARE, 0.5), (SQUARE, 0.5), {}),
    (lambda T: T.unions([LINE], 1.0, 0), (1.0, 0), {}),
    (lambda T: T.triangulate(LINE), (), {"tolerance": 0.0, "only_edges": False}),
    (lambda T: T.triangulate(LINE, 1, True), (), {"tolerance": 1.0, "only_edges": True}),
    (lambda T: T.voronoiDiagram(LINE, edges=True, tolerance=2),
     (), {"tolerance": 2.0, "extend_to": None, "only_edges": True}),
    (lambda T: T.voronoiDiagram(LINE, SQUARE), (), {"tolerance": 0.0, "extend_to": SQUARE, "only_edges": False}),
])
@STAND_IN_FORM
def test_later_arguments_reach_the_package_as_given(spatial_trace, call, args, kwargs):
    Traced, log, label = spatial_trace
    label("SQUARE", SQUARE)
    try:
        call(Traced)
    except (shapely.GEOSException, TypeError):  # the package's own refusal of what it was handed
        pass
    got_args, got_kwargs = later_arguments(log)
    assert got_args == tuple("SQUARE" if a is SQUARE else a for a in args)
    assert [type(a) for a in got_args] == [type("SQUARE" if a is SQUARE else a) for a in args]
    assert got_kwargs == {k: "SQUARE" if v is SQUARE else v for k, v in kwargs.items()}
    assert [type(v) for v in got_kwargs.values()] == [type("SQUARE" if v is SQUARE else v) for v in kwargs.values()]


def test_objects_handed_on_untouched_are_the_callers_own(monkeypatch):
    seen = []
    monkeypatch.setattr(shapely, "buffer", lambda *args: seen.append(args))
    style, flag, quad = "".join(["fl", "at"]), object(), int("1000")
    assert Topology.buffer(LINE, 1, quad, style, style, 5.0, flag) is None
    assert seen[0][2] is quad and seen[0][3] is style and seen[0][4] is style and seen[0][6] is flag


def test_the_package_decides_what_styles_it_accepts():
    with pytest.raises(ValueError):
        Topology.buffer(LINE, 1, cap_style="no such style")


CROSSING = [[0, 0], [2, 2], [2, 0], [0, 2]]


# shapely's own buffer, simplify and union_all take their options in the form this shapely release asks for.
@pytest.mark.parametrize("ours, theirs", [
    (lambda: Topology.buffer(LINE, 1), lambda: shapely.buffer(shape(LINE), 1.0)),
    (lambda: Topology.buffer(LINE, 1, 3, "flat", shapely.BufferJoinStyle.mitre, 2, True),
     lambda: shapely.buffer(shape(LINE), 1.0, quad_segs=3, cap_style="flat", join_style="mitre", mitre_limit=2.0,
                            single_sided=True)),
    (lambda: Topology.buffer(SQUARE, -1, join_style="bevel"), lambda: shapely.buffer(shape(SQUARE), -1.0,
                                                                                      join_style="bevel")),
    (lambda: Topology.simplify(LINE, 1), lambda: shapely.simplify(shape(LINE), 1.0)),
    (lambda: Topology.simplify(SQUARE, 5, 0), lambda: shapely.simplify(shape(SQUARE), 5.0, preserve_topology=False)),
    (lambda: Topology.unions([LINE, SQUARE], 0.5), lambda: shapely.union_all([shape(LINE), shape(SQUARE)],
                                                                             grid_size=0.5)),
    (lambda: Topology.unions([LINE, SQUARE], None, 0), lambda: shapely.union_all([shape(LINE), shape(SQUARE)],
                                                                                  axis=0)),
    (lambda: Topology.check([{"type": "LineString", "coordinates": list(CROSSING)}], 8)["line"][0]["coordinates"],
     lambda: [1.0, 1.0]),
])
def test_the_packages_own_functions_answer_without_a_deprecation_warning(ours, theirs):
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        mine = ours()
    expected = theirs()
    assert mine.equals_exact(expected, 0) if hasattr(expected, "equals_exact") else mine == expected


def test_a_function_replaced_before_start_up_is_called_as_any_replacement(run_python):
    # The module tells the package's own functions by the submodules that define them, so one a caller put on
    # `shapely` before importing the module is a replacement like any other: it is called, by position. No call
    # of the package's stands for shapely.get_coordinates, so its replacement is never called.
    done = run_python("""
        import shapely, shapely.geometry
        seen = []
        def replace(owner, name):
            own = getattr(owner, name)
            def stand_in(*args, **kwargs):
                seen.append((name, len(args), tuple(sorted(kwargs))))
                return own(*args, **kwargs)
            setattr(owner, name, stand_in)
        _buffer = shapely.buffer
        def buffer(g, d, quad_segs=8, *a, **k):
            if quad_segs < 1:
                raise ValueError("quad_segs must be positive")
            return _buffer(g, d, quad_segs, *a, **k)
        shapely.buffer = buffer
        for name in ["simplify", "union_all", "get_coordinates", "prepare", "is_empty"]:
            replace(shapely, name)
        replace(shapely.geometry, "shape")
        import warnings
        warnings.simplefilter("ignore")
        from models.ellipsoid import Topology
        try:
            Topology.buffer({"type": "Point", "coordinates": [0.0, 0.0]}, 1.0, quad_segs=0)
        except ValueError as e:
            print("buffer:", e)
        line = {"type": "LineString", "coordinates": [[0.0, 0.0], [1.0, 1.0], [2.0, 0.0]]}
        Topology.simplify(line, 0.5)
        Topology.unions([line], 1.0)
        Topology.convexHull(shapely.from_wkt("LINESTRING (0 0, 1 1, 2 0)"))
        for name, count, keywords in sorted(set(seen)):
            print(name, count, list(keywords))
    """)
    assert done.stdout.splitlines() == [
        "buffer: quad_segs must be positive",
        "is_empty 1 []",
        "prepare 1 []",
        "shape 1 []",
        "simplify 3 []",
        "union_all 3 []",
    ], done.stderr
