"""Topology.check passes over the union of a line it shows simple, makes the
unions of the other lines in one call to the package and reads their end
points in GEOS, and makes the lines of the intersection check in one call,
while the methods involved are the module's own. A subclass that redefines
them takes the full way through every call: both must find the same, tell
the same warnings and leave the caller's lists the same."""
import copy
import inspect
import json
import math
import random
import sys
import warnings

import numpy
import pytest
import shapely
import shapely.geometry
import shapely.lib
import shapely.errors
import shapely.set_operations

from models.ellipsoid import Topology


class FullWay(Topology):
    @classmethod
    def unions(cls, geometries, gridSize=None, axis=None, srid=None):
        return super().unions(geometries, gridSize, axis, srid)

    @classmethod
    def intersections(cls, geometries):
        return super().intersections(geometries)

    @classmethod
    def fromShapely(cls, geometry):
        return super().fromShapely(geometry)

    @classmethod
    def getXY(cls, geometry, endpoint=True):
        return super().getXY(geometry, endpoint)


def star(rnd, n, closed):
    angles = sorted(rnd.uniform(0, 2 * math.pi) for _ in range(n))
    pts = [[rnd.uniform(1, 10) * math.cos(a), rnd.uniform(1, 10) * math.sin(a)] for a in angles]
    if closed:
        pts.append(list(pts[0]))
    return pts


def grid_line(rnd, n):
    return [[rnd.randint(0, 6), rnd.randint(0, 6) * 1.0] for _ in range(n)]


def lines_for(seed):
    rnd = random.Random(seed)
    kind = seed % 5
    if kind == 0:
        return [star(rnd, rnd.randint(3, 12), closed=True)]
    if kind == 1:
        return [star(rnd, rnd.randint(3, 12), closed=False)[: rnd.randint(2, 6)] for _ in range(3)]
    if kind == 2:
        return [grid_line(rnd, rnd.randint(2, 7)) for _ in range(rnd.randint(1, 4))]
    if kind == 3:  # equal values written differently, collinear runs back and forth
        return [[[0, 0], [1.0, 0.0], [1, 0], [2, 0], [1.5, 0.0]], [[0, 1], [0.0, 1.0], [3, 1]]]
    return [[[0.0, 0.0], [2.0, 0.0], [2.0, 2.0], [0.0, 0.0], [0.0, 0.0]], [[0, 0, 1], [1, 1, 1]]]


@pytest.mark.parametrize("seed", range(60))
@pytest.mark.parametrize("mask", [8, 16, 31])
def test_lines_same_either_way(seed, mask):
    lines = lines_for(seed)
    ours, theirs = copy.deepcopy(lines), copy.deepcopy(lines)
    try:
        expected = FullWay.check([{"type": "LineString", "coordinates": c} for c in theirs], mask)
    except Exception as e:
        with pytest.raises(type(e)):
            Topology.check([{"type": "LineString", "coordinates": c} for c in ours], mask)
        return
    assert Topology.check([{"type": "LineString", "coordinates": c} for c in ours], mask) == expected
    assert ours == theirs
    assert [[type(v) for v in p] for c in ours for p in c] == [[type(v) for v in p] for c in theirs for p in c]


@pytest.mark.parametrize("seed", range(40))
def test_rings_same_either_way(seed):
    rnd = random.Random(seed)
    rings = [star(rnd, rnd.randint(3, 9), closed=True) for _ in range(rnd.randint(1, 3))]
    if seed % 3 == 0:  # a ring crossing itself
        rings[0] = [[0, 0], [4, 4], [4, 0], [0, 4], [0, 0]]
    ours, theirs = copy.deepcopy(rings), copy.deepcopy(rings)
    expected = FullWay.check([{"type": "Polygon", "coordinates": theirs}])
    assert Topology.check([{"type": "Polygon", "coordinates": ours}]) == expected
    assert ours == theirs


