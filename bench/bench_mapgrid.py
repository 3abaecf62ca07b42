"""MapGrid against plain Python of the same rules, as a user would otherwise write
it: map at 1:500 and parse of the old 1:500 numbers over 10^4 random locations,
and the whole-world graticule at zoom 16. Prints the rates and the ratios of one
run, timed as bench/timing.py describes (collector on, results freed inside the
clock, medians of alternating repeats).

The peers take the rules' tables, patterns and checks from the test suite's
model (tests/mapgrid_model.py), which is written for plain reading, and do the
arithmetic the way a Python programmer who cares for speed writes it: the row
and column of every scale straight from integer arithmetic on the exact
offset (the model goes through Fraction), the old number's chain of parent
sheets from those rows and columns (the model maps each parent in full), and a
parsed old number's sheet from its row and column (the model writes the new
number and parses it again). Their answers are checked against the module's
on every location first.
"""
import math
import os
import random
import sys

from timing import REPEAT, compare, say

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))

import mapgrid_model as model  # noqa: E402
from models.ellipsoid import MapGrid  # noqa: E402

TARGET = 20.0  # for map and parse; the graticule is measured without one


def floor_scaled(offset, n, size):
    """floor(offset * n / size) of the float offset, exactly."""
    p, q = offset.as_integer_ratio()
    return (p * n) // (q * size)


def sheet(longitude, latitude, lon0, lat0, n):
    row = n - floor_scaled(latitude - lat0, n, 4)
    col = floor_scaled(longitude - lon0, n, 6) + 1
    return min(max(row, 1), n), min(max(col, 1), n)


SUFFIX = {50000: model.MAPWORD.__getitem__, 25000: lambda p: p + 1, 10000: lambda p: f"({p + 1})",
          5000: model.MAPWORD5000.__getitem__, 2000: lambda p: p + 1, 1000: lambda p: p + 1, 500: lambda p: p + 1}


def old_number(old1000000, longitude, latitude, lon0, lat0, scale):
    """The old number of a sheet below 1:100,000: the 1:100,000 sheet, then one suffix per
    parent step down to the scale."""
    suffixes = []
    while scale != 100000:
        parent, m = model.PARENTS[scale]
        row, col = sheet(longitude, latitude, lon0, lat0, model.SCALES[scale][0])
        suffixes.append(f"-{SUFFIX[scale](((row - 1) % m) * m + (col - 1) % m)}")
        scale = parent
    row, col = sheet(longitude, latitude, lon0, lat0, 12)
    return f"{old1000000}-{(row - 1) * 12 + col}" + "".join(reversed(suffixes))


def python_map(longitude, latitude, scale=1000000):
    longitude, latitude = float(longitude), float(latitude)
    if not -180 <= longitude <= 180:
        raise Exception(f"[{longitude}] should be between [-180 ～ +180] in [longitude] parameter.")
    if not -90 <= latitude <= 90:
        raise Exception(f"[{latitude}] should be between [-90 ～ +90] in [latitude] parameter.")
    sign, letter, column = model.part(longitude, latitude)
    new1000000 = f"{sign}{letter}{column:0>2d}"
    old1000000 = f"{sign}{letter}-{column:0>2d}"
    lon0 = (column - 1) * 6 - 180
    lat0 = model.MAPCODE.index(letter) * 4
    if sign:
        lat0 = -(4 + lat0)
    if scale not in model.SCALES:
        raise Exception(f"[{scale}] Should be one of {model.SCALE_LIST} in [scale] parameter.")
    if scale == 1000000:
        return {"new": new1000000, "old": old1000000,
                "boundary": {"north": lat0 + 4, "south": lat0, "west": lon0, "east": lon0 + 6}}
    n, nsize, esize, digits, code = model.SCALES[scale]
    row, col = sheet(longitude, latitude, lon0, lat0, n)
    south = lat0 + ((n - row) * 4.0) / n
    west = lon0 + ((col - 1) * 6.0) / n
    boundary = {"north": south + nsize, "south": south, "west": west, "east": west + esize}
    new = f"{new1000000}{code}{row:0>{digits}d}{col:0>{digits}d}" if code else ""
    if scale == 500000:
        old = f"{old1000000}-{model.MAPWORD[(row - 1) * 2 + col - 1]}"
    elif scale == 250000:
        old = f"{old1000000}-[{(row - 1) * 4 + col}]"
    elif scale == 200000:
        old = new = f"{sign}{letter}-{column:0>2d}-({(row - 1) * 6 + col:0>2d})"
    elif scale == 100000:
        old = f"{old1000000}-{(row - 1) * 12 + col}"
    else:
        old = old_number(old1000000, longitude, latitude, lon0, lat0, scale)
    return {"new": new, "old": old, "boundary": boundary}


