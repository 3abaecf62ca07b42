"""The label point of polygons: Topology.build against a plain transcription
of the search (heapq, the geometry package per cell), to the last bit."""
import json
import math
import random

import pytest
import shapely
from hypothesis import given, settings, strategies as st

from models.ellipsoid import Topology
from label_oracle import polygon_label


def ring(points):
    points = [list(p) for p in points]
    return points + [points[0]]


def scaled(points, k, dx=0.0, dy=0.0):
    return [[x * k + dx, y * k + dy] for x, y in points]


def regular(n, r, cx=0.0, cy=0.0, phase=0.0):
    return [[cx + r * math.cos(phase + 2 * math.pi * i / n), cy + r * math.sin(phase + 2 * math.pi * i / n)]
            for i in range(n)]


def star(n, outer, inner, cx=0.0, cy=0.0):
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.pi * i / n
        pts.append([cx + r * math.cos(a), cy + r * math.sin(a)])
    return pts


def random_star(seed, n, r):
    rnd = random.Random(seed)
    angles = sorted(rnd.uniform(0, 2 * math.pi) for _ in range(n))
    return [[r * rnd.uniform(0.2, 1.0) * math.cos(a), r * rnd.uniform(0.2, 1.0) * math.sin(a)] for a in angles]


U = [[0, 0], [0.9, 0], [0.9, 0.9], [0.6, 0.9], [0.6, 0.3], [0.3, 0.3], [0.3, 0.9], [0, 0.9]]
SQUARE = [[0, 0], [10, 0], [10, 10], [0, 10]]

SHAPES = {
    "rectangle": [ring([[0, 0], [4, 0], [4, 2], [0, 2]])],
    "square": [ring(SQUARE)],
    "square 100": [ring(scaled(SQUARE, 10))],
    "square clockwise": [ring(scaled(SQUARE, 10)[::-1])],
    "unclosed square": [scaled(SQUARE, 7)],
    "U": [ring(U)],
    "U x100": [ring(scaled(U, 100))],
    "U x1000 shifted": [ring(scaled(U, 1000, 5e5, 3.5e6))],
    "square with hole": [ring(scaled(SQUARE, 10)), ring([[30, 30], [70, 30], [70, 70], [30, 70]])],
    "square with two holes": [ring(scaled(SQUARE, 10)), ring([[10, 10], [40, 10], [40, 40], [10, 40]]),
                              ring([[60, 60], [90, 60], [90, 90], [60, 90]])],
    "hole touching shell": [ring(scaled(SQUARE, 10)), ring([[0, 50], [40, 30], [40, 70]])],
    "hexagon": [ring(regular(6, 50))],
    "octagon shifted": [ring(regular(8, 30, 1000, -2000, 0.3))],
    "star 40": [ring(star(20, 100, 40))],
    "thin": [ring([[0, 0], [1000, 0], [1000, 3], [0, 3]])],
    "sliver": [ring([[0, 0], [500, 1], [0, 2]])],
    "diagonal thin": [ring([[0, 0], [300, 290], [290, 300]])],
    "metres": [ring([[500000, 3500000], [502000, 3500000], [502000, 3501500], [500700, 3500600],
                     [500000, 3501500]])],
    "tiny": [ring([[0.1, 0.1], [0.2, 0.1], [0.2, 0.3]])],
    "zero width": [ring([[3, 0], [3, 4], [3, 8]])],
    "bow tie": [ring([[0, 0], [100, 100], [100, 0], [0, 100]])],
    "overlapping holes": [ring(scaled(SQUARE, 10)), ring([[10, 10], [50, 10], [50, 50], [10, 50]]),
                          ring([[30, 30], [70, 30], [70, 70], [30, 70]])],
    "hole outside": [ring(scaled(SQUARE, 10)), ring([[200, 10], [250, 10], [250, 50], [200, 50]])],
    "spiral": [ring(scaled([[0, 0], [10, 0], [10, 10], [2, 10], [2, 2], [8, 2], [8, 8], [0, 8]], 10))],
    "with z": [ring([[0, 0, 5], [40, 0, 5], [40, 20, 6], [0, 20, 7]])],
}
for seed in range(12):
    SHAPES[f"random star {seed}"] = [ring(random_star(seed, 7 + 3 * seed, 10 ** (1 + seed % 4)))]


