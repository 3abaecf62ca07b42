"""Repeated Astronomy calls, on their main and error paths, keep memory flat."""
import datetime as dt
from decimal import Decimal
from fractions import Fraction

import pytest
from conftest import raising
import pytz

from models.ellipsoid import Astronomy


class Overridden(Astronomy):
    """Sends every inner call through Python objects."""

    @staticmethod
    def JulianToUTC(julian=2440587.5):
        return Astronomy.JulianToUTC(julian)

    @classmethod
    def _Astronomy__sunCoords(cls, d):
        return Astronomy._Astronomy__sunCoords(d)


WHEN = dt.datetime(2024, 7, 22, 4, tzinfo=pytz.utc)
CALLS = {
    "sun": lambda: Astronomy.sun(101.75, 36.6, 2222, 2024, 7, 22, 4, 0, 0.5),
    "sun without events": lambda: Astronomy.sun(0, 89.0, 0, 2024, 12, 21),
    "sun through overrides": lambda: Overridden.sun(101.75, 36.6, 0, 2024, 7, 22, 4),
    "moon": lambda: Astronomy.moon(101.75, 36.6, 0, 2024, 7, 22, 14),
    "moon through overrides": lambda: Overridden.moon(10, 62, 0, 2024, 3, 5),
    "satellite": lambda: Astronomy.geostationarySatellite(101.75, -36.6, 2222, 140),
    "calendar": lambda: (Astronomy.UTCtoJulian((2000, 1, 1, 12, 0, 0)), Astronomy.UTCtoJulian(WHEN),
                         Astronomy.UTCtoJulian("2000-01-01 12:00:00Z"), Astronomy.JulianToUTC(2460513.7)),
    "helpers": lambda: (Astronomy._Astronomy__sunCoords(8968.7), Astronomy._Astronomy__to2000Year(WHEN)),
    "numbers of other types": lambda: (Astronomy._Astronomy__sunCoords(0), Astronomy._Astronomy__siderealTime(1, 1j),
                                       Astronomy._Astronomy__eclipticLongitude(Fraction(1)),
                                       Astronomy.UTCtoJulian((Fraction(4001, 2), 3, 1, 0, 0, 0))),
    "errors": lambda: [raising(c)() for c in (
        lambda: Astronomy.sun(200, 0), lambda: Astronomy.moon(0, 0, 0, 2024, 13),
        lambda: Astronomy.moon(0, 0, 0, 2024, 1.0), lambda: Astronomy.sun(0, 0, 0, 2024, 2, 30),
        lambda: Astronomy.UTCtoJulian((2000, None, 1, 0, 0, 0)), lambda: Astronomy.UTCtoJulian(dt.datetime(2000, 1, 1)),
        lambda: Astronomy.JulianToUTC(float("nan")), lambda: Astronomy._Astronomy__siderealTime("x", 0),
        lambda: Astronomy.geostationarySatellite(0, 91), lambda: Astronomy.UTCtoJulian((Decimal(2000), 3, 1, 0, 0, 0)),
        lambda: Astronomy.UTCtoJulian((float("nan"), 3, 1, 0, 0, 0)), lambda: Astronomy._Astronomy__solarMeanAnomaly(Decimal(1)))],
}


@pytest.mark.parametrize("name", list(CALLS))
def test_memory_stays_flat(memory_growth, name):
    repeats = 10000 if name in ("satellite", "helpers") else 2000  # 2000 leaked floats would be 48 KB
    grown = memory_growth(CALLS[name], times=repeats)
    assert grown < 16 * 1024, f"{name}: {grown} bytes kept after {repeats} calls"
