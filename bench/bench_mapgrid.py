"""MapGrid against Python written for the same answers, as a user would otherwise
write it: map at 1:500 and parse of the old 1:500 numbers over 10^4 random
locations, and the whole-world graticule at zoom 16. Prints one row per call and
peer, with the rates and the ratio of one run, timed as bench/timing.py describes
(collector on, results freed inside the clock, medians of alternating repeats).

Peers of map and parse, each a row of its own:
- Python written for speed for the 1:500 sheet, the scale timed. `map500`
  takes the sheet row and column from one floor per axis, (latitude - south
  edge) x 576 and (longitude - west edge) x 384, the products of a single
  rounding: their floor is the exact one, which the module takes so that the
  sheets of every scale nest, except where the product rounds to a whole
  number, and only there does it fall back to the exact ratio of the float.
  Every parent sheet of the old number (1:100,000, 1:10,000, 1:5,000,
  1:2,000, 1:1,000) is then the 1:500 row and column divided by whole numbers,
  and both numbers are written with f-strings. `parse500` reads an old 1:500
  number with one pattern (the module's letters, digits, blanks and case
  rules) and walks the same integer rows and columns back down to the 1:500
  sheet, whose edges are those of its new number.
- the test suite's model (tests/mapgrid_model.py), written for plain reading:
  one function per rule, rows and columns through Fraction, every parent
  sheet mapped in full, each old number turned into its new number and parsed
  again.
The graticule's only peer is the model's `grid`. Every peer's answers are
checked against the module's first, outside the clock: map over the timed
locations and over locations on, and one step either side of, the edges of
1:500 sheets, the poles, the equator and the 180th meridian; parse over every
old number those give, also in lower case and with blanks around the hyphens.
"""
import math
import os
import random
import re
import sys

from timing import REPEAT, compare, say

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))

import mapgrid_model as model  # noqa: E402
from models.ellipsoid import MapGrid  # noqa: E402

TARGET = 20.0  # for map and parse; the graticule is measured without one


# ---- Python written for speed for the 1:500 sheet ---------------------------

MAPCODE = "ABCDEFGHIJKLMNOPQRSTUVW"
NORTH_500, EAST_500 = 0.001736111111111111, 0.0026041666666666665  # 4 / 2304 and 6 / 2304
floor = math.floor


def exact_floor(d, k):
    """floor(d * k) of the exact product, for a float d and a whole k."""
    q = d * k
    f = floor(q)
    if f != q:  # a product that is not whole rounds to a float with the same floor
        return f
    p, r = d.as_integer_ratio()
    return (p * k) // r


def map500(longitude, latitude):
    """MapGrid.map(longitude, latitude, 500)."""
    longitude, latitude = float(longitude), float(latitude)
    if not -180 <= longitude <= 180:
        raise Exception(f"[{longitude}] should be between [-180 ～ +180] in [longitude] parameter.")
    if not -90 <= latitude <= 90:
        raise Exception(f"[{latitude}] should be between [-90 ～ +90] in [latitude] parameter.")
    band = floor(abs(latitude) / 4)
    letter = MAPCODE[band]
    column = floor(longitude / 6.0) + 31
    if column > 60:  # longitude 180 lies in the last column
        column = 60
    lon0 = (column - 1) * 6 - 180
    if latitude >= 0:
        sign, lat0 = "", band * 4
    else:
        sign, lat0 = "S", -(4 + band * 4)
    # 1:500 sheets are 4/2304 degrees high and 6/2304 wide: rows from the north, columns from the west
    row = 2304 - exact_floor(latitude - lat0, 576)
    col = exact_floor(longitude - lon0, 384) + 1
    row = 1 if row < 1 else (2304 if row > 2304 else row)
    col = 1 if col < 1 else (2304 if col > 2304 else col)
    r, c = row - 1, col - 1
    south = lat0 + ((2304 - row) * 4.0) / 2304
    west = lon0 + (c * 6.0) / 2304
    return {"new": f"{sign}{letter}{column:02d}K{row:04d}{col:04d}",
            "old": f"{sign}{letter}-{column:02d}-{r // 192 * 12 + c // 192 + 1}-({r // 24 % 8 * 8 + c // 24 % 8 + 1})"
                   f"-{'abcd'[r // 12 % 2 * 2 + c // 12 % 2]}-{r // 4 % 3 * 3 + c // 4 % 3 + 1}"
                   f"-{r // 2 % 2 * 2 + c // 2 % 2 + 1}-{r % 2 * 2 + c % 2 + 1}",
            "boundary": {"north": south + NORTH_500, "south": south, "west": west, "east": west + EAST_500}}


OLD_500 = re.compile(r"\s*([NS]?)\s*([A-W])\s*-\s*([1-5][0-9]|0[1-9]|60)\s*-\s*(\d{1,3})\s*-\s*\((\d{1,2})\)"
                     r"\s*-\s*([abcd])\s*-\s*([1-9])\s*-\s*([1-4])\s*-\s*([1-4])", re.I)


QUARTER = {"a": 0, "b": 1, "c": 2, "d": 3, "A": 0, "B": 1, "C": 2, "D": 3}  # the 1:5,000 letter, either case