def spiky(n, outer, core, cx, cy):
    pts = []
    for i in range(2 * n):
        a = math.pi * i / n
        r = outer if i % 2 == 0 else core * (1.5 + math.sin(a))
        pts.append([cx + r * math.cos(a), cy + r * math.sin(a)])
    return pts


# Many vertices, in metres: the runs of segments that the native measuring
# passes over, holes among them.
SHAPES["spiky star in metres"] = [ring(spiky(100, 10000.0, 500.0, 500000.0, 3500000.0))]
SHAPES["disc with many-vertex holes"] = [
    ring(regular(400, 5000.0, 2e5, 4e6)),
    ring(regular(150, 800.0, 2e5 - 2000, 4e6, 0.1)[::-1]),
    ring(star(60, 900.0, 500.0, 2e5 + 2000, 4e6 + 500)[::-1]),
]
SHAPES["random star of 300 vertices"] = [ring(random_star(99, 300, 3e4))]
# The benchmark's star: 500 spikes of 10 km round a swinging core.
SHAPES["star of 1,000 vertices in metres"] = [ring(spiky(500, 10000.0, 500.0, 500000.0, 3500000.0))]
SHAPES["circle of 10^4 vertices"] = [ring(regular(10000, 60.0, 7e5, 5.2e6, 0.01))]
SHAPES["square with 100 holes"] = [ring(scaled(SQUARE, 100)), *[
    ring([[x, y], [x, y + 60], [x + 60, y + 60], [x + 60, y]]) for x in range(20, 1000, 100) for y in range(20, 1000, 100)]]
# A vertex ordinate below 2^-484 (the spikes' first, at y = 0, moved by 1e-300): the crossings of segments wholly
# east of a centre are counted one by one, where a product of the orientation filter might underflow.
SHAPES["spiky star with an ordinate of 1e-300"] = [ring([[x, 1e-300 if i == 0 else y] for i, (x, y) in
                                                        enumerate(spiky(100, 10000.0, 500.0, 0.0, 0.0))])]
# Side over width just above 10^6, yet the repeated addition of the square
# side makes exactly 10^6 columns: a first grid of as many squares as the
# search allows, kept as it is.
SHAPES["first grid of exactly 10^6 squares"] = [[[0.0, 0.0], [100000.00000133288, 0.0], [0.0, 0.1], [0.0, 0.0]]]
# Slivers from near zero whose centroid lies a hair inside or outside by exact arithmetic, on the other side of
# the outline for the engine's orientation test, which the package's containment counts crossings with; every
# other centre lies outside, so that side decides between the centroid and the box's centre.
SHAPES["sliver whose centroid the engine finds outside"] = [[
    [1.550390398347435e-16, 1.5503903983474353e-16], [0.6000000000000001, 0.6000000000000003],
    [2.0, 2.0000000000000004], [1.550390398347435e-16, 1.5503903983474353e-16]]]
SHAPES["sliver whose centroid the engine finds inside"] = [[
    [4.0758076934577164e-17, 4.075807693457717e-17], [0.25, 0.25], [0.5, 0.5000000000000001],
    [4.0758076934577164e-17, 4.075807693457717e-17]]]


@pytest.mark.parametrize("name", sorted(SHAPES))
def test_label_equals_the_transcription(name):
    polygon = {"type": "Polygon", "coordinates": SHAPES[name]}
    expected = polygon_label(polygon)
    expected["type"] = "Polygon"
    got = Topology.build(polygon)
    assert got == expected
    assert list(got) == ["centroid", "perimeter", "area", "boundary", "type"]
    assert math.copysign(1, got["centroid"]["x"]) == math.copysign(1, expected["centroid"]["x"])


