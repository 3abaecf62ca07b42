"""Area and length speed against pyproj's geodesic measures, the tool a user
would otherwise reach for: Topology.area on one ring and Topology.length on
one line of 10^3 to 10^5 vertices given as lists of [longitude, latitude],
against Geod(ellps="GRS80").polygon_area_perimeter and line_length on the
same coordinates (handed to pyproj as two lists, split beforehand and not
timed). Rings in one 6-degree zone (Gauss-Krüger plane), one hemisphere
(Albers) and across the equator (equal-area cylinder); lines within a zone
and across zones. Ratios > 1 mean this module is faster; the time per
vertex should stay flat as the size grows. Timed as bench/timing.py describes
(collector on, results freed inside the clock, medians of alternating repeats).
The module measures in a projected plane and pyproj on the ellipsoid, so their
answers differ by design (up to 0.7 % for the rings of 24 degrees here); they are
checked to agree within 1 %.
"""
import math

from pyproj import Geod
from timing import REPEAT, compare, say

from models.ellipsoid import Topology

GEOD = Geod(ellps="GRS80")


def ring(n, lon, lat, rx, ry):
    return [[lon + rx * math.cos(2 * math.pi * k / n), lat + ry * math.sin(2 * math.pi * k / n)] for k in range(n)]


def line(n, lon, lat, dx, dy):
    return [[lon + dx * k / n, lat + dy * math.sin(6 * k / n)] for k in range(n)]


def report(name, n, ours, theirs):
    print(f"{name:28s} n={n:>6d}  ours {ours / n * 1e9:7.1f} ns/vertex   pyproj {theirs / n * 1e9:7.1f} ns/vertex"
          f"   ratio {theirs / ours:5.2f}x")


def areas():
    for name, shape in [("area, one zone", (117.0, 31.0, 2.0, 1.5)), ("area, one hemisphere", (105.0, 35.0, 12.0, 5.0)),
                        ("area, across the equator", (105.0, 0.0, 12.0, 10.0))]:
        for n in (1_000, 10_000, 100_000):
            coordinates = [ring(n, *shape)]
            ours = Topology.area(coordinates)["area"]  # closes the ring once; later calls measure the same list
            lons, lats = [p[0] for p in coordinates[0]], [p[1] for p in coordinates[0]]
            assert math.isclose(ours, abs(GEOD.polygon_area_perimeter(lons, lats)[0]), rel_tol=1e-2), (name, n)
            number = max(1, 100_000 // n)
            ours, theirs = compare([lambda: Topology.area(coordinates),
                                    lambda: GEOD.polygon_area_perimeter(lons, lats)], number, REPEAT)
            report(name, n, ours, theirs)


def lengths():
    for name, shape in [("length, one zone", (117.0, 31.0, 2.0, 1.0)), ("length, across zones", (80.0, 20.0, 40.0, 10.0))]:
        for n in (1_000, 10_000, 100_000):
            coordinates = line(n, *shape)
            lons, lats = [p[0] for p in coordinates], [p[1] for p in coordinates]
            assert math.isclose(Topology.length(coordinates)["length"], GEOD.line_length(lons, lats), rel_tol=1e-2)
            number = max(1, 100_000 // n)
            ours, theirs = compare([lambda: Topology.length(coordinates), lambda: GEOD.line_length(lons, lats)],
                                   number, REPEAT)
            report(name, n, ours, theirs)


if __name__ == "__main__":
    say("Topology.area and Topology.length against pyproj's Geod on the same coordinates, as ratios", REPEAT)
    areas()
    lengths()