# A line or ring that closes, or comes back, to the place of its first vertex
# up to the sign of a zero has no node there; signed zeros elsewhere are
# nodes like any other, in the sign the engine writes. Both ways give the
# same records, sign for sign.
@pytest.mark.parametrize("coords, node", [
    ([[0.0, 2.0], [2.0, 1.0], [1.0, 0.0], [-0.0, 2.0]], None),
    ([[-0.0, 2.0], [2.0, 1.0], [1.0, 0.0], [0.0, 2.0]], None),
    ([[2.0, -0.0], [0.0, 1.0], [1.0, 2.0], [2.0, 0.0]], None),
    ([[0.0, 0.0], [1.0, 0.0], [1.0, 1.0], [-0.0, -0.0], [-1.0, 0.0]], None),
    ([[0.0, 0.0], [1.0, 0.0], [1.0, 1.0], [-0.0, 0.0], [0.0, 0.0]], None),
    ([[-1.0, -1.0], [1.0, 1.0], [1.0, -1.0], [-1.0, 1.0]], [0.0, 0.0]),
    ([[1.0, 1.0], [0.0, 0.0], [1.0, -1.0], [2.0, 0.0], [-0.0, 0.0], [-1.0, 0.0]], [0.0, 0.0]),
    ([[1.0, 1.0], [-0.0, 0.0], [1.0, -1.0], [2.0, 0.0], [0.0, -0.0], [-1.0, 0.0]], [0.0, 0.0]),
    ([[5.0, 5.0], [1.0, 1.0], [0.0, 0.0], [1.0, -1.0], [2.0, 0.0], [-0.0, 0.0], [-1.0, 0.0], [5.0, 5.0]], [0.0, 0.0]),
])
@pytest.mark.parametrize("kind", ["LineString", "Polygon"])
def test_signed_zeros_same_either_way(coords, node, kind):
    geometry = {"type": kind, "coordinates": coords if kind == "LineString" else [coords]}
    ours, theirs = copy.deepcopy(geometry), copy.deepcopy(geometry)
    found = Topology.check([ours], 8)
    assert repr(found) == repr(FullWay.check([theirs], 8))
    layer = "line" if kind == "LineString" else "polygon"
    assert found == (None if node is None else {layer: [{"flag": "SelfIntersection", "type": "Point", "coordinates": node}]})


def signed_zeros(rnd, n):
    pick = lambda: rnd.choice([-1.0, -0.0, 0.0, 1.0, 2.0])  # noqa: E731
    pts = [[pick(), pick()] for _ in range(n)]
    if rnd.random() < 0.6:  # closed up to the signs of its zeros
        pts.append([-v if v == 0 and rnd.random() < 0.5 else v for v in pts[0]])
    return pts


@pytest.mark.parametrize("seed", range(10))
def test_random_signed_zeros_same_either_way(seed):
    rnd = random.Random(seed)
    for _ in range(200):
        coords = signed_zeros(rnd, rnd.randint(3, 7))
        geometry = rnd.choice([{"type": "LineString", "coordinates": coords}, {"type": "Polygon", "coordinates": [coords]}])
        ours, theirs = copy.deepcopy(geometry), copy.deepcopy(geometry)
        assert repr(Topology.check([ours], 8)) == repr(FullWay.check([theirs], 8)), geometry
        assert repr(ours) == repr(theirs)


def random_line(rnd, scale):
    return [[rnd.uniform(-10, 10) * scale, rnd.uniform(-10, 10) * scale] for _ in range(rnd.randint(3, 8))]


# Where the orientation test of the simple-line proof could overflow or lose
# its low bits (beyond about 1e150, nonzero below about 1e-146), the union
# is taken as the subclass takes it.
@pytest.mark.parametrize("exponent", range(-300, 301, 20))
@pytest.mark.filterwarnings("ignore::RuntimeWarning")
def test_lines_and_rings_of_any_magnitude_same_either_way(exponent):
    rnd = random.Random(exponent)
    scale = 10.0 ** exponent
    for _ in range(25):
        line = random_line(rnd, scale)
        ring = [[x * scale, y * scale] for x, y in star(rnd, rnd.randint(3, 9), closed=True)]
        for geometry in ({"type": "LineString", "coordinates": line}, {"type": "Polygon", "coordinates": [ring]}):
            ours, theirs = copy.deepcopy(geometry), copy.deepcopy(geometry)
            assert Topology.check([ours], 8) == FullWay.check([theirs], 8)
            assert ours == theirs


