"""Topology.check: the mask, the layers, every check of points, lines and
rings, records and their order, in-place rewriting, and hostile input."""
import copy
import random
import re

import pytest
import shapely

from models.ellipsoid import Topology


def line(coords):
    return {"type": "LineString", "coordinates": coords}


def polygon(*rings):
    return {"type": "Polygon", "coordinates": list(rings)}


def rec(flag, coords):
    kind = "MultiPoint" if coords and isinstance(coords[0], list) else "Point"
    return {"flag": flag, "type": kind, "coordinates": coords}


# ---------------------------------------------------------------- the mask

def test_mask_zero_reads_nothing():
    assert Topology.check([None, 5, {"no": "type"}], 0) is None


@pytest.mark.parametrize("mask", [32, 2 ** 64, 2 ** 100 + 64])
def test_mask_without_low_bits_still_sorts(mask):
    with pytest.raises(KeyError):
        Topology.check([{"no": "type"}], mask)
    pts = [{"type": "Point", "coordinates": [1, 2]}] * 2
    assert Topology.check(pts, mask) is None


@pytest.mark.parametrize("mask", [-1, 2 ** 64 + 1, 1])
def test_mask_bits_of_any_size(mask):
    pts = [{"type": "Point", "coordinates": [1, 2]}] * 2
    assert Topology.check(pts, mask) == {"point": [rec("Overlap", [1.0, 2.0])]}


@pytest.mark.parametrize("args", [((), 31), ([], True), (None, 31)])
def test_argument_types(args):
    with pytest.raises(TypeError):
        Topology.check(*args)


def test_empty_list():
    assert Topology.check([]) is None


# ---------------------------------------------------------------- points

@pytest.mark.parametrize("points, expected", [
    ([[1, 2], [1.0, 2.0]], [1.0, 2.0]),
    ([["1", 2], [1, "2.0"]], [1.0, 2.0]),
    ([[0, 0], [0, 0], [5, 5], [0, 0], [5, 5], [9, 9]], [[0.0, 0.0], [5.0, 5.0]]),
    ([[1, 2, 3], [1, 2, 4]], None),
    ([[1, 2, 3], [1.0, 2, 3.0]], [1.0, 2.0, 3]),
])
def test_coincident_points(points, expected):
    geoms = [{"type": "Point", "coordinates": p} for p in points]
    got = Topology.check(geoms)
    assert got == (None if expected is None else {"point": [rec("Overlap", expected)]})


@pytest.mark.parametrize("points, expected", [
    ([[5]], None),
    ([[5], [5.0]], [5.0]),
    ([[5], ["5"], [5, 1]], [5.0]),
    ([[5.0, 1.0], [5]], None),
    ([[], []], []),
    ([(5,), [5.0]], [5.0]),
])
def test_points_of_fewer_than_two_ordinates(points, expected):
    # the first two items are sliced off and made floats: [5] is the point (5.0,)
    for kind in ("Point", "MultiPoint"):
        geoms = [{"type": "Point", "coordinates": p} for p in points] if kind == "Point" else \
            [{"type": "MultiPoint", "coordinates": points}]
        assert Topology.check(geoms) == (None if expected is None else {"point": [rec("Overlap", expected)]})


@pytest.mark.parametrize("mask, expected", [
    (1, {"line": [rec("Overlap", [5.0])]}),
    (2, {"line": [rec("DangleNode", [[5], [7]])]}),
    (4, {"line": [rec("PseudoNode", [6])]}),
    (32, None),
])
def test_line_vertices_of_one_ordinate(mask, expected):
    lines = [line([[5], [5.0], [6]]), line([[6], [7]])]
    assert Topology.check(lines, mask) == expected


@pytest.mark.parametrize("mask, expected", [
    (1, None),
    (2, {"polygon": [rec("DangleNode", [[5], [7]])]}),
])
def test_ring_vertices_of_one_ordinate(mask, expected):
    assert Topology.check([polygon([[5], [6], [5.0]], [[5], [7]])], mask) == expected


