"""ProjectionHelper.project against the route a user would otherwise write.

A LineString and a MultiPolygon of 10^3, 10^4 and 10^5 vertices, from
EPSG:4326 to EPSG:4547 and to EPSG:3857, dictionary to dictionary: project
against shapely.geometry.shape, shapely.transform with a pyproj Transformer
(always_xy) and shapely.geometry.mapping. Ratios > 1 mean project is faster;
the per-vertex times show whether the cost stays flat. Timed as
bench/timing.py describes (collector on, results freed inside the clock,
medians of alternating repeats). The two answers are checked first: the same
coordinates to a micrometre (the two sides reach PROJ by different routes, and
a last bit may differ).
"""
import numpy
import shapely
import shapely.geometry
from pyproj import Transformer
from timing import REPEAT, compare, say

from models.ellipsoid import ProjectionHelper

SIZES = (10**3, 10**4, 10**5)


def line(n):
    return {"type": "LineString", "coordinates": [[114.0 + i * 1e-5, 30.0 + i * 2e-5] for i in range(n)]}


def multipolygon(n):
    # 10 polygons of an outer ring and a hole, the vertices shared evenly.
    def ring(cx, cy, r, k):
        pts = [[cx + r * numpy.cos(2 * numpy.pi * j / k).item(), cy + r * numpy.sin(2 * numpy.pi * j / k).item()]
               for j in range(k - 1)]
        return pts + [pts[0]]

    k = n // 20
    return {"type": "MultiPolygon",
            "coordinates": [[ring(112.0 + p, 30.0, 0.4, k), ring(112.0 + p, 30.0, 0.1, k)] for p in range(10)]}


def peer_route(transformer):
    def move(xy):
        return numpy.column_stack(transformer.transform(xy[:, 0], xy[:, 1]))

    return lambda d: shapely.geometry.mapping(shapely.transform(shapely.geometry.shape(d), move))


def same_place(a, b):
    xy_a, xy_b = (shapely.get_coordinates(shapely.geometry.shape(d)) for d in (a, b))
    return a["type"] == b["type"] and xy_a.shape == xy_b.shape and numpy.abs(xy_a - xy_b).max() < 1e-6


def main():
    say("ProjectionHelper.project of dictionaries against shapely with a pyproj Transformer, as ratios", REPEAT)
    print(f"{'geometry':<13}{'target':<11}{'vertices':>9}{'project':>12}{'shapely+pyproj':>16}"
          f"{'ns/vertex':>11}{'ratio':>8}")
    for target in (4547, 3857):
        helper = ProjectionHelper(targetProjection=target)
        peer = peer_route(Transformer.from_crs("EPSG:4326", f"EPSG:{target}", always_xy=True))
        for name, make in (("LineString", line), ("MultiPolygon", multipolygon)):
            for n in SIZES:
                geometry = make(n)
                assert same_place(helper.project(geometry), peer(geometry)), (name, target, n)
                ours, theirs = compare([lambda: helper.project(geometry), lambda: peer(geometry)],
                                       max(1, 30_000 // n), REPEAT)
                print(f"{name:<13}{'EPSG:%d' % target:<11}{n:>9}{ours * 1e3:>10.2f}ms{theirs * 1e3:>14.2f}ms"
                      f"{ours / n * 1e9:>9.0f}ns{theirs / ours:>7.2f}x")


if __name__ == "__main__":
    main()
