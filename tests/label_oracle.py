"""A plain transcription of the label-point search for tests and benchmarks.

Best-first search over square cells with the host's heap functions and the
geometry package per cell (contains, distance to each ring). The module's
own search must give the same label point to the last bit.
"""
import heapq

import shapely
from shapely.geometry import Point

SQRT2 = 1.4142135623730951


class Cell:
    __slots__ = ("x", "y", "h", "centroid", "distance", "max_distance")

    def __init__(self, x, y, h, polygon):
        self.x = x
        self.y = y
        self.h = h
        self.centroid = Point(x, y)
        self.distance = self._distance(polygon)
        self.max_distance = self.distance + self.h * SQRT2

    def _distance(self, polygon):
        try:
            inside = polygon.contains(self.centroid)
        except Exception:
            inside = True
        distance = self.centroid.distance(polygon.exterior)
        for interior in polygon.interiors:
            d = self.centroid.distance(interior)
            if d < distance:
                distance = d
        return distance * 1 if inside else distance * -1

    # A cell that could hold a farther point sorts first.
    def __lt__(self, other):
        return self.max_distance > other.max_distance

    def __le__(self, other):
        return self.max_distance >= other.max_distance

    def __gt__(self, other):
        return self.max_distance < other.max_distance

    def __ge__(self, other):
        return self.max_distance <= other.max_distance


def polygon_label(polygon, tolerance=1.0, centroid=None):
    """`centroid`, when given, replaces the package's centroid of the polygon as the first seed."""
    shape = shapely.geometry.shape(polygon)
    west, south, east, north = shape.bounds
    width = east - west
    height = north - south
    cell_size = height if height < width else width
    h = cell_size / 2.0
    queue = []
    x, y = shape.centroid.coords[0] if centroid is None else centroid
    best = Cell(x, y, 0, shape)
    bbox = Cell(west + width / 2, south + height / 2, 0, shape)
    if bbox.distance > best.distance:
        best = bbox
    x = west
    while x < east:
        y = south
        while y < north:
            heapq.heappush(queue, Cell(x + h, y + h, h, shape))
            y += cell_size
        x += cell_size
    while queue:
        cell = heapq.heappop(queue)
        if cell.distance > best.distance:
            best = cell
        if cell.max_distance - best.distance <= tolerance:
            continue
        h = cell.h / 2.0
        x, y = cell.x, cell.y
        heapq.heappush(queue, Cell(x - h, y - h, h, shape))
        heapq.heappush(queue, Cell(x + h, y - h, h, shape))
        heapq.heappush(queue, Cell(x - h, y + h, h, shape))
        heapq.heappush(queue, Cell(x + h, y + h, h, shape))
    xs, ys = best.centroid.xy
    return {
        "centroid": {"x": xs[0], "y": ys[0]},
        "perimeter": shape.length,
        "area": shape.area,
        "boundary": {"west": west, "south": south, "east": east, "north": north},
    }
