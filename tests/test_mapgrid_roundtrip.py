"""Properties over many locations and texts, against the plain Python model
(tests/mapgrid_model.py), and published sheets."""
import math
import random
import re

import pytest
from hypothesis import given, settings, strategies as st

from models.ellipsoid import MapGrid

import mapgrid_model as model

SCALES = list(model.SCALES)
PARENT = {**{s: 1000000 for s in (500000, 250000, 200000, 100000)}, **{s: p for s, (p, _) in model.PARENTS.items()}}


def locations(count, seed):
    rnd = random.Random(seed)
    points = [(rnd.uniform(-180, 180), rnd.uniform(-90, 90)) for _ in range(count)]
    # and points on sheet edges, where rounding decides: whole multiples of the
    # sheet sizes and their neighbouring doubles
    for _ in range(count):
        n = model.SCALES[rnd.choice(SCALES)][0]
        lon = rnd.randrange(-30, 30) * 6 + rnd.randrange(n + 1) * 6 / n
        lat = rnd.randrange(-23, 23) * 4 + rnd.randrange(n + 1) * 4 / n
        lon = math.nextafter(lon, rnd.choice([-math.inf, 0, math.inf]))
        lat = math.nextafter(lat, rnd.choice([-math.inf, 0, math.inf]))
        points.append((min(max(lon, -180), 180), min(max(lat, -90), 90)))
    return points


@pytest.mark.parametrize("scale", SCALES)
def test_round_trip(scale):
    for lon, lat in locations(1000, scale):
        sheet = MapGrid.map(lon, lat, scale)
        assert sheet == model.map(lon, lat, scale)
        extent = {"scale": scale, "boundary": sheet["boundary"]}
        assert MapGrid.parse(sheet["new"]) == extent
        assert MapGrid.parse(sheet["old"]) == extent
        b = sheet["boundary"]
        # on an edge the last bits of the edge may fall either side of the location
        assert b["south"] - 1e-12 <= lat <= b["north"] + 1e-12 and b["west"] - 1e-12 <= lon <= b["east"] + 1e-12
        if scale != 1000000:
            assert sheet["old"].startswith(MapGrid.map(lon, lat, PARENT[scale])["old"] + "-")


@pytest.mark.parametrize("scale", [2000, 1000, 500])
def test_every_sheet_of_a_parent(scale):
    # the suffixes of one parent sheet name distinct sheets that tile it
    parent = MapGrid.map(116.3, 39.9, PARENT[scale])
    m = model.PARENTS[scale][1]
    pb = parent["boundary"]
    boxes = set()
    for p in range(1, m * m + 1):
        child = MapGrid.parse(f"{parent['old']}-{p}")
        assert child["scale"] == scale
        b = child["boundary"]
        assert pb["south"] - 1e-12 <= b["south"] < b["north"] <= pb["north"] + 1e-12
        assert pb["west"] - 1e-12 <= b["west"] < b["east"] <= pb["east"] + 1e-12
        boxes.add(tuple(b.values()))
    assert len(boxes) == m * m


@pytest.mark.parametrize("place, lon, lat, new", [
    ("Beijing", 116.39, 39.91, "J50"), ("Shanghai", 121.47, 31.23, "H51"), ("Guangzhou", 113.26, 23.13, "F49"),
    ("New York", -74.01, 40.71, "K18"), ("Santiago", -70.65, -33.45, "SI19"), ("Buenos Aires", -58.38, -34.6, "SI21"),
])
def test_published_million_sheets(place, lon, lat, new):
    sheet = MapGrid.map(lon, lat)
    assert sheet["new"] == new and sheet["old"] == new[:-2] + "-" + new[-2:]


@settings(max_examples=300, deadline=None)
@given(st.floats(-180, 180), st.floats(-90, 90), st.sampled_from(SCALES))
def test_map_matches_model(lon, lat, scale):
    assert MapGrid.map(lon, lat, scale) == model.map(lon, lat, scale)


TOKENS = ["J", "j", "S", "N", "s", "50", "05", "60", "61", "0", "1", "4", "9", "12", "144", "-", " ", "\n", "\t",
          "(", ")", "[", "]", "*", "A", "b", "D", "E", "K", "001", "0001", "\u3000", "\uff15", "\u0131", "\u212a", "x"]


def outcome(parse, code):
    try:
        return parse(code)
    except Exception as e:
        return type(e), str(e)


@settings(max_examples=3000, deadline=None)
@given(st.lists(st.sampled_from(TOKENS), max_size=14).map("".join))
def test_parse_matches_host_patterns(code):
    assert outcome(MapGrid.parse, code) == outcome(model.parse, code)
    assert outcome(MapGrid._MapGrid__corner1000000, code) == outcome(model.corner, code)


@settings(max_examples=300, deadline=None)
@given(st.text(max_size=40))
def test_parse_any_text(code):
    assert outcome(MapGrid.parse, code) == outcome(model.parse, code)


def test_memory_stays_flat(memory_growth):
    def work():
        for i in range(10000):
            lon, lat = -179 + i * 0.0358, -89 + i * 0.0178
            sheet = MapGrid.map(lon, lat, 500)
            MapGrid.parse(sheet["old"])
            MapGrid._MapGrid__corner1000000(sheet["new"])
            for code in ("J-50-1-(65)", "bad"):
                try:
                    MapGrid.parse(code)
                except Exception:
                    pass
            list(MapGrid.grid(40, 39, 116, 117, i % 10, i % 2))
            try:
                next(MapGrid.grid(91, 0, 0, 1))
            except Exception:
                pass

    assert memory_growth(work, times=1, warmup=1) < 100_000


PATTERNS = [v for v in vars(model).values() if isinstance(v, re.Pattern)]
WHOLE_CODE = {model.CORNER, model.HYPHEN, model.PLAIN}


@settings(max_examples=1000, deadline=None)
@given(st.lists(st.sampled_from(TOKENS), max_size=12).map("".join))
def test_possessive_blanks_match_the_same_texts(text):
    # The patterns as the numbering rules write them, with backtracking
    # blanks, against their possessive forms. The suffix patterns only ever
    # see the rest of one line; there "\s*$" is the same either way, while
    # across a line break it is not.
    for possessive in PATTERNS:
        sample = text if possessive in WHOLE_CODE else text.replace("\n", "")
        plain = re.compile(possessive.pattern.replace("*+", "*"), possessive.flags)
        a, b = possessive.search(sample), plain.search(sample)
        assert (a and (a.span(), a.groups())) == (b and (b.span(), b.groups())), possessive.pattern