@pytest.mark.filterwarnings("ignore::RuntimeWarning")
def test_line_crossing_itself_beyond_exact_orientation():
    line = [[8e156, 6e156], [1e156, -5e156], [-3e156, -7e156], [4e156, -3e156]]
    expected = FullWay.check([{"type": "LineString", "coordinates": copy.deepcopy(line)}], 8)
    assert expected["line"][0]["flag"] == "SelfIntersection"
    assert Topology.check([{"type": "LineString", "coordinates": line}], 8) == expected


def unions_made(call):
    """Runs `call` and counts the runs of shapely's own union_all, watched through the profiler, which replaces no
    function: a replaced function would send every line the way through the class."""
    code = inspect.unwrap(shapely.set_operations.union_all).__code__
    made = []

    def watch(frame, event, arg):
        if event == "call" and frame.f_code is code:
            made.append(1)

    sys.setprofile(watch)
    try:
        result = call()
    finally:
        sys.setprofile(None)
    return result, len(made)


def test_simple_lines_reach_no_union():
    simple = [[0, 0], [1, 0], [1, 1]]
    found, made = unions_made(lambda: Topology.check([{"type": "LineString", "coordinates": simple}], 8))
    assert (found, made) == (None, 0) and simple == [[0.0, 0.0], [1.0, 0.0], [1.0, 1.0]]
    crossing = [[0, 0], [2, 2], [2, 0], [0, 2]]
    found, made = unions_made(lambda: Topology.check([{"type": "LineString", "coordinates": crossing}], 8))
    assert (found["line"][0]["coordinates"], made) == ([1.0, 1.0], 1)


def long_walk(rnd, n):
    x, y, heading = 0.0, 0.0, rnd.uniform(0, 2 * math.pi)
    pts = [[x, y]]
    for _ in range(n - 1):
        heading += rnd.gauss(0, rnd.choice([0.05, 0.3, 1.0]))
        x, y = x + math.cos(heading), y + math.sin(heading)
        pts.append([x, y])
    return pts


