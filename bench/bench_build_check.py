"""Topology.build and Topology.check against what a user would otherwise run.

build: the label search of polygons in metres (a 100 km by 1 km rectangle and
a 1,000-vertex star) against the same search written in Python with shapely
called per cell: the polygon prepared and its rings taken out once, the queue
a heap of cells that order by their bound alone, so that it pops cells in the
very order of the module's search and finds the same label to the last bit.
The test suite's transcription (tests/label_oracle.py), written for reading,
is timed beside it, and shapely.maximum_inscribed_circle for reference (a
different algorithm with another answer, no ratio). The star's build is
also held against the part of the search that is its cost: the signed
distances of the very centres it examines, from shapely's vectorised
functions (the distance to its ring, and the containment test of the
prepared polygon, which counts a ray's crossings through GEOS's orientation
test as the module's own count does), checked to give the label's centre
the greatest.

check: 1,000 wavy lines of 100 vertices (none crossing itself), 1,000 random
walks of 100 vertices (about half crossing themselves, their ends on a coarse
grid so that some meet), a 10^5-vertex ring pinched once, a simple
10^5-vertex ring, simple rings of 10^5 and 10^6 vertices whose radius
wobbles by 1% every 44 vertices, and simple channels of 40,003, 177,783 and
400,003 vertices (a straight run, a zig-zag back inside the band above it and
a parallel run, whose runs all lie side by side), the first also at 1e-100,
and a simple 10^6-vertex zig-zag scaled by 1e200, whose squares overflow
(under NumPy's default settings, which warn on overflow, and with overflow
and invalid values ignored; the warnings themselves silenced on both sides),
against a shapely script written for speed that finds the
same things: every line made in one call of shapely.linestrings from one
array of all vertices, repeated vertices found with NumPy, is_simple over all
lines at once, the noded union of only the lines that are not simple (all of
them in one call of union_all along an axis) with the nodes counted from the
end points of its parts, dangles and pseudo nodes from a count of the lines'
end points in NumPy, and the points common to all lines (intersection_all).
Its records are checked against the module's, repr for repr, outside the
clock. Prints the times and ratios of one run, timed as bench/timing.py
describes (collector on, results freed inside the clock, medians of
alternating repeats)."""
import heapq
import itertools
import math
import os
import random
import sys
import warnings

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


def python_label(polygon, tolerance=1.0, examined=None):
    """The label point search in Python with shapely per cell; the centres it examines are added to `examined`,
    where given, in the order they are made."""
    shape = shapely.geometry.shape(polygon)
    shapely.prepare(shape)
    rings = [shape.exterior, *shape.interiors]

    def cell(x, y, h):
        if examined is not None:
            examined.append((x, y))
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
    print(f"{label:<44} ellipsoid {t_ours * 1e3:9.2f} ms")
    for k, (peer, t_theirs) in enumerate(peers):
        ratio = t_theirs / t_ours
        note = "" if k or ratio >= target else f"  (below the {target:g}x target)"
        print(f"  vs {peer:<40} {t_theirs * 1e3:10.2f} ms   ratio {ratio:8.2f}x{note}")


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


def signed_distances(shape, rings, xs, ys):
    """shapely's signed distance of every centre, each step in one call over all of them: the distance to the
    nearest ring, negated outside the prepared polygon (whose containment test counts the crossings of a ray
    through GEOS's orientation test, as the module's own count does)."""
    points = shapely.points(xs, ys)
    distance = numpy.min([shapely.distance(points, r) for r in rings], axis=0)
    return numpy.where(shapely.contains_xy(shape, xs, ys), distance, -distance)


def bench_build_distances():
    """The star's whole search against only the signed distances of the centres it examines, from shapely in a
    few calls over all of them: most of the module's time is those distances, its containment test the count of
    a ray's crossings through GEOS's orientation test."""
    poly = {"type": "Polygon", "coordinates": [polygons()["1,000-vertex star"]]}
    examined = []
    python_label(poly, examined=examined)
    xs, ys = (numpy.array(v) for v in zip(*examined))
    shape = shapely.geometry.shape(poly)
    shapely.prepare(shape)
    rings = [shape.exterior, *shape.interiors]
    distances = signed_distances(shape, rings, xs, ys)
    best = {(float(xs[i]), float(ys[i])) for i in numpy.flatnonzero(distances == distances.max())}
    label = Topology.build(poly)["centroid"]
    assert (label["x"], label["y"]) in best, label
    t_ours, t_theirs = compare([lambda: Topology.build(poly), lambda: signed_distances(shape, rings, xs, ys)], 1,
                               REPEAT)
    report(f"build, 1,000-vertex star ({len(examined)} centres)", t_ours,
           [("shapely's signed distances of those centres", t_theirs)], 1.0)


