"""Benchmarks of Geometry.loads against what a user would otherwise write.

1. WKT polygons of 10^3, 10^4 and 10^5 vertices: Geometry.loads against
   shapely.geometry.mapping(shapely.from_wkt(text)), with ordinates of 8
   decimals and with ordinates of 17 significant digits, as data computed in
   floating point carries them (reading the digits is much of both sides'
   cost, so the ratio depends on them). Target: at least 2x, with a flat time
   per vertex.
2. A coordinate list of 10^5 vertices: Geometry.loads against single-pass
   Python loops giving the same result (repeats dropped, x and y made floats,
   the caller's list rewritten in place), each given a fresh copy of the list:
   one comparing each vertex's x and y with the previous kept vertex's by
   value, as a user writes it (the same result on lists written in one
   notation, as here), and one comparing the printed keys, the module's own
   rule for mixed notations ([1, 2] then [1.0, 2.0] are no repeat).
3. A ring of 4 x 10^5 vertices, half of them repeats, as a list subclass
   against the same ring as a list: the subclass's repeats go in one pass as
   well. Target: within 3x of the list (deleting one by one took seconds).
4. Hostile texts of growing size through Geometry.loads: the time must grow
   linearly, so the time per character stays flat.
5. Geometry.fromShapely of LineStrings and Polygons of 10^4 and 10^5
   vertices (ordinates of 17 significant digits) against
   shapely.geometry.mapping(g), the package's own GeoJSON-like mapping (of
   tuples), with json.loads(shapely.to_geojson(g)), the text route the
   module's answer equals, beside it. Target: at least 2x mapping.

Timed as bench/timing.py describes: collector on, results freed inside the
clock, medians of alternating repeats.
"""
import math
import random

from timing import REPEAT, compare, compare_fresh, say

import json

import shapely
import shapely.geometry

from models.ellipsoid import Geometry

# How an ordinate is written: rounded to 8 decimals (116.12345678), or with all 17 significant
# digits that a float computed in a program prints with (116.12345678901234).
DIGITS = {"8 decimals": lambda x: repr(round(x, 8)), "17 digits": lambda x: "%.17g" % x}


def polygon_wkt(n, rng, write):
    pts = []
    for i in range(n - 1):
        a = 2 * math.pi * i / (n - 1)
        r = 1 + 0.1 * rng.random()
        pts.append(write(116 + r * math.cos(a)) + " " + write(39 + r * math.sin(a)))
    pts.append(pts[0])
    return "POLYGON ((" + ", ".join(pts) + "))"


def shapely_loads(text):
    return shapely.geometry.mapping(shapely.from_wkt(text))


def as_lists(value):
    return [as_lists(v) for v in value] if isinstance(value, (list, tuple)) else value


def python_normalise(coords):
    """The same rewriting of a line in one pass, as a user writes it: a vertex whose x and y equal
    the previous kept vertex's is dropped, the kept ones get float x and y, and the caller's
    list ends up holding them."""
    kept, px, py = [], None, None
    for v in coords:
        x, y = v[0], v[1]
        if x == px and y == py:
            continue
        px, py = x, y
        v[0], v[1] = float(x), float(y)
        kept.append(v)
    if len(kept) < 2:
        raise Exception("Invalid [coordinates] parameter. The number of vertices should be greater than 1.")
    coords[:] = kept
    return {"type": "LineString", "coordinates": coords}


def python_normalise_by_text(coords):
    """The same pass with the module's rule for vertices written in mixed notations: a vertex
    repeats the previous kept one when their first two ordinates print alike."""
    kept, previous = [], None
    for v in coords:
        key = repr(v[:2])
        if key == previous:
            continue
        previous = key
        if type(v) is not list or len(v) < 2:
            raise Exception("Invalid [coordinates] parameter. Dimension should be greater than 1.")
        if type(v[0]) is not float:
            v[0] = float(v[0])
        if type(v[1]) is not float:
            v[1] = float(v[1])
        kept.append(v)
    if len(kept) < 2:
        raise Exception("Invalid [coordinates] parameter. The number of vertices should be greater than 1.")
    coords[:] = kept
    return {"type": "LineString", "coordinates": coords}


