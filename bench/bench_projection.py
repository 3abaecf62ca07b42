"""Projection speed against the tools a user would otherwise reach for.

Gauss-Krüger one point per call against pyproj's Transformer.transform on one
point with the same definition (ProjectionHelper.project: bench_project.py).
Ratios > 1 mean this module is faster. Timed as bench/timing.py describes
(collector on, results freed inside the clock, medians of alternating repeats).
"""
from pyproj import Transformer
from timing import compare, say

from models.ellipsoid import Projection

TMERC = "+proj=tmerc +lat_0=0 +lon_0=117 +k=1 +x_0=500000 +y_0=0 +ellps=GRS80 +units=m"
GEO = "+proj=longlat +ellps=GRS80"

NUMBER, REPEAT = 20000, 9


def gauss_kruger():
    forward = Transformer.from_crs(GEO, TMERC, always_xy=True)
    inverse = Transformer.from_crs(TMERC, GEO, always_xy=True)
    easting, northing = Projection.gaussKruger(117.0, longitude=118.2, latitude=31.5)
    say(f"Projection.gaussKruger on one point against pyproj's Transformer.transform, {NUMBER:,} calls a repeat",
        REPEAT)
    ours_f, peer_f, ours_i, peer_i, ours_z = compare([
        lambda: Projection.gaussKruger(117.0, longitude=118.2, latitude=31.5),
        lambda: forward.transform(118.2, 31.5),
        lambda: Projection.gaussKruger(117.0, x=northing, y=easting),
        lambda: inverse.transform(easting - 20e6, northing),
        lambda: Projection.gaussKruger(longitude=118.2, latitude=31.5),
    ], NUMBER, REPEAT)
    print(f"gaussKruger forward   {ours_f * 1e6:7.3f} us   pyproj {peer_f * 1e6:7.3f} us   ratio {peer_f / ours_f:5.2f}x")
    print(f"gaussKruger inverse   {ours_i * 1e6:7.3f} us   pyproj {peer_i * 1e6:7.3f} us   ratio {peer_i / ours_i:5.2f}x")
    print(f"gaussKruger forward, meridian looked up   {ours_z * 1e6:7.3f} us   ratio {peer_f / ours_z:5.2f}x")


if __name__ == "__main__":
    gauss_kruger()