@pytest.mark.parametrize("mask, exc, text", [
    (8, Exception, "Invalid [coordinates] parameter. Dimension should be greater than 1."),
    (16, ValueError, "The ordinate (last) dimension should be 2 or 3, got 1"),
])
def test_one_ordinate_lines_meet_the_decoding_and_the_package(mask, exc, text):
    with pytest.raises(exc, match="^" + re.escape(text) + "$"):
        Topology.check([line([[5], [6]]), line([[6], [7]])], mask)


@pytest.mark.parametrize("ordinate, result", [
    ((1.0, (2.0, (3.0,))), "overlap"),
    (frozenset({(1.0,), (2.0,)}), "overlap"),
    ([1.0], TypeError),
    (((1.0, [1.0]), ((((2.0,),),),)), TypeError),
])
def test_further_ordinates_are_counted_as_values(ordinate, result):
    # equal nested tuples made apart are one point; a list anywhere the hash reaches is the host's TypeError
    points = [{"type": "Point", "coordinates": [1, 2, copy.deepcopy(ordinate)]} for _ in range(2)]
    if result is TypeError:
        with pytest.raises(TypeError, match="^unhashable type: 'list'$"):
            Topology.check(points)
    else:
        assert Topology.check(points) == {"point": [rec("Overlap", [1.0, 2.0, ordinate])]}


def test_multipoint_members_are_points():
    got = Topology.check([{"type": "MultiPoint", "coordinates": [[1, 1], [2, 2]]}, [2, 2]])
    assert got == {"point": [rec("Overlap", [2.0, 2.0])]}


# ---------------------------------------------------------------- line vertices

def test_line_overlap_holds_the_line_s_own_vertices():
    a, b, c = [0, 0], [1, 1], [2, 0]
    coords = [a, list(a), b, list(b), list(b), c]
    got = Topology.check([line(coords)], 1)
    records = got["line"]
    assert records == [rec("Overlap", [[0, 0], [1, 1], [1, 1]])]
    held = records[0]["coordinates"]
    assert held[0] is coords[1] and held[1] is coords[3] and held[2] is coords[4]


def test_line_overlap_of_text_input_is_gone_after_decoding():
    assert Topology.check(["LINESTRING (0 0, 0 0, 1 1)"], 1) is None


def test_line_overlap_of_equal_values_written_differently():
    got = Topology.check([[[0, 0], [0.0, 0.0], [1, 1]]], 1)
    assert got == {"line": [rec("Overlap", [0.0, 0.0])]}


def test_self_intersection():
    got = Topology.check([line([[0, 0], [2, 2], [2, 0], [0, 2]])], 8)
    assert got == {"line": [rec("SelfIntersection", [1.0, 1.0])]}


@pytest.mark.parametrize("coords", [
    [[0, 0], [2, 0], [2, 2], [0, 2], [0, 0]],
    [[0, 0], [1, 0], [2, 1]],
])
def test_simple_lines_have_no_self_intersection(coords):
    assert Topology.check([line(coords)], 8) is None


def test_bit_8_rewrites_the_caller_s_lines():
    coords = [[0, 0], [3, 4], [3, 4], [6, 0]]
    Topology.check([line(coords)], 8)
    assert coords == [[0.0, 0.0], [3.0, 4.0], [6.0, 0.0]]
    assert all(type(v) is float for p in coords for v in p)
    kept = [[0, 0], [3, 4], [3, 4], [6, 0]]
    Topology.check([line(kept)], 31 & ~8)
    assert kept == [[0, 0], [3, 4], [3, 4], [6, 0]]


def test_bit_8_refuses_a_line_left_with_one_vertex():
    with pytest.raises(Exception, match=re.escape("The number of vertices should be greater than 1.")):
        Topology.check([line([[1, 1], [1, 1]])], 8)


