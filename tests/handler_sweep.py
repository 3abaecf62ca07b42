"""Signal handlers that do what Python code may, run while a long call of the module reads the caller's data.

A long loop of the module asks CPython for pending signals every few thousand steps, and the handlers run there:
they may change the very lists the call is reading, read every object through the collector, raise, or call the
module again. Each row is a long call on data made afresh; `sweep(row)` runs it once per handler and per moment
(the first, second, and the n-th of the times a handler runs in the call, for n spread over the call) and prints
one JSON line per attempt, so that a crash shows which attempt it ended. Run as
`python handler_sweep.py <row name>` in a child process.
"""
import functools
import gc
import json
import math
import os
import signal
import sys

import shapely
from osgeo import ogr

from models.ellipsoid import Geometry, ProjectionHelper, Topology

# Under the sanitizer build (make sanitize), where every call runs several times slower, each handler comes at
# the first moment and at one in the middle of the call, on half the data.
SANITIZED = "ELLIPSOID_SANITIZED" in os.environ
FIRST, FRACTIONS, SIZE = ((1,), (0.5,), 0.5) if SANITIZED else ((1, 2), (0.1, 0.3, 0.55, 0.8), 1.0)


# ---- data --------------------------------------------------------------------------------------------------------

@functools.lru_cache(maxsize=None)
def zigzag_points(n, scale):
    return tuple((i * scale, (i % 7) * scale) for i in range(n))


@functools.lru_cache(maxsize=None)
def ring_points(n, cx, cy, r):
    points = tuple((cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n)) for i in range(n))
    return points + points[:1]


def zigzag(n, scale=1e-3):
    return list(map(list, zigzag_points(n, scale)))


def ring(n, cx=100.0, cy=30.0, r=1.0):
    """A closed ring, its last vertex a list of its own."""
    return list(map(list, ring_points(n, cx, cy, r)))


@functools.lru_cache(maxsize=None)
def int_ring_points(n):
    return tuple((round(x * 1e5), round(y * 1e5)) for x, y in ring_points(n, 100.0, 30.0, 1.0))


def int_ring(n):
    """A closed ring of int ordinates, its last vertex a list of its own that prints like the first."""
    return list(map(list, int_ring_points(n)))


