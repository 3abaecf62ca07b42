"""The engine's steps as the relate guard reproduces them (src/topology/geos_3_14), against the engine itself.

The guard predicts where GEOS 3.14.1 crashes from the engine's own arithmetic on infinite and NaN ordinates, so
that arithmetic is checked here answer for answer against the loaded library: the orientation test against
GEOSOrientationIndex_r, the angle comparison at a node against the library's own PolygonNodeTopology::compareAngle,
a ring's orientation against shapely.is_ccw. The reproduction is built from the module's sources by g++ into a small
library for these tests alone (tests/engine_steps_probe.cpp) and called through ctypes. Where the engine raises its
error, both sides answer 2 (the library's compareAngle, called from outside, then ends its process: each call runs
in a forked child).

The guard reproduces one engine only: on any other it refuses a collection it would have to reproduce. A child
process whose GEOS reports another release (the library's version text rewritten in place before the module first
reads it) shows the refusal, and the same collection is answered where the release is the mirrored one."""
import ctypes
import math
import subprocess

import pytest
import shapely

from conftest import CHILD_OUTCOME, ROOT, SANITIZER_FLAGS, run_child

inf, nan = math.inf, math.nan
ULP = math.ulp(0.5)


# Several copies of GEOS may be loaded (GDAL brings the system's): looked up through the handle of shapely's
# extension module, a function is the one of the copy shapely was linked with, as the module itself finds it.
SHAPELY_LIB = shapely.lib.__file__


def built_probe(out, *flags):
    """The probe library built with the module's flags (and `flags`) from its own sources, at `out`."""
    subprocess.run(["g++", "-std=c++20", "-O2", "-ffp-contract=off", "-fno-fast-math", *SANITIZER_FLAGS, "-shared",
                    "-fPIC", *flags, f"-I{ROOT}/src", f"{ROOT}/tests/engine_steps_probe.cpp",
                    f"{ROOT}/src/topology/geos_3_14/arithmetic.cpp", "-o", str(out)], check=True)
    return out


@pytest.fixture(scope="module")
def probe(tmp_path_factory):
    """The reproduction's functions, built with the module's flags from its own sources."""
    lib = ctypes.CDLL(str(built_probe(tmp_path_factory.mktemp("probe") / "engine_steps_probe.so")))
    for name in ["probe_orientation", "probe_compare_angle"]:
        getattr(lib, name).argtypes = [ctypes.c_double] * 6
    lib.probe_counter_clockwise.argtypes = [ctypes.POINTER(ctypes.c_double), ctypes.c_size_t]
    sizes = ctypes.POINTER(ctypes.c_size_t)
    lib.probe_library_sort.argtypes = [ctypes.POINTER(ctypes.c_double), ctypes.c_size_t, ctypes.c_int, sizes]
    lib.probe_std_sort.argtypes = [ctypes.POINTER(ctypes.c_double), ctypes.c_size_t, sizes]
    lib.probe_sort_trace.argtypes = [ctypes.POINTER(ctypes.c_double), ctypes.c_size_t, ctypes.c_int, sizes, sizes]
    lib.probe_adversary.argtypes = [ctypes.c_size_t, ctypes.POINTER(ctypes.c_double)]
    return lib


@pytest.fixture(scope="module")
def geos():
    """GEOSOrientationIndex_r of shapely's own GEOS, with a context of its own."""
    lib = ctypes.CDLL(SHAPELY_LIB)
    lib.GEOS_init_r.restype = ctypes.c_void_p
    lib.GEOSOrientationIndex_r.argtypes = [ctypes.c_void_p] + [ctypes.c_double] * 6
    context = lib.GEOS_init_r()
    return lambda *xy: lib.GEOSOrientationIndex_r(context, *xy)


def near_line(k, scale=1e301):
    """p1, p2 and q about collinear at x up to 2 * scale, q's y k units in the last place above the line: the
    determinant is k * 2.4e-16 times |left + right| (k = 1 below the filter's bound of 3.33e-16 times it, k = 2
    above). Where the filter does not decide, the double-double arithmetic overflows on such x and answers 0."""
    return (0.0, 0.0), (2 * scale, 1.0), (scale, 0.5 + k * ULP)