@pytest.mark.parametrize("lines, expected", [
    ([[[0, 0], [2, 2]], [[0, 2], [2, 0]]], [1.0, 1.0]),
    ([[[0, 0], [4, 0]], [[1, 0], [3, 0]]], [[1.0, 0.0], [3.0, 0.0]]),
    ([[[0, 0], [2, 2]], [[0, 2], [2, 0]], [[5, 5], [6, 6]]], None),
])
def test_points_common_to_all_lines(lines, expected):
    got = Topology.check([line(c) for c in lines], 16)
    assert got == (None if expected is None else {"line": [rec("Intersection", expected)]})


def test_one_multiline_member_is_one_line():
    assert Topology.check([{"type": "MultiLineString", "coordinates": [[[0, 0], [2, 2]]]}], 16) is None


# ---------------------------------------------------------------- line nodes

def test_dangles_and_pseudo_nodes():
    got = Topology.check([line([[0.0, 0.0], [1.0, 0.0]]), line([[1.0, 0.0], [2.0, 0.0]])])
    assert got["line"][-2:] == [rec("DangleNode", [[0.0, 0.0], [2.0, 0.0]]), rec("PseudoNode", [1.0, 0.0])]


def test_three_ends_at_one_point_are_no_finding():
    got = Topology.check([line([[0, 0], [1, 1]]), line([[2, 0], [1, 1]]), line([[1, 1], [1, 3]])], 6)
    assert got == {"line": [rec("DangleNode", [[0, 0], [2, 0], [1, 3]])]}


def test_closed_line_is_a_pseudo_node():
    got = Topology.check([line([[0, 0], [2, 0], [2, 2], [0, 0]])])
    assert got == {"line": [rec("PseudoNode", [0.0, 0.0])]}


@pytest.mark.parametrize("mask, flags", [(2, ["DangleNode"]), (4, ["PseudoNode"]), (6, ["DangleNode", "PseudoNode"])])
def test_node_bits(mask, flags):
    got = Topology.check([line([[0, 0], [1, 0]]), line([[1, 0], [2, 0]])], mask)
    assert [r["flag"] for r in got["line"]] == flags


def test_end_points_compare_by_value():
    got = Topology.check([line([[1, 2], [5, 5]]), line([[1.0, 2.0], [6, 6]])], 4)
    assert got == {"line": [rec("PseudoNode", [1, 2])]}
    got = Topology.check([line([[1, 2, 0], [5, 5]]), line([[1, 2], [6, 6]])], 4)
    assert got is None


def test_empty_line_fails_whatever_the_mask():
    with pytest.raises(IndexError):
        Topology.check([line([])], 1)


def test_line_records_in_order_after_point():
    geoms = [[1, 1], [1, 1],
             line([[0, 0], [0, 0.0], [4, 4], [4, 0], [0, 4]]),
             line([[0, 2], [5, 2]])]
    got = Topology.check(geoms)
    assert list(got) == ["point", "line"]
    assert [r["flag"] for r in got["line"]] == ["Overlap", "SelfIntersection", "Intersection", "DangleNode"]


# ---------------------------------------------------------------- rings

SQUARE = [[0, 0], [10, 0], [10, 10], [0, 10], [0, 0]]


def test_unclosed_rings_are_dangles():
    r1 = [[0, 0], [10, 0], [10, 10], [0, 10]]
    r2 = [[1, 1], [2, 1], [2, 2], [1, 1.5]]
    got = Topology.check([polygon(r1, r2)], 2)
    assert got == {"polygon": [rec("DangleNode", [[0, 0], [0, 10], [1, 1], [1, 1.5]])]}
    assert got["polygon"][0]["coordinates"][1] is r1[-1]
    assert Topology.check(["POLYGON ((0 0, 10 0, 10 10, 0 10))"], 2) is None


@pytest.mark.parametrize("first, last, dangles", [
    ([1, 2], [1.0, 2.0, 7], False),
    ([0.0, 1], [-0.0, 1], True),
    (["1", 2], [1, 2.0], False),
])
def test_ring_closure_by_vertex_key(first, last, dangles):
    got = Topology.check([polygon([first, [5, 5], [0, 9], last])], 2)
    assert (got is not None) == dangles


