"""The simple-line proof that lets Topology.check pass over the union of a line under mask bit 8: every pair of
segments whose boxes meet decided as the engine decides it, in the engine's own arithmetic, first through the
line's segments in the order of their bounds or a tree of its monotone runs, where that costs too much through a
sweep across the plane in exact arithmetic (trusted where the engine's arithmetic is exact too), and where that
too costs too much the engine's own test. A line taken for simple where it is not for the engine loses its
nodes, so every case is held against the way through the class, which always unites, and against the engine's
own test of simplicity."""
import copy
import math
import random
import signal
from fractions import Fraction

import pytest
import shapely

from conftest import run_child
from models.ellipsoid import Topology
from test_check_passes import FullWay, unions_made

BIG = 2.0 ** 500     # the largest magnitude at which the orientation test is exact
SMALL = 2.0 ** -485  # the least
UP = math.nextafter(0.2, 1.0)
E = 2.0 ** -52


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
    # The engine's floating-point filter leaves these turns open and its double-double arithmetic decides them.
    pytest.param([[0.30000000000000004, 0.8999999999999999], [0.0, 0.0], [1.0, 0.0], [0.2, 0.6]],
                 [[0.20000000000000004, 0.6]], False, id="end on the first segment by the engine's arithmetic"),
    pytest.param([[0.1, 0.2], [0.2, 0.8], [0.15000000000000002, 0.5000000000000001]],
                 [[0.15000000000000002, 0.5000000000000001]], False, id="fold-back by the engine's arithmetic"),
    pytest.param([[0.2, 0.6], [0.0, 0.0], [0.25, 0.75], [0.05, 0.15]], [[0.05, 0.15]], False,
                 id="end on a segment further back by the engine's arithmetic"),
    # Exact arithmetic puts the last vertex 2^-104 off the first segment; the engine drops that term and puts it on
    # the segment, as it does the fourth vertex of the second line, about 7e-37 off.
    pytest.param([[1 + E, 1.0], [2.0 ** 60, 2.0 ** 60], [2.0 ** 60, 0.0], [1 + 2 * E, 1 + E]],
                 [[1.0000000000000004, 1.0000000000000002]], False, id="end a hair off a long first segment"),
    pytest.param([[1e-20, 1.0000000000000001e-20], [2.0, 2.0000000000000004], [2.0, 3.0], [1.0, 1.0000000000000002],
                  [0.0, 1.0]], [[1.0, 1.0000000000000002]], False, id="vertex a hair off a segment from near zero"),
    pytest.param([[2.286157267946988e-27, 2.2861572679469884e-27], [2.0, 2.0000000000000004],
                  [2.0, 3.0000000000000004], [1.0, 1.0], [-0.504564912908059, 0.8989821295774763]],
                 [[0.9999999999999998, 1.0], [1.0000000000000002, 1.0000000000000004]], False,
                 id="vertex on a segment where the engine's filter leaves the rounded sign open"),
    # A long straight run, narrowed to the part that reaches into the box of the segment that crosses it.
    pytest.param([[float(i), 0.0] for i in range(101)] + [[100.0, 5.0], [9.7, 5.0], [9.7, -1.0]], [[9.7, 0.0]], False,
                 id="crossing a long run near the end of a segment"),
    # Segments searched in the order of their west bounds: a line ending on the first segment, which is upright,
    # where the last segment's east bound is the first one's west bound.
    pytest.param([[100.0, -3.0], [100.0, 3.0], [-1.0, 3.0]] + [[float(i), float(i % 2)] for i in range(101)],
                 [[100.0, 0.0]], False, id="zig-zag ending on an upright segment at its east bound"),
    # Flat-topped waves and a line ending on a top from above: the last segment's south bound is the top's north bound.
    pytest.param([p for k in range(50) for p in ([4.0 * k, 0.0], [4.0 * k + 1, 1.0], [4.0 * k + 3, 1.0])]
                 + [[200.0, 0.0], [200.0, 5.0], [102.0, 5.0], [102.0, 1.0]], [[102.0, 1.0]], False,
                 id="waves ending on a flat top at its north bound"),
    pytest.param([[2.162801950914929e-06, 2.1628019509149294e-06], [3.0, 3.0000000000000004], [3.0, 4.5],
                  [0.9000015139613656, 0.9000015139613657]], [[0.9000015139613656, 0.9000015139613657]], False,
                 id="end on a segment where the engine's filter rounds the other way"),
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


def moved(points, scale, shift, turns, reverse):
    """The points scaled, shifted, turned by quarter turns and, on request, reversed: the engine's arithmetic
    gives each such copy of a near-collinear line its own answer, which only the engine's own tests foretell."""
    points = [[x * scale + shift, y * scale - shift] for x, y in points]
    for _ in range(turns):
        points = [[-y, x] for x, y in points]
    return points[::-1] if reverse else points


