"""Ctrl-C in the module's own long loops, and the C++ runtime's per-thread storage under a memory limit.

A signal whose handler raises (Ctrl-C's KeyboardInterrupt) stops a long call of the module within a small
fraction of a second, between two steps of its loops: each row runs a call once to see how long it takes, then
again with a signal sent early, and the call must stop well before its work is done (a test of stopping, not of
timing: the margin is wide). The caller's lists that the call rewrites stay whole, each as before or as after one
of the call's own changes, and the next call gives the same answer as the first.
"""
import contextlib
import copy
import gc
import math
import signal
import time

import pytest
import shapely
from lxml import etree

from models.ellipsoid import Geometry, ProjectionHelper, Topology


@contextlib.contextmanager
def signal_after(seconds):
    """SIGALRM after `seconds`, handled as Ctrl-C's SIGINT is: KeyboardInterrupt at the next check."""
    previous = signal.signal(signal.SIGALRM, signal.default_int_handler)
    signal.setitimer(signal.ITIMER_REAL, seconds)
    try:
        yield
    finally:
        signal.setitimer(signal.ITIMER_REAL, 0)
        signal.signal(signal.SIGALRM, previous)


@contextlib.contextmanager
def collector_off():
    """The host's collector held off: a collection owed when the call returns (or stops) walks every object of the
    process, whatever the call did, and would be timed with it."""
    was_on = gc.isenabled()
    gc.disable()
    try:
        yield
    finally:
        if was_on:
            gc.enable()


def timed(call, argument):
    with collector_off():
        start = time.perf_counter()
        result = call(argument)
        return time.perf_counter() - start, result


# ---- inputs ------------------------------------------------------------------------------------------------------

def circle(n, cx=100.0, cy=30.0, r=1.0):
    ring = [[cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n)] for i in range(n)]
    return ring + [list(ring[0])]


def star(n):
    """A ring of n spikes around a core that swings in size, in metres: a label search with a pole to find."""
    x0, y0, ring = 500000.0, 3500000.0, []
    for i in range(n):
        a = 2 * math.pi * i / n
        r = 10000.0 if i % 2 == 0 else 500.0 * (1.5 + math.sin(a))
        ring.append([x0 + r * math.cos(a), y0 + r * math.sin(a)])
    return ring + [list(ring[0])]


def with_repeats(ring):
    """Every vertex written twice."""
    out = []
    for x, y in ring:
        out += [[x, y], [x, y]]
    return out


def wkt(ring):
    return "POLYGON ((" + ", ".join(f"{x!r} {y!r}" for x, y in ring) + "))"


def polygon(ring):
    return {"type": "Polygon", "coordinates": [ring]}


# ---- what a rewritten list may look like afterwards ----------------------------------------------------------------

class Snapshot:
    """The caller's vertex list before the call: its vertex objects, and their values and types."""
    def __init__(self, line):
        self.objects = list(line)
        self.values = copy.deepcopy(line)

    def kept(self, objects, values):
        """The objects left after dropping every vertex whose first two ordinates print like the last kept one's."""
        kept = []
        for v, value in zip(objects, values):
            if not kept or repr(kept[-1][1][:2]) != repr(value[:2]):
                kept.append((v, value))
        return [v for v, _ in kept]

    def closed(self):
        """The objects after closing: the first vertex itself appended where the last prints otherwise."""
        if repr(self.values[0][:2]) == repr(self.values[-1][:2]):
            return self.objects, self.values
        return self.objects + [self.objects[0]], self.values + [self.values[0]]

    def states(self, closing):
        """The lists a call that may close the line, then drops its repeats, passes through."""
        states = [self.objects, self.kept(self.objects, self.values)]
        if closing:
            objects, values = self.closed()
            states += [objects, self.kept(objects, values)]
        return states


def same_objects(a, b):
    return len(a) == len(b) and all(x is y for x, y in zip(a, b))


def whole_list(line, snapshot, closing=False, to_floats=False):
    """`line` holds the vertex objects of one of the states the call passes through, and each vertex object is
    either as it was or, where the call turns x and y into floats, holds both as floats of the same values."""
    assert any(same_objects(line, state) for state in snapshot.states(closing)), "a list left half-changed"
    values = {id(v): value for v, value in zip(snapshot.objects, snapshot.values)}
    for v in line:
        before = values[id(v)]
        assert v == before, "a vertex changed its values"
        as_before = [type(o) for o in v] == [type(o) for o in before]
        assert as_before or (to_floats and type(v[0]) is float and type(v[1]) is float), "a vertex half-changed"


def swapped_all_or_none(snapshot, ring):
    pairs = [tuple(v) for v in ring]
    before = [tuple(v) for v in snapshot.values]
    assert pairs == before or pairs == [(y, x) for x, y in before], "vertices half swapped"


# ---- the rows ------------------------------------------------------------------------------------------------------

class Row:
    """A long call of `call` on what `make()` builds. `fresh(made)` gives each call its own copy where the call
    rewrites it; `line(data)` is the caller's vertex list that the call rewrites and `whole(snapshot, line)` the
    check that the call left it whole; `same(a, b)` tells two answers alike."""
    def __init__(self, call, make, fresh=None, line=None, whole=None, same=lambda a, b: a == b):
        self.call, self.make, self.fresh, self.line, self.whole, self.same = call, make, fresh, line, whole, same


def vertices(line):
    return [list(v) for v in line]


def int_line(n):
    """A line of int ordinates, every vertex written twice: loads drops the repeats, then makes floats of the rest."""
    line = []
    for x, y in circle(n, 0.0, 0.0, 10**6)[:-1]:
        line += [[round(x), round(y)], [round(x), round(y)]]
    return line


