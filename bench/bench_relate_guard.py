"""The relate family on collections of polygons, where the module first reads what the engine could crash on,
against shapely's own call.

Collections, as shapely geometries:
- ordinary: 2,000 finite polygons of 50 vertices each, no interior ring (10^5 vertices), as the guard meets
  collections most often: it reads their parts and the collection's box, which GEOS keeps, and looks at no vertex
  (where GEOS answers from the two boxes, as intersects does here, the guard reads nothing but the nesting);
- pairs, of about 10^4 and 10^5 vertices: the polygons of each pair meet at (x, +inf), which the second one's
  ring repeats (one repeated vertex in nine, 1,111 and 11,111 of them);
- alternating, of about 10^4 and 10^5 vertices: one polygon whose ring steps 3,334 and 33,334 times from (0, i)
  to (+inf, i), repeats that vertex and goes on to (0, i + 1), beside a small triangle (a repeated vertex in
  three).
Each is related to a far point (relate, the collection unprepared) and intersected with a far line (intersects,
the collection prepared by the caller, so that the engine locates points through its index), against
shapely.relate and shapely.intersects on the same geometries, which answer the same here (they crash only where
the engine locates one of those repeated vertices). shapely.intersects answers these from the boxes alone.

Two ways of calling are timed. Repeated: many calls on one geometry, as users query a collection many times; the
module walks a large geometry once and keeps what it found while the geometry lives, so these calls read nothing
of it again. First call: one call on a geometry made afresh (read from the collection's WKB, and prepared where
the caller prepares it, outside the clock; freed inside it), where the module walks the whole geometry, and
shapely's call meets a geometry it has never seen either. Where vertices repeat, the module also works out the
engine's steps at every such vertex at every call, so it is slower than shapely's call there; its cost is also set
against reading the collection once, as shapely.to_wkb does. Printed per case and way of calling: the times and
both ratios (the peer's time over the module's).

Timed as bench/timing.py describes: collector on, results freed inside the clock, medians of alternating
repeats."""
import math
import random

import shapely
from shapely.geometry import GeometryCollection, LineString, Point, Polygon
from timing import compare, compare_fresh, say

from models.ellipsoid import Topology

INF = math.inf
FAR_POINT = Point(-1000.0, -1000.0)
FAR_LINE = LineString([(-1e6, -1e6), (-1e6 + 1.0, -1e6)])


def pairs(n):
    """n pairs of polygons meeting at (10 i, +inf), the second repeating it: 9 n vertices."""
    parts = []
    for i in range(n):
        x = 10.0 * i
        parts += [Polygon([(x - 1, 3), (x, 3), (x, INF), (x - 1, 3)]),
                  Polygon([(x, 3), (x - 2, 1), (x, INF), (x, INF), (x, 3)])]
    return GeometryCollection(parts)


def alternating(n):
    """A ring stepping n times from (0, i) to (+inf, i) twice, and a triangle: 3 n + 5 vertices."""
    ring = []
    for i in range(n):
        ring += [(0.0, float(i)), (INF, float(i)), (INF, float(i))]
    return GeometryCollection([Polygon(ring + [ring[0]]), Polygon([(5, 5), (6, 5), (6, 6), (5, 5)])])


def ordinary(n, vertices):
    """n finite polygons of `vertices` vertices, circles of radius 1 scattered over a square of 1,000."""
    rng = random.Random(3)
    parts = []
    for _ in range(n):
        x, y = rng.uniform(0.0, 1000.0), rng.uniform(0.0, 1000.0)
        step = 2 * math.pi / (vertices - 1)
        parts.append(Polygon([(x + math.cos(k * step), y + math.sin(k * step)) for k in range(vertices - 1)]))
    return GeometryCollection(parts)


def prepared(g):
    shapely.prepare(g)
    return g


# (label, collection, calls per timing)
COLLECTIONS = [
    ("ordinary, 10^5 vertices", ordinary(2_000, 50), 20),
    ("pairs, 10^4 vertices", pairs(1_111), 20),
    ("pairs, 10^5 vertices", pairs(11_111), 3),
    ("alternating, 10^4 vertices", alternating(3_334), 20),
    ("alternating, 10^5 vertices", alternating(33_334), 3),
]

REPEAT = 9
# First calls are timed one by one: more repeats for their median.
REPEAT_FIRST = 21


def fresh(g, prepare):
    """A maker of new geometries read from g's WKB, prepared where asked."""
    wkb = shapely.to_wkb(g)
    return lambda: prepared(shapely.from_wkb(wkb)) if prepare else shapely.from_wkb(wkb)


def row(label, m, r, w):
    print(f"{label:<62} {m * 1e3:9.3f} {r * 1e3:10.3f} {r / m:6.3f} {w * 1e3:9.2f} {w / m:6.2f}")


def main():
    say("the relate family on ordinary collections and on collections with repeated infinite vertices against "
        "shapely's call on the same geometries, and against reading the collection once (shapely.to_wkb), as ratios: "
        f"repeated calls on one geometry, and the first call on a geometry made afresh (median of {REPEAT_FIRST} "
        "single calls)", REPEAT)
    print(f"{'case':<62} {'module ms':>9} {'shapely ms':>10} {'ratio':>6} {'to_wkb ms':>9} {'ratio':>6}")
    for label, g, number in COLLECTIONS:
        p = prepared(GeometryCollection(list(g.geoms)))
        for name, method, route, a, b in [
            ("relate", Topology.relate, shapely.relate, g, FAR_POINT),
            ("intersects, prepared", Topology.intersects, shapely.intersects, p, FAR_LINE),
        ]:
            assert method(a, b) == route(a, b), (label, name)
            m, r, w = compare([lambda: method(a, b), lambda: route(a, b), lambda: shapely.to_wkb(a)], number, REPEAT)
            row(f"{name}, {label}, repeated", m, r, w)
            make = fresh(a, a is p)
            m, r = compare_fresh([(make, lambda x: method(x, b)), (make, lambda x: route(x, b))], REPEAT_FIRST)
            row(f"{name}, {label}, first call", m, r, w)


if __name__ == "__main__":
    main()
