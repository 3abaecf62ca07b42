"""Topology.build and Topology.check against what a user would otherwise run.

build: the label search of polygons in metres (a 100 km by 1 km rectangle and
a 1,000-vertex star) against the same search written in Python with shapely
called per cell: the polygon prepared and its rings taken out once, the queue
a heap of cells that order by their bound alone, so that it pops cells in the
very order of the module's search and finds the same label to the last bit.
The test suite's transcription (tests/label_oracle.py), written for reading,
is timed beside it, and shapely.maximum_inscribed_circle for reference (a
different algorithm with another answer, no ratio).

check: 1,000 lines of 100 vertices, and one ring of 10^5 vertices, against a
shapely script that finds the same things (its lines made with shapely 2's
shapely.linestrings, three times as quick on lists as the LineString class):
repeated vertices and
self-intersections (is_simple over all lines at once, nodes only of the lines
that are not simple), dangles and pseudo nodes from an end-point count, and
the points common to all lines (intersection_all); its records are checked
against the module's. Prints the times and ratios of one run, timed as
bench/timing.py describes (collector on, results freed inside the clock,
medians of alternating repeats)."""
import collections
import heapq
import math
import os
import random
import sys

from timing import REPEAT, compare, say

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))

import numpy  # noqa: E402
import shapely  # noqa: E402
import shapely.geometry  # noqa: E402

from label_oracle import polygon_label  # noqa: E402
from models.ellipsoid import Topology  # noqa: E402

SQRT2 = 1.4142135623730951


class Cell(float):
    """A square cell of the search: the float is minus the best distance the cell could hold, so
    the heap pops the most promising cell first and compares nothing else (cells of equal bound
    stay in heap order)."""
    __slots__ = ("x", "y", "h", "distance")


def python_label(polygon, tolerance=1.0):
    """The label point search in Python with shapely per cell."""
    shape = shapely.geometry.shape(polygon)
    shapely.prepare(shape)
    rings = [shape.exterior, *shape.interiors]

    def cell(x, y, h):
        p = shapely.Point(x, y)
        d = min([p.distance(r) for r in rings])
        if not shape.contains(p):
            d = -d
        c = Cell(-(d + h * SQRT2))
        c.x, c.y, c.h, c.distance = x, y, h, d
        return c

    west, south, east, north = shape.bounds
    width, height = east - west, north - south
    size = min(width, height)
    h = size / 2.0
    best = cell(*shape.centroid.coords[0], 0)
    box = cell(west + width / 2, south + height / 2, 0)
    if box.distance > best.distance:
        best = box
    queue = []
    x = west
    while x < east:
        y = south
        while y < north:
            heapq.heappush(queue, cell(x + h, y + h, h))
            y += size
        x += size
    while queue:
        c = heapq.heappop(queue)
        if c.distance > best.distance:
            best = c
        if -c - best.distance <= tolerance:
            continue
        h, x, y = c.h / 2.0, c.x, c.y
        for cx, cy in ((x - h, y - h), (x + h, y - h), (x - h, y + h), (x + h, y + h)):
            heapq.heappush(queue, cell(cx, cy, h))
    return {"centroid": {"x": best.x, "y": best.y}, "perimeter": shape.length, "area": shape.area,
            "boundary": {"west": west, "south": south, "east": east, "north": north}}


def report(label, t_ours, peers, target):
    """`peers` are (name, seconds) pairs; the first is the one the target is for."""
    print(f"{label:<40} ellipsoid {t_ours * 1e3:9.2f} ms")
    for k, (peer, t_theirs) in enumerate(peers):
        ratio = t_theirs / t_ours
        note = "" if k or ratio >= target else f"  (below the {target:.0f}x target)"
        print(f"  vs {peer:<36} {t_theirs * 1e3:10.2f} ms   ratio {ratio:8.2f}x{note}")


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
        for peer in (python_label, polygon_label):
            theirs = peer(poly)
            assert ours["centroid"] == theirs["centroid"], (peer, ours, theirs)
        shape = shapely.Polygon(ring)
        t_ours, t_theirs, t_oracle, t_mic = compare(
            [lambda: Topology.build(poly), lambda: python_label(poly), lambda: polygon_label(poly),
             lambda: shapely.maximum_inscribed_circle(shape, 1.0)], 1, REPEAT)
        report(f"build, {name}", t_ours, [("Python search with shapely", t_theirs),
                                          ("the test suite's transcription", t_oracle)], 20.0)
        print(f"  (shapely.maximum_inscribed_circle, another algorithm: {t_mic * 1e3:.2f} ms at tolerance 1.0)")


