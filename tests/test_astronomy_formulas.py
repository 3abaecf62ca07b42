"""Astronomy's class constants and private formulas, and calls through the class."""
import datetime as dt
import math
from decimal import Decimal
from fractions import Fraction

import pytest
import pytz

from models.ellipsoid import Astronomy

A = Astronomy
UTC = pytz.timezone("UTC")
PLACE = (101.75232400194169, 36.61087110483754)


def test_constants():
    assert A._rad == 0.017453292519943295
    assert A._alfa == 0.40909994067971484
    assert A._J20000101 == 2451545 and type(A._J20000101) is int
    assert [float(row[0]) for row in A._sunshine] == [-0.833, -0.3, -6.0, -12.0, -18.0, 6.0]
    assert [row[1:] for row in A._sunshine] == [
        ["sunrise", "sunset"], ["sunriseEnd", "sunsetStart"], ["dawn", "dusk"],
        ["nauticalDawn", "nauticalDusk"], ["nightEnd", "night"], ["morning", "evening"]]


@pytest.mark.parametrize(
    "call, expected",
    [
        (lambda: A._Astronomy__to2000Year(dt.datetime(2000, 1, 1, 12, tzinfo=UTC)), 0.0),
        (lambda: A._Astronomy__to2000Year(dt.datetime(1970, 1, 1, tzinfo=UTC)), -10957.5),
        (lambda: A._Astronomy__solarMeanAnomaly(0), 6.240059966692059),
        (lambda: A._Astronomy__eclipticLongitude(6.240059966692059), 11.17677415428207),
        (lambda: A._Astronomy__sunCoords(0), (-0.40201257585997147, -1.3737009872343342)),
        (lambda: A._Astronomy__siderealTime(0, 0), 4.889714432387314),
        (lambda: A._Astronomy__siderealTime(1, 0), 11.190102114826932),
        (lambda: A._Astronomy__declination(0, 0), 0.0),
        (lambda: A._Astronomy__rightAscension(0, 0), 0.0),
        (lambda: A._Astronomy__declination(math.pi / 2, 0), A._alfa),
        (lambda: A._Astronomy__rightAscension(math.pi / 2, 0), math.pi / 2),
        (lambda: A._Astronomy__azimuth(0, 0.5, 0.1), 0.0),  # due south
        (lambda: A._Astronomy__azimuth(0, 0.1, 0.5), math.pi),  # due north
        (lambda: A._Astronomy__altitude(0, 0.5, 0.1), 1.1707963267948969),
        # the body in the zenith: the arc sine argument rounds to one step
        # above 1 and is clamped
        (lambda: A._Astronomy__altitude(0.0, 0.4762433694416699, 0.4762433694416699), math.pi / 2),
        (lambda: A._Astronomy__solarMeanAnomaly(math.nan), math.nan),
        # numbers of other types meet the operators as the host's objects
        (lambda: A._Astronomy__solarMeanAnomaly(Fraction(0)), 6.240059966692059),
        (lambda: A._Astronomy__siderealTime(1, 1j), 11.190102114826932 - 1j),
        (lambda: A._Astronomy__siderealTime(1j, 0), 4.889714432387314 + 6.3003876824396166j),
        (lambda: A._Astronomy__eclipticLongitude(Fraction(6240059966692059, 10**15)), 11.17677415428207),
    ],
)
def test_formula_values(call, expected):
    got = call()
    if isinstance(expected, float) and math.isnan(expected):
        assert math.isnan(got)
    else:
        assert got == expected
        assert type(got) is type(expected)


def test_a_whole_chain_gives_the_worked_sun_position():
    d = A._Astronomy__to2000Year(dt.datetime(2024, 7, 22, 4, tzinfo=UTC))
    assert d == 8968.666666666511
    lw = -PLACE[0] * A._rad
    phi = A._rad * PLACE[1]
    dec, ra = A._Astronomy__sunCoords(d)
    h = A._Astronomy__siderealTime(d, lw) - ra
    assert 180 + A._Astronomy__azimuth(h, phi, dec) / A._rad == 127.74113964795328
    assert A._Astronomy__altitude(h, phi, dec) / A._rad == 66.12070428489565


def test_private_names_and_signatures():
    f = A.__dict__["_Astronomy__sunCoords"]
    assert isinstance(f, classmethod)
    assert f.__func__.__name__ == "__sunCoords"
    assert f.__func__.__qualname__ == "Astronomy.__sunCoords"
    assert f.__func__.__doc__ is None


