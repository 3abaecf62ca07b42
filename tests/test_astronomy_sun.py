"""Astronomy.sun: arguments, position, day phases; cross-checked with ephem."""
import datetime as dt
import math

import pytest
from dateutil import tz as dateutil_tz

from models import ellipsoid
from models.ellipsoid import Astronomy

PLACE = (101.75232400194169, 36.61087110483754)
WORKED = (*PLACE, 2222, 2024, 7, 22, 4, 0, 0)
WORKED_PHASE = {
    "midnight": "2024-07-21 17:20:33.406157+00:00",
    "nightEnd": "2024-07-21 20:16:13.217144+00:00",
    "nauticalDawn": "2024-07-21 20:56:43.765055+00:00",
    "dawn": "2024-07-21 21:33:26.242346+00:00",
    "sunrise": "2024-07-21 22:03:09.763230+00:00",
    "sunriseEnd": "2024-07-21 22:06:09.262196+00:00",
    "morning": "2024-07-21 22:40:41.599416+00:00",
    "noon": "2024-07-22 05:20:33.406157+00:00",
    "evening": "2024-07-22 12:00:25.212898+00:00",
    "sunsetStart": "2024-07-22 12:34:57.550119+00:00",
    "sunset": "2024-07-22 12:37:57.049085+00:00",
    "dusk": "2024-07-22 13:07:40.569968+00:00",
    "nauticalDusk": "2024-07-22 13:44:23.047260+00:00",
    "night": "2024-07-22 14:24:53.595170+00:00",
}
RISING = ["nightEnd", "nauticalDawn", "dawn", "sunrise", "sunriseEnd", "morning"]
SETTING = ["evening", "sunsetStart", "sunset", "dusk", "nauticalDusk", "night"]


class EastEight:
    """Stands in for dateutil's tz module: a server eight hours east of UTC."""

    @staticmethod
    def tzlocal():
        return dateutil_tz.tzoffset("中国标准时间", 8 * 3600)


@pytest.fixture
def server_at_utc8(monkeypatch):
    monkeypatch.setattr(ellipsoid, "tz", EastEight)


def when(text):
    return dt.datetime.fromisoformat(text)


def test_worked_example(server_at_utc8):
    result = Astronomy.sun(*WORKED)
    assert list(result) == ["Body", "TimeStamp", "Location", "Azimuth", "Altitude", "Distance", "Phase"]
    assert result["Body"] == "Sun"
    assert result["TimeStamp"] == {"UTC": "2024-07-22 04:00:00+00:00",
                                   "ServerDateTime": "2024-07-22 12:00:00+08:00",
                                   "ServerTimeZone": "中国标准时间"}
    assert list(result["TimeStamp"]) == ["UTC", "ServerDateTime", "ServerTimeZone"]
    assert result["Location"] == {"Longitude": 101.75232400194169, "Latitude": 36.61087110483754, "Elevation": 2222.0}
    assert type(result["Location"]["Elevation"]) is float
    assert result["Azimuth"] == 127.74113964795328
    assert result["Altitude"] == 66.12070428489565
    assert result["Distance"] == 149598000 and type(result["Distance"]) is int
    assert list(result["Phase"].items()) == list(WORKED_PHASE.items())


def test_without_height_arcs_are_narrower():
    high = Astronomy.sun(*WORKED)
    low = Astronomy.sun(*PLACE, 0, 2024, 7, 22, 4, 0, 0)
    for key in ("Azimuth", "Altitude"):
        assert low[key] == high[key]
    for key in ("noon", "midnight"):
        assert low["Phase"][key] == high["Phase"][key]
    for key in RISING:
        assert low["Phase"][key] > high["Phase"][key]
    for key in SETTING:
        assert low["Phase"][key] < high["Phase"][key]


def test_below_the_surface_no_dip():
    below = Astronomy.sun(*PLACE, -500, 2024, 7, 22, 4, 0, 0)
    level = Astronomy.sun(*PLACE, 0, 2024, 7, 22, 4, 0, 0)
    assert below["Phase"] == level["Phase"] and below["Azimuth"] == level["Azimuth"]