def int_line(n):
    """Int ordinates, every vertex written twice: the repeats go, then x and y become floats."""
    return [list(p) for x, y in zigzag_points(n // 2, 1.0) for p in ((int(x), int(y)), (int(x), int(y)))]


def polygon(n):
    return {"type": "Polygon", "coordinates": [ring(n), ring(n // 4, r=0.5)[::-1]]}


def multipolygon(n):
    return {"type": "MultiPolygon", "coordinates": [[int_ring(n // 2)], [[[x + 10**6, y] for x, y in int_ring(n // 2)]]]}


def degree_multipolygon(n):
    return {"type": "MultiPolygon", "coordinates": [[ring(n // 2)], [ring(n // 2, cx=104.0)]]}


def lines(n, apart=0.0):
    """Two zig-zags that cross at every tooth, or, `apart` from each other, never meet."""
    other = [(x, -y + 0.003 + apart) for x, y in zigzag_points(n // 2, 1e-3)]
    return [{"type": "LineString", "coordinates": zigzag(n // 2)},
            {"type": "LineString", "coordinates": list(map(list, other))}]


def many_lines(n):
    """Short lines, many of them: their ends are counted."""
    return [{"type": "LineString", "coordinates": [[i * 0.01, 0.0], [i * 0.01 + 0.005, 0.001], [i * 0.01 + 0.01, 0.0]]}
            for i in range(n // 3)]


def rings(n):
    """Two polygons, each of a shell and a hole of int ordinates."""
    hole = [(x // 2 + 5_000_000, y // 2 + 1_500_000) for x, y in int_ring_points(n // 4)[::-1]]
    return [{"type": "Polygon", "coordinates": [int_ring(n // 4), list(map(list, hole))]},
            {"type": "Polygon", "coordinates": [[[x + 500_000, y] for x, y in int_ring_points(n // 4)],
                                                [[x + 500_000, y] for x, y in hole]]}]


@functools.lru_cache(maxsize=None)
def star_points(n):
    """A ring of n spikes around a core that swings in size, in metres: a label search with a pole to find."""
    x0, y0, points = 500000.0, 3500000.0, []
    for i in range(n):
        a = 2 * math.pi * i / n
        r = 10000.0 if i % 2 == 0 else 500.0 * (1.5 + math.sin(a))
        points.append((x0 + r * math.cos(a), y0 + r * math.sin(a)))
    return tuple(points + points[:1])


def star(n):
    return {"type": "Polygon", "coordinates": [list(map(list, star_points(n)))]}


def wkt(n):
    return "POLYGON ((" + ", ".join(f"{x!r} {y!r}" for x, y in ring(n)) + "))"


def kml(n):
    return "<LineString><coordinates>" + " ".join(f"{x!r},{y!r}" for x, y in zigzag(n)) + "</coordinates></LineString>"


def gml(n):
    return ('<gml:LineString xmlns:gml="http://www.opengis.net/gml/3.2" gml:id="a"><gml:posList>'
            + " ".join(f"{x!r} {y!r}" for x, y in zigzag(n)) + "</gml:posList></gml:LineString>")


def first_ring(g):
    return g["coordinates"][0]


def coordinates(g):
    return g["coordinates"]


class Row:
    """`call(data)` on `make(n)`; `inner(data)` is the caller's list of vertices the call reads (None for input
    no handler can change), `outer(data)` a caller's list around it."""
    def __init__(self, call, make, n, inner=None, outer=None):
        self.call, self.make, self.n, self.inner, self.outer = call, make, n, inner, outer
        self.made = None

    def fresh(self):
        """Data for one call: made anew where a call or a handler may change it, else made once. The collector
        is held off meanwhile: the many new lists would set off collection after collection."""
        if self.made is not None and self.inner is None and self.outer is None:
            return self.made
        gc.disable()
        try:
            self.made = self.make(int(self.n * SIZE))
        finally:
            gc.enable()
        return self.made


def same(data):
    return data


def mask(m):
    return lambda g: Topology.check(g, m)


ROWS = {
    # Geometry.loads, every form of input
    "loads: a list of int vertices": Row(Geometry.loads, int_line, 120_000, inner=same),
    "loads: a polygon list, a closed ring of ints": Row(Geometry.loads, lambda n: [int_ring(n)], 60_000,
                                                        inner=lambda d: d[0], outer=same),
    "loads: a MultiPolygon dictionary": Row(Geometry.loads, multipolygon, 60_000,
                                            inner=lambda g: g["coordinates"][0][0], outer=coordinates),
    "loads: a GeometryCollection dictionary": Row(
        Geometry.loads, lambda n: {"type": "GeometryCollection", "geometries": [
            {"type": "LineString", "coordinates": zigzag(50)} for _ in range(n // 50)]}, 60_000,
        inner=lambda g: g["geometries"][0]["coordinates"], outer=lambda g: g["geometries"]),
    "loads: WKT": Row(Geometry.loads, wkt, 100_000),
    "loads: GeoJSON text": Row(Geometry.loads, lambda n: json.dumps(polygon(n)), 100_000),
    "loads: free coordinate text": Row(Geometry.loads, lambda n: " ".join(f"{x!r},{y!r}" for x, y in ring(n)), 100_000),
    "loads: WKB text": Row(Geometry.loads, lambda n: shapely.to_wkb(shapely.geometry.shape(polygon(n)), hex=True),
                           100_000),
    "loads: a shapely geometry": Row(Geometry.loads, lambda n: shapely.geometry.shape(polygon(n)), 100_000),
    # the other readers
    "fromShapely: a line": Row(Geometry.fromShapely, lambda n: shapely.LineString(zigzag(n)), 200_000),
    "fromShapely: a multipolygon": Row(Geometry.fromShapely, lambda n: shapely.geometry.shape(multipolygon(n)),
                                       200_000),
    "fromKml": Row(Geometry.fromKml, kml, 60_000),
    "fromGml": Row(Geometry.fromGml, gml, 60_000),
    "fromOgr": Row(Geometry.fromOgr, lambda n: ogr.CreateGeometryFromWkt(wkt(n)), 200_000),
    # the writers and vertex operations, on a polygon with a hole
    **{f"{name}: a polygon": Row(getattr(Geometry, name), polygon, 100_000, inner=first_ring, outer=coordinates)
       for name in ["toWkt", "toKml", "toGml", "toWkb", "toSvg", "toShapely", "swapXY"]},
    **{f"{name}: a polygon": Row(getattr(Geometry, name), polygon, 200_000, inner=first_ring, outer=coordinates)
       for name in ["toOgr", "dumps"]},
    "getXY: a polygon": Row(lambda g: Geometry.getXY(g, False), polygon, 100_000, inner=first_ring, outer=coordinates),
    "rotate: a polygon": Row(lambda g: Geometry.rotate(g, 30.0), polygon, 100_000, inner=first_ring,
                             outer=coordinates),
    "toWkt: a collection of points": Row(
        Geometry.toWkt, lambda n: {"type": "GeometryCollection", "geometries": [
            {"type": "Point", "coordinates": p} for p in zigzag(n)]}, 60_000, outer=lambda g: g["geometries"]),
    "toShapely: a MultiPolygon dictionary": Row(Geometry.toShapely, multipolygon, 100_000,
                                                inner=lambda g: g["coordinates"][0][0], outer=coordinates),
    "toShapely: a line": Row(Geometry.toShapely, lambda n: {"type": "LineString", "coordinates": zigzag(n)}, 200_000,
                             inner=coordinates),
    # measures and labels
    "area": Row(lambda d: Topology.area(d, 0), lambda n: [int_ring(n)], 60_000, inner=lambda d: d[0], outer=same),
    "area: on the datum": Row(Topology.area, lambda n: [ring(n)], 60_000, inner=lambda d: d[0], outer=same),
    "length": Row(Topology.length, lambda n: {"type": "LineString", "coordinates": zigzag(n, 1e-4)}, 100_000,
                  inner=coordinates),
    "build: a polygon": Row(Topology.build, star, 20_000, inner=first_ring, outer=coordinates),
    "build: a line": Row(Topology.build, lambda n: zigzag(n), 100_000, inner=same),
    "build: a MultiLineString dictionary": Row(
        Topology.build, lambda n: {"type": "MultiLineString", "coordinates": [zigzag(n // 2), zigzag(n // 2)]},
        100_000, inner=lambda g: g["coordinates"][0], outer=coordinates),
    "build: a MultiPolygon dictionary": Row(Topology.build, degree_multipolygon, 40_000,
                                            inner=lambda g: g["coordinates"][0][0], outer=coordinates),
    # check, each mask, on lines and on rings
    **{f"check {m}: lines": Row(mask(m), lines, 120_000, inner=lambda d: d[0]["coordinates"], outer=same)
       for m in (1, 8, 16, 31)},
    **{f"check {m}: many short lines": Row(mask(m), many_lines, 60_000, inner=lambda d: d[0]["coordinates"],
                                           outer=same)
       for m in (2, 4)},
    "check 16: lines apart": Row(mask(16), lambda n: lines(n, apart=1.0), 200_000, inner=lambda d: d[0]["coordinates"],
                                 outer=same),
    **{f"check {m}: rings": Row(mask(m), rings, 60_000, inner=lambda d: d[0]["coordinates"][0],
                                outer=lambda d: d[0]["coordinates"])
       for m in (1, 8, 16)},
    # spatial operations on the caller's dictionaries
    "intersects": Row(lambda g: Topology.intersects(g, {"type": "LineString", "coordinates": [[0, 0], [1, 1]]}),
                      polygon, 200_000, inner=first_ring, outer=coordinates),
    "relate": Row(lambda g: Topology.relate(g, {"type": "Point", "coordinates": [100.0, 30.0]}), polygon, 200_000,
                  inner=first_ring, outer=coordinates),
    "buffer": Row(lambda g: Topology.buffer(g, 1e-4), lambda n: {"type": "LineString", "coordinates": zigzag(n)},
                  40_000, inner=coordinates),
    "convexHull": Row(Topology.convexHull, polygon, 100_000, inner=first_ring, outer=coordinates),
    "unions": Row(Topology.unions, lines, 60_000, inner=lambda d: d[0]["coordinates"], outer=same),
    "project": Row(lambda g: ProjectionHelper(4326, 3857).project(g),
                   lambda n: {"type": "LineString", "coordinates": ring(n)}, 60_000, inner=coordinates),
}


# ---- handlers ----------------------------------------------------------------------------------------------------

def read_every_container():
    for o in gc.get_objects():
        if type(o) in (list, tuple):
            [*o]
        elif type(o) is dict:
            [*o.items()]


def a_string_in_place(vertices):
    for i in range(len(vertices) // 2, len(vertices), 997):
        vertices[i] = "no vertex"


# name: (what it needs of the row, handler(attempt))
HANDLERS = {
    "empty the list": ("inner", lambda a: a.inner.clear()),
    "replace it with a short one": ("inner", lambda a: a.inner.__setitem__(slice(None), [[0.0, 0.0], [1.0, 1.0]])),
    "shrink it": ("inner", lambda a: a.inner.__delitem__(slice(len(a.inner) // 2, None))),
    "extend it": ("inner", lambda a: a.inner.extend([list(v) for v in a.inner[: len(a.inner) // 2]])),
    "a string in a vertex's place": ("inner", lambda a: a_string_in_place(a.inner)),
    "empty an outer list": ("outer", lambda a: a.outer.clear()),
    "read every list": (None, lambda a: read_every_container()),
    "raise": (None, None),
    "call the module again": (None, lambda a: a.row.call(a.row.make(1000))),
}


def handlers_for(row):
    return [name for name, (needs, _) in HANDLERS.items() if needs is None or getattr(row, needs) is not None]


class Storm:
    """SIGALRM every few tens of microseconds while a call runs: its handler runs at nearly every step of the
    call that asks CPython for signals (and wherever the call runs Python code), and counts them; it does its
    work at the `at`-th of them, or never (at=None: counting only)."""
    INTERVAL = 5e-5

    def __init__(self, act=None, at=None):
        self.act, self.at, self.runs = act, at, 0

    def __call__(self, *_):
        self.runs += 1
        if self.runs == self.at:
            signal.setitimer(signal.ITIMER_REAL, 0)
            self.act()

    def run(self, call, data):
        previous = signal.signal(signal.SIGALRM, self)
        try:
            signal.setitimer(signal.ITIMER_REAL, self.INTERVAL, self.INTERVAL)
            try:
                return call(data)
            finally:
                signal.setitimer(signal.ITIMER_REAL, 0)
        finally:
            signal.signal(signal.SIGALRM, previous)


class Attempt:
    """One call with one handler, doing its work the `at`-th time it runs during the call."""
    def __init__(self, row, handler, at):
        self.row, self.handler = row, handler
        self.data = row.fresh()
        self.inner = row.inner(self.data) if row.inner else None
        self.outer = row.outer(self.data) if row.outer else None
        self.raised = None
        self.storm = Storm(self.act, at)

    def act(self):
        if self.handler == "raise":
            self.raised = TimeoutError("deadline")
            raise self.raised
        HANDLERS[self.handler][1](self)

    def run(self):
        try:
            self.storm.run(self.row.call, self.data)
        except Exception as e:  # noqa: BLE001 - every ordinary error is an outcome
            as_raised = e is self.raised if self.raised is not None else None
            return {"outcome": type(e).__name__, "message": str(e)[:200], "as_raised": as_raised}
        return {"outcome": "answered"}


def handler_runs(row):
    """How many times a handler runs in one call, the fewer of two: the call's length counted in the moments
    where a handler may run."""
    counts = []
    for _ in range(2):
        storm = Storm()
        storm.run(row.call, row.fresh())
        counts.append(storm.runs)
    return min(counts)


def sweep(name):
    row = ROWS[name]
    runs = handler_runs(row)
    print(json.dumps({"handler runs": runs}), flush=True)
    moments = sorted(set(FIRST) | {max(1, round(runs * fraction)) for fraction in FRACTIONS})
    for handler in handlers_for(row):
        for at in moments:
            print(json.dumps({"handler": handler, "at": at}), flush=True)
            attempt = Attempt(row, handler, at)
            result = attempt.run()
            result.update(handler=handler, at=at, acted=attempt.storm.runs >= at)
            print(json.dumps(result), flush=True)
    print(json.dumps({"done": True}), flush=True)


if __name__ == "__main__":
    sweep(sys.argv[1])
