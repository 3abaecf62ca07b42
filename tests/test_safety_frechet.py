"""Topology.similarity against the package's discrete Fréchet distance, whose table of vertex distances grows with
the square of the larger vertex count (15 GB for a line of 10^5 vertices against a point) and whose sparse table
takes hours to fill for two tangled lines of a few thousand vertices. Within the bound the package's answer comes
back unchanged; a single vertex against any geometry is answered from that vertex's farthest counterpart, bit for
bit the package's number; anything else beyond the bound is refused before the package sees it. Huge inputs run
in a child process under a memory limit and a time-out."""
import math

import numpy as np
import pytest
import shapely

from conftest import raises_message
from models.ellipsoid import Topology
from test_safety_geos import in_child

# The package warns about the NaN and overflowing ordinates some cases are made of.
pytestmark = [pytest.mark.filterwarnings("ignore:invalid value encountered:RuntimeWarning"),
              pytest.mark.filterwarnings("ignore:overflow encountered:RuntimeWarning")]

TOO_MANY = "Invalid [geometry] parameter. Too many vertices for the Fréchet distance."


def wavy(n, shift=0.0):
    """A line of n vertices along a sine wave, shifted up by `shift`."""
    x = np.arange(n, dtype=float)
    return shapely.linestrings(np.c_[x, np.sin(x) + shift])


def scattered(rng, n, scale=100.0):
    return shapely.linestrings(rng.random((n, 2)) * scale)


def farthest(point, geometry):
    """The package's own distance formula, sqrt(dx * dx + dy * dy), at the farthest vertex."""
    xy = shapely.get_coordinates(geometry)
    p = shapely.get_coordinates(point)[0]
    dx, dy = xy[:, 0] - p[0], xy[:, 1] - p[1]
    return float(np.max(np.sqrt(dx * dx + dy * dy)))


def package(a, b, densify=None):
    return shapely.frechet_distance(a, b, densify)


def same_number(ours, theirs):
    assert ours == theirs or math.isnan(ours) and math.isnan(theirs), (ours, theirs)


# --- within the bound: the package's call as it is ----------------------------------------------------------------

