"""Astronomy.moon: position, illumination, phase name, rise and set."""
import datetime as dt
import types

import pytest

from models.ellipsoid import Astronomy

PLACE = (101.75232400194169, 36.61087110483754)
WORKED = (*PLACE, 2222, 2024, 7, 22, 14, 0, 0)


def test_worked_example():
    result = Astronomy.moon(*WORKED)
    assert list(result) == ["Body", "TimeStamp", "Location", "Azimuth", "Altitude", "Distance", "Phase"]
    assert result["Body"] == "Moon"
    assert result["TimeStamp"]["UTC"] == "2024-07-22 14:00:00+00:00"
    assert result["Location"] == {"Longitude": 101.75232400194169, "Latitude": 36.61087110483754, "Elevation": 2222.0}
    assert result["Azimuth"] == 120.79256273582314
    assert result["Altitude"] == 5.8997720191911736
    assert result["Distance"] == 369969.80133619666
    assert list(result["Phase"].items()) == [
        ("parallacticAngle", -47.37708070122644),
        ("fraction", 0.9833872391333955),
        ("phaseName", "残月"),
        ("angle", 88.17110226541216),
        ("Rise", "2024-07-23 13:58:53.804315+00:00"),
        ("Set", "2024-07-22 23:49:05.982344+00:00"),
        ("AlwaysUp", False),
        ("AlwaysDown", False),
    ]


def test_illumination_depends_on_the_instant_only():
    keys = ("fraction", "phaseName", "angle")
    here = Astronomy.moon(*WORKED)["Phase"]
    there = Astronomy.moon(-60, -20, 0, 2024, 7, 22, 14, 0, 0.7)["Phase"]
    assert [here[k] for k in keys] == [there[k] for k in keys]


def test_fraction_of_second_counts_from_the_whole_second():
    half = Astronomy.moon(*WORKED[:-1], 0.5)
    whole = Astronomy.moon(*WORKED)
    for key in ("Rise", "Set", "fraction", "angle"):
        assert half["Phase"][key] == whole["Phase"][key]
    assert half["Altitude"] == whole["Altitude"]
    assert half["TimeStamp"]["UTC"] == "2024-07-22 14:00:00.500000+00:00"


@pytest.mark.parametrize(
    "args, rise, set_",
    [
        # only a rise in the window: the set is None, not the clock's time
        ((*PLACE, 0, 2024, 7, 6, 14), "2024-07-06 22:55:36.473540+00:00", None),
        ((*PLACE, 0, 2024, 7, 23, 14), None, "2024-07-24 01:02:40.131566+00:00"),
        # two crossings in one stretch: a short appearance, then a short disappearance
        ((10, 62, 0, 2024, 3, 5), "2024-03-05 06:53:21.224640+00:00", "2024-03-05 07:13:05.858850+00:00"),
        ((10, 62, 0, 2024, 4, 13), "2024-04-13 03:32:25.839978+00:00", "2024-04-13 02:51:08.697550+00:00"),
        # rise, set the next morning and a brief re-rise before the window ends:
        # the first rise is reported (an ephemeris puts it at 08:33:38)
        ((153.0, -63.5, 0, 2023, 3, 13, 8), "2023-03-13 08:23:33.217252+00:00", "2023-03-14 06:44:13.164607+00:00"),
    ],
)
def test_rise_and_set(args, rise, set_):
    phase = Astronomy.moon(*args)["Phase"]
    assert (phase["Rise"], phase["Set"], phase["AlwaysUp"], phase["AlwaysDown"]) == (rise, set_, False, False)


