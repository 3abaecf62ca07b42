"""Benchmarks of Geometry.loads against what a user would otherwise write.

1. WKT polygons of 10^3, 10^4 and 10^5 vertices: Geometry.loads against
   shapely.geometry.mapping(shapely.from_wkt(text)). Target: at least 2x,
   with a flat time per vertex.
2. A coordinate list of 10^5 vertices: Geometry.loads against a plain Python
   function doing the same normalisation (repeat removal by vertex key, ring
   closing, float x and y), each given a fresh copy of the list (the two
   rewrite it in place). Target: at least 10x.
3. A ring of 4 x 10^5 vertices, half of them repeats, as a list subclass
   against the same ring as a list: the subclass's repeats go in one pass as
   well. Target: within 3x of the list (deleting one by one took seconds).
4. Hostile texts of growing size through Geometry.loads: the time must grow
   linearly, so the time per character stays flat.

Timed as bench/timing.py describes: collector on, results freed inside the
clock, medians of alternating repeats.
"""
import math
import random

from timing import compare, compare_fresh, say

import shapely
import shapely.geometry

from models.ellipsoid import Geometry

REPEAT = 5


def polygon_wkt(n, rng):
    pts = []
    for i in range(n - 1):
        a = 2 * math.pi * i / (n - 1)
        r = 1 + 0.1 * rng.random()
        pts.append("%r %r" % (round(116 + r * math.cos(a), 8), round(39 + r * math.sin(a), 8)))
    pts.append(pts[0])
    return "POLYGON ((" + ", ".join(pts) + "))"


def python_normalise(coords):
    """The same rewriting of a line, in plain Python."""
    overlays, pre = [], None
    for i in range(len(coords)):
        key = repr(coords[i][:2])
        if pre == key:
            overlays.append(i)
        else:
            pre = key
    for i in sorted(overlays, reverse=True):
        del coords[i]
    for v in coords:
        if type(v) is not list or len(v) < 2:
            raise Exception("Invalid [coordinates] parameter. Dimension should be greater than 1.")
        for i in range(2):
            if type(v[i]) is not float:
                v[i] = float(v[i])
    return {"type": "LineString", "coordinates": coords}


def bench_wkt(rng):
    print("WKT polygon: Geometry.loads vs shapely.geometry.mapping(shapely.from_wkt(text))")
    for n in (1000, 10000, 100000):
        text = polygon_wkt(n, rng)
        number = max(1, 200000 // n)
        ours, theirs = compare([lambda: Geometry.loads(text), lambda: shapely.geometry.mapping(shapely.from_wkt(text))],
                               number, REPEAT)
        print("  %6d vertices: loads %8.3f ms (%6.1f ns/vertex), shapely %8.3f ms, ratio %.2fx"
              % (n, ours * 1e3, ours / n * 1e9, theirs * 1e3, theirs / ours))


def bench_list(rng):
    n = 100000
    base = [[rng.randint(0, 10**6), rng.randint(0, 10**6)] for _ in range(n)]
    for i in range(0, n, 10):
        base[i] = list(base[i - 1]) if i else base[i]

    def fresh():
        return [list(v) for v in base]

    ours, theirs = compare_fresh([(fresh, Geometry.loads), (fresh, python_normalise)], REPEAT)
    print("Coordinate list of %d vertices: loads %.2f ms, plain Python %.2f ms, ratio %.1fx"
          % (n, ours * 1e3, theirs * 1e3, theirs / ours))


class Part(list):
    """A list subclass that leaves deletion to list."""


def bench_subclass_part():
    # Half the vertices repeat their predecessor: the subclass's repeats go in
    # one compacting pass, as a list's do, instead of one deletion each.
    n = 400_000
    base = [[float(i // 2), 0.0] for i in range(n)] + [[0.0, 1.0]]

    def loads_ring(ring):
        return Geometry.loads({"type": "Polygon", "coordinates": [ring]})

    times = dict(zip((list, Part), compare_fresh(
        [(lambda kind=kind: kind(list(v) for v in base), loads_ring) for kind in (list, Part)], REPEAT)))
    print("Ring of %d vertices with repeats: list %.2f ms, list subclass %.2f ms, subclass/list %.2fx"
          % (n, times[list] * 1e3, times[Part] * 1e3, times[Part] / times[list]))


def hostile_texts(size):
    k = size // 8
    return {
        "blanks before )(1 2)": " " * (size - 6) + ")(1 2)",
        "groups then blanks": "((1 2)" + " " * (size - 8) + "x)",
        "run of [": "[" * size,
        "run of (": "(" * size,
        "blanks between numbers": "1" + " " * (size - 2) + "2,3",
        "nested members": "POINT(" * k + "1 2" + ")" * k,
        "unclosed members": "POINT(1 2" * (size // 9),
    }


HOSTILE_REPEAT = 3


def bench_hostile():
    print("Hostile texts: time per character at growing sizes (flat means linear)")
    sizes = (250_000, 500_000, 1_000_000)
    for name in hostile_texts(8):
        per_char = []
        for size in sizes:
            text = hostile_texts(size)[name]

            def run():
                try:
                    Geometry.loads(text)
                except Exception:  # noqa: BLE001 - hostile texts are refused
                    pass

            per_char.append(compare([run], 1, HOSTILE_REPEAT)[0] / len(text) * 1e9)
        print("  %-24s " % name + "  ".join("%7.2f ns/char" % t for t in per_char)
              + "   growth 1MB/250KB per char: %.2f" % (per_char[-1] / per_char[0]))


def main():
    say(f"Geometry.loads against shapely and plain Python, as ratios, and its time per character on hostile texts "
        f"({HOSTILE_REPEAT} repeats of those)", REPEAT)
    rng = random.Random(7)
    bench_wkt(rng)
    bench_list(rng)
    bench_subclass_part()
    bench_hostile()


if __name__ == "__main__":
    main()
