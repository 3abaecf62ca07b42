"""Vertices beyond 2^53 units are not handed to GDAL: its Web Mercator shortcut would walk
their longitude back 360 degrees at a time (for ever at 1e300). They fail as a point GDAL
cannot transform fails."""
import pytest

EXTREME = """
from models.ellipsoid import ProjectionHelper
h = ProjectionHelper(sourceProjection=3857, targetProjection=4326)
for geometry in {geometries}:
    try:
        h.project(geometry)
        print("no error")
    except RuntimeError as e:
        print(e)
"""

LINE = [[1000.0 * i, 1000.0] for i in range(5000)]
CASES = {
    "point": {"type": "Point", "coordinates": [1e308, 0.0]},
    "point at 9.2e18": {"type": "Point", "coordinates": [9.2e18, 0.0]},
    "integer ordinate": {"type": "Point", "coordinates": [2 ** 63, 0]},
    "latitude side": {"type": "Point", "coordinates": [0.0, -1e300]},
    "inside a batch": {"type": "LineString", "coordinates": LINE[:3000] + [[1e300, 0.0]] + LINE[3000:]},
}


def test_extreme_vertices_fail_promptly(run_python):
    done = run_python(EXTREME.format(geometries=list(CASES.values())))
    assert done.returncode == 0, done.stderr[-2000:]
    assert done.stdout.splitlines() == ["Invalid coordinate"] * len(CASES)


@pytest.mark.parametrize("x", [2.0 ** 53, -(2.0 ** 53), float("inf"), 1e15])
def test_the_range_itself_still_reaches_gdal(x):
    from models.ellipsoid import ProjectionHelper

    got = ProjectionHelper(sourceProjection=3857, targetProjection=4326).project({"type": "Point", "coordinates": [x, 0.0]})
    assert got["type"] == "Point" and got["coordinates"][1] == 0.0


def test_other_transformers_still_see_the_value():
    from models.ellipsoid import ProjectionHelper

    seen = []

    class Recorder:
        def TransformPoint(self, *xyz):
            seen.append(xyz)
            return xyz

    h = ProjectionHelper(sourceProjection=3857, targetProjection=4326)
    h._ProjectionHelper__transformer = Recorder()
    assert h.project({"type": "Point", "coordinates": [1e308, 0.0]})["coordinates"] == [1e308, 0.0]
    assert seen == [(1e308, 0.0, 0)]