# (label, p1, p2, q): the engine's orientation index of q against the line from p1 to p2.
ORIENTATIONS = [
    ("left", (0.0, 0.0), (1.0, 0.0), (0.5, 1.0)),
    ("right", (0.0, 0.0), (1.0, 0.0), (0.5, -1.0)),
    ("collinear", (0.0, 0.0), (1.0, 1.0), (3.0, 3.0)),
    ("one unit in the last place off the line, decided exactly", (0.1, 0.2), (0.2, 0.8), (0.15000000000000002, 0.5)),
    *[(f"filter's bound, determinant {k} units in the last place", *near_line(k)) for k in (0, 1, 2, 3, 4, 5)],
    ("filter's bound, above, the line reversed", *(lambda a, b, q: (b, a, q))(*near_line(2))),
    ("filter's bound, below, the line reversed", *(lambda a, b, q: (b, a, q))(*near_line(1))),
    ("filter's bound, above, at 1e300", *near_line(3, 1e300)),
    ("filter's bound, above, mirrored", *(lambda a, b, q: ((-a[0], a[1]), (-b[0], b[1]), (-q[0], q[1])))(*near_line(3))),
    ("overflowing differences", (-1e308, 0.0), (1e308, 1.0), (0.0, 0.5)),
    ("p1 at +inf x", (inf, 0.0), (0.0, 0.0), (1.0, 1.0)),
    ("p1 at -inf y", (0.0, -inf), (0.0, 0.0), (1.0, 1.0)),
    ("p1 at (+inf, +inf)", (inf, inf), (0.0, 0.0), (1.0, 0.0)),
    ("left +inf against right -inf", (inf, 1.0), (-inf, 1.0), (0.0, 0.0)),
    ("both infinite, one product inf times zero", (inf, 0.0), (1.0, 0.0), (2.0, 0.0)),
    ("p2 at +inf, q level with it", (0.0, 0.0), (inf, 1.0), (1.0, 1.0)),
    ("p1 NaN", (nan, 0.0), (1.0, 1.0), (2.0, 2.0)),
    ("p2 NaN y", (0.0, 0.0), (1.0, nan), (2.0, 2.0)),
    ("q at +inf: the engine raises", (0.0, 0.0), (1.0, 1.0), (inf, 0.0)),
    ("q at -inf y", (0.0, 0.0), (1.0, 1.0), (0.0, -inf)),
    ("q NaN", (0.0, 0.0), (1.0, 1.0), (nan, 0.0)),
]


@pytest.mark.parametrize("p1, p2, q", [row[1:] for row in ORIENTATIONS], ids=[row[0] for row in ORIENTATIONS])
def test_orientation_is_the_engines(probe, geos, p1, p2, q):
    assert probe.probe_orientation(*p1, *p2, *q) == geos(*p1, *p2, *q)


def test_the_filters_bound_decides_some_rows(probe, geos):
    """Rows on both sides of the bound answer differently, so that a filter of another bound (the 1e-15 of GEOS
    3.13) fails the table: below it the double-double arithmetic answers 0, above it the filter answers 1."""
    assert [geos(*near_line(k)[0], *near_line(k)[1], *near_line(k)[2]) for k in range(6)] == [0, 0, 1, 1, 1, 1]


ENGINE_CHILD = r'''
import ctypes, os, sys
lib = ctypes.CDLL(sys.argv[1])
compare = lib._ZN4geos9algorithm19PolygonNodeTopology12compareAngleEPKNS_4geom12CoordinateXYES5_S5_
Point = ctypes.c_double * 2
answers = []
for origin, p, q in CASES:
    read, write = os.pipe()
    pid = os.fork()
    if pid == 0:
        os.close(read)
        os.write(write, str(compare(Point(*origin), Point(*p), Point(*q))).encode())
        os._exit(0)
    os.close(write)
    text = os.read(read, 64)
    os.close(read)
    os.waitpid(pid, 0)
    answers.append(int(text) if text else 2)
print(repr(answers))
'''

