"""Benchmarks of Topology's spatial operations against the Python route a user would write.

Each method runs on small dictionary inputs (a polygon of 5 vertices, a line of 3, for the
constructions of one geometry also a line of 10) against
shapely.<op>(shapely.geometry.shape(a), shapely.geometry.shape(b)) (one geometry for the
operations of one), in the same run. Printed per method: the time per call of each and the
speed-up (route / method). Targets: no method slower than the route (speed-up >= 1.0), the
two-geometry predicates at least 1.5 times faster, the buffers of lines of 3 and 10 vertices at
least 1.2 times faster. The buffer's peer is the call a user writes for it; the geometry's own
method, shape(L).buffer(1.0), is slower still, since it calls shapely.buffer in turn.

Every geometry argument is converted through toShapely, which writes a plain dictionary's
coordinates as WKB for one shapely.from_wkb call (other dictionaries go to the same
shapely.geometry.shape the route calls) and then asks shapely.is_empty; the predicates also
prepare their first geometry (buffer and simplify only a caller's own shapely geometry, which is
left prepared). The guards take a dictionary's vertices as the conversion wrote them (any other
geometry they read in one walk through it in GEOS); the options shapely 2.2 wants by keyword go
by keyword, so no deprecation warning is raised, and the buffer's plain options go straight to
shapely.lib.buffer as shapely.buffer would convert them.
The last two rows time that conversion alone against shape(),
the floor under every ratio above. Last, the intersection of two
overlapping polygons of 10^4 vertices each (circles, and jagged stars whose overlay outweighs
the conversion) against the same route, at least level.

Timed as bench/timing.py describes: collector on, results freed inside the clock, medians of
alternating repeats.
"""
import math
import random

import shapely
import shapely.geometry
from timing import compare, say

from models.ellipsoid import Geometry, Topology

POLYGON = {"type": "Polygon", "coordinates": [[[0.0, 0.0], [4.0, 0.0], [4.0, 4.0], [0.0, 4.0], [0.0, 0.0]]]}
LINE = {"type": "LineString", "coordinates": [[-1.0, 1.0], [2.0, 2.0], [5.0, 3.0]]}
LINE10 = {"type": "LineString", "coordinates": [[k * 0.5, (k % 3) * 0.7 + 0.1 * k] for k in range(10)]}
POINT = {"type": "Point", "coordinates": [2.0, 2.0]}

shape = shapely.geometry.shape
P, L = POLYGON, LINE


def star(seed, cx, n, inner=0.9):
    """A polygon of n vertices at even angles about (cx, 0), each at a random distance from inner to 1:
    simple, with a jagged boundary that a second one crosses many times."""
    rnd = random.Random(seed)
    ring = []
    for k in range(n):
        r, t = rnd.uniform(inner, 1.0), 2 * math.pi * k / n
        ring.append([cx + r * math.cos(t), r * math.sin(t)])
    return {"type": "Polygon", "coordinates": [ring + [list(ring[0])]]}


def circle(cx, n):
    """A polygon of n vertices on the unit circle about (cx, 0)."""
    return star(0, cx, n, inner=1.0)


# Overlapping polygons of 10^4 vertices each: circles, whose overlay costs little beside the conversion,
# and jagged stars, whose overlay costs most.
CIRCLES = circle(0.0, 10_000), circle(0.5, 10_000)
STARS = star(1, 0.0, 10_000), star(2, 0.1, 10_000)


PREDICATES = ["contains", "covers", "crosses", "intersects", "overlaps", "touches", "equals", "equal", "relate"]

