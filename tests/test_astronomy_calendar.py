"""Astronomy.UTCtoJulian and Astronomy.JulianToUTC."""
import datetime as dt
import math
from decimal import Decimal
from fractions import Fraction

import pytest
import pytz

from models.ellipsoid import Astronomy

UTC = pytz.timezone("UTC")
to_julian = Astronomy.UTCtoJulian
to_utc = Astronomy.JulianToUTC


def utc(*fields):
    return dt.datetime(*fields, tzinfo=UTC)


@pytest.mark.parametrize(
    "fields, julian",
    [
        ((), 2440587.5),
        ((2000, 1, 1, 12, 0, 0), 2451545.0),
        ((1582, 10, 15), 2299160.5),  # first Gregorian day
        ((1582, 10, 4), 2299159.5),  # last Julian day
        ((1582, 10, 10), 2299165.5),  # in the gap: counted as Julian
        ((1583, 1, 1), 2299238.5),  # corrected on the shifted fields
        ((1582, 1, 1), 2298883.5),
        ((2024, 2, 29), 2460369.5),
        ((2024, 3, 1), 2460370.5),
        ((1, 1, 1), 1721423.5),
        ((9999, 12, 31), 5373483.5),
        ((100, 2, 28), 1757640.5),
        ((100, 2, 29), 1757641.5),  # Julian leap day the date-time class lacks
        ((1970, 1, 1, 0, 0, 1), 2440587.500011574),
        ((1970, 1, 1, 18, 45, 30), 2440588.281597222),
        ((1999, 12, 31, 23, 59, 59.999999), 2451544.5),
        ((1970, 1, 1, 24), 2440588.5),  # no range tests
        ((1970, 1, 1, 0, 0, 86400), 2440588.5),
        ((1970, 13), 2440952.5),
        ((-4712, 1, 1, 12), 1.0),  # truncation toward zero
        ((2000.9, 1, 1, 12), 2451545.0),  # a real year alone is truncated
        ((True,), 1721423.5),  # a truth value as year counts as 1
        ((2000, 1, 1, 12, 0, True), 2451545.0000115740),
    ],
)
def test_utc_to_julian(fields, julian):
    assert to_julian(*fields) == julian


@pytest.mark.parametrize(
    "julian, expected",
    [
        (2440587.5, utc(1970, 1, 1)),
        (2451545.0, utc(2000, 1, 1, 12)),
        (2451558.5, utc(2000, 1, 15)),
        (2299160.5, utc(1582, 10, 15)),
        (2299159.5, utc(1582, 10, 4)),
        (2299165.5, utc(1582, 10, 20)),
        (2299160.0, utc(1582, 10, 4, 12)),
        (2460369.5, utc(2024, 2, 29)),
        (2440587.500011574, utc(1970, 1, 1, 0, 0, 0, 999994)),
        (2440588.281597222, utc(1970, 1, 1, 18, 45, 29, 999998)),
    ],
)
def test_julian_to_utc(julian, expected):
    got = to_utc(julian)
    assert got == expected
    assert type(got) is dt.datetime and got.tzinfo is UTC


def test_defaults():
    assert to_utc() == utc(1970, 1, 1) and to_utc().tzinfo is UTC
    assert to_julian.__defaults__ == (1970, 1, 1, 0, 0, 0.0)
    assert to_utc.__defaults__ == (2440587.5,)


def test_every_day_comes_back():
    """Every day of the years 1 to 9999 at 00:00 goes round unchanged, but
    for the ten days that the calendar switch skipped."""
    day = dt.date(1, 1, 1)
    last = dt.date(9999, 12, 31)
    one = dt.timedelta(days=1)
    gap = (dt.date(1582, 10, 5), dt.date(1582, 10, 14))
    while True:
        if not gap[0] <= day <= gap[1]:
            back = to_utc(to_julian(day.year, day.month, day.day))
            assert (back.year, back.month, back.day, back.hour, back.minute) == (day.year, day.month, day.day, 0, 0)
        if day == last:
            break
        day += one


@pytest.mark.parametrize("year", [100, 1000, 1500])
def test_julian_leap_day_refused_by_datetime(year):
    with pytest.raises(ValueError, match="day is out of range for month"):
        to_utc(to_julian(year, 2, 29))


@pytest.mark.parametrize(
    "julian, error, message",
    [
        (1721422.5, ValueError, "year 0 is out of range"),
        (5373484.5, ValueError, "year 10000 is out of range"),
        (math.nan, ValueError, "cannot convert float NaN to integer"),
        (math.inf, OverflowError, "cannot convert float infinity to integer"),
        (-math.inf, OverflowError, "cannot convert float infinity to integer"),
        (1e300, OverflowError, "signed integer is greater than maximum"),
        (-1e300, OverflowError, "signed integer is less than minimum"),
    ],
)
def test_julian_to_utc_errors(julian, error, message):
    with pytest.raises(error, match=message):
        to_utc(julian)


def test_tuple_year_carries_the_date():
    assert to_julian((2000, 1, 1, 12, 0, 0), 5, 5, 5, 5, 5.0) == 2451545.0
    # a real year inside a tuple stays real: half a year after 2000-03-01
    assert to_julian((2000.5, 3, 1, 0, 0, 0)) == 2451786.5
    assert to_julian((2000, 3, 1, 0, 0, 0)) == 2451604.5
    assert to_julian((Fraction(4001, 2), 3, 1, 0, 0, 0)) == 2451786.5


