"""Topology.build and Topology.check against what a user would otherwise run.

build: the label search of polygons in metres (a 100 km by 1 km rectangle and
a 1,000-vertex star) against the plain transcription of the same search with
the geometry package called per cell (tests/label_oracle.py); both must give
the same label. shapely.maximum_inscribed_circle is timed beside them for
reference (a different algorithm, no ratio target).

check: 1,000 lines of 100 vertices, and one ring of 10^5 vertices, against a
plain shapely script doing the same checks (is_simple per line or ring, an
end-point count, intersection_all). Prints the times and ratios of one run,
timed as bench/timing.py describes (collector on, results freed inside the
clock, medians of alternating repeats)."""
import collections
import math
import os
import random
import sys

from timing import compare, say

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))

import shapely  # noqa: E402

from label_oracle import polygon_label  # noqa: E402
from models.ellipsoid import Topology  # noqa: E402

REPEAT = 3


def report(label, t_ours, t_theirs, peer, target):
    ratio = t_theirs / t_ours
    note = "" if ratio >= target else f"  (below the {target:.0f}x target)"
    print(f"{label:<40} ellipsoid {t_ours * 1e3:9.2f} ms   {peer} {t_theirs * 1e3:10.2f} ms   "
          f"ratio {ratio:7.1f}x{note}")


def polygons():
    x0, y0 = 500000.0, 3500000.0
    rectangle = [[x0, y0], [x0 + 1e5, y0], [x0 + 1e5, y0 + 1e3], [x0, y0 + 1e3], [x0, y0]]
    # 500 spikes of 10 km around a core whose radius swings between 250 m
    # and 1.25 km, so that the search has a pole to look for.
    star = []
    for i in range(1000):
        a = 2 * math.pi * i / 1000
        r = 10000.0 if i % 2 == 0 else 500.0 * (1.5 + math.sin(a))
        star.append([x0 + r * math.cos(a), y0 + r * math.sin(a)])
    star.append(list(star[0]))
    return {"100 km x 1 km rectangle": rectangle, "1,000-vertex star": star}


def bench_build():
    for name, ring in polygons().items():
        poly = {"type": "Polygon", "coordinates": [ring]}
        ours = Topology.build(poly)
        theirs = polygon_label(poly)
        assert ours["centroid"] == theirs["centroid"], (ours, theirs)
        shape = shapely.Polygon(ring)
        t_ours, t_theirs, t_mic = compare([lambda: Topology.build(poly), lambda: polygon_label(poly),
                                           lambda: shapely.maximum_inscribed_circle(shape, 1.0)], 1, REPEAT)
        report(f"build, {name}", t_ours, t_theirs, "transcription", 20.0)
        print(f"{'':<40} shapely.maximum_inscribed_circle {t_mic * 1e3:9.2f} ms (tolerance 1.0)")


def check_script(lines, rings):
    """What a shapely user would write for the same findings."""
    shapes = [shapely.LineString(c) for c in lines]
    simple = [s.is_simple for s in shapes]
    ends = collections.Counter(p for c in lines for p in (tuple(c[0]), tuple(c[-1])))
    dangles = [p for p, n in ends.items() if n == 1]
    pseudos = [p for p, n in ends.items() if n == 2]
    common = shapely.intersection_all(shapes) if len(shapes) > 1 else None
    ring_simple = [shapely.LinearRing(r).is_simple for r in rings]
    return simple, dangles, pseudos, common, ring_simple


def wavy_lines(count, vertices, seed):
    rnd = random.Random(seed)
    lines = []
    for k in range(count):
        x0, y0 = rnd.uniform(0, 1e5), rnd.uniform(0, 1e5)
        line = [[x0 + 10.0 * i, y0 + 50.0 * math.sin(i / 7.0 + k)] for i in range(vertices)]
        lines.append(line)
    return lines


def big_ring(vertices):
    ring = []
    for i in range(vertices):
        a = 2 * math.pi * i / vertices
        r = 1e4 + 100.0 * math.sin(40 * a)
        ring.append([r * math.cos(a), r * math.sin(a)])
    ring.append(list(ring[0]))
    return ring


def bench_check():
    lines = wavy_lines(1000, 100, 7)
    geoms = [{"type": "LineString", "coordinates": c} for c in lines]
    Topology.check(geoms)  # the first run normalises the lists in place; later runs see them as they stay
    t_ours, t_theirs = compare([lambda: Topology.check(geoms), lambda: check_script(lines, [])], 1, REPEAT)
    report("check, 1,000 lines of 100 vertices", t_ours, t_theirs, "shapely script", 2.0)
    ring = big_ring(100_000)
    poly = [{"type": "Polygon", "coordinates": [ring]}]
    Topology.check(poly)
    t_ours, t_theirs = compare([lambda: Topology.check(poly), lambda: check_script([], [ring])], 1, REPEAT)
    report("check, one ring of 10^5 vertices", t_ours, t_theirs, "shapely script", 2.0)


def main():
    say("Topology.build and Topology.check against a Python transcription and a shapely script, as ratios, "
        "one call a timing", REPEAT)
    bench_build()
    bench_check()


if __name__ == "__main__":
    main()