def parse500(code):
    """MapGrid.parse of an old 1:500 number (whatever follows its last digit is ignored)."""
    m = OLD_500.match(code)
    if not m:
        raise Exception("Invalid [code] parameter.")
    sign, letter, column, k, p, quarter, p2, p1, p500 = m.groups()
    k, p = int(k), int(p)  # these two may be any decimal digits, the last three only ASCII ones
    if not 0 < k <= 144:
        raise Exception(f"[{m.group(4)}] should be between [1～144] in [code] parameter.")
    if not 0 < p <= 64:
        raise Exception(f"[{m.group(5)}] should be between [1～64] in [code] parameter.")
    lat0 = MAPCODE.index(letter.upper()) * 4
    if sign.upper() == "S":
        lat0 = -(4 + lat0)
    lon0 = (int(column) - 1) * 6 - 180
    # 0-based rows and columns, 1:100,000 down to 1:500
    r, c = (k - 1) // 12, (k - 1) % 12
    p -= 1
    r, c = r * 8 + p // 8, c * 8 + p % 8
    q = QUARTER[quarter]
    r, c = r * 2 + q // 2, c * 2 + q % 2
    q = ord(p2) - 49
    r, c = r * 3 + q // 3, c * 3 + q % 3
    q = ord(p1) - 49
    r, c = r * 2 + q // 2, c * 2 + q % 2
    q = ord(p500) - 49
    r, c = r * 2 + q // 2, c * 2 + q % 2
    a = ((2303 - r) * 4.0) / 2304
    b = (c * 6.0) / 2304
    return {"scale": 500, "boundary": {"north": (lat0 + a) + NORTH_500, "south": lat0 + a,
                                       "west": lon0 + b, "east": (lon0 + b) + EAST_500}}


def report(label, ours, peers, items, target=TARGET):
    """One row per peer: `peers` are (name, batch) pairs timed in the same run as `ours`;
    the target is for the first."""
    t_ours, *times = compare([ours] + [batch for _, batch in peers], 1, REPEAT)
    for k, ((name, _), t_theirs) in enumerate(zip(peers, times)):
        ratio = t_theirs / t_ours
        note = "" if k or target is None or ratio >= target else f"  (below the {target:.0f}x target)"
        print(f"{label} | {name} | ellipsoid {items / t_ours:,.0f}/s, peer {items / t_theirs:,.0f}/s | "
              f"ratio {ratio:.2f}x{note}")


def edge_points(rnd, count):
    """Locations on the south-west corner of random 1:500 sheets and one step either side
    of it, and the places where the 1:1,000,000 part and the clamps decide."""
    points = [(-180.0, -90.0), (180.0, 90.0), (180.0, -90.0), (-180.0, 90.0), (0.0, 0.0), (-0.0, -0.0),
              (0.0, -0.0), (-0.0, 0.0), (-1e-300, -1e-300), (5e-324, -5e-324), (179.99999999999997, 1.0)]
    points += [(float(lon), float(lat)) for lon in range(-180, 181, 6) for lat in range(-88, 89, 4)]
    for _ in range(count):
        box = MapGrid.map(rnd.uniform(-180, 180), rnd.uniform(-90, 90), 500)["boundary"]
        for lon in (box["west"], box["east"]):
            for lat in (box["south"], box["north"]):
                for dx in (-math.inf, 0, math.inf):
                    for dy in (-math.inf, 0, math.inf):
                        x = math.nextafter(lon, dx) if dx else lon
                        y = math.nextafter(lat, dy) if dy else lat
                        if -180 <= x <= 180 and -90 <= y <= 90:
                            points.append((x, y))
    return points


def spellings(code):
    """An old number as map writes it, in lower case, and with blanks around its hyphens."""
    return [code, code.lower(), " " + " - ".join(code.split("-")) + " "]


def main():
    say("MapGrid.map, parse and grid against Python written for the same answers, as ratios, "
        "one timing a whole batch", REPEAT)
    rnd = random.Random(2025)
    points = [(rnd.uniform(-180, 180), rnd.uniform(-90, 90)) for _ in range(10_000)]
    checked = points + edge_points(rnd, 2_000)
    sheets = [MapGrid.map(lon, lat, 500) for lon, lat in checked]
    assert sheets == [map500(lon, lat) for lon, lat in checked]
    assert sheets[:1000] == [model.map(lon, lat, 500) for lon, lat in checked[:1000]]
    codes = [c for s in sheets for c in spellings(s["old"])]
    assert [MapGrid.parse(c) for c in codes] == [parse500(c) for c in codes]
    assert [MapGrid.parse(c) for c in codes[:1000]] == [model.parse(c) for c in codes[:1000]]
    assert list(MapGrid.grid(10, 0, 100, 110, 12)) == list(model.grid(10, 0, 100, 110, 12))
    print(f"answers checked: map at 1:500 over {len(checked):,} locations, parse over {len(codes):,} old numbers")
    olds = [s["old"] for s in sheets[:len(points)]]
    del sheets, codes
    report("MapGrid.map at 1:500", lambda: [MapGrid.map(x, y, 500) for x, y in points],
           [("Python for speed (map500)", lambda: [map500(x, y) for x, y in points]),
            ("the test suite's model", lambda: [model.map(x, y, 500) for x, y in points])], len(points))
    report("MapGrid.parse of old 1:500 numbers", lambda: [MapGrid.parse(c) for c in olds],
           [("Python for speed (parse500)", lambda: [parse500(c) for c in olds]),
            ("the test suite's model", lambda: [model.parse(c) for c in olds])], len(olds))
    world = (90, -90, -180, 180, 16)
    count = sum(1 for _ in MapGrid.grid(*world))
    report(f"MapGrid.grid, whole world at zoom 16 ({count:,} lines)", lambda: sum(1 for _ in MapGrid.grid(*world)),
           [("the test suite's model", lambda: sum(1 for _ in model.grid(*world)))], count, target=None)


if __name__ == "__main__":
    main()