def near_collinear(rnd):
    """A line whose later vertex lies within the rounding of the engine's arithmetic of an earlier segment: the
    long lever of the first construction (a segment to 2^k from next to 1), or the mix of the second (a segment
    from near zero to ordinary magnitudes), with the vertex placed at the double nearest the segment and moved by
    a unit in the last place or not."""
    if rnd.random() < 0.5:
        a, b = rnd.randint(1, 4), rnd.randint(1, 4)
        far = 2.0 ** rnd.choice([40, 50, 60, 70])
        return [[1 + a * E, 1.0], [far, far], [far, 0.0], [1 + (a + b) * E, 1 + b * E]]
    tiny = 10.0 ** rnd.uniform(-30, -5)
    start = [tiny, math.nextafter(tiny, 1.0)]
    far = rnd.choice([2.0, 3.0, 7.25, 1000.0])
    end = [far, math.nextafter(far, 2 * far)]
    t = Fraction(rnd.randint(1, 9), 10)
    on = [float(Fraction(s) + t * (Fraction(e) - Fraction(s))) for s, e in zip(start, end)]
    on[1] += rnd.choice([-1, 0, 0, 1]) * math.ulp(on[1])
    return [start, end, [far, 1.5 * far], on, [-rnd.random(), on[1] + rnd.uniform(-1.0, 1.0)]]


# Near-collinear lines and rings, as given and scaled, shifted, turned and reversed: each the same both ways, and
# without a node wherever the engine's own test finds the line simple.
@pytest.mark.parametrize("seed", range(12))
@pytest.mark.filterwarnings("ignore::RuntimeWarning")
def test_near_collinear_families(seed):
    rnd = random.Random(seed)
    for _ in range(20):
        line = near_collinear(rnd)
        scale = rnd.choice([1.0, 2.0 ** -40, 3.0, 2.0 ** 30])
        shift = scale * rnd.choice([0.0, 1.0, -7.5, 2.0 ** 20])
        coords = moved(line, scale, shift, rnd.randint(0, 3), rnd.random() < 0.5)
        kind = rnd.choice(["LineString", "Polygon"])
        found = both_ways(kind, coords if kind == "LineString" else coords + [list(coords[0])])
        if shapely.is_simple(shapely.LineString(coords)):
            assert found is None


def on_grid(points, step=2.0 ** -10):
    """The points moved to the nearest multiple of `step`: coordinates whose differences the engine's arithmetic
    holds exactly, so that the sweep across the plane decides the line on its own."""
    return [[round(x / step) * step, round(y / step) * step] for x, y in points]


GRID_SPIRAL = on_grid(SPIRAL)
GRID_DOUBLE_SPIRAL = on_grid(DOUBLE_SPIRAL)
# The first construction with a lever of 16, whose fourth vertex lies on the first segment for the engine and
# inside the triangle of the first three exactly (its offsets need some 60 bits below the lever's length); then,
# from its outer end inwards, the spiral mirrored and shrunk inside that triangle, so many turns that the line
# goes to the sweep at once.
LEVER = [[1 + E, 1.0], [16.0, 16.0], [16.0, 0.0], [1 + 2 * E, 1 + E]]
SMALL_SPIRAL = [[11.5 - x / 32, 4.5 + y / 32] for x, y in GRID_SPIRAL[::-1]]
X0 = 2.0 ** 31
# A segment from A to B, and the line's last vertex Q a hair to its right, reached from far on its left: the
# determinant of the three is -1 where its terms are about 2^56, so only the exact orientation test tells Q's side,
# and the last segment crosses; a unit higher, it ends short.
A, B, Q = [X0, 0.0], [X0 + 2.0 ** 29 + 1, 2.0 ** 29 - 3], [2281701376.0, 134217727.0]
ACROSS = [A, B, [A[0], B[1]], [Q[0] - 2.0 ** 20, Q[1] + 2.0 ** 22]]



# What only the sweep sees, each after a spiral on a grid, decided by the sweep: a fold-back past the vertex
# before it; an x-peak vertex on another segment; a run that starts on another run; a vertex met again at a
# repeated place; a crossing whose side only the exact test tells; a closed line whose segment before last
# crosses the first; and, before a spiral, the segments where the engine's arithmetic is not exact, which the
# sweep leaves to it.
@pytest.mark.parametrize("coords", [
    pytest.param(GRID_SPIRAL, id="spiral on a grid"),
    pytest.param(GRID_SPIRAL + [[300.5, 0.5], [300.0, 1.0], [301.0, 0.0]], id="fold-back past the vertex before"),
    pytest.param(GRID_SPIRAL + [[304.0, 5.0], [302.0, 3.0], [304.0, 1.0], [299.0, -2.0], [302.0, 0.0], [302.0, 4.0]],
                 id="x-peak vertex on another segment"),
    pytest.param(GRID_SPIRAL + [[302.0, 0.0], [304.0, 2.0], [300.0, 2.0], [303.0, 3.0], [303.0, 2.0]],
                 id="run starting on another run"),
    pytest.param(GRID_SPIRAL + [[302.0, 0.0], [304.0, -2.0], [300.0, -2.0], [303.0, -3.0], [303.0, -2.0]],
                 id="run starting on another run, mirrored"),
    pytest.param(GRID_SPIRAL + [[300.0, 0.0], [301.0, 1.0], [302.0, 0.0], [303.0, 1.0], [301.0, 1.0], [300.0, 2.0]],
                 id="vertex met again"),
    pytest.param(GRID_SPIRAL + ACROSS + [Q], id="crossing told by the exact test"),
    pytest.param(GRID_SPIRAL + ACROSS + [[Q[0], Q[1] + 1.0]], id="near miss told by the exact test"),
    pytest.param(GRID_DOUBLE_SPIRAL + [[60.9, -3.0], [60.4, -3.0], GRID_DOUBLE_SPIRAL[0]],
                 id="closed, segment before last across the first"),
    pytest.param(LEVER + SMALL_SPIRAL, id="a vertex on a segment for the engine alone"),
])
def test_sweep_alone(coords):
    found = both_ways("LineString", coords)
    assert (found is None) == shapely.is_simple(shapely.LineString(coords))


