"""Geometry dictionaries shared by the spatial safety tests and the spatial sweep: the builders and the
shapes that reach the engine's degenerate corners (zero-length parts, empty members, underflowing segments)."""
import math

nan, inf = math.nan, math.inf


def G(kind, coordinates):
    return {"type": kind, "coordinates": coordinates}


def collection(*members):
    return {"type": "GeometryCollection", "geometries": list(members)}


def square(x, y, side):
    """A closed ring: the square of `side` with its lower left corner at (x, y)."""
    return [[x, y], [x + side, y], [x + side, y + side], [x, y + side], [x, y]]


def box(low, high):
    return G("Polygon", [[[low, low], [high, low], [high, high], [low, high], [low, low]]])


LINE = G("LineString", [[0.0, 0.0], [1.0, 1.0]])
FAR_LINE = G("LineString", [[9.0, 9.0], [10.0, 9.0]])
ZERO_LINE = G("LineString", [[2.0, 2.0], [2.0, 2.0]])
ZERO_POLYGON = G("Polygon", [[[2.0, 2.0]] * 4])
SQUARE = G("Polygon", [square(0.0, 0.0, 4.0)])
TINY_LINE = G("LineString", [[1e-200, 0.0], [0.0, 1e-200], [2e-200, 2e-200]])  # squared lengths underflow to 0
EMPTY_POLYGON = G("Polygon", [])
EMPTY_LINE = G("LineString", [])
AREA_1 = G("Polygon", [[[5.0, 3.0], [1.0, 5.0], [5.0, 0.0], [5.0, 3.0]]])
AREA_2 = G("Polygon", [[[2.0, 3.0], [6.0, 3.0], [1.0, 4.0], [2.0, 3.0]]])
AREAS_WITH_EMPTY = collection(EMPTY_POLYGON, AREA_1, AREA_2)
AREAS = collection(AREA_1, AREA_2)
BELOW = G("Polygon", [[[5.0, 0.0], [1.0, 0.0], [3.0, 1.0], [5.0, 0.0]]])
SPIKE = G("Polygon", [[[0.0, 0.0], [2.0, 0.0], [2.0, 2.0], [2.0, 5.0], [2.0, 2.0], [0.0, 2.0], [0.0, 0.0]]])
