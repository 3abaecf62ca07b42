"""Benchmarks of the Geometry writers and vertex operations against what a
user would otherwise write.

1. toWkt of polygons of 10^4, 10^5 and 10^6 vertices against
   shapely.to_wkt(shapely.geometry.shape(d)). Target: at least 3x, with a
   flat time per vertex.
2. getXY (every vertex) and swapXY of a polygon of 10^5 vertices against a
   Python comprehension doing the same (tuples of every vertex; each vertex
   object exchanged once). Target: at least 5x.
3. toKml of a polygon of 10^4 vertices and of a multipolygon of 2000 small
   polygons against building the same tree with lxml in Python: the ratio is
   reported.

Timed as bench/timing.py describes: collector on, results freed inside the
clock, medians of alternating repeats.
"""
import math
import random

import shapely
import shapely.geometry
from lxml import etree

from timing import compare, say

from models.ellipsoid import Geometry

REPEAT = 5


def ring(n, rng, cx=116.0, cy=39.0):
    pts = []
    for i in range(n - 1):
        a = 2 * math.pi * i / (n - 1)
        r = 1 + 0.1 * rng.random()
        pts.append([cx + r * math.cos(a), cy + r * math.sin(a)])
    pts.append(pts[0])
    return pts


def bench_wkt(rng):
    print("toWkt of a polygon: Geometry.toWkt vs shapely.to_wkt(shapely.geometry.shape(d))")
    for n in (10_000, 100_000, 1_000_000):
        d = {"type": "Polygon", "coordinates": [ring(n, rng)]}
        number = max(1, 300_000 // n)
        ours, theirs = compare([lambda: Geometry.toWkt(d), lambda: shapely.to_wkt(shapely.geometry.shape(d))],
                               number, REPEAT)
        print("  %8d vertices: toWkt %9.3f ms (%6.1f ns/vertex), shapely %9.3f ms, ratio %.2fx"
              % (n, ours * 1e3, ours / n * 1e9, theirs * 1e3, theirs / ours))


def python_get_xy(d):
    return [tuple(v) for r in d["coordinates"] for v in r]


def python_swap_xy(d):
    seen = set()
    vertices = [v for r in d["coordinates"] for v in r if id(v) not in seen and not seen.add(id(v))]
    for v in vertices:
        v[0], v[1] = v[1], v[0]
    return d


def bench_vertices(rng):
    n = 100_000
    d = {"type": "Polygon", "coordinates": [ring(n, rng)]}
    for name, ours_fn, theirs_fn in (
        ("getXY(d, False)", lambda: Geometry.getXY(d, False), lambda: python_get_xy(d)),
        ("swapXY(d)", lambda: Geometry.swapXY(d), lambda: python_swap_xy(d)),
    ):
        ours, theirs = compare([ours_fn, theirs_fn], [20, 5], REPEAT)
        print("%-16s of %d vertices: %7.3f ms, Python comprehension %7.3f ms, ratio %.1fx"
              % (name, n, ours * 1e3, theirs * 1e3, theirs / ours))


def python_kml(d):
    def text(vertices):
        return " ".join(",".join(str(c) for c in v) for v in vertices)

    def polygon(rings):
        p = etree.Element("Polygon")
        for i, r in enumerate(rings):
            boundary = etree.SubElement(p, "outerBoundaryIs" if i == 0 else "innerBoundaryIs")
            etree.SubElement(etree.SubElement(boundary, "LinearRing"), "coordinates").text = text(r)
        return p

    if d["type"] == "Polygon":
        return polygon(d["coordinates"])
    multi = etree.Element("MultiGeometry")
    for rings in d["coordinates"]:
        multi.append(polygon(rings))
    return multi


def bench_kml(rng):
    print("toKml: Geometry.toKml vs the same tree built with lxml in Python")
    cases = (
        ("polygon of 10^4 vertices", {"type": "Polygon", "coordinates": [ring(10_000, rng)]}),
        ("2000 polygons of 8 vertices", {"type": "MultiPolygon",
                                         "coordinates": [[ring(8, rng, i, i)] for i in range(2000)]}),
    )
    for name, d in cases:
        assert etree.tostring(Geometry.toKml(d)) == etree.tostring(python_kml(d))
        ours, theirs = compare([lambda: Geometry.toKml(d), lambda: python_kml(d)], 20, REPEAT)
        print("  %-28s toKml %7.3f ms, lxml in Python %7.3f ms, ratio %.2fx"
              % (name, ours * 1e3, theirs * 1e3, theirs / ours))


def main():
    say("Geometry.toWkt, getXY, swapXY and toKml against shapely, Python comprehensions and lxml, as ratios", REPEAT)
    rng = random.Random(7)
    bench_wkt(rng)
    bench_vertices(rng)
    bench_kml(rng)


if __name__ == "__main__":
    main()
