"""Repeated spatial operations, on their main and error paths, keep memory flat."""
import math

import pytest
import shapely

from models.ellipsoid import Topology

pytestmark = pytest.mark.filterwarnings("ignore:positional argument:DeprecationWarning")

SQUARE = {"type": "Polygon", "coordinates": [[[0, 0], [4, 0], [4, 4], [0, 4], [0, 0]]]}
LINE = {"type": "LineString", "coordinates": [[-1, 1], [2, 2], [5, 3]]}
POINTS = {"type": "MultiPoint", "coordinates": [[0, 0], [3, 1], [1, 3], [4, 4]]}
EMPTY = {"type": "Polygon", "coordinates": []}
FAILING = {"type": "MultiPoint", "coordinates": [[0, 0], [math.inf, 1]]}


class Overridden(Topology):
    """Sends every conversion through a Python override."""

    @classmethod
    def toShapely(cls, geometry, srid=4326):
        return super().toShapely(geometry, srid)


def swallowed(*calls):
    def run():
        for call in calls:
            try:
                call()
            except Exception:
                pass
    return run


CALLS = {
    "predicates": lambda: (Topology.contains(SQUARE, LINE), Topology.equal(SQUARE, EMPTY), Topology.relate(LINE, SQUARE),
                           Topology.containsPoint(SQUARE, 1, 1)),
    "overlays": lambda: (Topology.intersection(SQUARE, LINE), Topology.unions([SQUARE, [[0, 0], [0, 0], [9, 9]]], 0.5),
                         Topology.intersections([SQUARE, LINE])),
    "measures": lambda: (Topology.shortest(SQUARE, LINE), Topology.similarity(LINE, SQUARE, 0.5),
                         Topology.clearance({"type": "Point", "coordinates": [1, 2]})),
    "constructive": lambda: (Topology.buffer(LINE, 1), Topology.clip(SQUARE, 1, 1, 2, 2), Topology.convexHull(LINE),
                             Topology.snap(LINE, SQUARE, 1), Topology.triangulate(POINTS), Topology.voronoiDiagram(POINTS)),
    "through an override": lambda: (Overridden.touches(SQUARE, LINE), Overridden.unions([SQUARE, LINE], srid=3857)),
    "errors": swallowed(lambda: Topology.contains(shapely.Point(1, 1), 5), lambda: Topology.equals(EMPTY, SQUARE),
                        lambda: Topology.containsPoint(SQUARE, 200, 0), lambda: Topology.clearance(EMPTY),
                        lambda: Topology.unions([SQUARE, None]), lambda: Topology.voronoiDiagram(FAILING),
                        lambda: Topology.voronoiDiagram(FAILING, tolerance=0.5), lambda: Topology.buffer(LINE, 1, 1.0)),
}


@pytest.mark.parametrize("name", list(CALLS))
def test_memory_stays_flat(memory_growth, name):
    grown = memory_growth(CALLS[name], times=2000)
    assert grown < 16 * 1024, f"{name}: {grown} bytes kept after 2000 calls"
