"""Benchmarks of Topology's spatial operations against the Python route a user would write.

Each method runs on small dictionary inputs (a polygon of 5 vertices, a line of 3) against
shapely.<op>(shapely.geometry.shape(a), shapely.geometry.shape(b)) (one geometry for the
operations of one), in the same run. Printed per method: the time per call of each and the
speed-up (route / method). Targets: no method slower than the route (speed-up >= 1.0), the
two-geometry predicates at least 1.5 times faster.

Every geometry argument is converted through toShapely, which writes a plain dictionary's
coordinates as WKB for one shapely.from_wkb call (other dictionaries go to the same
shapely.geometry.shape the route calls) and then asks shapely.is_empty; the predicates,
buffer and simplify also prepare their first geometry. The last two rows time that conversion
alone against shape(), the floor under every ratio above.
"""
import timeit
import warnings

import shapely
import shapely.geometry

from models.ellipsoid import Geometry, Topology

# buffer, simplify and union_all take their later arguments by position; shapely warns about it.
warnings.filterwarnings("ignore", "positional argument", DeprecationWarning)

POLYGON = {"type": "Polygon", "coordinates": [[[0.0, 0.0], [4.0, 0.0], [4.0, 4.0], [0.0, 4.0], [0.0, 0.0]]]}
LINE = {"type": "LineString", "coordinates": [[-1.0, 1.0], [2.0, 2.0], [5.0, 3.0]]}
POINT = {"type": "Point", "coordinates": [2.0, 2.0]}

shape = shapely.geometry.shape
P, L = POLYGON, LINE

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
    ("snap", lambda: Topology.snap(L, P, 0.5), lambda: shapely.snap(shape(L), shape(P), 0.5)),
    ("triangulate", lambda: Topology.triangulate(P), lambda: list(shapely.delaunay_triangles(shape(P)).geoms)),
    ("voronoiDiagram", lambda: Topology.voronoiDiagram(P), lambda: list(shapely.voronoi_polygons(shape(P)).geoms)),
    ("(toShapely, 5)", lambda: Geometry.toShapely(P, None), lambda: shape(P)),
    ("(toShapely, 3)", lambda: Geometry.toShapely(L, None), lambda: shape(L)),
]


def per_call(method, route, number=1000, repeat=9):
    """Best seconds per call of each, the two timed in turn so that load on the machine falls on both."""
    m = r = float("inf")
    for _ in range(repeat):
        m = min(m, timeit.timeit(method, number=number) / number)
        r = min(r, timeit.timeit(route, number=number) / number)
    return m, r


def main():
    print(f"{'method':<16} {'method us':>10} {'route us':>9} {'speed-up':>9}  target")
    for label, method, route in CASES:
        m, r = per_call(method, route)
        target = 1.5 if label in PREDICATES[:8] else 1.0
        mark = "" if r / m >= target else "  BELOW"
        print(f"{label:<16} {m * 1e6:10.2f} {r * 1e6:9.2f} {r / m:9.2f}  >= {target}{mark}")


if __name__ == "__main__":
    main()
