"""MapGrid.grid: lines and summaries of view windows, laziness, errors."""
import collections
import collections.abc
import math

import pytest
from hypothesis import given, settings, strategies as st

from models.ellipsoid import MapGrid

import mapgrid_model as model


def coords(items, remarks=None):
    return [i["coordinates"] for i in items if remarks is None or i["remarks"] == remarks]


def test_sheet_window_lines():
    items = list(MapGrid.grid(40, 36, 114, 120))
    assert items == [
        {"remarks": "longitude", "type": "LineString", "coordinates": [[114.0, 36.0], [114.0, 40.0]], "scale": 1000000},
        {"remarks": "longitude", "type": "LineString", "coordinates": [[120.0, 36.0], [120.0, 40.0]], "scale": 1000000},
        {"remarks": "latitude", "type": "LineString", "coordinates": [[114.0, 36.0], [120.0, 36.0]], "scale": 1000000},
        {"remarks": "latitude", "type": "LineString", "coordinates": [[114.0, 40.0], [120.0, 40.0]], "scale": 1000000},
    ]
    assert [list(i) for i in items] == [["remarks", "type", "coordinates", "scale"]] * 4
    assert all(type(v) is float for i in items for p in i["coordinates"] for v in p)


@pytest.mark.parametrize("window, zoom, meridians, parallels, summary", [
    ((40, 36, 114, 120), 0, [114.0, 120.0], [36.0, 40.0], {"count": [2, 2], "step": [6.0, 4.0], "scale": 1000000}),
    ((40, 39, 116, 117), 0, [], [40.0], {"count": [2, 2], "step": [6.0, 4.0], "scale": 1000000}),
    # the 40th parallel is 60 steps of 2/3, exactly 40.0
    ((40, 39, 116, 117), 8, [116.0, 117.0], [39.33333333333333, 40.0],
     {"count": [2, 3], "step": [1.0, 0.6666666666666666], "scale": 200000}),
    ((-36, -40, -60, -54), 0, [-60.0, -54.0], [-40.0, -36.0], {"count": [2, 2], "step": [6.0, 4.0], "scale": 1000000}),
    ((39.5, 39.5, 116.5, 116.5), 0, [], [], {"count": [2, 2], "step": [6.0, 4.0], "scale": 1000000}),
    ((40, 40, 116, 117), 9, [116.0, 116.5, 117.0], [40.0],
     {"count": [3, 1], "step": [0.5, 0.3333333333333333], "scale": 100000}),
])
def test_windows(window, zoom, meridians, parallels, summary):
    items = list(MapGrid.grid(*window, zoom=zoom))
    assert [c[0][0] for c in coords(items, "longitude")] == meridians
    assert [c[0][1] for c in coords(items, "latitude")] == parallels
    assert list(MapGrid.grid(*window, zoom, True)) == [summary]
    north, south, west, east = window
    for c in coords(items, "longitude"):  # cut to the window
        assert south <= c[0][1] <= c[1][1] <= north
    for c in coords(items, "latitude"):
        assert west <= c[0][0] <= c[1][0] <= east


def test_edge_meridian_is_kept_at_fine_zoom():
    lines = coords(MapGrid.grid(40, 39, 116, 117, 14), "longitude")
    assert len(lines) == 97 and lines[0][0][0] == 116.0 and lines[-1][0][0] == 117.0
    assert [s for s in MapGrid.grid(40, 39, 116, 117, 14, True)][0]["count"][0] == 97


def test_whole_world():
    items = list(MapGrid.grid(90, -90, -180, 180))
    meridians, parallels = coords(items, "longitude"), coords(items, "latitude")
    assert len(meridians) == 61 and meridians[0] == [[-180.0, -90.0], [-180.0, 90.0]] and meridians[-1][0][0] == 180.0
    assert len(parallels) == 45 and parallels[0][0][1] == -88.0 and parallels[-1][0][1] == 88.0
    assert list(MapGrid.grid(90, -90, -180, 180, 0, True)) == [{"count": [61, 47], "step": [6.0, 4.0], "scale": 1000000}]


@pytest.mark.parametrize("zoom, scale", [(-3, 1000000), (5, 1000000), (6, 500000), (7, 250000), (8, 200000),
                                         (9, 100000), (10, 50000), (11, 25000), (12, 10000), (13, 5000), (14, 2000),
                                         (15, 1000), (16, 500), (30, 500), (10**40, 500), (-10**40, 1000000)])
def test_zoom_levels(zoom, scale):
    assert next(MapGrid.grid(1, 0, 0, 1, zoom, True))["scale"] == scale