def record(flag, points):
    return {"flag": flag, "type": "Point" if len(points) < 2 else "MultiPoint",
            "coordinates": points[0] if len(points) < 2 else points}


def as_lines(vertex_lists):
    """Every vertex list as one shapely line, all made in one call; with the vertices' x and y
    in one array and the line of each vertex."""
    sizes = numpy.fromiter(map(len, vertex_lists), numpy.intp, len(vertex_lists))
    flat = itertools.chain.from_iterable(itertools.chain.from_iterable(vertex_lists))
    xy = numpy.fromiter(flat, float, 2 * int(sizes.sum())).reshape(-1, 2)
    index = numpy.repeat(numpy.arange(len(vertex_lists)), sizes)
    return shapely.linestrings(xy, indices=index), xy, index


def tally(rows):
    """The distinct rows of a 2-D array, equal by value, in the order in which each first occurs,
    and how often each occurs (collections.Counter's order, in NumPy)."""
    if not len(rows):
        return rows, numpy.zeros(0, numpy.intp)
    order = numpy.lexsort(rows.T[::-1])  # stable: the first of each run of equal rows came first
    ranked = rows[order]
    starts = numpy.flatnonzero(numpy.r_[True, (ranked[1:] != ranked[:-1]).any(axis=1)])
    counts = numpy.diff(numpy.r_[starts, len(rows)])
    first = order[starts]
    by_first = numpy.argsort(first)
    return rows[first[by_first]], counts[by_first]


def repeats(xy, index):
    """Every vertex that repeats its predecessor on the same line."""
    same = numpy.flatnonzero((xy[1:] == xy[:-1]).all(axis=1) & (index[1:] == index[:-1])) + 1
    return xy[same].tolist()


def self_nodes(shapes, xy, index):
    """Where a line meets itself, but at its first vertex: the ends that the parts of its noded
    union share, for the lines that are not simple only (one union per line, all in one call)."""
    crossed = numpy.flatnonzero(~shapely.is_simple(shapes))
    if not len(crossed):
        return []
    united = shapely.union_all(shapes[crossed, None], axis=1)
    parts, owner = shapely.get_parts(united, return_index=True)
    ends = shapely.get_coordinates(numpy.stack([shapely.get_point(parts, 0), shapely.get_point(parts, -1)], axis=1))
    nodes, counts = tally(numpy.column_stack([numpy.repeat(crossed[owner], 2), ends]))
    nodes = nodes[counts > 1]
    firsts = xy[numpy.searchsorted(index, nodes[:, 0].astype(numpy.intp))]
    return nodes[(nodes[:, 1:] != firsts).any(axis=1), 1:].tolist()


def line_faults(vertex_lists):
    """The repeated vertices and the self-intersection nodes of lines or rings, with the lines."""
    shapes, xy, index = as_lines(vertex_lists)
    return shapes, xy, index, repeats(xy, index), self_nodes(shapes, xy, index)


def check_script(lines, rings):
    """What a shapely user writing for speed would run for the same findings, as the module's
    records."""
    result = {}
    if lines:
        shapes, xy, index, overlap, crossing = line_faults(lines)
        found = [record(f, p) for f, p in (("Overlap", overlap), ("SelfIntersection", crossing)) if p]
        if len(shapes) > 1:
            common = shapely.intersection_all(shapes)
            if not common.is_empty:
                found.append(record("Intersection", shapely.get_coordinates(common).tolist()))
        last = numpy.r_[numpy.flatnonzero(index[1:] != index[:-1]), len(index) - 1]
        first = numpy.r_[0, last[:-1] + 1]
        ends, counts = tally(xy[numpy.column_stack([first, last]).ravel()])
        found += [record(f, p) for f, p in (("DangleNode", ends[counts == 1].tolist()),
                                            ("PseudoNode", ends[counts == 2].tolist())) if p]
        if found:
            result["line"] = found
    if rings:
        _, _, _, overlap, crossing = line_faults(rings)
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


