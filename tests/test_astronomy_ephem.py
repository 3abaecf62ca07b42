"""Sun and moon cross-checked with ephem, an independent ephemeris."""
import datetime as dt
import math

import ephem
import pytest

from models.ellipsoid import Astronomy

# mid-latitude places and instants in both hemispheres and all seasons
SKIES = [
    (101.75232400194169, 36.61087110483754, (2024, 7, 22, 4)),
    (101.75232400194169, 36.61087110483754, (2024, 7, 22, 14)),
    (-74.006, 40.7128, (2024, 1, 15, 17)),
    (13.405, 52.52, (2024, 3, 20, 11)),
    (151.2093, -33.8688, (2024, 12, 1, 2)),
    (-58.3816, -34.6037, (2023, 6, 10, 15)),
    (2.3522, 48.8566, (2025, 10, 5, 12)),
    (139.6917, 35.6895, (2024, 9, 1, 3)),
    (37.6173, 55.7558, (2024, 5, 5, 20)),
]
# the sun's altitude (degrees) at each event of the day-phase table
ALTITUDE = {name: float(row[0]) for row in Astronomy._sunshine for name in row[1:]}
RISING = {row[1] for row in Astronomy._sunshine}


def observer(longitude, latitude, moment, pressure=1010.0):
    o = ephem.Observer()
    o.lon, o.lat = str(longitude), str(latitude)
    o.elevation = 0
    o.pressure = pressure
    o.date = ephem.Date(moment)
    return o


def separation(az1, alt1, az2, alt2):
    az1, alt1, az2, alt2 = map(math.radians, (az1, alt1, az2, alt2))
    c = math.sin(alt1) * math.sin(alt2) + math.cos(alt1) * math.cos(alt2) * math.cos(az1 - az2)
    return math.degrees(math.acos(max(-1.0, min(1.0, c))))


def moment_of(text):
    return dt.datetime.fromisoformat(text).replace(tzinfo=None)


# ---- the sun -----------------------------------------------------------------------

@pytest.mark.parametrize("longitude, latitude, fields", SKIES)
def test_sun_position(longitude, latitude, fields):
    result = Astronomy.sun(longitude, latitude, 0, *fields)
    sun = ephem.Sun(observer(longitude, latitude, dt.datetime(*fields), pressure=0))  # geometric
    assert separation(result["Azimuth"], result["Altitude"], math.degrees(sun.az), math.degrees(sun.alt)) < 0.5


@pytest.mark.parametrize("longitude, latitude, fields", SKIES)
def test_sun_day_phases(longitude, latitude, fields):
    phase = Astronomy.sun(longitude, latitude, 0, *fields)["Phase"]
    noon = moment_of(phase["noon"])
    for name, text in phase.items():
        if text is None:  # the sun never reaches that altitude: neither does ephem's
            o = observer(longitude, latitude, noon - dt.timedelta(hours=12), pressure=0)
            o.horizon = str(ALTITUDE[name])
            with pytest.raises(ephem.CircumpolarError):
                (o.next_rising if name in RISING else o.next_setting)(ephem.Sun(), use_center=True)
            continue
        ours = moment_of(text)
        o = observer(longitude, latitude, ours - dt.timedelta(hours=2), pressure=0)
        sun = ephem.Sun()
        if name == "noon":
            theirs = o.next_transit(sun)
        elif name == "midnight":
            theirs = o.next_antitransit(sun)
        else:
            o.horizon = str(ALTITUDE[name])
            step = o.next_rising if name in RISING else o.next_setting
            theirs = step(sun, use_center=True)
        assert abs(theirs.datetime() - ours) < dt.timedelta(minutes=5), name


# ---- the moon ----------------------------------------------------------------------

def geocentric_sky(o, moon):
    """ephem's geocentric moon in the observer's sky, unrefracted (degrees):
    the moon's formulas are geocentric by design, so its parallax (up to a
    degree) is left out of the comparison."""
    hour = float(o.sidereal_time()) - float(moon.g_ra)
    phi, dec = float(o.lat), float(moon.g_dec)
    alt = math.asin(math.sin(phi) * math.sin(dec) + math.cos(phi) * math.cos(dec) * math.cos(hour))
    az = math.atan2(math.sin(hour), math.cos(hour) * math.sin(phi) - math.tan(dec) * math.cos(phi)) + math.pi
    return math.degrees(az), math.degrees(alt)


def unrefracted(altitude):
    """Takes the module's refraction (Saemundsson's; the horizon's value
    below it) back out of an altitude in degrees."""
    h = math.radians(altitude)
    geometric = h
    for _ in range(5):
        g = max(geometric, 0.0)
        geometric = h - 0.0002967 / math.tan(g + 0.00312536 / (g + 0.08901179))
    return math.degrees(geometric)


@pytest.mark.parametrize("longitude, latitude, fields", SKIES)
def test_moon_position_distance_and_fraction(longitude, latitude, fields):
    result = Astronomy.moon(longitude, latitude, 0, *fields)
    o = observer(longitude, latitude, dt.datetime(*fields))
    moon = ephem.Moon(o)
    az, alt = geocentric_sky(o, moon)
    assert separation(result["Azimuth"], unrefracted(result["Altitude"]), az, alt) < 3
    # as an observer sees it: the parallax and the refraction besides
    assert separation(result["Azimuth"], result["Altitude"], math.degrees(moon.az), math.degrees(moon.alt)) < 4
    assert abs(result["Distance"] - moon.earth_distance * ephem.meters_per_au / 1000) < 8000
    assert abs(result["Phase"]["fraction"] - moon.moon_phase) < 0.03


@pytest.mark.parametrize("longitude, latitude, fields", SKIES)
def test_moon_rise_and_set(longitude, latitude, fields):
    moment = dt.datetime(*fields)
    phase = Astronomy.moon(longitude, latitude, 0, *fields)["Phase"]
    o = observer(longitude, latitude, moment)
    for key, step in (("Rise", o.next_rising), ("Set", o.next_setting)):
        theirs = step(ephem.Moon()).datetime()
        if phase[key] is None:
            # none within the window, give or take the tolerance at its end
            assert theirs - moment > dt.timedelta(hours=23, minutes=40), key
        else:
            assert abs(theirs - moment_of(phase[key])) < dt.timedelta(minutes=20), key