@pytest.mark.parametrize("summary, is_summary", [(1, True), ("x", True), (0, False), (None, False), ("", False)])
def test_summary_by_truth(summary, is_summary):
    first = next(MapGrid.grid(40, 36, 114, 120, 0, summary))
    assert ("count" in first) is is_summary


def test_summary_truth_error_ends_generator():
    class Bad:
        def __bool__(self):
            raise RuntimeError("no truth")

    g = MapGrid.grid(40, 36, 114, 120, 0, Bad())  # stored, not tested, at the call
    with pytest.raises(RuntimeError):
        next(g)
    assert list(g) == []


def test_lazy_generator():
    g = MapGrid.grid(90, -90, -180, 180, 16)
    assert isinstance(g, collections.abc.Generator)
    assert g.__name__ == "grid" and g.__qualname__ == "MapGrid.grid"
    first = next(g)
    assert first["coordinates"] == [[-180.0, -90.0], [-180.0, 90.0]] and first["scale"] == 500
    assert next(g)["coordinates"][0][0] == -69119 * 0.0026041666666666665  # index times step
    g.close()
    assert list(g) == []


@pytest.mark.parametrize("args, message", [
    ((91, 0, 0, 1), "[91.0] should be between [-90 ～ +90] in [north] parameter."),
    ((math.nan, 0, 0, 1), "[nan] should be between [-90 ～ +90] in [north] parameter."),
    ((0, -91, 0, 1), "[-91.0] should be between [-90 ～ +90] in [south] parameter."),
    ((40, 41, 0, 1), "[north:40.0] should be greater than [south:41.0] in parameters."),
    ((1, 0, -181, 1), "[-181.0] should be between [-180 ～ +180] in [west] parameter."),
    ((1, 0, 0, math.inf), "[inf] should be between [-180 ～ +180] in [east] parameter."),
    ((1, 0, 10, 9), "[east:9.0] should be greater than [west:10.0] in parameters."),
])
def test_errors_at_first_next(args, message):
    g = MapGrid.grid(*args)
    with pytest.raises(Exception) as info:
        next(g)
    assert type(info.value) is Exception and str(info.value) == message
    with pytest.raises(StopIteration):
        next(g)


@pytest.mark.parametrize("kwargs", [{"zoom": 8.0}, {"zoom": True}, {"north": "40"}])
def test_type_errors_at_call(kwargs):
    args = {"north": 40, "south": 36, "west": 114, "east": 120, **kwargs}
    with pytest.raises(TypeError):
        MapGrid.grid(**args)


@pytest.mark.parametrize("window", [(40, 39, 116, 117), (-33.1, -34.9, -71.3, -70.1), (0.01, -0.01, -0.02, 0.02),
                                    (90, 89.9, 179.5, 180), (12.345, 12.3, 100.01, 100.2)])
@pytest.mark.parametrize("zoom", [0, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16])
def test_against_model(window, zoom):
    assert list(MapGrid.grid(*window, zoom)) == list(model.grid(*window, zoom))
    assert list(MapGrid.grid(*window, zoom, True)) == list(model.grid(*window, zoom, True))


def test_lines_are_sheet_edges():
    # every line of the grid at a zoom lies on an edge of that scale's sheets
    for item in MapGrid.grid(40, 39, 116, 117, 10):
        (x0, y0), _ = item["coordinates"]
        if item["remarks"] == "longitude":
            assert MapGrid.map(x0 + 1e-9, 39.5, 50000)["boundary"]["west"] == x0
        else:
            assert MapGrid.map(116.5, y0 + 1e-9, 50000)["boundary"]["south"] == pytest.approx(y0, abs=1e-12)


@settings(max_examples=200, deadline=None)
@given(st.floats(-90, 90), st.floats(-90, 90), st.floats(-180, 180), st.floats(-180, 180), st.integers(-2, 11),
       st.booleans())
def test_random_windows_against_model(a, b, c, d, zoom, summary):
    north, south, west, east = max(a, b), min(a, b), min(c, d), max(c, d)
    if not summary and zoom >= 8:  # keep the line count small
        north, east = min(north, south + 3), min(east, west + 3)
    assert list(MapGrid.grid(north, south, west, east, zoom, summary)) == list(
        model.grid(north, south, west, east, zoom, summary))


def test_whole_world_at_zoom_16_yields_every_counted_line():
    counts = collections.Counter(item["remarks"] for item in MapGrid.grid(90, -90, -180, 180, 16))
    summary = next(MapGrid.grid(90, -90, -180, 180, 16, True))
    assert [counts["longitude"], counts["latitude"]] == summary["count"] == [138241, 103681]
