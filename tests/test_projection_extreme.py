"""Vertices whose x or y lies beyond 2^53 units, infinities included, are not handed to GDAL: its Web
Mercator shortcut would walk their longitude back 360 degrees at a time (for ever at 1e300 and at minus
infinity). They fail as a point GDAL cannot transform fails, whether the vertex reaches GDAL in a batch (the
bindings' own transformer) or alone (a subclass that keeps the bindings' TransformPoint). NaN reaches GDAL,
which answers it at once, and every finite value within the range keeps GDAL's answer."""
import math

import pytest
from pyproj import Transformer

from models.ellipsoid import ProjectionHelper

inf, nan = math.inf, math.nan

HELPERS = """
from osgeo import osr
from models.ellipsoid import ProjectionHelper


class Alone(osr.CoordinateTransformation):
    \"\"\"Keeps the bindings' TransformPoint: project hands it one vertex at a time.\"\"\"


def system(code):
    srs = osr.SpatialReference()
    srs.ImportFromEPSG(code)
    srs.SetAxisMappingStrategy(osr.OAMS_TRADITIONAL_GIS_ORDER)
    return srs


def helper(route, source, target, scale=1):
    h = ProjectionHelper(source, target, scale)
    if route == "alone":
        h._ProjectionHelper__transformer = Alone(system(source), system(target))
    return h


FILLER = [[1e-3 * i, 1e-3] for i in range(5000)]


def geometries(bad):
    \"\"\"Every kind of geometry with the vertex `bad` among ordinary ones.\"\"\"
    line = [[1.0, 2.0], bad, [3.0, 4.0]]
    return {
        "Point": {"type": "Point", "coordinates": bad},
        "MultiPoint": {"type": "MultiPoint", "coordinates": line},
        "LineString": {"type": "LineString", "coordinates": line},
        "long LineString": {"type": "LineString", "coordinates": FILLER[:3000] + [bad] + FILLER[3000:]},
        "MultiLineString": {"type": "MultiLineString", "coordinates": [[[0.0, 0.0], [1.0, 1.0]], line]},
        "Polygon": {"type": "Polygon", "coordinates": [[[0.0, 0.0], [5.0, 0.0], [5.0, 5.0], [0.0, 0.0]], line]},
        "MultiPolygon": {"type": "MultiPolygon", "coordinates": [[[[0.0, 0.0], [1.0, 0.0], [0.0, 0.0]]], [line]]},
        "GeometryCollection": {"type": "GeometryCollection", "geometries": [
            {"type": "Point", "coordinates": [1.0, 1.0]}, {"type": "LineString", "coordinates": line}]},
    }
"""

EXTREME = HELPERS + """
inf = float("inf")


def run(extremes):
    for systems, vertices in extremes.items():
        for vertex in vertices:
            for kind, geometry in geometries(vertex).items():
                for route in ("batch", "alone"):
                    try:
                        got = helper(route, *systems).project(geometry)
                    except RuntimeError as e:
                        got = e
                    print(route, systems, vertex, kind, "->", got)
"""

# (source, target, scale) and the vertices each refuses: the Web Mercator shortcut and its inverse, a
# transverse Mercator from both, and a finite x that the source scale makes infinite.
EXTREMES = {
    (3857, 4326, 1): [[-inf, 0.0], [inf, 0.0], [0.0, -inf], [0.0, inf], [-inf, -inf], [1e308, 0.0],
                      [9.2e18, 0.0], [2 ** 63, 0], [0.0, -1e300], [-inf, 0.0, 5.0], [-inf, 0.0, 5.0, 2020.0]],
    (4326, 3857, 1): [[-inf, 0.0], [inf, 0.0], [0.0, inf], [1e300, 45.0]],
    (4326, 32650, 1): [[-inf, 39.0], [117.0, inf]],
    (3857, 32650, 1): [[-inf, 0.0], [0.0, -inf]],
    (3857, 4326, 10 ** 300): [[1e10, 0.0], [-1e10, 5.0], [0.0, 1e9]],
}


def test_extreme_vertices_fail_promptly(run_python):
    done = run_python(EXTREME + f"run({EXTREMES!r})\n")
    assert done.returncode == 0, done.stderr[-2000:]
    outcomes = [line.split(" -> ") for line in done.stdout.splitlines()]
    assert len(outcomes) == sum(map(len, EXTREMES.values())) * 8 * 2
    assert [case for case, got in outcomes if got != "Invalid coordinate"] == []


def outcome(call, *args):
    try:
        return "result", list(call(*args))
    except RuntimeError as e:
        return "error", str(e)


namespace = {}
exec(HELPERS, namespace)  # noqa: S102 - the same helpers as the child processes'
helper = namespace["helper"]


@pytest.mark.parametrize("route", ["batch", "alone"])
@pytest.mark.parametrize("systems, vertex", [
    ((3857, 4326), [nan, 0.0]), ((3857, 4326), [0.0, nan]), ((3857, 4326), [nan, nan]),
    ((4326, 3857), [nan, 10.0]), ((4326, 3857), [10.0, nan]), ((32650, 4326), [nan, 0.0]),
    ((3857, 4326), [2.0 ** 53, 0.0]), ((3857, 4326), [-(2.0 ** 53), 0.0]), ((3857, 4326), [1e15, 1e6]),
    ((3857, 4326), [0.0, -(2.0 ** 53)]), ((3857, 4326), [2 ** 53 + 1, 0]), ((4326, 3857), [2.0 ** 53, 10.0]),
    ((4326, 3857), [10.0, 95.0]), ((3857, 4326), [2.0 ** 53, 0.0, inf]), ((3857, 4326), [5.0, 5.0, 0.0, -inf]),
])
def test_nan_and_the_range_itself_reach_gdal(route, systems, vertex):
    # Compared with the bindings' TransformPoint itself on a twin transformer
    # (both start with no failures counted), bit for bit.
    ours = helper(route, *systems)
    theirs = helper(route, *systems)._ProjectionHelper__transformer
    passed = (vertex + [0])[:3] if len(vertex) < 4 else vertex[:4]
    kind, expected = outcome(theirs.TransformPoint, *passed)
    if kind == "result":
        expected = expected[:len(vertex)]
    got = outcome(lambda: ours.project({"type": "Point", "coordinates": vertex})["coordinates"])
    assert repr(got) == repr((kind, expected))


@pytest.mark.parametrize("systems, vertex", [
    ((3857, 4326), [-123456.75, -5e6]), ((3857, 4326), [2e7, 2e7]), ((4326, 3857), [179.5, 85.0]),
    ((4326, 3857), [-179.9, -85.05]), ((4326, 3857), [540.0, 10.0]), ((4326, 32650), [117.0, 39.0]),
])
def test_ordinary_answers_agree_with_pyproj(systems, vertex):
    got = ProjectionHelper(*systems).project({"type": "Point", "coordinates": vertex})["coordinates"]
    assert got == pytest.approx(Transformer.from_crs(*systems, always_xy=True).transform(*vertex), abs=1e-9)


@pytest.mark.parametrize("x", [1e308, inf, -inf])
def test_other_transformers_still_see_the_value(x):
    seen = []

    class Recorder:
        def TransformPoint(self, *xyz):
            seen.append(xyz)
            return xyz

    h = ProjectionHelper(sourceProjection=3857, targetProjection=4326)
    h._ProjectionHelper__transformer = Recorder()
    assert h.project({"type": "Point", "coordinates": [x, 0.0]})["coordinates"] == [x, 0.0]
    assert seen == [(x, 0.0, 0)]

