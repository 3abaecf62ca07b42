"""Projection speed against the tools a user would otherwise reach for.

Gauss-Krüger one point per call against pyproj's Transformer.transform on one
point with the same definition (ProjectionHelper.project: bench_project.py).
Ratios > 1 mean this module is faster.
"""
import timeit

from pyproj import Transformer

from models.ellipsoid import Projection

TMERC = "+proj=tmerc +lat_0=0 +lon_0=117 +k=1 +x_0=500000 +y_0=0 +ellps=GRS80 +units=m"
GEO = "+proj=longlat +ellps=GRS80"


def best(stmt, number, repeat=5):
    return min(timeit.repeat(stmt, number=number, repeat=repeat)) / number


def gauss_kruger():
    forward = Transformer.from_crs(GEO, TMERC, always_xy=True)
    inverse = Transformer.from_crs(TMERC, GEO, always_xy=True)
    easting, northing = Projection.gaussKruger(117.0, longitude=118.2, latitude=31.5)
    n = 20000
    ours_f = best(lambda: Projection.gaussKruger(117.0, longitude=118.2, latitude=31.5), n)
    peer_f = best(lambda: forward.transform(118.2, 31.5), n)
    ours_i = best(lambda: Projection.gaussKruger(117.0, x=northing, y=easting), n)
    peer_i = best(lambda: inverse.transform(easting - 20e6, northing), n)
    ours_z = best(lambda: Projection.gaussKruger(longitude=118.2, latitude=31.5), n)
    print(f"gaussKruger forward   {ours_f * 1e6:7.3f} us   pyproj {peer_f * 1e6:7.3f} us   ratio {peer_f / ours_f:5.1f}x")
    print(f"gaussKruger inverse   {ours_i * 1e6:7.3f} us   pyproj {peer_i * 1e6:7.3f} us   ratio {peer_i / ours_i:5.1f}x")
    print(f"gaussKruger forward, meridian looked up   {ours_z * 1e6:7.3f} us   ratio {peer_f / ours_z:5.1f}x")


if __name__ == "__main__":
    gauss_kruger()