def test_ring_vertex_repeats_of_two_polygons_in_one_record():
    p1 = polygon([[0, 0], [4, 0], [4, 0.0], [0, 4], [0, 0]])
    p2 = polygon([[9, 9], [9, 9], [12, 9], [9, 12], [9, 9]])
    got = Topology.check([p1, p2], 1)
    assert got == {"polygon": [rec("Overlap", [[4, 0.0], [9, 9]])]}


def test_bit_8_rewrites_rings():
    ring = [[0, 0], [3, 0], [3, 4], [3, 4], [0, 0]]
    Topology.check([polygon(ring)], 8)
    assert ring == [[0.0, 0.0], [3.0, 0.0], [3.0, 4.0], [0.0, 0.0]]


def test_figure_eight_ring():
    got = Topology.check([polygon([[0, 0], [2, 2], [2, 0], [0, 2], [0, 0]])], 8)
    assert got == {"polygon": [rec("SelfIntersection", [1.0, 1.0])]}


def test_hole_touching_the_shell():
    hole = [[0, 5], [4, 3], [4, 7], [0, 5]]
    got = Topology.check([polygon(SQUARE, hole), polygon([[20, 20], [20, 20], [30, 20], [20, 30], [20, 20]])])
    assert got == {"polygon": [rec("Intersection", [0.0, 5.0]), rec("Overlap", [20, 20])]}


def test_rings_are_intersected_all_together():
    touching = [[0, 5], [4, 3], [4, 7], [0, 5]]
    apart = [[6, 6], [8, 6], [8, 8], [6, 6]]
    assert Topology.check([polygon(SQUARE, touching, apart)], 16) is None
    assert Topology.check([polygon(SQUARE)], 16) is None


def test_polygon_without_rings_adds_nothing():
    assert Topology.check([polygon()]) is None


# ---------------------------------------------------------------- sorting

@pytest.mark.parametrize("geoms", [
    [{"type": "GeometryCollection", "geometries": ({"type": "Point", "coordinates": [1, 1]},)}],
    [{"type": "Point"}],
    [{"type": "", "coordinates": 5}],
    [{"type": None, "coordinates": 5}],
])
def test_ignored_geometries(geoms):
    assert Topology.check(geoms) is None


@pytest.mark.parametrize("geoms, exc, text", [
    ([{"type": "Circle", "coordinates": []}], Exception, "Invalid geometry type."),
    ([{"type": "Point", "coordinates": {"x": 1}}], KeyError, "slice(None, 2, None)"),
    ([{"type": "GeometryCollection", "coordinates": [], "geometries": []}], Exception, "Invalid geometry type."),
    ([{"coordinates": [1, 2]}], KeyError, "'type'"),
    ([(1, 2)], Exception, "[tuple] is not a valid type in [coordinates] parameter."),
])
def test_sorting_errors(geoms, exc, text):
    with pytest.raises(exc, match="^" + re.escape(text) + "$"):
        Topology.check(geoms)


def test_collections_are_sorted_member_by_member():
    inner = {"type": "GeometryCollection", "geometries": [[1, 2], "POINT (1 2)"]}
    got = Topology.check([{"type": "GeometryCollection", "geometries": [inner]}], 1)
    assert got == {"point": [rec("Overlap", [1.0, 2.0])]}


def test_deep_and_self_referential_collections_raise_recursion_error():
    deep = {"type": "Point", "coordinates": [1, 2]}
    for _ in range(100_000):
        deep = {"type": "GeometryCollection", "geometries": [deep]}
    selfish = {"type": "GeometryCollection", "geometries": []}
    selfish["geometries"].append(selfish)
    for geoms in ([deep], [selfish]):
        with pytest.raises(RecursionError):
            Topology.check(geoms)