def points(n):
    return [[float(i % 500) * 0.1, float(i // 500) * 0.1] for i in range(n)]


def same_tree(a, b):
    return etree.tostring(a) == etree.tostring(b)


ROWS = {
    "Topology.build: the label search of a star": Row(Topology.build, lambda: polygon(star(100_000))),
    "Topology.build: the half-length walk of a line": Row(Topology.build, lambda: circle(200_000), fresh=vertices),
    "Geometry.loads: WKT": Row(Geometry.loads, lambda: wkt(circle(200_000))),
    "Geometry.loads: free coordinate text": Row(
        Geometry.loads, lambda: " ".join(f"{x!r},{y!r}" for x, y in circle(200_000))),
    "Geometry.loads: WKT collection of points": Row(
        Geometry.loads, lambda: "GEOMETRYCOLLECTION (" + ", ".join(f"POINT ({x} {y})" for x, y in points(100_000)) + ")"),
    "Geometry.loads: a line list, rewritten in place": Row(
        lambda line: Geometry.loads(line, 1), lambda: int_line(200_000), fresh=vertices, line=lambda data: data,
        whole=lambda snapshot, line: whole_list(line, snapshot, to_floats=True)),
    "Geometry.toWkt": Row(Geometry.toWkt, lambda: polygon(circle(200_000))),
    "Geometry.toWkt: a collection of points": Row(
        Geometry.toWkt, lambda: {"type": "GeometryCollection",
                                 "geometries": [{"type": "Point", "coordinates": p} for p in points(250_000)]}),
    "Geometry.toKml": Row(Geometry.toKml, lambda: polygon(circle(200_000)), same=same_tree),
    "Geometry.getXY": Row(lambda g: Geometry.getXY(g, False), lambda: polygon(circle(600_000))),
    "Geometry.swapXY: in place, all or nothing": Row(
        Geometry.swapXY, lambda: circle(600_000), fresh=lambda ring: polygon(vertices(ring)),
        line=lambda g: g["coordinates"][0], whole=swapped_all_or_none),
    "Geometry.fromShapely": Row(Geometry.fromShapely, lambda: shapely.LineString(circle(600_000))),
    "Geometry.fromKml": Row(Geometry.fromKml, lambda: "<LineString><coordinates>" + " ".join(
        f"{x!r},{y!r}" for x, y in circle(100_000)) + "</coordinates></LineString>"),
    "ProjectionHelper.project": Row(lambda g: ProjectionHelper(4326, 3857).project(g),
                                    lambda: {"type": "LineString", "coordinates": circle(200_000)}),
    "Topology.area: in place": Row(
        Topology.area, lambda: with_repeats(circle(100_000)[:-1]), fresh=lambda ring: [vertices(ring)],
        line=lambda data: data[0], whole=lambda snapshot, ring: whole_list(ring, snapshot, closing=True)),
    "Topology.length: in place": Row(
        Topology.length, lambda: with_repeats(circle(100_000)), fresh=vertices, line=lambda data: data,
        whole=lambda snapshot, line: whole_list(line, snapshot)),
}


@pytest.mark.parametrize("name", list(ROWS))
def test_a_signal_stops_a_long_call_between_two_steps(name):
    row = ROWS[name]
    made = row.make()
    fresh = (lambda: row.fresh(made)) if row.fresh else (lambda: made)
    (full, expected), (again, _) = timed(row.call, fresh()), timed(row.call, fresh())
    full = min(full, again)
    data = fresh()
    snapshot = Snapshot(row.line(data)) if row.line else None
    with collector_off():
        start = time.perf_counter()
        with pytest.raises(KeyboardInterrupt):
            with signal_after(full / 10):
                row.call(data)
        stopped = time.perf_counter() - start
    assert stopped < full / 2, f"stopped after {stopped:.3f} s of a {full:.3f} s call"
    if row.whole:
        row.whole(snapshot, row.line(data))
    assert row.same(row.call(fresh()), expected)


# ---- the first C++ exception of the importing thread, under an address-space limit ---------------------------------

LIMITED = """
    import resource
    import sys

    import shapely
    from models.ellipsoid import Geometry, Topology

    polygons = [shapely.box(i, 0.0, i + 1.5, 1.0) for i in range(5000)]
    text = "LINESTRING (" + ", ".join(f"{i} {i % 7}" for i in range(200000)) + ")"
    calls = {"unions": lambda: Topology.unions(polygons), "loads": lambda: Geometry.loads(text)}

    def size():
        with open("/proc/self/status") as status:
            return next(int(line.split()[1]) * 1024 for line in status if line.startswith("VmSize:"))

    for megabytes in (0.5, 1, 1.5):
        resource.setrlimit(resource.RLIMIT_AS, (size() + int(megabytes * 2**20), resource.RLIM_INFINITY))
        try:
            calls[sys.argv[1]]()
            print("answered", flush=True)
        except MemoryError:
            print("MemoryError", flush=True)
        except shapely.errors.GEOSException as e:
            print("GEOSException", e, flush=True)
        resource.setrlimit(resource.RLIMIT_AS, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))
"""


# Under AddressSanitizer the limit fails the sanitizer's own maps too (its allocator, its stack depot), which end
# the process.
@pytest.mark.no_sanitizer
@pytest.mark.parametrize("call, outcomes", [
    ("unions", {"MemoryError", "GEOSException std::bad_alloc", "answered"}),  # the engine's first throw: its own error
    ("loads", {"MemoryError", "answered"}),  # the module's first throw
])
def test_the_first_failure_near_a_memory_limit_raises(run_python, call, outcomes):
    done = run_python(LIMITED, call)
    assert done.returncode == 0, done.stderr[-500:]
    lines = done.stdout.splitlines()
    assert len(lines) == 3 and set(lines) <= outcomes and lines != ["answered"] * 3