def bench_wkt(rng):
    print("WKT polygon: Geometry.loads vs shapely.geometry.mapping(shapely.from_wkt(text))")
    for n in (1000, 10000, 100000):
        for digits, write in DIGITS.items():
            text = polygon_wkt(n, rng, write)
            ours = Geometry.loads(text)
            assert ours == {"type": "Polygon", "coordinates": as_lists(shapely_loads(text)["coordinates"])}
            del ours
            number = max(1, 200000 // n)
            ours, theirs = compare([lambda: Geometry.loads(text), lambda: shapely_loads(text)], number, REPEAT)
            print("  %6d vertices, %-10s: loads %8.3f ms (%6.1f ns/vertex), shapely %8.3f ms, ratio %.2fx"
                  % (n, digits, ours * 1e3, ours / n * 1e9, theirs * 1e3, theirs / ours))


def bench_list(rng):
    n = 100000
    base = [[rng.randint(0, 10**6), rng.randint(0, 10**6)] for _ in range(n)]
    for i in range(0, n, 10):
        base[i] = list(base[i - 1]) if i else base[i]

    def fresh():
        return [list(v) for v in base]

    peers = (("single-pass Python loop comparing values", python_normalise),
             ("single-pass Python loop comparing printed keys", python_normalise_by_text))
    mine = fresh()
    expected = repr(Geometry.loads(mine)), repr(mine)
    for _, peer in peers:
        theirs = fresh()
        assert (repr(peer(theirs)), repr(theirs)) == expected
    del mine, theirs, expected
    ours, *times = compare_fresh([(fresh, Geometry.loads)] + [(fresh, peer) for _, peer in peers], REPEAT)
    print("Coordinate list of %d vertices: loads %.2f ms" % (n, ours * 1e3))
    for (name, _), theirs in zip(peers, times):
        print("  vs %-48s %7.2f ms, ratio %.2fx" % (name, theirs * 1e3, theirs / ours))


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

            per_char.append(compare([run], 1, REPEAT)[0] / len(text) * 1e9)
        print("  %-24s " % name + "  ".join("%7.2f ns/char" % t for t in per_char)
              + "   growth 1MB/250KB per char: %.2f" % (per_char[-1] / per_char[0]))


def shapely_shapes(n, rng):
    ring = shapely.from_wkt(polygon_wkt(n, rng, repr))
    return {"LineString": shapely.LineString(ring.exterior.coords), "Polygon": ring}


def bench_from_shapely(rng):
    print("Geometry.fromShapely vs shapely.geometry.mapping(g) (and json.loads(shapely.to_geojson(g)))")
    for n in (10000, 100000):
        for kind, g in shapely_shapes(n, rng).items():
            ours = Geometry.fromShapely(g)
            assert ours == json.loads(shapely.to_geojson(g))
            mapping = shapely.geometry.mapping(g)
            assert ours == {"type": mapping["type"], "coordinates": as_lists(mapping["coordinates"])}
            del ours, mapping
            number = max(1, 200000 // n)
            ours, theirs, text = compare([lambda: Geometry.fromShapely(g), lambda: shapely.geometry.mapping(g),
                                          lambda: json.loads(shapely.to_geojson(g))], number, REPEAT)
            print("  %-10s %6d vertices: fromShapely %7.3f ms, mapping %7.3f ms, ratio %.2fx;"
                  " json.loads(to_geojson) %7.3f ms, ratio %.2fx"
                  % (kind, n, ours * 1e3, theirs * 1e3, theirs / ours, text * 1e3, text / ours))


def main():
    say("Geometry.loads against shapely and a Python loop, as ratios, its time per character on hostile texts, "
        "and Geometry.fromShapely against shapely's mapping", REPEAT)
    rng = random.Random(7)
    bench_wkt(rng)
    bench_list(rng)
    bench_subclass_part()
    bench_hostile()
    bench_from_shapely(rng)


if __name__ == "__main__":
    main()