@pytest.mark.parametrize(
    "call, error, message",
    [
        (lambda: A._Astronomy__rightAscension(1), TypeError,
         r"__rightAscension\(\) takes exactly 3 positional arguments \(2 given\)"),
        (lambda: A._Astronomy__declination("x", 0), TypeError, "must be real number, not str"),
        (lambda: A._Astronomy__siderealTime("x", 0), TypeError, "can't multiply sequence by non-int of type 'float'"),
        (lambda: A._Astronomy__siderealTime(0, "x"), TypeError,
         r"unsupported operand type\(s\) for -: 'float' and 'str'"),
        (lambda: A._Astronomy__solarMeanAnomaly(None), TypeError,
         r"unsupported operand type\(s\) for \*: 'float' and 'NoneType'"),
        (lambda: A._Astronomy__azimuth(None, 0, 0), TypeError, "must be real number, not NoneType"),
        (lambda: A._Astronomy__eclipticLongitude(math.inf), ValueError, "math domain error"),
        (lambda: A._Astronomy__to2000Year(dt.datetime(2000, 1, 1)), Exception, "should be UTC time zone"),
        (lambda: A._Astronomy__solarMeanAnomaly(Decimal(1)), TypeError,
         r"unsupported operand type\(s\) for \*: 'float' and 'decimal.Decimal'"),
        (lambda: A._Astronomy__siderealTime(0, Decimal(1)), TypeError,
         r"unsupported operand type\(s\) for -: 'float' and 'decimal.Decimal'"),
        (lambda: A._Astronomy__eclipticLongitude(Decimal(1)), TypeError,
         r"unsupported operand type\(s\) for \+: 'decimal.Decimal' and 'float'"),
        (lambda: A._Astronomy__eclipticLongitude(1j), TypeError, "must be real number, not complex"),
        (lambda: A._Astronomy__sunCoords(Decimal(1)), TypeError,
         r"unsupported operand type\(s\) for \*: 'float' and 'decimal.Decimal'"),
    ],
)
def test_formula_errors(call, error, message):
    with pytest.raises(error, match=message):
        call()


class Shifted(Astronomy):
    """Rebinds a constant and a formula: calls through it must see both."""

    _J20000101 = 2451545.5

    @classmethod
    def _Astronomy__solarMeanAnomaly(cls, d):
        return 0.0


def test_calls_go_through_the_class():
    when = dt.datetime(2000, 1, 1, 12, tzinfo=UTC)
    assert Shifted._Astronomy__to2000Year(when) == -0.5
    mean = A._Astronomy__eclipticLongitude(0.0)
    expected = (A._Astronomy__declination(mean, 0), A._Astronomy__rightAscension(mean, 0))
    assert Shifted._Astronomy__sunCoords(123.0) == expected
    # a plain subclass computes exactly as the class itself
    class Plain(Astronomy):
        pass
    args = (*PLACE, 2222, 2024, 7, 22, 4, 0, 0)
    assert Plain.sun(*args) == A.sun(*args)
    assert Shifted.sun(*args)["Azimuth"] != A.sun(*args)["Azimuth"]


def test_override_of_the_calendar_reaches_the_sun_texts():
    class Later(Astronomy):
        @staticmethod
        def JulianToUTC(julian=2440587.5):
            return Astronomy.JulianToUTC(julian + 1)

    args = (*PLACE, 0, 2024, 7, 22, 4, 0, 0)
    assert Later.sun(*args)["Phase"]["noon"] == "2024-07-23 05:20:33.406157+00:00"
    assert A.sun(*args)["Phase"]["noon"] == "2024-07-22 05:20:33.406157+00:00"


def test_calendar_override_meets_the_events_in_list_order():
    seen = []

    class Watch(Astronomy):
        @staticmethod
        def JulianToUTC(julian=2440587.5):
            seen.append(julian)
            return Astronomy.JulianToUTC(julian)

    phase = Watch.sun(*PLACE, 0, 2024, 7, 22, 4, 0, 0)["Phase"]
    name_of = {text: name for name, text in phase.items()}
    order = [name_of[str(Astronomy.JulianToUTC(j))] for j in seen]
    assert order == ["noon", "midnight"] + [name for row in Astronomy._sunshine for name in row[1:]]
    assert phase == Astronomy.sun(*PLACE, 0, 2024, 7, 22, 4, 0, 0)["Phase"]


def test_override_of_the_table_changes_the_events():
    class Short(Astronomy):
        _sunshine = [["-0.833", "up", "down"]]

    phase = Short.sun(*PLACE, 0, 2024, 7, 22, 4, 0, 0)["Phase"]
    assert list(phase) == ["midnight", "up", "noon", "down"]


def test_sun_coords_hands_the_day_count_on_as_given():
    seen = []

    class Watch(Astronomy):
        @classmethod
        def _Astronomy__solarMeanAnomaly(cls, d):
            seen.append(d)
            return Astronomy._Astronomy__solarMeanAnomaly(d)

    assert Watch._Astronomy__sunCoords(0) == A._Astronomy__sunCoords(0.0)
    assert seen == [0] and type(seen[0]) is int


class NoRad(Astronomy):
    _rad = 0


@pytest.mark.parametrize(
    "call",
    [
        lambda: NoRad.sun(*PLACE, 0, 2024, 7, 22, 4),
        lambda: NoRad.moon(*PLACE, 0, 2024, 7, 22, 14),
        lambda: NoRad.geostationarySatellite(*PLACE),
    ],
)
def test_radians_to_degrees_divides_as_the_host(call):
    """Results are radians over cls._rad: a class whose _rad is 0 meets the
    host's float division by zero, not an infinite angle."""
    with pytest.raises(ZeroDivisionError, match="float division by zero"):
        call()
