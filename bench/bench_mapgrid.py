"""MapGrid against the plain Python model of the same rules (tests/mapgrid_model.py),
which is what a user would otherwise write: map at 1:500 and parse of the old
1:500 numbers over 10^4 random locations, and the whole-world graticule at
zoom 16. Prints the rates and the ratios of one run, timed as bench/timing.py
describes (collector on, results freed inside the clock, medians of
alternating repeats)."""
import os
import random
import sys

from timing import compare, say

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))

import mapgrid_model as model  # noqa: E402
from models.ellipsoid import MapGrid  # noqa: E402

TARGET = 20.0  # for map and parse; the graticule is measured without one
REPEAT, GRID_REPEAT = 7, 3


def report(label, ours, theirs, items, repeat=REPEAT, target=TARGET):
    t_ours, t_theirs = compare([ours, theirs], 1, repeat)
    ratio = t_theirs / t_ours
    note = "" if target is None or ratio >= target else f"  (below the {target:.0f}x target)"
    print(f"{label:<44} ellipsoid {items / t_ours:>12,.0f}/s   python model {items / t_theirs:>10,.0f}/s   "
          f"ratio {ratio:6.1f}x{note}")
    return ratio


def main():
    say(f"MapGrid.map, parse and grid against the plain Python model of the same rules, as ratios, one timing a "
        f"whole batch ({GRID_REPEAT} repeats for the grid)", REPEAT)
    rnd = random.Random(2025)
    points = [(rnd.uniform(-180, 180), rnd.uniform(-90, 90)) for _ in range(10_000)]
    olds = [MapGrid.map(lon, lat, 500)["old"] for lon, lat in points]
    assert olds == [model.map(lon, lat, 500)["old"] for lon, lat in points]
    report("map at 1:500", lambda: [MapGrid.map(x, y, 500) for x, y in points],
           lambda: [model.map(x, y, 500) for x, y in points], len(points))
    report("parse of old 1:500 numbers", lambda: [MapGrid.parse(c) for c in olds],
           lambda: [model.parse(c) for c in olds], len(olds))
    world = (90, -90, -180, 180, 16)
    count = sum(1 for _ in MapGrid.grid(*world))
    report(f"grid, whole world at zoom 16 ({count:,} lines)", lambda: sum(1 for _ in MapGrid.grid(*world)),
           lambda: sum(1 for _ in model.grid(*world)), count, repeat=GRID_REPEAT, target=None)


if __name__ == "__main__":
    main()