def walk_lines(count, vertices, seed):
    """Walks of 30 m steps whose heading turns at random: about half the lines cross themselves,
    a few times each. Both ends lie on a 100 m grid of 100 by 100 nodes, so that some ends meet."""
    rnd = random.Random(seed)
    lines = []
    for _ in range(count):
        x, y = rnd.randrange(100) * 100.0, rnd.randrange(100) * 100.0
        heading = rnd.uniform(0.0, 2 * math.pi)
        line = [[x, y]]
        for _ in range(vertices - 2):
            heading += rnd.gauss(0.0, 0.5)
            x, y = x + 30.0 * math.cos(heading), y + 30.0 * math.sin(heading)
            line.append([x, y])
        line.append([round(x / 100.0) * 100.0, round(y / 100.0) * 100.0])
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


def wobbling_ring(vertices):
    """A simple ring of radius 10 km whose radius wobbles by 1% every 44 vertices, as digitised coastlines and
    contours do: at 10^6 vertices its stretches that run out and back lie side by side in a narrow band."""
    ring = []
    for i in range(vertices):
        a = 2 * math.pi * i / vertices
        r = 1e4 * (1 + 0.01 * math.sin(2 * math.pi * i / 44))
        ring.append([r * math.cos(a), r * math.sin(a)])
    ring.append(list(ring[0]))
    return ring


def channel(m, scale=1.0):
    """A straight run along y = x, a zig-zag back inside the band above it and a parallel run along y = x + 2:
    2m segments of the zig-zag between two runs of m, every one of them beside both."""
    run = [[float(i), float(i)] for i in range(m + 1)]
    zig, x, up = [], float(m), True
    while x > 0:
        x -= 0.5
        zig.append([x, x + (1.5 if up else 0.5)])
        up = not up
    line = run + [[float(m), m + 1.0]] + zig + [[0.0, 2.0]] + [[float(i), i + 2.0] for i in range(1, m + 1)]
    return [[x * scale, y * scale] for x, y in line]


def zigzag(vertices, scale):
    """A simple line between y = 0 and y = scale whose teeth are scale wide: at 1e200 the squares of its
    ordinates overflow."""
    return [[i * scale, (i % 2) * scale] for i in range(vertices)]


def pinched_ring(vertices):
    """big_ring with the vertices a quarter and three quarters of the way round pulled to its
    centre, where the ring touches itself once."""
    ring = big_ring(vertices)
    for i in (vertices // 4, 3 * vertices // 4):
        ring[i] = [0.0, 0.0]
    return ring


def bench_check():
    cases = [("1,000 wavy lines of 100 vertices", wavy_lines(1000, 100, 7), []),
             ("1,000 random walks of 100 vertices", walk_lines(1000, 100, 11), []),
             ("a 10^5-vertex ring pinched once", [], [pinched_ring(100_000)]),
             ("a simple 10^5-vertex ring", [], [big_ring(100_000)]),
             ("a wobbling 10^5-vertex ring", [], [wobbling_ring(100_000)]),
             ("a wobbling 10^6-vertex ring", [], [wobbling_ring(1_000_000)]),
             ("a channel of 40,003 vertices", [channel(10_000)], []),
             ("a channel of 177,783 vertices", [channel(44_445)], []),
             ("a channel of 400,003 vertices", [channel(100_000)], []),
             ("a channel of 40,003 vertices at 1e-100", [channel(10_000, 1e-100)], [])]
    for name, lines, rings in cases:
        compare_check(name, lines, rings)
    overflowing = [zigzag(1_000_000, 1e200)]
    ignored = {"over": "ignore", "invalid": "ignore"}
    for settings, errstate in [("NumPy's default settings", {}), ("overflow ignored", ignored)]:
        with warnings.catch_warnings(), numpy.errstate(**errstate):
            warnings.simplefilter("ignore", RuntimeWarning)
            compare_check(f"a 10^6-vertex zig-zag at 1e200, {settings}", overflowing, [])


def compare_check(name, lines, rings):
    geoms = [{"type": "LineString", "coordinates": c} for c in lines]
    geoms += [{"type": "Polygon", "coordinates": [r]} for r in rings]
    Topology.check(geoms)  # the first run normalises the lists in place; later runs see them as they stay
    assert repr(Topology.check(geoms)) == repr(check_script(lines, rings)), name
    t_ours, t_theirs = compare([lambda: Topology.check(geoms), lambda: check_script(lines, rings)], 1, REPEAT)
    report(f"check, {name}", t_ours, [("shapely script", t_theirs)], 1.2)


def main():
    say("Topology.build and Topology.check against a Python search with shapely and a shapely script, as ratios, "
        "one call a timing", REPEAT)
    bench_build()
    bench_build_distances()
    bench_check()


if __name__ == "__main__":
    main()