# Star-shaped polygons of random vertex count, radii and placement: many
# spikes and near-ties between segments of equal distance.
@settings(max_examples=25, deadline=None)
@given(seed=st.integers(0, 2**32 - 1), n=st.integers(3, 400),
       r=st.sampled_from([30.0, 1e3, 2e4]), x0=st.sampled_from([0.0, 5e5]), y0=st.sampled_from([0.0, 3.5e6]))
def test_label_of_random_stars_equals_the_transcription(seed, n, r, x0, y0):
    points = [[x + x0, y + y0] for x, y in random_star(seed, n, r)]
    polygon = {"type": "Polygon", "coordinates": [ring(points)]}
    expected = polygon_label(polygon)
    expected["type"] = "Polygon"
    assert Topology.build(polygon) == expected


def times_power_of_two(rings, exponent):
    return [[[math.ldexp(x, exponent), math.ldexp(y, exponent)] for x, y, *_ in r] for r in rings]


# Beyond about 1e150 the package's own distances overflow; the search runs on
# distances computed without overflow, to a tolerance of 8 units in the last
# place of the largest bound (1 would lie below the coordinates' resolution).
# Scaling by a power of two changes no rounding, so the label is that of the
# transcription run on the polygon at an ordinary size, with the tolerance
# and the centroid seed (NaN where the package's centroid overflows) scaled
# alike, and scaled back.
@pytest.mark.parametrize("exponent", [504, 700, 990])
@pytest.mark.parametrize("name", ["U x1000 shifted", "bow tie", "hexagon", "octagon shifted", "spiral",
                                  "square with two holes", "random star 3", "disc with many-vertex holes",
                                  "circle of 10^4 vertices", "star of 1,000 vertices in metres", "sliver"])
@pytest.mark.filterwarnings("ignore::RuntimeWarning")
def test_label_beyond_overflow_is_the_transcription_scaled(name, exponent):
    polygon = {"type": "Polygon", "coordinates": times_power_of_two(SHAPES[name], exponent)}
    shape = shapely.geometry.shape(polygon)
    cx, cy = shape.centroid.coords[0]
    tolerance = math.ldexp(8.0, math.frexp(max(abs(b) for b in shape.bounds))[1] - 53)
    expected = polygon_label({"type": "Polygon", "coordinates": times_power_of_two(SHAPES[name], 0)},
                             math.ldexp(tolerance, -exponent), (math.ldexp(cx, -exponent), math.ldexp(cy, -exponent)))
    got = Topology.build(polygon)["centroid"]
    assert got == {"x": math.ldexp(expected["centroid"]["x"], exponent),
                   "y": math.ldexp(expected["centroid"]["y"], exponent)}


# Squares whose distances overflow in the package's arithmetic: each ends at
# its centre and makes no more squares than at an ordinary size (while every
# distance read as the greatest double, squares were split until the budget
# of 10^7 was spent, some 400 MB).
def test_squares_beyond_overflow_end_at_their_centre(run_python):
    done = run_python("""
        import json, resource, warnings
        from models.ellipsoid import Topology
        warnings.simplefilter("ignore")
        for lo, hi in ((-1e300, 0.0), (-1e155, 1e155)):
            ring = [[lo, lo], [hi, lo], [hi, hi], [lo, hi], [lo, lo]]
            before = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
            label = Topology.build({"type": "Polygon", "coordinates": [ring]})["centroid"]
            print(json.dumps([label, resource.getrusage(resource.RUSAGE_SELF).ru_maxrss - before]))
    """)
    assert done.returncode == 0, done.stderr
    results = [json.loads(line) for line in done.stdout.splitlines()]
    assert [label for label, _ in results] == [{"x": -5e299, "y": -5e299}, {"x": 0.0, "y": 0.0}]
    assert all(grown_kb < 50_000 for _, grown_kb in results)