@pytest.mark.parametrize(
    "year, error, message",
    [
        ((2000, 1, 1, 0, 0), ValueError, "need more than 5 values to unpack"),
        ((2000,), ValueError, "need more than 1 value to unpack"),
        ((), ValueError, "need more than 0 values to unpack"),
        ((2000, 1, 1, 0, 0, 0, 0), ValueError, r"too many values to unpack \(expected 6\)"),
        ((2000, 1.0, 1, 0, 0, 0), TypeError, "Expected int, got float"),
        ((2000, 1, 1, 0, True, 0), TypeError, "Expected int, got bool"),
        ((2000, 1, 1, 0, 0, "0"), TypeError, "must be real number, not str"),
        ((2000, None, 1, 0, 0, 0), TypeError, r"unsupported operand type\(s\) for \+: 'NoneType' and 'int'"),
        ((1582, None, 1, 0, 0, 0), TypeError, "'>' not supported between instances of 'NoneType' and 'int'"),
        ((1582, 10, None, 0, 0, 0), TypeError, "'>=' not supported between instances of 'NoneType' and 'int'"),
        ((2000, 3, None, 0, 0, 0), TypeError, r"unsupported operand type\(s\) for \+: 'int' and 'NoneType'"),
        ((2000, 3, 1, None, 0, 0), TypeError, r"unsupported operand type\(s\) for /: 'NoneType' and 'int'"),
        ((2000, 3, 1, 0, None, 0), TypeError, r"unsupported operand type\(s\) for /: 'NoneType' and 'int'"),
        ((None, 1, 1, 0, 0, 0), TypeError, r"unsupported operand type\(s\) for -: 'NoneType' and 'int'"),
        ((None, 3, 1, 0, 0, 0), TypeError, "'>' not supported between instances of 'NoneType' and 'int'"),
        # the year of a tuple meets int() and the operators as given
        ((math.nan, 3, 1, 0, 0, 0), ValueError, "cannot convert float NaN to integer"),
        ((math.nan, None, 1, 0, 0, 0), ValueError, "cannot convert float NaN to integer"),  # year term first
        ((math.inf, 3, 1, 0, 0, 0), OverflowError, "cannot convert float infinity to integer"),
        ((-math.inf, 1, 1, 0, 0, 0), OverflowError, "cannot convert float infinity to integer"),
        ((1.7e308, 3, 1, 0, 0, 0), OverflowError, "cannot convert float infinity to integer"),
        ((Decimal("2000"), 3, 1, 0, 0, 0), TypeError,
         r"unsupported operand type\(s\) for \*: 'float' and 'decimal.Decimal'"),
        ((Decimal("1582"), None, 1, 0, 0, 0), TypeError, "'>' not supported between instances of 'NoneType' and 'int'"),
        ((1j, 1, 1, 0, 0, 0), TypeError, "'>' not supported between instances of 'complex' and 'int'"),
        ([2000], TypeError, "int\\(\\) argument must be"),
        (None, TypeError, "int\\(\\) argument must be"),
        (dt.date(2000, 1, 1), TypeError, "int\\(\\) argument must be"),
        ("not a date", ValueError, "Unknown string format"),
    ],
)
def test_year_forms_refused(year, error, message):
    with pytest.raises(error, match=message):
        to_julian(year)


def test_argument_tests_run_even_with_a_tuple():
    with pytest.raises(TypeError, match=r"Argument 'month' has incorrect type \(expected int, got float\)"):
        to_julian((2000, 1, 1, 12, 0, 0), 1.0)
    with pytest.raises(TypeError, match=r"Argument 'day' has incorrect type \(expected int, got bool\)"):
        to_julian(2000, 1, True)
    with pytest.raises(TypeError, match="must be real number, not str"):
        to_julian(2000, 1, 1, 0, 0, "0")


def test_datetime_year():
    assert to_julian(utc(2000, 1, 1, 12, 0, 0, 500000)) == 2451545.0  # microseconds dropped
    assert to_julian("2000-01-01 12:00:00Z") == 2451545.0  # parsed text naming UTC


@pytest.mark.parametrize(
    "year, shown",
    [
        (dt.datetime(2000, 1, 1, 12), "2000-01-01 12:00:00"),
        (dt.datetime(2000, 1, 1, 12, tzinfo=dt.timezone(dt.timedelta(hours=8))), "2000-01-01 12:00:00+08:00"),
        ("2000-01-01", "2000-01-01 00:00:00"),
    ],
)
def test_datetime_must_be_utc(year, shown):
    with pytest.raises(Exception) as info:
        to_julian(year)
    assert type(info.value) is Exception
    assert str(info.value) == f"[{shown}] should be UTC time zone in [year] parameter."


def test_datetime_subclass_is_read_as_a_number():
    class Stamp(dt.datetime):
        pass

    with pytest.raises(TypeError, match="int\\(\\) argument must be"):
        to_julian(Stamp(2000, 1, 1, tzinfo=UTC))