def test_at_the_j2000_instant():
    result = Astronomy.sun(0, 0, 0, 2000, 1, 1, 12, 0, 0)
    assert result["Azimuth"] == 177.3378916110953
    assert result["Altitude"] == 66.94005570848121
    assert result["Phase"]["noon"] == "2000-01-01 12:04:29.393187+00:00"
    assert result["Phase"]["midnight"] == "2000-01-01 00:04:29.393187+00:00"


@pytest.mark.parametrize("hour, noon", [(16, "2024-07-22 05:20:33.406157+00:00"),
                                        (17, "2024-07-22 05:20:33.406157+00:00"),
                                        (18, "2024-07-23 05:20:")])
def test_the_instant_chooses_the_day(hour, noon):
    phase = Astronomy.sun(*WORKED[:3], 2024, 7, 22, hour, 0, 0)["Phase"]
    assert phase["noon"].startswith(noon)
    assert list(phase)[0] == "midnight"


@pytest.mark.parametrize(
    "latitude, month, day, missing",
    [
        (45.0, 6, 21, []),
        (51.5, 6, 21, ["nightEnd", "night"]),  # the sun never sinks to -18 degrees
        (70.0, 12, 21, ["sunrise", "sunset", "sunriseEnd", "sunsetStart", "morning", "evening"]),  # polar night
        (70.0, 6, 21, ["sunrise", "sunset", "sunriseEnd", "sunsetStart", "dawn", "dusk",
                       "nauticalDawn", "nauticalDusk", "nightEnd", "night"]),  # polar day
        (90.0, 3, 1, [name for row in Astronomy._sunshine for name in row[1:]]),
        (-90.0, 9, 1, [name for row in Astronomy._sunshine for name in row[1:]]),
    ],
)
def test_events_that_do_not_happen_are_none(latitude, month, day, missing):
    phase = Astronomy.sun(0, latitude, 0, 2024, month, day, 12, 0, 0)["Phase"]
    assert len(phase) == 14
    keys = list(phase)
    timed = keys[: 14 - len(missing)]
    assert keys[14 - len(missing):] == missing
    assert all(phase[k] is None for k in missing)
    assert all(phase[k] is not None for k in timed)
    assert [when(phase[k]) for k in timed] == sorted(when(phase[k]) for k in timed)
    assert {"noon", "midnight"} <= set(timed)


def test_events_beyond_the_calendar_still_fail():
    with pytest.raises(ValueError, match="year 10000 is out of range"):
        Astronomy.sun(-170, 10, 0, 9999, 12, 31, 23, 59, 59)
    with pytest.raises(ValueError, match="year 0 is out of range"):
        Astronomy.sun(170, 10, 0, 1, 1, 1, 0, 0, 0)


@pytest.mark.parametrize("method", [Astronomy.sun, Astronomy.moon])
@pytest.mark.parametrize(
    "args, message",
    [
        ((180.5, 0), "[180.5] should be between [-180 ～ +180] in [longitude] parameter."),
        ((200, 0), "[200.0] should be between [-180 ～ +180] in [longitude] parameter."),
        ((math.nan, 0), "[nan] should be between [-180 ～ +180] in [longitude] parameter."),
        ((-math.inf, 0), "[-inf] should be between [-180 ～ +180] in [longitude] parameter."),
        ((181, 91), "[181.0] should be between [-180 ～ +180] in [longitude] parameter."),
        ((0, -90.5), "[-90.5] should be between [-90 ～ +90] in [latitude] parameter."),
        ((0, math.nan), "[nan] should be between [-90 ～ +90] in [latitude] parameter."),
        ((0, 0, 0, 0), "[0] should be between [1～9999] in [year] parameter."),
        ((0, 0, 0, 2024, 13.0), "[13.0] should be between [1～12] in [month] parameter."),
        ((0, 0, 0, 2024, 1, 32), "[32] should be between [1～31] in [day] parameter."),
        ((0, 0, 0, 2024, 1, 1, -1), "[-1] should be between [0～23] in [hour] parameter."),
        ((0, 0, 0, 2024, 1, 1, 0, 60), "[60] should be between [0～59] in [minute] parameter."),
        ((0, 0, 0, 2024, 1, 1, 0, 0, 61.5), "[61.5] should be between [0～61] in [second] parameter."),
        ((0, 0, 0, 2024, 1, 1, 0, 0, math.inf), "[inf] should be between [0～61] in [second] parameter."),
    ],
)
def test_range_messages(method, args, message):
    with pytest.raises(Exception) as info:
        method(*args)
    assert type(info.value) is Exception
    assert info.value.args == (message,)