def record(flag, points):
    return {"flag": flag, "type": "Point" if len(points) < 2 else "MultiPoint",
            "coordinates": points[0] if len(points) < 2 else points}


def repeats(shapes):
    """[shape index, vertex] of every vertex that repeats its predecessor, over all shapes at once."""
    xy, index = shapely.get_coordinates(shapes, return_index=True)
    same = numpy.flatnonzero((xy[1:] == xy[:-1]).all(axis=1) & (index[1:] == index[:-1])) + 1
    return [(index[i], xy[i].tolist()) for i in same]


def self_nodes(shape):
    """Where a line meets itself, but for its first vertex: the end points that the parts of its
    noded union share."""
    ends = collections.Counter(p for part in shapely.get_parts(shapely.unary_union(shape))
                               for p in (part.coords[0], part.coords[-1]))
    first = shape.coords[0]
    return [list(p) for p, n in ends.items() if n > 1 and p != first]


def faults(shapes):
    """The repeated vertices and the self-intersection nodes of lines or rings."""
    overlap = [v for _, v in repeats(shapes)]
    crossing = [p for s in numpy.asarray(shapes)[~shapely.is_simple(shapes)] for p in self_nodes(s)]
    return overlap, crossing


def check_script(lines, rings):
    """What a shapely user would write for the same findings, as the module's records."""
    result = {}
    if lines:
        shapes = [shapely.linestrings(c) for c in lines]
        overlap, crossing = faults(shapes)
        found = [record(f, p) for f, p in (("Overlap", overlap), ("SelfIntersection", crossing)) if p]
        if len(shapes) > 1:
            common = shapely.intersection_all(shapes)
            if not common.is_empty:
                found.append(record("Intersection", [list(p) for p in shapely.get_coordinates(common).tolist()]))
        ends = collections.Counter(p for c in lines for p in (tuple(c[0]), tuple(c[-1])))
        dangles = [list(p) for p, n in ends.items() if n == 1]
        pseudos = [list(p) for p, n in ends.items() if n == 2]
        found += [record(f, p) for f, p in (("DangleNode", dangles), ("PseudoNode", pseudos)) if p]
        if found:
            result["line"] = found
    if rings:
        overlap, crossing = faults([shapely.linestrings(r) for r in rings])
        open_ends = [v for r in rings if r[0] != r[-1] for v in (r[0], r[-1])]
        found = [record(f, p) for f, p in (("Overlap", overlap), ("SelfIntersection", crossing),
                                            ("DangleNode", open_ends)) if p]
        if found:
            result["polygon"] = found
    return result or None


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
    assert Topology.check(geoms) == check_script(lines, [])
    t_ours, t_theirs = compare([lambda: Topology.check(geoms), lambda: check_script(lines, [])], 1, REPEAT)
    report("check, 1,000 lines of 100 vertices", t_ours, [("shapely script", t_theirs)], 2.0)
    ring = big_ring(100_000)
    poly = [{"type": "Polygon", "coordinates": [ring]}]
    Topology.check(poly)
    assert Topology.check(poly) == check_script([], [ring])
    t_ours, t_theirs = compare([lambda: Topology.check(poly), lambda: check_script([], [ring])], 1, REPEAT)
    report("check, one ring of 10^5 vertices", t_ours, [("shapely script", t_theirs)], 2.0)


def main():
    say("Topology.build and Topology.check against a Python search with shapely and a shapely script, as ratios, "
        "one call a timing", REPEAT)
    bench_build()
    bench_check()


if __name__ == "__main__":
    main()
