"""MapGrid.parse: every spelling of the worked numbers, the messages, and the
patterns' host semantics (Unicode blanks and digits, case folding, lines)."""
import pytest

from models.ellipsoid import MapGrid

import mapgrid_model as model
from conftest import raises_message


def box(n, s, w, e):
    return {"north": n, "south": s, "west": w, "east": e}


J50 = {"scale": 1000000, "boundary": box(40, 36, 114, 120)}


@pytest.mark.parametrize("code, expected", [
    *[(c, J50) for c in ["J50", "J-50", "NJ50", "nj-50", " j - 50 ", "J-50\n", "J50\nD001001"]],
    ("SJ50", {"scale": 1000000, "boundary": box(-36, -40, 114, 120)}),
    (" s j50", {"scale": 1000000, "boundary": box(-36, -40, 114, 120)}),
    ("N50", {"scale": 1000000, "boundary": box(56, 52, 114, 120)}),
    ("S50", {"scale": 1000000, "boundary": box(76, 72, 114, 120)}),
    ("SN50", {"scale": 1000000, "boundary": box(-52, -56, 114, 120)}),
    ("W60", {"scale": 1000000, "boundary": box(92, 88, 174, 180)}),
    ("J50\nJ-51", {"scale": 1000000, "boundary": box(40, 36, 120, 126)}),  # hyphenated form first
    ("J50D001005", {"scale": 100000, "boundary": box(40.0, 39.666666666666664, 116.0, 116.5)}),
    ("j50d 001 005", {"scale": 100000, "boundary": box(40.0, 39.666666666666664, 116.0, 116.5)}),
    ("xyz\nJ50D001001", {"scale": 100000, "boundary": box(40.0, 39.666666666666664, 114.0, 114.5)}),
    ("J50B001002", {"scale": 500000, "boundary": box(40.0, 38.0, 117.0, 120.0)}),
    ("J50K00010001", {"scale": 500, "boundary": box(40.0, 39.998263888888886, 114.0, 114.00260416666667)}),
    ("J-60K23042304", {"scale": 500, "boundary": box(36.001736111111114, 36.0, 179.99739583333334, 180.0)}),
    ("SI21G063026", {"scale": 10000, "boundary": box(-34.583333333333336, -34.625, -58.4375, -58.375)}),
    ("J50G003037", {"scale": 10000, "boundary": box(39.916666666666664, 39.875, 116.25, 116.3125)}),
    ("J50F002019", {"scale": 25000, "boundary": box(39.91666666666667, 39.833333333333336, 116.25, 116.375)}),
    ("J51E024001", {"scale": 50000, "boundary": box(36.166666666666664, 36.0, 120.0, 120.25)}),
    ("J50D\uff10\uff10\uff11\uff10\uff10\uff15", {"scale": 100000, "boundary": box(40.0, 39.666666666666664, 116.0, 116.5)}),
    ("J-50-B", {"scale": 500000, "boundary": box(40.0, 38.0, 117.0, 120.0)}),
    ("J-50-D", {"scale": 500000, "boundary": box(38.0, 36.0, 117.0, 120.0)}),
    ("J-50-144", {"scale": 100000, "boundary": box(36.333333333333336, 36.0, 119.5, 120.0)}),
    ("J-50-(1)", {"scale": 200000, "boundary": box(40.0, 39.333333333333336, 114.0, 115.0)}),
    ("J-50-(01)", {"scale": 200000, "boundary": box(40.0, 39.333333333333336, 114.0, 115.0)}),
    ("J-50-(7)", {"scale": 200000, "boundary": box(39.33333333333333, 38.666666666666664, 114.0, 115.0)}),
    ("J-50-(36)", {"scale": 200000, "boundary": box(36.666666666666664, 36.0, 119.0, 120.0)}),
    ("SJ-50-(1)", {"scale": 200000, "boundary": box(-36.0, -36.666666666666664, 114.0, 115.0)}),
    ("J-50-5-B", {"scale": 50000, "boundary": box(40.0, 39.833333333333336, 116.25, 116.5)}),
    ("J-50-5-D", {"scale": 50000, "boundary": box(39.83333333333333, 39.666666666666664, 116.25, 116.5)}),
    ("J-50-5-B-3", {"scale": 25000, "boundary": box(39.91666666666667, 39.833333333333336, 116.25, 116.375)}),
    ("J-50-1-A-1", {"scale": 25000, "boundary": box(40.0, 39.916666666666664, 114.0, 114.125)}),
    ("J-50-144-D-4", {"scale": 25000, "boundary": box(36.083333333333336, 36.0, 119.875, 120.0)}),
    ("SI-21-88-B", {"scale": 50000, "boundary": box(-34.333333333333336, -34.5, -58.25, -58.0)}),
])
def test_worked_values(code, expected):
    result = MapGrid.parse(code)
    assert result == expected
    assert list(result) == ["scale", "boundary"] and list(result["boundary"]) == ["north", "south", "west", "east"]
    kind = int if expected["scale"] == 1000000 else float
    assert all(type(v) is kind for v in result["boundary"].values())


