"""Projection.angle: the worked table, and a differential check of the
linear scanners against the host's `re` with the three angle patterns."""
import math
import re

import pytest
from hypothesis import given, settings
from hypothesis import strategies as st

from models.ellipsoid import Projection

DECIMAL = re.compile(r"^\s*([+-]?)([0-3]?[0-9]{1,2}((\.\d*)|()))\s*(度|°)?\s*$")
PACKED = re.compile(r"^\s*([\-+]?)([0-3]?[0-9]{1,2})(([0-5][0-9])|(60))((([0-5][0-9])|(60))((\.\d*)|()))(度|°)?\s*$")
SYMBOL = re.compile(r"^\s*([\-+]?)(([0-3]?\d{1,2})[°度])?((([0-5]?\d)|(60))[′分])?"
                    r"(((([0-5]?\d)|(60))((\.\d*)|()))[″秒])?\s*$")


def model_dms(dms):
    """The text-to-degrees direction written with the host's re."""
    text = str(dms)
    m = DECIMAL.search(text)
    if m:
        value = float(m.group(2)) * (-1 if m.group(1) == "-" else 1)
    else:
        m = PACKED.search(text)
        if m:
            d, mi, s = int(m.group(2)), int(m.group(3)), float(m.group(6))
        else:
            m = SYMBOL.search(text)
            if not m:
                return "Invalid [dms] parameter."
            d = int(m.group(3)) if m.group(3) else 0
            mi = int(m.group(5)) if m.group(5) else 0
            s = float(m.group(9)) if m.group(9) else 0.0
        value = (-1 if m.group(1) == "-" else 1) * (d + mi / 60.0 + s / 3600.0)
    if abs(value) > 360:
        return "[{}] should be between [-360 ～ +360] in [dms] parameter.".format(dms)
    return value


def outcome(fn, *args, **kwargs):
    try:
        return fn(*args, **kwargs)
    except Exception as e:  # noqa: BLE001 - the message is the outcome
        assert type(e) is Exception
        return str(e)


def same(a, b):
    if isinstance(a, float) and isinstance(b, float):
        return a == b and math.copysign(1, a) == math.copysign(1, b)
    return a == b


@pytest.mark.parametrize("deg, digit, text", [
    (120.5, None, "120°30′0.0″"), (-120.5, None, "-120°30′0.0″"), ("+12.5", None, "12°30′0.0″"),
    (-0.0, None, "-0°0′0.0″"), (360, None, "360°0′0.0″"),
    (120.123456, None, "120°7′24.441600000016024″"), (120.123456, 2, "120°7′24.44″"),
    (120.123456, 0, "120°7′24.0″"), (120.123456, "-3", "120°7′24.442″"),
    (120.5125, None, "120°30′45.00000000001023″"), (120.5125, 6, "120°30′45.0″"),
    (359.9999999999999, None, "359°59′59.99999999959073″"), (359.9999999999999, 2, "359°59′60.0″"),
    (0.1 + 0.2, None, "0°18′2.2737367544323206e-13″"), ("0.00001", None, "0°0′0.036000000000000004″"),
    ("12.", None, "12°0′0.0″"), (" 12.5 ° ", None, "12°30′0.0″"), ("12.5度", None, "12°30′0.0″"),
])
def test_degrees_to_text(deg, digit, text):
    assert Projection.angle(deg, "ignored", digit) == text


@pytest.mark.parametrize("dms, digit, value", [
    (120.5, None, 120.5), ("120.5", None, 120.5), ("-120.5°", None, -120.5),
    ("1203045", None, 120.5125), ("1203045.5", None, 120.51263888888889), ("12345", None, 1.3958333333333333),
    ("1206000", None, 121.0), ("120°30′45″", None, 120.5125), ("120度30分45秒", None, 120.5125),
    ("-120°30′45.5″", None, -120.51263888888889), ("30′", None, 0.5), ("45″", None, 0.0125),
    ("120°60′", None, 121.0), ("0°0′60″", None, 0.016666666666666666), ("1°2′3″", 3, 1.034),
    ("", None, 0.0), ("  ", None, 0.0), ("-", None, -0.0), ("١٢°", None, 12.0),
])
def test_text_to_degrees(dms, digit, value):
    assert same(Projection.angle(dms=dms, digit=digit), value)


@pytest.mark.parametrize("kwargs, message", [
    ({"deg": 361}, "[361.0] should be between [-360 ～ +360] in [deg] parameter."),
    ({"deg": -370.5}, "[370.5] should be between [-360 ～ +360] in [deg] parameter."),
    ({"deg": 400}, "Invalid [deg] parameter."), ({"deg": 0.00001}, "Invalid [deg] parameter."),
    ({"deg": True}, "Invalid [deg] parameter."), ({"deg": "abc", "dms": "12°"}, "Invalid [deg] parameter."),
    ({"dms": "1203"}, "Invalid [dms] parameter."), ({"dms": "120° 30′"}, "Invalid [dms] parameter."),
    ({"dms": "120°30'"}, "Invalid [dms] parameter."),
    ({"dms": "399°"}, "[399°] should be between [-360 ～ +360] in [dms] parameter."),
    ({"dms": 370.5}, "[370.5] should be between [-360 ～ +360] in [dms] parameter."),
    ({}, "Invalid parameter."),
])
def test_angle_errors(kwargs, message):
    assert outcome(Projection.angle, **kwargs) == message


def test_digit_is_converted_after_the_angle():
    with pytest.raises(ValueError):
        Projection.angle(120.5, digit="2.5")
    assert outcome(Projection.angle, 400, digit="2.5") == "Invalid [deg] parameter."


@pytest.mark.parametrize("text", [
    "12" + " " * 100_000 + "x", " " * 100_000 + "1", "1" + " " * 100_000, "1°" + "\u3000" * 100_000 + "x",
    "1234567" + " " * 100_000 + ".",
])
def test_long_blank_runs(text):
    # The patterns backtrack quadratically here; the scanners read each
    # character a few times, so these return at once with the same answer.
    assert same(outcome(Projection.angle, dms=text), model_dms(text[:50] + text[-50:]))


ALPHABET = "0123456789٣.+-  \u3000\n\t°度′分″秒'x"


@settings(max_examples=3000, deadline=None)
@given(st.text(alphabet=ALPHABET, max_size=14))
def test_scanners_agree_with_re(text):
    assert same(outcome(Projection.angle, dms=text), model_dms(text))


@settings(max_examples=1000, deadline=None)
@given(st.from_regex(r"\s{0,2}[+-]?\d{1,7}(\.\d{0,3})?[°度′分″秒]?\s{0,2}", fullmatch=True))
def test_scanners_agree_with_re_on_near_misses(text):
    assert same(outcome(Projection.angle, dms=text), model_dms(text))
