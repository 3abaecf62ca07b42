"""The simple-line proof that lets Topology.check pass over the union of a line under mask bit 8: exact
orientation tests, first through a tree of the line's monotone runs, where that costs too much through a sweep
across the plane, and where that too costs too much the engine's own test. A line taken for simple where it is
not loses its nodes, so every case is held against the way through the class, which always unites, and against
the engine's own test of simplicity."""
import copy
import math
import random

import pytest
import shapely

from models.ellipsoid import Topology
from test_check_passes import FullWay, unions_made

BIG = 2.0 ** 500     # the largest magnitude at which the orientation test is exact
SMALL = 2.0 ** -485  # the least
UP = math.nextafter(0.2, 1.0)


def record_of(kind, nodes):
    """The record that the nodes make, for a line or a ring."""
    if not nodes:
        return None
    layer = "line" if kind == "LineString" else "polygon"
    points = nodes[0] if len(nodes) == 1 else nodes
    return {layer: [{"flag": "SelfIntersection", "type": "Point" if len(nodes) == 1 else "MultiPoint",
                     "coordinates": points}]}


def both_ways(kind, coords):
    """The records of the module's way and of the way through the class, which must be the same."""
    geometry = {"type": kind, "coordinates": copy.deepcopy(coords) if kind == "LineString" else [copy.deepcopy(coords)]}
    found = Topology.check([copy.deepcopy(geometry)], 8)
    assert repr(found) == repr(FullWay.check([geometry], 8))
    return found


# (vertices, the nodes the union gives, whether the line is simple). A node at the place of the first vertex is
# never reported, so a line that comes back to its start has none.
CASES = [
    pytest.param([[0, 0], [2, 0], [1, 0]], [[1.0, 0.0]], False, id="fold-back"),
    pytest.param([[0, 0], [2, 0], [-1, 0]], [], False, id="fold-back past the start"),
    pytest.param([[0, 0], [0, 2], [0, 1]], [[0.0, 1.0]], False, id="fold-back upright"),
    pytest.param([[0.1, 0.1], [0.3, 0.3], [0.2, 0.2]], [[0.2, 0.2]], False, id="fold-back on a diagonal of decimals"),
    pytest.param([[0, 0], [1, 0], [1, 1], [3, 1], [2, 1], [2, 3]], [[2.0, 1.0]], False, id="fold-back midway"),
    pytest.param([[0, 0], [1, 1], [0, 0]], [], False, id="back to the vertex before"),
    pytest.param([[0.1, 0.1], [0.3, 0.3], [0.2, UP]], [], True, id="turn by one unit in the last place"),
    pytest.param([[0, 0], [1, 0], [2, 0]], [], True, id="straight on"),
    pytest.param([[0, 0], [2, 0], [1, 1], [1, 0]], [[1.0, 0.0]], False, id="end on a segment"),
    pytest.param([[1, 0], [0, 0], [1, 1], [1, -1]], [], False, id="start on a segment"),
    pytest.param([[0, 0], [1, 0], [2, 0], [2, 1], [1, 0]], [[1.0, 0.0]], False, id="end on a vertex"),
    pytest.param([[0, 0], [1, 0], [1, 1], [2, 1], [1, 0], [1, -1]], [[1.0, 0.0]], False, id="vertex met again"),
    pytest.param([[0, 0], [0, 2], [1, 2], [1, 1], [0, 1], [-1, 1]], [[0.0, 1.0]], False, id="vertex on an upright segment"),
    pytest.param([[0, 0], [0, 2], [1, 2], [-1, 1]], [[0.0, 1.5]], False, id="crossing an upright segment"),
    pytest.param([[0, 0], [3, 0], [3, 1], [1, 1], [1, 0], [2, 0]], [[1.0, 0.0], [2.0, 0.0]], False,
                 id="overlap with a segment further back"),
    pytest.param([[0, 0], [2, 0], [2, 1], [1, -1]], [[1.5, 0.0]], False, id="crossing"),
    pytest.param([[0, 0], [2, 0], [2, 1], [1, 0], [0, 0]], [[1.0, 0.0]], False,
                 id="closed, last segment back over the first"),
    pytest.param([[0, 0], [1, 0], [1, 1], [2, 0], [0, 0]], [[1.0, 0.0]], False,
                 id="closed, last segment over the whole first"),
    pytest.param([[0, 0], [1, 0], [1, 1], [-1, 1], [-1, 0], [0, 0]], [], True,
                 id="closed, straight on through the closing vertex"),
    pytest.param([[0, 0], [2, 0], [2, 2], [0, 2], [0, 0]], [], True, id="closed square"),
    pytest.param([[0.0, 0.0], [BIG, BIG], [BIG / 2, BIG / 2]], [[BIG / 2, BIG / 2]], False,
                 id="fold-back at the largest exact magnitude"),
    pytest.param([[0.0, 0.0], [2 * BIG, 2 * BIG], [BIG, BIG]], [[BIG, BIG]], False, id="fold-back beyond it"),
    pytest.param([[-BIG, -BIG], [BIG, -BIG], [BIG, BIG], [0.0, BIG / 2]], [], True, id="simple at the largest"),
    pytest.param([[0.0, 0.0], [4 * SMALL, 0.0], [SMALL, 0.0]], [[SMALL, 0.0]], False,
                 id="fold-back at the least exact magnitude"),
    pytest.param([[0.0, 0.0], [2 * SMALL, 0.0], [SMALL / 2, 0.0]], [[SMALL / 2, 0.0]], False, id="fold-back below it"),
    pytest.param([[-SMALL, 0.0], [SMALL, 0.0], [0.0, -SMALL], [0.0, SMALL]], [[0.0, 0.0]], False,
                 id="crossing at the least"),
    pytest.param([[SMALL, SMALL], [4 * SMALL, SMALL], [4 * SMALL, 4 * SMALL], [SMALL, 2 * SMALL]], [], True,
                 id="simple at the least"),
    pytest.param([[SMALL, SMALL], [4 * SMALL, 4 * SMALL], [2 * SMALL, math.nextafter(2 * SMALL, 1.0)]], [], True,
                 id="turn of one unit at the least"),
]