@pytest.mark.parametrize(
    "args, up",
    [
        ((10, 80, 0, 2024, 7, 1), True),
        ((10, 80, 0, 2024, 4, 1), False),
        # every sample below -11 degrees: down, whatever the last parabola's vertex says
        ((10, 75, 0, 2024, 10, 10), False),
        # every sample between 3 and 31 degrees: up
        ((10, 75, 0, 2024, 7, 28), True),
        ((0.0, 90.0, 0, 2024, 7, 22, 14), False),
        ((0.0, -90.0, 0, 2024, 7, 22, 14), True),
    ],
)
def test_always_up_or_down_follows_the_samples(args, up):
    result = Astronomy.moon(*args)
    phase = result["Phase"]
    assert (phase["Rise"], phase["Set"]) == (None, None)
    assert (phase["AlwaysUp"], phase["AlwaysDown"]) == (up, not up)
    assert (result["Altitude"] > 0) == up


def test_poles():
    assert Astronomy.moon(0.0, 90.0, 0, 2024, 7, 22, 14)["Altitude"] == -19.945624504861076
    assert Astronomy.moon(0.0, -90.0, 0, 2024, 7, 22, 14)["Altitude"] == 20.474262120094494


def test_a_flat_stretch_is_solved_as_a_line():
    """Three equal samples make a = 0; no division by zero."""

    class Level(Astronomy):
        @classmethod
        def _Astronomy__altitude(cls, H, phi, dec):
            return -0.5

    phase = Level.moon(*WORKED)["Phase"]
    assert (phase["Rise"], phase["Set"], phase["AlwaysUp"], phase["AlwaysDown"]) == (None, None, False, True)


def test_date_fields_must_be_integers():
    with pytest.raises(TypeError, match="Expected int, got float"):
        Astronomy.moon(0, 0, 0, 2024, 1.9)
    with pytest.raises(TypeError, match="Expected int, got bool"):
        Astronomy.moon(0, 0, 0, 2024, 1, True)


def test_calendar_override_reaches_rise_and_set():
    class Later(Astronomy):
        @staticmethod
        def JulianToUTC(julian=2440587.5):
            return Astronomy.JulianToUTC(julian + 1)

    assert Later.moon(*WORKED)["Phase"]["Rise"] != Astronomy.moon(*WORKED)["Phase"]["Rise"]


def test_sample_times_from_an_override_must_carry_integer_fields():
    """A date-time stand-in whose year is a float meets the same integer
    test as the date fields of the call, year first."""
    class Loose(Astronomy):
        @staticmethod
        def JulianToUTC(julian=2440587.5):
            t = Astronomy.JulianToUTC(julian)
            return types.SimpleNamespace(year=float(t.year), month=t.month, day=t.day, hour=t.hour,
                                         minute=t.minute, second=t.second, microsecond=t.microsecond)

    with pytest.raises(TypeError, match="Expected int, got float"):
        Loose.moon(*WORKED)


NAMES = ["朔日", "上峨嵋月", "上弦月", "凸月", "满月", "残月", "下弦月", "下峨嵋月", "晦日"]


def test_phase_names_follow_the_lunation():
    """Across one synodic month from a new moon the names come in their
    order, each once, and the lit fraction matches them."""
    start = dt.datetime(2024, 1, 11, 12)  # new moon: 2024-01-11 11:57 UTC
    seen = []
    for step in range(0, 29 * 12 + 6):
        t = start + dt.timedelta(hours=2 * step)
        p = Astronomy.moon(0, 0, 0, t.year, t.month, t.day, t.hour)["Phase"]
        if not seen or seen[-1][0] != p["phaseName"]:
            seen.append((p["phaseName"], p["fraction"], p["angle"]))
    names = [name for name, _, _ in seen]
    assert names[names.index("上峨嵋月"):names.index("晦日") + 1] == NAMES[1:]
    for name, fraction, angle in seen:
        if name in ("上峨嵋月", "上弦月", "凸月"):
            assert angle < 0  # waxing: the bright limb west of north
        if name in ("残月", "下弦月", "下峨嵋月"):
            assert angle >= 0
        if name == "上弦月":
            assert 0.4 < fraction < 0.6
        if name == "下弦月":  # its window, 288 to 299 degrees, is not the mirror of 84 to 95
            assert 0.15 < fraction < 0.4
        if name == "满月":
            assert fraction > 0.95