# (label, origin, p, q): how the directions from origin to p and to q compare, counter-clockwise from the east.
ANGLES = [
    ("quadrants apart", (0.0, 0.0), (1.0, 1.0), (-1.0, 1.0)),
    ("quadrants apart, the other way", (0.0, 0.0), (-1.0, -1.0), (1.0, -1.0)),
    ("one quadrant", (0.0, 0.0), (2.0, 1.0), (1.0, 2.0)),
    ("collinear", (0.0, 0.0), (1.0, 1.0), (2.0, 2.0)),
    ("a direction of no length: the engine raises", (0.0, 0.0), (0.0, 0.0), (1.0, 1.0)),
    ("origin at +inf x, both west", (inf, 0.0), (1.0, 2.0), (3.0, 4.0)),
    ("origin at +inf x, level with it", (inf, 0.0), (1.0, 0.0), (2.0, 0.0)),
    ("origin at (+inf, +inf)", (inf, inf), (1.0, 2.0), (3.0, 1.0)),
    ("origin at -inf x, north and south", (-inf, 0.0), (1.0, 1.0), (1.0, -1.0)),
    ("origin at -inf y", (0.0, -inf), (1.0, 1.0), (2.0, 1.0)),
    ("p at +inf in q's quadrant: the engine raises", (0.0, 0.0), (inf, 1.0), (1.0, 1.0)),
    ("q at +inf in p's quadrant", (0.0, 0.0), (1.0, 1.0), (inf, 1.0)),
    ("p at -inf, another quadrant", (0.0, 0.0), (-inf, 1.0), (1.0, 1.0)),
    ("p NaN: west", (0.0, 0.0), (nan, 1.0), (1.0, 1.0)),
    ("origin NaN", (nan, 0.0), (1.0, 1.0), (2.0, 2.0)),
    ("filter's bound, below", near_line(1)[0], near_line(1)[2], near_line(1)[1]),
    ("filter's bound, above", near_line(2)[0], near_line(2)[2], near_line(2)[1]),
    ("filter's bound, above, swapped", near_line(2)[0], near_line(2)[1], near_line(2)[2]),
]


def test_angle_comparison_is_the_engines(probe):
    cases = [row[1:] for row in ANGLES]
    prelude = f"inf, nan = float('inf'), float('nan')\nCASES = {cases!r}\n"
    done = run_child(ENGINE_CHILD, SHAPELY_LIB, prelude=prelude, check=True)
    engine = eval(done.stdout)  # noqa: S307 - the child prints a list of ints
    ours = [probe.probe_compare_angle(*origin, *p, *q) for origin, p, q in cases]
    assert {row[0]: a for row, a in zip(ANGLES, ours)} == {row[0]: a for row, a in zip(ANGLES, engine)}
    assert {0, 1, 2} <= set(engine) and -1 in engine