# (label, method call, user route)
CASES = [
    *[(name, lambda n=name: getattr(Topology, n)(P, L), lambda n=name: getattr(shapely, n)(shape(P), shape(L)))
      for name in PREDICATES if name != "equal"],
    ("equal", lambda: Topology.equal(P, L), lambda: shape(P) == shape(L)),
    ("containsPoint", lambda: Topology.containsPoint(P, 1.0, 1.0), lambda: shapely.contains_xy(shape(P), 1.0, 1.0)),
    ("intersectsPoint", lambda: Topology.intersectsPoint(P, 1.0, 1.0),
     lambda: shapely.intersects_xy(shape(P), 1.0, 1.0)),
    ("difference", lambda: Topology.difference(P, L), lambda: shapely.difference(shape(P), shape(L))),
    ("union", lambda: Topology.union(P, L), lambda: shapely.union(shape(P), shape(L))),
    ("intersection", lambda: Topology.intersection(P, L), lambda: shapely.intersection(shape(P), shape(L))),
    ("intersections", lambda: Topology.intersections([P, L]),
     lambda: shapely.intersection_all([shape(P), shape(L)])),
    ("unions", lambda: Topology.unions([P, L]), lambda: shapely.union_all([shape(P), shape(L)])),
    ("shortest", lambda: Topology.shortest(P, L), lambda: shapely.shortest_line(shape(P), shape(L))),
    ("distanceOnLine", lambda: Topology.distanceOnLine(L, POINT),
     lambda: shapely.line_locate_point(shape(L), shape(POINT))),
    ("pointOnLine", lambda: Topology.pointOnLine(L, 1.0), lambda: shapely.line_interpolate_point(shape(L), 1.0)),
    ("similarity", lambda: Topology.similarity(P, L), lambda: shapely.frechet_distance(shape(P), shape(L))),
    ("clearance", lambda: Topology.clearance(P), lambda: shapely.minimum_clearance(shape(P))),
    ("buffer", lambda: Topology.buffer(L, 1.0), lambda: shapely.buffer(shape(L), 1.0)),
    ("clip", lambda: Topology.clip(P, 1.0, 1.0, 2.0, 2.0), lambda: shapely.clip_by_rect(shape(P), 1.0, 1.0, 2.0, 2.0)),
    ("convexHull", lambda: Topology.convexHull(L), lambda: shape(L).convex_hull),
    ("rectangle", lambda: Topology.rectangle(L), lambda: shape(L).minimum_rotated_rectangle),
    ("repair", lambda: Topology.repair(P), lambda: shapely.make_valid(shape(P))),
    ("simplify", lambda: Topology.simplify(L, 0.5), lambda: shapely.simplify(shape(L), 0.5)),
    *[(f"{name} 10", lambda f=method, d=args: f(LINE10, *d), lambda f=route, d=args: f(shape(LINE10), *d))
      for name, method, route, args in [
          ("buffer", Topology.buffer, shapely.buffer, (0.01,)),
          ("simplify", Topology.simplify, shapely.simplify, (0.01,)),
          ("convexHull", Topology.convexHull, lambda g: g.convex_hull, ()),
          ("rectangle", Topology.rectangle, lambda g: g.minimum_rotated_rectangle, ()),
      ]],
    ("snap", lambda: Topology.snap(L, P, 0.5), lambda: shapely.snap(shape(L), shape(P), 0.5)),
    ("triangulate", lambda: Topology.triangulate(P), lambda: list(shapely.delaunay_triangles(shape(P)).geoms)),
    ("voronoiDiagram", lambda: Topology.voronoiDiagram(P), lambda: list(shapely.voronoi_polygons(shape(P)).geoms)),
    ("(toShapely, 5)", lambda: Geometry.toShapely(P, None), lambda: shape(P)),
    ("(toShapely, 3)", lambda: Geometry.toShapely(L, None), lambda: shape(L)),
]

# The same on large inputs, fewer calls each: (label, method call, user route, calls per timing).
LARGE_CASES = [
    ("intersection 1e4 circles", lambda: Topology.intersection(*CIRCLES),
     lambda: shapely.intersection(shape(CIRCLES[0]), shape(CIRCLES[1])), 10),
    ("intersection 1e4 stars", lambda: Topology.intersection(*STARS),
     lambda: shapely.intersection(shape(STARS[0]), shape(STARS[1])), 2),
]


REPEAT, LARGE_REPEAT = 9, 5


def report(label, m, r, target):
    mark = "" if r / m >= target else "  BELOW"
    print(f"{label:<24} {m * 1e6:10.2f} {r * 1e6:9.2f} {r / m:9.2f}  >= {target}{mark}")


def main():
    say(f"Topology's spatial operations on dictionaries against shapely on shapely.geometry.shape of each, as "
        f"ratios, 1000 calls a timing ({LARGE_REPEAT} repeats of fewer calls for the 10^4-vertex rows)", REPEAT)
    print(f"{'method':<24} {'method us':>10} {'route us':>9} {'speed-up':>9}  target")
    for label, method, route in CASES:
        target = 1.5 if label in PREDICATES[:8] else 1.2 if label.startswith("buffer") else 1.0
        report(label, *compare([method, route], 1000, REPEAT), target)
    for label, method, route, number in LARGE_CASES:
        report(label, *compare([method, route], number, LARGE_REPEAT), 1.0)


if __name__ == "__main__":
    main()