def long_ring(n, pinch):
    ring = [[(1 + 0.05 * math.sin(9 * a)) * math.cos(a), (1 + 0.05 * math.sin(9 * a)) * math.sin(a)]
            for a in (2 * math.pi * i / n for i in range(n))]
    if pinch:  # the ring meets itself at its centre, or crosses itself there
        ring[n // 4], ring[3 * n // 4] = [0.0, 0.0], [0.0, 0.0] if pinch == 1 else [0.0, 0.25]
    ring.append(list(ring[0]))
    return ring


# Lines long enough for the simple-line proof to sort its segments by the
# runs they come in, and rings of thousands of vertices that are simple,
# touch themselves or cross themselves; some lines in ints, which the union
# step rewrites, and the intersection of all lines after it.
@pytest.mark.parametrize("seed", range(12))
def test_long_lines_and_rings_same_either_way(seed):
    rnd = random.Random(seed)
    lines = [long_walk(rnd, rnd.choice([300, 1000])) for _ in range(rnd.randint(2, 4))]
    if seed % 3 == 0:
        lines[0] = [[round(x), round(y)] for x, y in lines[0]]
    geoms = [{"type": "LineString", "coordinates": c} for c in lines]
    geoms.append({"type": "Polygon", "coordinates": [long_ring(rnd.choice([400, 3000]), seed % 3)]})
    ours, theirs = copy.deepcopy(geoms), copy.deepcopy(geoms)
    assert repr(Topology.check(ours)) == repr(FullWay.check(theirs))
    assert repr(ours) == repr(theirs)


# A bow tie whose crossing the engine computes with overflowing products:
# NumPy tells each union's floating-point flags, line by line.
@pytest.mark.filterwarnings("ignore::RuntimeWarning")
@pytest.mark.parametrize("settings", ["always", "error"])
def test_floating_point_warnings_line_by_line(settings):
    def run(cls):
        lines = [[[0.0, 0.0], [s, s], [s, 0.0], [0.0, s]] for s in (1e300, 1e200, 3.0)]
        with warnings.catch_warnings(record=True) as caught:
            warnings.simplefilter(settings)
            try:
                found = cls.check([{"type": "LineString", "coordinates": c} for c in lines], 8)
            except RuntimeWarning as e:
                found = e
        return repr(found), [(w.category, str(w.message)) for w in caught]

    assert run(Topology) == run(FullWay)


# The one call for the unions of many lines drops only what the calls line by line give again, each for its own
# line: a floating-point flag and the engine's error. Anything else raised in it (an interruption such as Ctrl-C,
# MemoryError, an error of the caller's profiler) reaches the caller instead of being lost to the calls line by line.
@pytest.mark.parametrize("error, reaches", [(KeyboardInterrupt, True), (MemoryError, True), (RuntimeError, True),
                                            (FloatingPointError, False), (shapely.errors.GEOSException, False)],
                         ids=lambda v: getattr(v, "__name__", str(v)))
def test_only_what_the_lines_give_again_is_dropped_from_their_one_union_call(error, reaches):
    rnd = random.Random(5)
    walks = []
    for _ in range(30):  # random walks, most of which cross themselves
        x, y, heading = rnd.uniform(0, 100), rnd.uniform(0, 100), rnd.uniform(0, 6.28)
        walks.append([[x, y]])
        for _ in range(60):
            heading += rnd.gauss(0, 1.2)
            x, y = x + math.cos(heading), y + math.sin(heading)
            walks[-1].append([x, y])
    lines = [{"type": "LineString", "coordinates": c} for c in walks]
    expected = Topology.check(copy.deepcopy(lines), 8)
    raised = []

    def profiler(frame, event, arg):  # the one call is the union of the lines along their axis
        if event == "call" and frame.f_code.co_name == "union_all" and frame.f_locals.get("axis") == 1:
            raised.append(error)
            raise error("raised inside the one call")

    sys.setprofile(profiler)
    try:
        if reaches:
            with pytest.raises(error, match="inside the one call"):
                Topology.check(lines, 8)
        else:
            assert Topology.check(lines, 8) == expected
    finally:
        sys.setprofile(None)
    assert raised == [error]


# The union's text is written and read by whatever the package and the host
# bind at the time of the call (once for each line's union and once for the
# intersection), and the lines of the intersection made by the package's
# line maker as it stands.
@pytest.mark.parametrize("owner, name, calls", [(shapely, "to_geojson", 3), (json, "loads", 3), (shapely, "linestrings", 1)])
def test_package_functions_rebound_are_called(monkeypatch, owner, name, calls):
    made = []
    original = getattr(owner, name)
    monkeypatch.setattr(owner, name, lambda *a, **k: made.append(1) or original(*a, **k))
    crossing = [[[0.0, 0.0], [2.0, 2.0], [2.0, 0.0], [0.0, 2.0]], [[1.0, -1.0], [1.0, 3.0], [3.0, 3.0], [3.0, 1.0], [0.0, 1.0]]]
    found = Topology.check([{"type": "LineString", "coordinates": c} for c in crossing], 24)
    assert found == {"line": [{"flag": "SelfIntersection", "type": "MultiPoint", "coordinates": [[1.0, 1.0], [1.0, 1.0]]},
                              {"flag": "Intersection", "type": "MultiPoint", "coordinates": [[1.0, 1.0], [2.0, 1.0]]}]}
    assert len(made) == calls


# The same functions put in place before the module is imported are replacements too.
@pytest.mark.parametrize("owner, name, calls", [("shapely", "to_geojson", 3), ("json", "loads", 3),
                                                ("shapely", "linestrings", 1), ("shapely", "union_all", 2),
                                                ("shapely.geometry", "shape", 2)])
def test_package_functions_replaced_before_import_are_called(run_python, owner, name, calls):
    done = run_python(f"""
        import json, shapely, shapely.geometry
        made = []
        original = {owner}.{name}
        {owner}.{name} = lambda *a, **k: made.append(1) or original(*a, **k)
        from models.ellipsoid import Topology
        crossing = [[[0.0, 0.0], [2.0, 2.0], [2.0, 0.0], [0.0, 2.0]],
                    [[1.0, -1.0], [1.0, 3.0], [3.0, 3.0], [3.0, 1.0], [0.0, 1.0]]]
        found = Topology.check([{{"type": "LineString", "coordinates": c}} for c in crossing], 24)
        print(len(found["line"]), len(made))
    """)
    assert done.stdout.split() == ["2", str(calls)], done.stderr


def outcome(cls, geometries, mask=8):
    """What a check gives: its records or its error, with the warnings it raised."""
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        try:
            found = repr(cls.check(copy.deepcopy(geometries), mask))
        except Exception as e:  # noqa: BLE001 - the error is the outcome compared
            found = f"{type(e).__name__}: {e}"
    return found, [(w.category, str(w.message)) for w in caught]


def raiser(*args, **kwargs):
    raise LookupError("replaced")


SIMPLE_LINE = {"type": "LineString", "coordinates": [[0.0, 0.0], [1.0, 0.0], [1.0, 1.0]]}
SIMPLE_RING = {"type": "Polygon", "coordinates": [[[0.0, 0.0], [2.0, 0.0], [2.0, 2.0], [0.0, 0.0]]]}
CROSSING_LINE = {"type": "LineString", "coordinates": [[0.0, 0.0], [2.0, 2.0], [2.0, 0.0], [0.0, 2.0]]}


# While any function the way through the class calls is not the package's own, every line takes that way, the
# lines known simple too: a replacement that raises is reached as the class's way reaches it (the shape builder,
# the union and what it calls below, the emptiness test, the text writer and reader the union is read back
# through), and one the class's way does not reach (the WKB reader) is not.
@pytest.mark.parametrize("owner, name", [
    (shapely, "union_all"), (shapely.geometry, "shape"), (shapely, "is_empty"), (shapely, "to_geojson"),
    (json, "loads"), (shapely.lib, "unary_union"), (shapely.lib, "create_collection"), (shapely.lib, "is_empty"),
    (shapely.lib, "to_geojson"), (shapely.lib, "from_wkb"),
], ids=lambda v: getattr(v, "__name__", v))
@pytest.mark.parametrize("geometry", [SIMPLE_LINE, SIMPLE_RING, CROSSING_LINE], ids=["simple line", "ring", "crossing"])
def test_replaced_functions_take_the_class_way(monkeypatch, owner, name, geometry):
    monkeypatch.setattr(owner, name, raiser)
    assert outcome(Topology, [geometry]) == outcome(FullWay, [geometry])


# A line's union is passed over only where it would raise no floating-point exception that NumPy, as the caller
# set it, acts on: lines of tiny ordinates underflow in the engine's arithmetic, lines of huge ones overflow.
@pytest.mark.parametrize("coords", [
    pytest.param([[1e-145, 1e-145], [3e-145, (1 + 2 ** -40) * 1e-145], [5e-145, 1e-145], [4e-145, 7e-145]], id="tiny"),
    pytest.param([[i * 1e200, (i % 2) * 1e200] for i in range(9)], id="huge zig-zag"),
    pytest.param([[0.0, 0.0], [1e-300, 0.0], [1e-300, 1e-300]], id="least"),
    pytest.param([[1.0, 1.0], [3.0, 2.0], [5.0, 1.0], [4.0, 7.0]], id="moderate"),
])
@pytest.mark.parametrize("settings", [{}, {"under": "raise"}, {"under": "warn"}, {"over": "raise"},
                                      {"over": "ignore", "invalid": "ignore"}, {"all": "ignore"}, {"all": "raise"}],
                         ids=lambda s: ",".join(f"{k}={v}" for k, v in s.items()) or "default")
@pytest.mark.parametrize("kind", ["LineString", "Polygon"])
def test_floating_point_exceptions_of_passed_over_unions(coords, settings, kind):
    geometry = {"type": kind, "coordinates": coords if kind == "LineString" else [coords + [coords[0]]]}
    with numpy.errstate(**settings):
        assert outcome(Topology, [geometry]) == outcome(FullWay, [geometry])