@pytest.mark.parametrize("coords, nodes, simple", CASES)
@pytest.mark.parametrize("kind", ["LineString", "Polygon"])
@pytest.mark.filterwarnings("ignore::RuntimeWarning")
def test_proof_cases(kind, coords, nodes, simple):
    assert both_ways(kind, coords) == record_of(kind, nodes)
    assert shapely.is_simple(shapely.LineString(coords)) == simple


def spiral(vertices, turns):
    """A spiral whose turns lie one unit apart: too many runs side by side for the tree, so the sweep decides."""
    points = []
    for i in range(vertices):
        t = i / vertices
        a, r = 2 * math.pi * turns * t, 1 + turns * t
        points.append([r * math.cos(a), r * math.sin(a)])
    return points


def teeth(count, width):
    """A straight line and then `count` long teeth lying along it, each a little nearer to it than the one
    before and starting a little later, linked in one line: each tooth that the sweep meets lies next to the
    straight line over `width` of its segments, too many for either search, so the engine's test decides."""
    length = count + width + 1
    points = [[float(t), float(t)] for t in range(length, -1, -1)]
    for i in range(1, count + 1):
        h = (count - i + 1) * 0.001
        points += [[i - h, i + h], [i + width - h, i + width + h]]
    return points


def pulled(points, index, to):
    points = copy.deepcopy(points)
    points[index] = list(to)
    return points


SPIRAL = spiral(4000, 100)
TEETH = teeth(300, 200)
WAVE = [[i * 0.5, math.sin(i * 0.4)] for i in range(2000)]  # hundreds of runs: the tree decides