# (label, ring): closed rings, their first vertex finite or infinite (a NaN one would not close).
RINGS = [
    ("counter-clockwise", [(0, 0), (1, 0), (1, 1), (0, 1), (0, 0)]),
    ("clockwise", [(0, 0), (0, 1), (1, 1), (1, 0), (0, 0)]),
    ("flat", [(0, 0), (1, 0), (2, 0), (0, 0)]),
    ("flat top, leftwards", [(0, 0), (2, 0), (2, 1), (1, 1), (0, 1), (0, 0)]),
    ("flat top, rightwards", [(0, 0), (0, 1), (1, 1), (2, 1), (2, 0), (0, 0)]),
    ("highest vertex repeated", [(0, 0), (1, 0), (1, 1), (1, 1), (0, 0.5), (0, 0)]),
    ("highest vertex first", [(1, 2), (0, 0), (2, 0), (1, 2)]),
    ("top at +inf", [(0, 0), (1, 0), (0.5, inf), (0, 0)]),
    ("top at +inf, clockwise", [(0, 0), (0.5, inf), (1, 0), (0, 0)]),
    ("two tops at +inf", [(0, 0), (1, 0), (1, inf), (0, inf), (0, 0)]),
    ("a NaN y", [(0, 0), (1, 0), (1, nan), (0, 1), (0, 0)]),
    ("a NaN x at the top", [(0, 0), (1, 0), (nan, 2), (0, 1), (0, 0)]),
    ("bottom at -inf", [(0, 0), (0.5, -inf), (1, 0), (0.5, 1), (0, 0)]),
    ("next to the top at +inf x: the engine raises", [(0, 0), (1, 2), (inf, 1), (0, 0)]),
    ("starting at infinity", [(inf, 0), (0, 1), (0, -1), (inf, 0)]),
]


@pytest.mark.parametrize("ring", [row[1] for row in RINGS], ids=[row[0] for row in RINGS])
def test_ring_orientation_is_the_engines(probe, ring):
    try:
        engine = int(shapely.is_ccw(shapely.linearrings(ring)))
    except shapely.errors.GEOSException:
        engine = 2
    flat = [float(v) for vertex in ring for v in vertex]
    assert probe.probe_counter_clockwise((ctypes.c_double * len(flat))(*flat), len(ring)) == engine


def sorted_order(sort, keys, *options):
    order = (ctypes.c_size_t * len(keys))()
    status = sort((ctypes.c_double * len(keys))(*keys), len(keys), *options, order)
    return status, list(order)


def adversary(probe, size):
    keys = (ctypes.c_double * size)()
    probe.probe_adversary(size, keys)
    return list(keys)


