"""Benchmarks of the Geometry writers and vertex operations against what a
user would otherwise write.

1. toWkt of polygons of 10^4, 10^5 and 10^6 vertices against
   shapely.to_wkt(shapely.geometry.shape(d), rounding_precision=-1), which
   writes every ordinate in full as toWkt does (shapely's default rounds to 6
   decimals). Target: at least 3x, with a flat time per vertex.
2. getXY (every vertex) and swapXY of polygons of 10^4 and 10^5 vertices against
   Python doing the same (a comprehension making the tuples of every vertex;
   a loop exchanging each vertex object once, the closing vertex being the
   first one). Target: at least 5x.
3. toKml of a polygon of 10^4 vertices and of a multipolygon of 2000 small
   polygons against building the same tree with lxml in Python: the ratio is
   reported.

Each peer's answer is checked once against the module's, outside the clock.

Timed as bench/timing.py describes: collector on, results freed inside the
clock, medians of alternating repeats.
"""
import math
import random

import shapely
import shapely.geometry
from lxml import etree

from timing import REPEAT, compare, say

from models.ellipsoid import Geometry

def ring(n, rng, cx=116.0, cy=39.0):
    pts = []
    for i in range(n - 1):
        a = 2 * math.pi * i / (n - 1)
        r = 1 + 0.1 * rng.random()
        pts.append([cx + r * math.cos(a), cy + r * math.sin(a)])
    pts.append(pts[0])
    return pts


def shapely_wkt(d):
    return shapely.to_wkt(shapely.geometry.shape(d), rounding_precision=-1)


def bench_wkt(rng):
    print("toWkt of a polygon: Geometry.toWkt vs shapely.to_wkt(shapely.geometry.shape(d), rounding_precision=-1)")
    for n in (10_000, 100_000, 1_000_000):
        d = {"type": "Polygon", "coordinates": [ring(n, rng)]}
        # The two texts differ in layout only (shapely drops ".0" and puts a blank after commas).
        assert shapely.from_wkt(Geometry.toWkt(d)).equals_exact(shapely.from_wkt(shapely_wkt(d)), 0.0)
        number = max(1, 300_000 // n)
        ours, theirs = compare([lambda: Geometry.toWkt(d), lambda: shapely_wkt(d)], number, REPEAT)
        print("  %8d vertices: toWkt %9.3f ms (%6.1f ns/vertex), shapely %9.3f ms, ratio %.2fx"
              % (n, ours * 1e3, ours / n * 1e9, theirs * 1e3, theirs / ours))


def python_get_xy(d):
    return [tuple(v) for r in d["coordinates"] for v in r]


def python_swap_xy(d):
    for r in d["coordinates"]:
        # A closed ring ends with its first vertex object, which must turn once only.
        for v in r[:-1] if len(r) > 1 and r[-1] is r[0] else r:
            v[0], v[1] = v[1], v[0]
    return d


def python_swap_xy_shared(d):
    """The same for vertex objects shared anywhere in the geometry: each turns once."""
    seen = set()
    for r in d["coordinates"]:
        for v in r:
            if id(v) not in seen:
                seen.add(id(v))
                v[0], v[1] = v[1], v[0]
    return d


def bench_vertices(rng, n):
    d = {"type": "Polygon", "coordinates": [ring(n, rng)]}
    assert Geometry.getXY(d, False) == python_get_xy(d)
    for peer in (python_swap_xy, python_swap_xy_shared):
        mine, theirs = ({"type": "Polygon", "coordinates": [ring(n, random.Random(1))]} for _ in range(2))
        assert repr(Geometry.swapXY(mine)) == repr(peer(theirs))
    del mine, theirs
    number = 2_000_000 // n
    for name, ours_fn, peers in (
        ("getXY(d, False)", lambda: Geometry.getXY(d, False), [("Python comprehension", lambda: python_get_xy(d))]),
        ("swapXY(d)", lambda: Geometry.swapXY(d),
         [("Python loop skipping the closing vertex", lambda: python_swap_xy(d)),
          ("Python loop turning each vertex object once", lambda: python_swap_xy_shared(d))]),
    ):
        ours, *times = compare([ours_fn] + [peer for _, peer in peers], [number] + [number // 4] * len(peers), REPEAT)
        print("%s of %d vertices: %.3f ms" % (name, n, ours * 1e3))
        for (peer_name, _), theirs in zip(peers, times):
            print("  vs %-44s %7.3f ms, ratio %.2fx" % (peer_name, theirs * 1e3, theirs / ours))


def python_kml(d):
    def text(vertices):
        return " ".join([",".join(map(str, v)) for v in vertices])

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
    for n in (10_000, 100_000):
        bench_vertices(rng, n)
    bench_kml(rng)


if __name__ == "__main__":
    main()
