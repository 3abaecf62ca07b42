"""MapGrid against the plain Python model of the same rules (tests/mapgrid_model.py),
which is what a user would otherwise write: map at 1:500 and parse of the old
1:500 numbers over 10^4 random locations, and the whole-world graticule at
zoom 16. Prints the times and the ratios of one run."""
import os
import random
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))

import mapgrid_model as model  # noqa: E402
from models.ellipsoid import MapGrid  # noqa: E402

TARGET = 20.0  # for map and parse; the graticule is measured without one


def seconds(fn):
    start = time.perf_counter()
    fn()
    return time.perf_counter() - start


def compare(label, ours, theirs, items, repeat=7, target=TARGET):
    # Alternate the two so that a busy moment of the machine hits both; keep
    # the best time of each.
    t_ours = t_theirs = float("inf")
    for _ in range(repeat):
        t_ours = min(t_ours, seconds(ours))
        t_theirs = min(t_theirs, seconds(theirs))
    ratio = t_theirs / t_ours
    note = "" if target is None or ratio >= target else f"  (below the {target:.0f}x target)"
    print(f"{label:<44} ellipsoid {items / t_ours:>12,.0f}/s   python model {items / t_theirs:>10,.0f}/s   "
          f"ratio {ratio:6.1f}x{note}")
    return ratio


def main():
    rnd = random.Random(2025)
    points = [(rnd.uniform(-180, 180), rnd.uniform(-90, 90)) for _ in range(10_000)]
    olds = [MapGrid.map(lon, lat, 500)["old"] for lon, lat in points]
    assert olds == [model.map(lon, lat, 500)["old"] for lon, lat in points]
    compare("map at 1:500", lambda: [MapGrid.map(x, y, 500) for x, y in points],
            lambda: [model.map(x, y, 500) for x, y in points], len(points))
    compare("parse of old 1:500 numbers", lambda: [MapGrid.parse(c) for c in olds],
            lambda: [model.parse(c) for c in olds], len(olds))
    world = (90, -90, -180, 180, 16)
    count = sum(1 for _ in MapGrid.grid(*world))
    compare(f"grid, whole world at zoom 16 ({count:,} lines)", lambda: sum(1 for _ in MapGrid.grid(*world)),
            lambda: sum(1 for _ in model.grid(*world)), count, repeat=3, target=None)


if __name__ == "__main__":
    main()