# (label, keys): ties in every pattern, and keys that drive the partitions as deep as they go.
SORTS = [
    *[(f"{size} keys, {distinct} distinct", [float((i * 7919) % distinct) for i in range(size)])
      for size, distinct in [(0, 1), (1, 1), (5, 2), (16, 3), (17, 3), (40, 4), (100, 7), (1000, 9), (1000, 1000)]],
    ("1000 keys, descending with ties", [float((1000 - i) // 3) for i in range(1000)]),
    ("the adversary's 200 keys", "adversary", 200),
    ("the adversary's 3000 keys", "adversary", 3000),
]


@pytest.mark.parametrize("row", SORTS, ids=[row[0] for row in SORTS])
def test_the_library_sort_compares_as_std_sort_does(probe, row):
    """The library's introsort is this machine's std::sort's: the same comparisons, in turn, and equal keys left
    in the same order, past 16 items through its partitions, unguarded insertion and, on the adversary's keys,
    its heap sort."""
    keys = adversary(probe, row[2]) if row[1] == "adversary" else row[1]
    traces = []
    for library in (1, 0):
        count, digest = ctypes.c_size_t(), ctypes.c_size_t()
        probe.probe_sort_trace((ctypes.c_double * len(keys))(*keys), len(keys), library, count, digest)
        traces.append((count.value, digest.value))
    assert traces[0] == traces[1]
    status, ours = sorted_order(probe.probe_library_sort, keys, 0)
    assert status == 0
    assert ours == sorted_order(lambda *a: probe.probe_std_sort(*a) or 0, keys)[1]


def test_the_library_sort_stops_where_the_library_would_read_outside(probe):
    """With a comparison that holds both ways for equal keys, the library's scans run past the list's end."""
    assert sorted_order(probe.probe_library_sort, [1.0] * 40, 1)[0] == 1
    assert sorted_order(probe.probe_library_sort, [1.0] * 10, 1)[0] == 0  # an insertion sort alone stays inside


SORT_CHILD = r'''
import ctypes, sys
lib = ctypes.CDLL(sys.argv[1])
size = int(sys.argv[2])
keys, order = (ctypes.c_double * size)(*[1.0] * size), (ctypes.c_size_t * size)()
print(lib.probe_library_sort(keys, ctypes.c_size_t(size), 1, order))
'''


@pytest.fixture(scope="module")
def checked_probe(tmp_path_factory):
    """The probe built with libstdc++'s own index checks (_GLIBCXX_ASSERTIONS), which end the process at a read
    past a list's end: called in a child."""
    return built_probe(tmp_path_factory.mktemp("checked") / "engine_steps_probe.so", "-D_GLIBCXX_ASSERTIONS")


@pytest.mark.parametrize("size, refused", [(16, False), (17, True)])
def test_the_library_sort_stops_before_reading_past_the_end(checked_probe, size, refused):
    """Equal keys under `<=`: past 16 the first scan of the partition runs to the list's end, where the sort must
    stop before it reads."""
    done = run_child(SORT_CHILD, str(checked_probe), str(size), check=True)
    assert int(done.stdout) == int(refused)


VERSION_CHILD = CHILD_OUTCOME + r'''
import ctypes, math, sys, warnings
import shapely
from models.ellipsoid import Topology
warnings.simplefilter("ignore")
# GEOSversion writes its text into a buffer of the library's own and hands that back; the module keeps the
# buffer from its start-up and reads it when a guard first asks which engine is loaded.
release = sys.argv[1].encode()
lib = ctypes.CDLL(shapely.lib.__file__)
lib.GEOSversion.restype = ctypes.c_void_p
text = lib.GEOSversion()
assert len(release) <= len(ctypes.string_at(text))
ctypes.memmove(text, release + b"\0", len(release) + 1)



shared = shapely.from_wkt(COLLECTION)
alone = shapely.from_wkt(ONE_PART)
print(repr([outcome(lambda: Topology.relate(shared, shapely.Point(5, 5))),
            outcome(lambda: Topology.intersects(shapely.from_wkt(COLLECTION), shapely.Point(5, 5))),
            outcome(lambda: Topology.containsPoint(shared, 0.0, 0.0)),
            outcome(lambda: Topology.relate(alone, shapely.Point(5, 5)))]))
'''

# Two polygons meeting at a repeated vertex with an infinite ordinate (the guard must reproduce the engine there),
# and the same rings as one polygon beside a line (one polygonal part: nothing to reproduce).
COLLECTION = ("GEOMETRYCOLLECTION (POLYGON ((0 Inf, 0 Inf, -4 -1, -4 -4, -3 -3, 0 Inf, 0 Inf, 0 Inf)), "
              "POLYGON ((2 -4, -1 0, 0 Inf, -3 2, 0 Inf, 4 0, 2 -4)))")
ONE_PART = "GEOMETRYCOLLECTION (POLYGON ((0 Inf, 0 Inf, -4 -1, -4 -4, -3 -3, 0 Inf)), LINESTRING (0 0, 1 1))"


@pytest.mark.parametrize("release, mirrored", [
    ("3.14.1-CAPI-1.20.5", True),
    ("3.13.1-CAPI-1.19.2", False),
    ("3.14.10-CAPI-1.20", False),
    ("3.14.2-CAPI-1.20.6", False),
    ("3.15.0-CAPI-1.21.0", False),
])
def test_the_guard_refuses_what_it_would_reproduce_on_another_engine(release, mirrored):
    prelude = f"COLLECTION, ONE_PART = {COLLECTION!r}, {ONE_PART!r}\n"
    done = run_child(VERSION_CHILD, release, prelude=prelude, check=True)
    shared_relate, shared_intersects, shared_point, alone = eval(done.stdout)  # noqa: S307 - tuples of text
    refused = ("Exception", "Invalid [geometry] parameter.")
    answered = [("result", "FF2FF10F2"), ("result", False), ("result", True)]  # the package's own answers
    assert [shared_relate, shared_intersects, shared_point] == (answered if mirrored else [refused] * 3)
    assert alone == ("result", shapely.relate(shapely.from_wkt(ONE_PART), shapely.Point(5, 5)))