# Ctrl-C during the proof of a long line: the signal's KeyboardInterrupt comes from inside the search, before the
# next line is touched (its vertices would be made floats), and the next call answers as if nothing had happened.
@pytest.mark.parametrize("coords", [
    pytest.param([[(1 + 0.01 * math.sin(i / 7)) * math.cos(i * 6.3e-6),
                   (1 + 0.01 * math.sin(i / 7)) * math.sin(i * 6.3e-6)] for i in range(10 ** 6)], id="wobbling ring"),
    pytest.param([[float(i), float(i % 5)] for i in range(10 ** 6)], id="saw"),
])
def test_interrupted_proof(coords):
    later = [[0, 0], [1, 0], [1, 1]]
    geometries = [{"type": "LineString", "coordinates": coords}, {"type": "LineString", "coordinates": later}]
    handler = signal.signal(signal.SIGALRM, signal.default_int_handler)
    try:
        signal.setitimer(signal.ITIMER_REAL, 0.02)
        with pytest.raises(KeyboardInterrupt):
            Topology.check(geometries, 8)
    finally:
        signal.setitimer(signal.ITIMER_REAL, 0)
        signal.signal(signal.SIGALRM, handler)
    assert later == [[0, 0], [1, 0], [1, 1]] and type(later[0][0]) is int
    assert Topology.check(geometries, 8) == FullWay.check(copy.deepcopy(geometries), 8)


ENGINE_CHILD = r'''
import copy, ctypes, random, sys, warnings
import shapely
sys.path.insert(0, "tests")
from models.ellipsoid import Topology
from label_oracle import polygon_label
from test_check_passes import FullWay, unions_made
from test_check_simple_line import SPIRAL, moved, near_collinear
warnings.simplefilter("ignore")
# The library's version text rewritten in place before the module first asks which engine is loaded.
release = sys.argv[1].encode()
lib = ctypes.CDLL(shapely.lib.__file__)
lib.GEOSversion.restype = ctypes.c_void_p
text = lib.GEOSversion()
ctypes.memmove(text, release + b"\0", len(release) + 1)

differing = 0
for seed in range(40):
    rnd = random.Random(seed)
    coords = moved(near_collinear(rnd), 1.0, 0.0, rnd.randint(0, 3), rnd.random() < 0.5)
    for geometry in ({"type": "LineString", "coordinates": coords},
                     {"type": "Polygon", "coordinates": [coords + [coords[0]]]}):
        ours, theirs = Topology.check([copy.deepcopy(geometry)], 8), FullWay.check([copy.deepcopy(geometry)], 8)
        differing += repr(ours) != repr(theirs)
spiral = {"type": "LineString", "coordinates": copy.deepcopy(SPIRAL)}
sliver = {"type": "Polygon", "coordinates": [[[1.550390398347435e-16, 1.5503903983474353e-16],
          [0.6000000000000001, 0.6000000000000003], [2.0, 2.0000000000000004],
          [1.550390398347435e-16, 1.5503903983474353e-16]]]}
print(differing, unions_made(lambda: Topology.check([spiral], 8)),
      Topology.build(copy.deepcopy(sliver))["centroid"] == polygon_label(copy.deepcopy(sliver))["centroid"])
'''


# On an engine other than the one whose arithmetic the module mirrors, the proof counts only the signs a sound
# filter settles and never asks the engine's own test, and the label search asks the package for every centre:
# the records and labels stay the package's, a long simple line is united as the class unites it.
@pytest.mark.parametrize("release, unions", [("3.14.1-CAPI-1.20.5", 0), ("3.13.1-CAPI-1.19.2", 1)])
def test_on_another_engine(release, unions):
    done = run_child(ENGINE_CHILD, release, check=True, timeout=300)
    assert done.stdout.split() == ["0", "(None,", f"{unions})", "True"]