# Old numbers answered as the new number of the same sheet.
@pytest.mark.parametrize("old, new", [
    ("J-50-A", "J50B001001"), ("J-50-a", "J50B001001"), ("J50-A", "J50B001001"), ("J-50-C", "J50B002001"),
    ("J-50-[1]", "J50C001001"), ("J-50-[4]", "J50C001004"), ("J-50-[5]", "J50C002001"), ("J-50-[16]", "J50C004004"),
    ("J-50-[07]", "J50C002003"), ("J-50 - [7]", "J50C002003"), ("J-50-[7]  ", "J50C002003"),
    ("J-50-[\uff13]", "J50C001003"),
    ("J-50-1", "J50D001001"), ("J-50-12", "J50D001012"), ("J-50-13", "J50D002001"), ("J-50-007", "J50D001007"),
    ("J-50-5-A", "J50E001009"), ("J-50-5-C", "J50E002009"),
    ("J-50-5-B-1", "J50F001019"), ("J-50-5-B-2", "J50F001020"), ("J-50-5-B-4", "J50F002020"),
    ("j-50-5-b-3", "J50F002019"), ("J-50-5 - b - 3", "J50F002019"), ("J-50-5-B -3", "J50F002019"),
    ("J-50-5-B- 3 ", "J50F002019"), ("J50-5-B-3", "J50F002019"), ("SI-21-88-B-2", "SI21F029016"),
    ("J-50-1-(1)", "J50G001001"), ("J-50-144-(64)", "J50G096096"), ("J-50-1-(9)", "J50G002001"),
    ("J-50-1-(07)", "J50G001007"), ("J-50-5-(21)", "J50G003037"), ("J-50-1 - (1) - a", "J50H001001"),
    ("J-50-1-(1)-a", "J50H001001"), ("J-50-1-(1)-A", "J50H001001"), ("J-50-1-(1)-d", "J50H002002"),
    ("J-50-1-(1)-a-3", "J50I001003"), ("J-50-1-(1)-a-4", "J50I002001"), ("J-50-1-(1)-a-9", "J50I003003"),
    ("J-50-1-(1)-a-1-2", "J50J00010002"), ("J-50-1-(1)-a-1-4", "J50J00020002"),
    ("J-50-1-(1)-a-1-1-4", "J50K00020002"), ("J-50-1-(1)-a-1-1-1-4", "J50K00010001"),
    ("J-50-1-(1)-a-1-1-1xyz", "J50K00010001"),
])
def test_old_numbers(old, new):
    assert MapGrid.parse(old) == MapGrid.parse(new)


IN_RANGE = "] should be between [1～{}] in [code] parameter."


@pytest.mark.parametrize("code, message", [
    *[(c, "Unable to recognize [code] parameter.") for c in ["J61", "J00", "J5", "", "Z50", "J" + " " * 1030 + "50"]],
    *[(c, "Invalid [code] parameter.") for c in [
        "*J50", "J050", "J50J001001", "J50B00010001", "J-50-E", "J-50-[123]", "J-50-(123)", "J-50-A-1", "J-50-B5",
        "J-50-[ 7 ]", "J-50-1445", "J-50-5-E", "J-50-1-(100)", "J-50-1-( 1)", "J-50-1-(1", "J-50-1-(1)a",
        "J-50-1-(1)-e", "J-50-1-(1)-a-0", "J-50-1-(1)-a-1-5", "\u013050", "\u212a50"]],
    ("J50D000005", "[000 005] should be greater than 0 in [code] parameter."),
    ("J50K99990001", "[9999" + IN_RANGE.format(2304)), ("J50K00019999", "[9999" + IN_RANGE.format(2304)),
    ("J50B003001", "[003" + IN_RANGE.format(2)), ("J50B001003", "[003" + IN_RANGE.format(2)),
    ("J50\u212a00010001", "[\u212a] should be one of [BCDEFGHIJK] in [code] parameter."),
    ("J-50-[0]", "[0" + IN_RANGE.format(16)), ("J-50-[17]", "[17" + IN_RANGE.format(16)),
    ("J-50-(00)", "[00" + IN_RANGE.format(36)), ("J-50-(37)", "[37" + IN_RANGE.format(36)),
    ("J-50-0", "[0" + IN_RANGE.format(144)), ("J-50-000", "[000" + IN_RANGE.format(144)),
    ("J-50-1450", "[145" + IN_RANGE.format(144)),
    ("J-50-1-(0)", "[0" + IN_RANGE.format(64)), ("J-50-1-(00)", "[00" + IN_RANGE.format(64)),
    ("J-50-1-(65)", "[65" + IN_RANGE.format(64)), ("J-50-1-(65)-a", "[65" + IN_RANGE.format(64)),
    *[(c, "[" + c + IN_RANGE.format(4)) for c in [
        "J-50-5-A-5", "J-50-5-A-0", "J-50-5-A1", "J-50-5-AB", "J-50-5-B-(3)", "J-50-5-A-1-2", "J-50-5-B-3x",
        " J-50-5-A-5"]],
])
def test_messages(code, message):
    raises_message(message, MapGrid.parse, code)