def test_recursion_error_in_a_small_thread_stack(small_stack):
    deep = {"type": "Point", "coordinates": [1, 2]}
    for _ in range(100_000):
        deep = {"type": "GeometryCollection", "geometries": [deep]}
    with pytest.raises(RecursionError):
        small_stack(lambda: Topology.check([deep]))


def test_a_decoder_that_empties_the_list_does_not_crash():
    geoms = []

    class Clearing(Topology):
        @classmethod
        def loads(cls, coordinates, code=-1):
            geoms.clear()
            return {"type": "Point", "coordinates": [1, 2]}

    geoms.extend(["a", "b", "c"])
    assert Clearing.check(geoms) is None


def test_float_callbacks_that_empty_a_line_do_not_crash():
    coords = []

    class Shrink(float):
        def __float__(self):
            coords.clear()
            return 1.0

    coords.extend([[0.0, 0.0], [Shrink(1.0), 1.0], [2.0, 2.0], [3.0, 3.0]])
    with pytest.raises(IndexError):
        Topology.check([line(coords)], 1)


# ---------------------------------------------------------------- against shapely

def random_line(rnd, n):
    return [[rnd.randint(0, 20) / 2, rnd.randint(0, 20) / 2] for _ in range(n)]


@pytest.mark.parametrize("seed", range(30))
def test_self_intersections_imply_not_simple(seed):
    rnd = random.Random(seed)
    coords = [[rnd.uniform(0, 10), rnd.uniform(0, 10)] for _ in range(rnd.randint(3, 9))]
    got = Topology.check([line([list(p) for p in coords])], 8)
    if got is not None:
        assert not shapely.LineString(coords).is_simple


@pytest.mark.parametrize("seed", range(20))
def test_dangles_and_pseudo_nodes_count_end_points(seed):
    rnd = random.Random(seed)
    lines = [random_line(rnd, rnd.randint(2, 4)) for _ in range(rnd.randint(1, 8))]
    ends = {}
    for c in lines:
        for p in (tuple(c[0]), tuple(c[-1])):
            ends[p] = ends.get(p, 0) + 1
    got = Topology.check([line(c) for c in lines], 6) or {"line": []}
    found = {r["flag"]: r["coordinates"] for r in got["line"]}
    for flag, times in (("DangleNode", 1), ("PseudoNode", 2)):
        points = [list(p) for p, n in ends.items() if n == times]
        expected = None if not points else points[0] if len(points) == 1 else points
        assert found.get(flag) == expected


@pytest.mark.parametrize("seed", range(40))
def test_ring_self_intersections_match_validity(seed):
    rnd = random.Random(seed)
    ring = [[rnd.uniform(0, 10), rnd.uniform(0, 10)] for _ in range(rnd.randint(4, 7))]
    ring.append(list(ring[0]))
    reason = shapely.is_valid_reason(shapely.Polygon(ring))
    got = Topology.check([polygon([list(p) for p in ring])], 8)
    nodes = [] if got is None else got["polygon"][0]["coordinates"]
    nodes = [nodes] if nodes and not isinstance(nodes[0], list) else nodes
    crossing = re.match(r"(Ring )?Self-intersection\[(\S+) (\S+)\]", reason)
    assert bool(nodes) == bool(crossing)
    if crossing:
        x, y = float(crossing.group(2)), float(crossing.group(3))
        assert any(abs(n[0] - x) < 1e-9 and abs(n[1] - y) < 1e-9 for n in nodes)


def test_memory_stays_flat(memory_growth):
    def run():
        geoms = [{"type": "LineString", "coordinates": [[0, 0], [2, 2], [2, 0], [0, 2]]},
                 {"type": "Polygon", "coordinates": [[[0, 0], [4, 0], [4, 4], [0, 4]], [[0, 2], [1, 1], [1, 3], [0, 2]]]},
                 [1, 1], [1.0, 1.0], "LINESTRING (5 5, 6 6)"]
        Topology.check(geoms)

    assert memory_growth(run, times=2000) < 100_000