def random_geometry(rng, n):
    """One of the geometry kinds, with about n vertices in all."""
    scale = 10.0 ** rng.integers(-2, 6)

    def xy(k):
        return (rng.random((max(k, 2), 2)) - 0.5) * scale
    kind = rng.integers(0, 6)
    if kind == 0:
        return shapely.linestrings(xy(n))
    if kind == 1:
        ring = xy(max(n - 1, 3))
        return shapely.polygons(np.vstack([ring, ring[:1]]))
    if kind == 2:
        return shapely.multipoints(xy(n))
    if kind == 3:
        return shapely.multilinestrings([shapely.linestrings(xy(n // 2)), shapely.linestrings(xy(n - n // 2))])
    if kind == 4:
        return shapely.geometrycollections([shapely.points(xy(1)[0]), shapely.linestrings(xy(n - 1))])
    return shapely.points(xy(1)[0])


@pytest.mark.parametrize("seed", range(6))
def test_small_geometries_keep_the_package_answer(seed):
    rng = np.random.default_rng(seed)
    for _ in range(40):
        a, b = random_geometry(rng, int(rng.integers(1, 60))), random_geometry(rng, int(rng.integers(1, 60)))
        densify = None if rng.random() < 0.4 else float(rng.uniform(0.1, 1.0))  # at most 10 pieces a segment
        same_number(Topology.similarity(a, b, densify), package(a, b, densify))


@pytest.mark.parametrize("a, b, densify", [
    (wavy(1023), wavy(1023, 0.3), None),        # largest dense table
    (wavy(512), wavy(512, 0.3), 0.5),           # 1023 vertices each once densified
    (wavy(1024), wavy(128, 0.3), None),         # sparse table: 131072 pairs
    (wavy(4096), wavy(32, 0.3), None),          # the longest line let through
    (wavy(2048), wavy(2, 0.3), 0.5),            # 4095 vertices once densified
    (wavy(32), wavy(4096, 0.3), None),
])
def test_the_bound_lets_the_package_answer(a, b, densify):
    same_number(Topology.similarity(a, b, densify), package(a, b, densify))


@pytest.mark.parametrize("a, b, densify", [
    (wavy(1024), wavy(129), None),              # 132096 pairs
    (wavy(4097), wavy(2), None),                # longer than the sparse table is let through
    (wavy(2), wavy(4097), None),
    (wavy(2049), wavy(2), 0.5),                 # 4097 vertices once densified
    (wavy(600), wavy(600), 0.5),                # 1199 vertices each once densified
    (wavy(40), wavy(4), 0.0011),                # 910 pieces to a segment: 35491 by 2731 vertices
    (wavy(3), wavy(3, 0.3), 0.0011),            # some 1800 vertices each once densified: minutes in the package
    (wavy(20), wavy(20, 0.3), 0.01),            # 1901 vertices each once densified: minutes as well
    (shapely.multipoints(np.zeros((2000, 2))), shapely.multipoints(np.ones((2000, 2))), None),
])
def test_beyond_the_bound_is_refused(a, b, densify):
    raises_message(TOO_MANY, Topology.similarity, a, b, densify)


# --- a single vertex against a large geometry: its farthest vertex ------------------------------------------------

def single_vertex(rng, p):
    """A point, a multipoint of one point, or a collection of a point and an empty line."""
    point = shapely.points(p)
    kinds = [point, shapely.multipoints([p]), shapely.geometrycollections([point, shapely.from_wkt("LINESTRING EMPTY")])]
    return kinds[rng.integers(0, 3)]


def large_geometry(rng, n, scale):
    xy = (rng.random((n, 2)) - 0.5) * scale
    kind = rng.integers(0, 4)
    if kind == 0:
        return shapely.linestrings(xy)
    if kind == 1:
        return shapely.polygons(np.vstack([xy, xy[:1]]))
    if kind == 2:
        return shapely.multilinestrings([shapely.linestrings(xy[: n // 2]), shapely.linestrings(xy[n // 2:])])
    return shapely.geometrycollections([shapely.multipoints(xy[:10]), shapely.linestrings(xy[10:])])


@pytest.mark.parametrize("seed", range(4))
def test_a_single_vertex_against_a_large_geometry_is_the_package_answer(seed):
    rng = np.random.default_rng(100 + seed)
    for _ in range(12):
        scale = 10.0 ** rng.integers(-3, 9)
        one = single_vertex(rng, (rng.random(2) - 0.5) * scale * 2)
        many = large_geometry(rng, int(rng.integers(1024, 3000)), scale)
        expected = package(many, one)
        assert expected == farthest(one, many)
        densify = float(rng.uniform(0.0011, 1.0))
        for ours in (Topology.similarity(one, many), Topology.similarity(many, one), Topology.similarity(one, many, densify)):
            same_number(ours, expected)


@pytest.mark.parametrize("seed", range(3))
def test_densifying_against_a_single_vertex_leaves_the_package_answer(seed):
    # What the large case relies on, shown where the package's table stays small: the points densification adds
    # between two vertices are never farther from a single vertex than the farther of the two, even for a vertex
    # on a segment's own line, where the distances along the segment are closest to the end's.
    rng = np.random.default_rng(200 + seed)
    for _ in range(300):
        n = int(rng.integers(2, 5))
        xy = (rng.random((n, 2)) - 0.5) * 10.0 ** rng.integers(-2, 6)
        k = int(rng.integers(0, n - 1))
        point = shapely.points(xy[k + 1] + (xy[k + 1] - xy[k]) * rng.uniform(0.01, 3.0))
        line, densify = shapely.linestrings(xy), float(rng.uniform(0.00101, 1.0))
        assert package(line, point, densify) == package(line, point) == farthest(point, line)


def test_a_single_vertex_takes_the_square_root_of_the_package_not_hypot():
    # Points whose farthest distance differs between sqrt(dx * dx + dy * dy) and hypot(dx, dy).
    rng = np.random.default_rng(7)
    differing = 0
    for _ in range(20):
        line = scattered(rng, 2000, 1e5)
        point = shapely.points(rng.random(2) * 1e5)
        xy = shapely.get_coordinates(line) - shapely.get_coordinates(point)[0]
        differing += float(np.max(np.hypot(xy[:, 0], xy[:, 1]))) != farthest(point, line)
        same_number(Topology.similarity(point, line), package(line, point))
    assert differing > 0


@pytest.mark.parametrize("vertex, answer", [
    ([math.inf, 0.0], math.inf),                 # an infinite distance is the package's answer too
    ([1e300, 1e300], math.inf),                  # squares that overflow
])
def test_a_single_vertex_against_non_finite_or_huge_ordinates(vertex, answer):
    xy = np.c_[np.arange(2000, dtype=float), np.zeros(2000)]
    xy[700] = vertex
    line, point = shapely.linestrings(xy), shapely.points(0.5, 0.5)
    assert package(line, point) == answer
    same_number(Topology.similarity(point, line), answer)


@pytest.mark.parametrize("point, line_nan_at", [((0.5, 0.5), 700), ((math.nan, 0.5), None)])
def test_a_single_vertex_with_a_nan_distance_is_refused(point, line_nan_at):
    xy = np.c_[np.arange(2000, dtype=float), np.zeros(2000)]
    if line_nan_at is not None:
        xy[line_nan_at] = [math.nan, 1.0]
    line = shapely.linestrings(xy)
    raises_message("Invalid [geometry] parameter.", Topology.similarity, shapely.points(point), line)


# --- what the package decides before it builds anything stays its own ---------------------------------------------

@pytest.mark.parametrize("densify", [0.001, 0.0, -0.5, 1.5, math.inf])
def test_a_densify_the_package_refuses_keeps_its_error(densify):
    big = wavy(10**5)
    with pytest.raises(shapely.errors.GEOSException, match="Fraction is not in range"):
        Topology.similarity(big, big, densify)
    with pytest.raises(shapely.errors.GEOSException, match="Fraction is not in range"):
        shapely.frechet_distance(big, big, densify)


@pytest.mark.parametrize("a, b, densify", [
    ({"type": "LineString", "coordinates": []}, wavy(10**5), None),
    (wavy(10**5), {"type": "Polygon", "coordinates": []}, 0.5),
    (wavy(10**5), wavy(10**5), math.nan),
])
def test_an_empty_geometry_or_nan_densify_is_still_invalid(a, b, densify):
    raises_message("Invalid parameter.", Topology.similarity, a, b, densify)


def test_the_caller_geometry_is_left_as_it_was():
    line = wavy(5000)
    before = shapely.to_wkb(line)
    Topology.similarity(shapely.points(0.0, 0.0), line)
    assert shapely.to_wkb(line) == before


def test_answering_and_refusing_large_geometries_keep_no_memory(memory_growth):
    line, point = wavy(2000), shapely.points(0.5, 0.5)
    assert memory_growth(lambda: Topology.similarity(point, line), times=300) < 4096
    assert memory_growth(lambda: Topology.similarity(line, wavy(2100)), times=300, swallow=True) < 4096


# --- huge inputs: prompt, within a memory limit ------------------------------------------------------------------

# AddressSanitizer reserves terabytes of address space for its shadow memory, beyond any such limit.
@pytest.mark.no_sanitizer
def test_huge_inputs_end_promptly_within_a_memory_limit():
    lines = in_child("""
        import resource
        import numpy as np
        limit = 1536 << 20
        resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
        rng = np.random.default_rng(5)
        xy = rng.random((10**6, 2)) * 1000
        big, point = shapely.linestrings(xy), shapely.points(0.25, 0.75)
        d = xy - [0.25, 0.75]
        print(float(np.max(np.sqrt(d[:, 0] * d[:, 0] + d[:, 1] * d[:, 1]))))
        before = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
        for call in (lambda: Topology.similarity(point, big), lambda: Topology.similarity(big, point, 0.5),
                     lambda: Topology.similarity(big, point, 0.0011),
                     lambda: Topology.similarity(big, big), lambda: Topology.similarity(big, big, 0.5),
                     lambda: Topology.similarity(big, shapely.linestrings([(0, 0), (1, 1)]))):
            print(outcome(call))
        print(resource.getrusage(resource.RUSAGE_SELF).ru_maxrss - before)
    """, timeout=60)
    expected = lines[0]
    refused = str(("Exception", TOO_MANY))
    assert lines[1:7] == [str(("result", expected))] * 3 + [refused] * 3
    # Peak resident growth in KB: a copy of the coordinates (16 MB) at most, where the package alone would need 1.5 TB.
    assert int(lines[7]) < 64 * 1024