@pytest.mark.parametrize("code", ["J50", b"J50", None])
def test_type(code):
    if isinstance(code, str):
        assert MapGrid.parse(code=code) == J50
    else:
        with pytest.raises(TypeError, match="Argument 'code' has incorrect type"):
            MapGrid.parse(code)


def test_length_bound():
    assert MapGrid.parse(" " * 1021 + "J50") == J50
    with pytest.raises(Exception, match=r"^Unable to recognize \[code\] parameter\.$"):
        MapGrid.parse(" " * 1022 + "J50")


@pytest.mark.parametrize("code", ["\n" * 1024, "\n \t" * 341, " -" * 512, "J -" + "\n" * 1020])
def test_texts_of_many_line_breaks(code):
    # With backtracking blanks these took seconds; the matcher is linear.
    with pytest.raises(Exception, match=r"^Unable to recognize \[code\] parameter\.$"):
        MapGrid.parse(code)
    with pytest.raises(Exception, match=r"^Invalid \[code\] parameter\.$"):
        MapGrid._MapGrid__corner1000000(code)


def test_number_after_many_line_breaks():
    code = "\n \t" * 340 + "J50"
    assert MapGrid.parse(code) == J50 and MapGrid._MapGrid__corner1000000(code) == {"longitude": 114, "latitude": 36}


class Recording(MapGrid):
    seen = []

    @classmethod
    def parse(cls, code):
        cls.seen.append(code)
        return super().parse(code)


@pytest.mark.parametrize("old, rebuilt", [
    ("J-50-D", "NJ50B002002"), ("J-50-5", "NJ50D001005"), ("si-21-88-b", "SI21E015008"),
    ("J-50-1-(1)-a", "NJ50H001001"), ("J-50-5-B-3", "NJ50F002019"),
])
def test_rebuilt_number_goes_through_the_class(old, rebuilt):
    Recording.seen.clear()
    assert Recording.parse(old) == MapGrid.parse(rebuilt)
    assert Recording.seen == [old, rebuilt]


def test_inner_result_is_tested():
    class Odd(MapGrid):
        @classmethod
        def parse(cls, code):
            return MapGrid.parse.__func__(cls, code) if "-" in code else [code]

    with pytest.raises(TypeError, match="^Expected dict, got list$"):
        Odd.parse("J-50-5")


def test_corner_override_is_used():
    class Shifted(MapGrid):
        @classmethod
        def _MapGrid__corner1000000(cls, code):
            return {"longitude": 0, "latitude": 0}

    assert Shifted.parse("J50") == {"scale": 1000000, "boundary": box(4, 0, 0, 6)}
    assert Shifted.parse("J-50-(1)")["boundary"] == box(4.0, 3.3333333333333335, 0.0, 1.0)


def test_parse_redefined_during_a_call_receives_the_rebuilt_number():
    seen = []

    def recording(cls, code):
        seen.append(code)
        return MapGrid.parse.__func__(cls, code)

    class Redefines:  # reading the quarter letters redefines parse
        def __get__(self, obj, owner):
            owner.parse = classmethod(recording)
            return "ABCD"

    class Sub(MapGrid):
        _MapGrid__mapword = Redefines()

    assert Sub.parse("J-50-B") == MapGrid.parse("J50B001002")
    assert seen == ["NJ50B001002"]


# The patterns follow the host's Unicode rules: compare with the model, whose
# patterns are the host's own, over every character that any class admits.
def interesting_characters():
    import re
    chars = "".join(chr(c) for c in range(0x110000) if not 0xD800 <= c < 0xE000)
    found = set()
    for cls in [r"[A-W]", r"[NS]", r"[B-I]", r"[JK]", r"[A-D]", r"[abcd]", r"\d", r"\s", r"[0-9]", r"[1-9]"]:
        found.update(re.findall(cls, chars, re.I))
    return sorted(found | set("*-()[]\r\x85\u2028xX"))


CHARS = interesting_characters()


@pytest.mark.parametrize("template", ["{}J50", "J{}50", "{}50", "J-50-{}", "J-50-({}1)", "J50D00{}005", "J50{}001001",
                                      "J-50-1-(1)-{}", "J-50-5-{}", "J-50-5-B-{}", "J-50{}-5", "x{}\nJ-50-5",
                                      "J50{}J-50-1"])
def test_unicode_classes_match_the_host(template):
    for ch in CHARS:
        code = template.format(ch)
        assert outcome(MapGrid.parse, code) == outcome(model.parse, code), code


def outcome(parse, code):
    try:
        return parse(code)
    except Exception as e:
        return (type(e), str(e))
