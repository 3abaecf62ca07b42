"""Repeated spatial operations, on their main and error paths, keep memory flat."""
import math

import pytest
import shapely

from models.ellipsoid import Topology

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
}

ERRORS = {
    "b unusable after a prepared a": lambda: Topology.contains(shapely.Point(1, 1), 5),
    "empty a of equals": lambda: Topology.equals(EMPTY, SQUARE),
    "longitude out of range": lambda: Topology.containsPoint(SQUARE, 200, 0),
    "clearance of an empty geometry": lambda: Topology.clearance(EMPTY),
    "unusable list member": lambda: Topology.unions([SQUARE, None]),
    "Voronoi engine error": lambda: Topology.voronoiDiagram(FAILING),
    "Voronoi engine error, retry": lambda: Topology.voronoiDiagram(FAILING, tolerance=0.5),
    "argument test": lambda: Topology.buffer(LINE, 1, 1.0),
}


@pytest.mark.parametrize("name", list(CALLS) + list(ERRORS))
def test_memory_stays_flat(memory_growth, name):
    grown = memory_growth(CALLS.get(name) or ERRORS[name], times=2000, swallow=name in ERRORS)
    assert grown < 16 * 1024, f"{name}: {grown} bytes kept after 2000 calls"