def test_elevation_is_tested_by_sun_only():
    with pytest.raises(Exception, match=r"\[20000.0\] should be between \[-10000 ～ \+10000\] in \[elevation\]"):
        Astronomy.sun(0, 0, 20000)
    assert Astronomy.moon(0, 0, 20000)["Location"]["Elevation"] == 20000.0
    for bound in (180, -180):
        assert Astronomy.sun(bound, 45, 10000)["Location"]["Longitude"] == float(bound)


@pytest.mark.parametrize(
    "fields, error, message",
    [
        ((2024, 2, 30), ValueError, "day is out of range for month"),
        ((2024, 1, 1, 0, 0, 60), ValueError, "second must be in 0..59"),
        (("2024",), TypeError, "'<' not supported between instances of 'str' and 'int'"),
        ((math.nan,), ValueError, "cannot convert float NaN to integer"),
    ],
)
def test_dates_the_calendar_lacks(fields, error, message):
    with pytest.raises(error, match=message):
        Astronomy.sun(0, 0, 0, *fields)


@pytest.mark.parametrize(
    "second, text",
    [(59.5, "2024-07-22 14:00:59.500000+00:00"), (1.001, "2024-07-22 14:00:01.000999+00:00"),
     (59.999999, "2024-07-22 14:00:59.999999+00:00"), (0, "2024-07-22 14:00:00+00:00")],
)
def test_fraction_of_second(second, text):
    assert Astronomy.sun(0, 0, 0, 2024, 7, 22, 14, 0, second)["TimeStamp"]["UTC"] == text


def test_real_fields_are_truncated():
    assert Astronomy.sun(0, 0, 0, 2024.9, 1.9, 1)["TimeStamp"]["UTC"] == "2024-01-01 00:00:00+00:00"


class FrozenClock(dt.datetime):
    """The module's `datetime`, with a clock fixed at 2031-05-06 07:08:09.5 UTC."""

    @classmethod
    def now(cls, tz=None):
        return cls(2031, 5, 6, 7, 8, 9, 500000, tzinfo=tz)


@pytest.mark.parametrize("method", [Astronomy.sun, Astronomy.moon])
def test_none_fields_come_from_the_clock(monkeypatch, method):
    monkeypatch.setattr(ellipsoid, "datetime", FrozenClock)
    stamp = method(0, 45, 0, None, None, None, None, None, None)["TimeStamp"]
    assert stamp["UTC"] == "2031-05-06 07:08:09+00:00"  # whole seconds only
    stamp = method(0, 45, 0, 2024, None, 1, 0, None, 0.25)["TimeStamp"]
    assert stamp["UTC"] == "2024-05-01 00:08:00.250000+00:00"


def test_results_do_not_depend_on_the_date_time_objects(monkeypatch):
    """With the module's `datetime` replaced by a subclass every instant goes
    through date-time objects; the numbers and texts stay the same."""
    plain = Astronomy.sun(*WORKED), Astronomy.moon(*PLACE, 0, 2024, 7, 22, 14, 0, 0)
    monkeypatch.setattr(ellipsoid, "datetime", FrozenClock)
    assert (Astronomy.sun(*WORKED), Astronomy.moon(*PLACE, 0, 2024, 7, 22, 14, 0, 0)) == plain