# The wave is decided by the tree; the spirals by the sweep; the teeth by the engine's test, but where the sweep
# comes to a fault before its budget is spent.
@pytest.mark.parametrize("coords, nodes", [
    pytest.param(WAVE, [], id="wave"),
    pytest.param(WAVE + [[1000.0, 5.0], [WAVE[1900][0], 5.0], WAVE[1900]], [WAVE[1900]], id="wave touched at a vertex"),
    pytest.param(WAVE + [[1000.0, 5.0], [350.1, 5.0], [350.1, -5.0]], None, id="wave crossed"),
    pytest.param(SPIRAL, [], id="spiral"),
    pytest.param(pulled(SPIRAL, -1, SPIRAL[-41]), [SPIRAL[-41]], id="spiral whose end lies on a vertex a turn back"),
    pytest.param(pulled(SPIRAL, 2000, SPIRAL[1960]), [SPIRAL[1960]], id="spiral with a vertex on one a turn back"),
    pytest.param(SPIRAL + [[0.0, 0.0]], None, id="spiral whose end crosses every turn"),
    pytest.param(TEETH, [], id="teeth"),
    pytest.param(TEETH + [[150.0, 150.0]], [[150.0, 150.0]], id="teeth, the last ending on the straight line"),
    pytest.param(TEETH + [[490.0, 490.0]], [[490.0, 490.0]], id="teeth, the last ending on it far on"),
    pytest.param(pulled(TEETH, 800, [150.0, 150.0]), None, id="teeth, one pulled onto the straight line"),
])
def test_long_lines(coords, nodes):
    found = both_ways("LineString", coords)
    if nodes is not None:
        assert found == record_of("LineString", nodes)
    assert (found is None) == shapely.is_simple(shapely.LineString(coords))


def double_spiral(turns, per_turn):
    """Two spirals half a unit apart, one wound in and the other out, joined at the centre: too many runs side
    by side for the tree, so the sweep decides, and the line closes in one step from its end to its start."""
    def arm(offset, inward):
        n = turns * per_turn
        steps = range(n, -1, -1) if inward else range(n + 1)
        return [[(offset + turns * i / n) * math.cos(2 * math.pi * turns * i / n),
                 (offset + turns * i / n) * math.sin(2 * math.pi * turns * i / n)] for i in steps]
    return arm(1.0, True) + arm(1.5, False)


DOUBLE_SPIRAL = double_spiral(60, 30)


def beyond(points):
    """Points moved beyond the double spiral."""
    return [[200.0 + x, y] for x, y in points]


# Lines that only the sweep decides, each with a fault it must find in its own way: by comparing the runs that
# come next to each other as one leaves it; by the neighbours at the closing vertex, which it skips, running
# back over each other (the segment after them starts on the other, but they stand between); a step of no
# length, which no run can hold.
@pytest.mark.parametrize("coords", [
    pytest.param(DOUBLE_SPIRAL + beyond([[5, 0], [2, 6], [3, 3], [3, 1], [6, 1]]), id="neighbours once a run leaves"),
    pytest.param(beyond([[3, 2], [1, 2], [2, 1]]) + DOUBLE_SPIRAL[::-1] + beyond([[0, 2], [3, 2]]),
                 id="closed, last segment back over the first"),
    pytest.param(DOUBLE_SPIRAL + [[200.0, 0.0], [200.0, -0.0], [201.0, 1.0]], id="a step of no length"),
])
def test_sweep_faults(coords):
    found = both_ways("LineString", coords)
    assert (found is None) == shapely.is_simple(shapely.LineString(coords))


# Small lines on a coarse grid, beyond the double spiral, run into every case of the sweep: touches at a vertex,
# fold-backs, segments on segments, crossings; appended to it, or closing it.
@pytest.mark.parametrize("seed", range(10))
def test_sweep_against_the_union(seed):
    rnd = random.Random(seed)
    for k in range(10):
        tail = [[200.0 + rnd.randint(0, 5), float(rnd.randint(0, 5))] for _ in range(rnd.randint(2, 7))]
        coords = DOUBLE_SPIRAL + tail + ([list(DOUBLE_SPIRAL[0])] if k % 2 else [])
        found = both_ways("LineString", coords)
        if found is not None:
            assert not shapely.is_simple(shapely.LineString(coords))


# The engine's test passes the teeth over the union too.
def test_long_simple_lines_reach_no_union():
    for coords in (SPIRAL, TEETH, DOUBLE_SPIRAL + [DOUBLE_SPIRAL[0]]):
        line = {"type": "LineString", "coordinates": copy.deepcopy(coords)}
        assert unions_made(lambda: Topology.check([line], 8)) == (None, 0)