def corner(sign, letter, column):
    """West and south edge of the 1:1,000,000 sheet of a parsed code."""
    if letter.startswith("*"):
        raise model.invalid()
    south = model.MAPCODE.index(letter) * 4
    return (int(column) - 1) * 6 - 180, -(4 + south) if sign == "S" else south


def python_parse(code):
    """model.parse with the sheet of an old number taken from its row and column directly."""
    if len(code) > model.MAX_CODE:
        raise Exception("Unable to recognize [code] parameter.")
    m = model.HYPHEN.search(code) or model.PLAIN.search(code)
    if not m:
        raise Exception("Unable to recognize [code] parameter.")
    lon0, lat0 = corner(m.group(1).upper(), m.group(2).upper(), m.group(3))
    reset = m.group(7).strip()
    if not reset:
        return {"scale": 1000000, "boundary": {"north": lat0 + 4, "south": lat0, "west": lon0, "east": lon0 + 6}}

    def answer(letter, row, col, digits):
        return model.new_form(letter, f"{row:0>{digits}d}", f"{col:0>{digits}d}", lon0, lat0)

    m = model.NEW_BI.search(reset) or model.NEW_JK.search(reset)
    if m:
        return model.new_form(m.group(1).upper(), m.group(2), m.group(3), lon0, lat0)
    if m := model.OLD_500K.search(reset):
        p = model.MAPWORD.find(m.group(1).upper()[0])
        if p < 0:
            raise Exception(f"[{m.group(1).upper()}] should be one of [ABCD] in [code] parameter.")
        return answer("B", math.ceil((p + 0.5) / 2), p % 2 + 1, 3)
    if m := model.OLD_250K.search(reset):
        k = int(m.group(1))
        if not 0 < k <= 16:
            raise Exception(f"[{m.group(1)}] should be between [1～16] in [code] parameter.")
        return answer("C", math.ceil((k - 0.5) / 4), (k - 1) % 4 + 1, 3)
    if m := model.OLD_200K.search(reset):
        k = int(m.group(1))
        if not 0 < k <= 36:
            raise Exception(f"[{m.group(1)}] should be between [1～36] in [code] parameter.")
        row = (k - 1) // 6 + 1
        col = k - (row - 1) * 6
        south = lat0 + (6 - row) * 4.0 / 6.0
        west = lon0 + (col - 1) * 6.0 / 6.0
        return {"scale": 200000, "boundary": {"north": south + 0.6666666666666666, "south": south,
                                              "west": west, "east": west + 1.0}}
    if m := model.OLD_100K.search(reset):
        k = int(m.group(1))
        if not 0 < k <= 144:
            raise Exception(f"[{m.group(1)}] should be between [1～144] in [code] parameter.")
        reset = m.group(2).strip()
        row, col = math.ceil((k - 0.5) / 12), (k - 1) % 12 + 1
        if not reset:
            return answer("D", row, col, 3)
        return answer(*finer(code, reset, row, col))
    raise model.invalid()


def finer(code, reset, row, col):
    """(letter, row, column, digits) of an old number below 1:100,000."""
    if m := model.OLD_50K.search(reset):
        p = model.MAPWORD.find(m.group(1).upper()[0])
        row, col = (row - 1) * 2 + math.ceil((p + 0.5) / 2), (col - 1) * 2 + p % 2 + 1
        if not m.group(2):
            return "E", row, col, 3
        m = model.OLD_25K.search(m.group(2))
        if not m:
            raise Exception(f"[{code}] should be between [1～4] in [code] parameter.")
        p = int(m.group(1))
        return "F", (row - 1) * 2 + math.ceil((p - 0.5) / 2), (col - 1) * 2 + (p - 1) % 2 + 1, 3
    m = model.OLD_10K.search(reset)
    if not m:
        raise model.invalid()
    p = int(m.group(1))
    if not 0 < p <= 64:
        raise Exception(f"[{m.group(1)}] should be between [1～64] in [code] parameter.")
    row, col = (row - 1) * 8 + math.ceil((p - 0.5) / 8), (col - 1) * 8 + (p - 1) % 8 + 1
    reset = m.group(2).strip()
    letter, digits = "G", 3
    for pattern, letter_below, m_, digits_below in FINER_LEVELS:
        if not reset:
            break
        m = pattern.search(reset)
        if not m:
            raise model.invalid()
        letter, digits = letter_below, digits_below
        if letter == "H":
            p = model.MAPWORD5000.find(m.group(1).lower())
            row, col = (row - 1) * 2 + math.ceil((p + 0.5) / 2), (col - 1) * 2 + p % 2 + 1
        else:
            p = int(m.group(1))
            row, col = (row - 1) * m_ + math.ceil((p - 0.5) / m_), (col - 1) * m_ + (p - 1) % m_ + 1
        reset = m.group(2).strip() if letter != "K" else ""
    return letter, row, col, digits


FINER_LEVELS = ((model.OLD_5K, "H", 2, 3), (model.OLD_2K, "I", 3, 3), (model.OLD_1K, "J", 2, 4),
                (model.OLD_1K, "K", 2, 4))


def report(label, ours, peers, items, target=TARGET):
    """`peers` are (name, batch) pairs; the first is the one the target is for."""
    t_ours, *times = compare([ours] + [batch for _, batch in peers], 1, REPEAT)
    print(f"{label:<44} ellipsoid {items / t_ours:>12,.0f}/s")
    for k, ((name, _), t_theirs) in enumerate(zip(peers, times)):
        ratio = t_theirs / t_ours
        note = "" if k or target is None or ratio >= target else f"  (below the {target:.0f}x target)"
        print(f"  vs {name:<40} {items / t_theirs:>12,.0f}/s   ratio {ratio:7.2f}x{note}")


def main():
    say("MapGrid.map, parse and grid against plain Python of the same rules, as ratios, one timing a whole batch",
        REPEAT)
    rnd = random.Random(2025)
    points = [(rnd.uniform(-180, 180), rnd.uniform(-90, 90)) for _ in range(10_000)]
    sheets = [MapGrid.map(lon, lat, 500) for lon, lat in points]
    assert sheets == [python_map(lon, lat, 500) for lon, lat in points]
    olds = [s["old"] for s in sheets]
    assert [MapGrid.parse(c) for c in olds] == [python_parse(c) for c in olds]
    assert list(MapGrid.grid(10, 0, 100, 110, 12)) == list(model.grid(10, 0, 100, 110, 12))
    del sheets
    report("map at 1:500", lambda: [MapGrid.map(x, y, 500) for x, y in points],
           [("Python", lambda: [python_map(x, y, 500) for x, y in points]),
            ("the test suite's model", lambda: [model.map(x, y, 500) for x, y in points])], len(points))
    report("parse of old 1:500 numbers", lambda: [MapGrid.parse(c) for c in olds],
           [("Python", lambda: [python_parse(c) for c in olds]),
            ("the test suite's model", lambda: [model.parse(c) for c in olds])], len(olds))
    world = (90, -90, -180, 180, 16)
    count = sum(1 for _ in MapGrid.grid(*world))
    report(f"grid, whole world at zoom 16 ({count:,} lines)", lambda: sum(1 for _ in MapGrid.grid(*world)),
           [("the test suite's model", lambda: sum(1 for _ in model.grid(*world)))], count, target=None)


if __name__ == "__main__":
    main()
