"""MapGrid.map and the 1:1,000,000 corner helper: worked values, edges, messages."""
import math

import pytest

from models.ellipsoid import MapGrid

import mapgrid_model as model

corner = MapGrid._MapGrid__corner1000000


def box(n, s, w, e):
    return {"north": n, "south": s, "west": w, "east": e}


@pytest.mark.parametrize("code, expected", [
    ("J50", (114, 36)), ("SJ50", (114, -40)), ("sj-50", (114, -40)), (" S J - 50", (114, -40)),
    ("A01", (-180, 0)), ("SA01", (-180, -4)), ("W60", (174, 88)), ("SW60", (174, -92)),
    ("S50", (114, 72)), ("NS50", (114, 72)), ("SS50", (114, -76)),
    ("J05", (-156, 36)), (" j - 05x", (-156, 36)), ("J505", (114, 36)), ("xyz\nJ50", (114, 36)),
    ("\u017fJ50", (114, -40)),  # long s folds to S: the southern sign
    ("\u0131 50", (114, 32)),  # dotless i upper-cases to I
    # no length cap for the corner (parse alone has one)
    ("\n" * 1024 + "J50", (114, 36)), ("SJ50" + "x" * 100000, (114, -40)), ("x\n" * 100000 + "W60", (174, 88)),
])
def test_corner(code, expected):
    result = corner(code)
    assert result == {"longitude": expected[0], "latitude": expected[1]}
    assert list(result) == ["longitude", "latitude"]
    assert all(type(v) is int for v in result.values())


@pytest.mark.parametrize("code", ["J61", "J00", "J5", "X50", "*J50", "", "\u212a50", "\u013050",
                                  "\n" * 100000 + "J5", " -\n" * 100000])
def test_corner_refuses(code):
    with pytest.raises(Exception, match=r"^Invalid \[code\] parameter\.$"):
        corner(code)


def test_corner_type():
    with pytest.raises(TypeError, match="Argument 'code' has incorrect type"):
        corner(b"J50")


# The worked examples: Beijing and Santiago at the five largest scales.
@pytest.mark.parametrize("lon, lat, scale, new, old, boundary", [
    (116.4, 39.9, 1000000, "J50", "J-50", box(40, 36, 114, 120)),
    (116.4, 39.9, 500000, "J50B001001", "J-50-A", box(40.0, 38.0, 114.0, 117.0)),
    (116.4, 39.9, 250000, "J50C001002", "J-50-[2]", box(40.0, 39.0, 115.5, 117.0)),
    (116.4, 39.9, 200000, "J-50-(03)", "J-50-(03)", box(40.0, 39.333333333333336, 116.0, 117.0)),
    (116.4, 39.9, 100000, "J50D001005", "J-50-5", box(40.0, 39.666666666666664, 116.0, 116.5)),
    (-70.65, -33.45, 1000000, "SI19", "SI-19", box(-32, -36, -72, -66)),
    (-70.65, -33.45, 500000, "SI19B001001", "SI-19-A", box(-32.0, -34.0, -72.0, -69.0)),
    (-70.65, -33.45, 250000, "SI19C002001", "SI-19-[5]", box(-33.0, -34.0, -72.0, -70.5)),
    (-70.65, -33.45, 200000, "SI-19-(14)", "SI-19-(14)", box(-33.333333333333336, -34.0, -71.0, -70.0)),
    (-70.65, -33.45, 100000, "SI19D005003", "SI-19-51", box(-33.33333333333333, -33.666666666666664, -71.0, -70.5)),
    (120.0, 36.0, 50000, "J51E024001", "J-51-133-C", box(36.166666666666664, 36.0, 120.0, 120.25)),
    (-180, 0, 500000, "A01B002001", "A-01-C", box(2.0, 0.0, -180.0, -177.0)),
    (10, 90, 1000000, "W32", "W-32", box(92, 88, 6, 12)),
    (10, 90, 500000, "W32B001002", "W-32-B", box(92.0, 90.0, 9.0, 12.0)),
])
def test_worked_values(lon, lat, scale, new, old, boundary):
    result = MapGrid.map(lon, lat, scale)
    assert result == {"new": new, "old": old, "boundary": boundary}
    assert list(result) == ["new", "old", "boundary"] and list(result["boundary"]) == list(boundary)
    kind = int if scale == 1000000 else float
    assert all(type(v) is kind for v in result["boundary"].values())


@pytest.mark.parametrize("lon, lat, rows", [
    (116.3, 39.9, [("J50E001010", "J-50-5-B"), ("J50F002019", "J-50-5-B-3"), ("J50G003037", "J-50-5-(21)"),
                   ("J50H005074", "J-50-5-(21)-b"), ("J50I015221", "J-50-5-(21)-b-8"),
                   ("J50J00290442", "J-50-5-(21)-b-8-2"), ("J50K00580884", "J-50-5-(21)-b-8-2-4")]),
    (116.4999, 39.9999, [("J50E001010", "J-50-5-B"), ("J50F001020", "J-50-5-B-2"), ("J50G001040", "J-50-5-(8)"),
                         ("J50H001080", "J-50-5-(8)-b"), ("J50I001240", "J-50-5-(8)-b-3"),
                         ("J50J00010480", "J-50-5-(8)-b-3-2"), ("J50K00010960", "J-50-5-(8)-b-3-2-2")]),
])
def test_fine_scales(lon, lat, rows):
    for scale, (new, old) in zip([50000, 25000, 10000, 5000, 2000, 1000, 500], rows):
        result = MapGrid.map(lon, lat, scale)
        assert (result["new"], result["old"]) == (new, old)


@pytest.mark.parametrize("lon, lat, scale, new, old", [
    (116.4999, 39.7001, 10000, "J50G008040", "J-50-5-(64)"),
    (116.4999, 39.7001, 2000, "J50I044240", "J-50-5-(64)-b-6"),
    (-58.4, -34.6, 10000, "SI21G063026", "SI-21-88-(50)"),
    (-58.4, -34.6, 1000, "SI21J07490308", "SI-21-88-(50)-b-7-2"),
    (0, 0, 250000, "A31C004001", "A-31-[13]"),
    (119.9, 36.1, 500000, "J50B002002", "J-50-D"), (119.9, 36.1, 250000, "J50C004004", "J-50-[16]"),
    (119.9, 36.1, 200000, "J-50-(36)", "J-50-(36)"), (119.9, 36.1, 100000, "J50D012012", "J-50-144"),
    (10, -90, 200000, "SW-32-(17)", "SW-32-(17)"),
])
def test_numbers(lon, lat, scale, new, old):
    result = MapGrid.map(lon, lat, scale)
    assert (result["new"], result["old"]) == (new, old)


def test_parallel_differs_in_last_bit_between_scales():
    assert MapGrid.map(116.3, 39.9, 10000)["boundary"] == box(39.916666666666664, 39.875, 116.25, 116.3125)
    assert MapGrid.map(116.3, 39.91, 25000)["boundary"]["north"] == 39.91666666666667


@pytest.mark.parametrize("lon, lat, column, row", [
    (-180, 0, "01", "A"), (0, 0, "31", "A"), (-0.5, 0, "30", "A"), (179.9, 0, "60", "A"),
    (0, -0.0, "31", "A"), (0, 90, "31", "W"), (0, -90, "31", "SW"), (0, 4, "31", "B"), (0, -4, "31", "SB"),
])
def test_million_part(lon, lat, column, row):
    assert MapGrid.map(lon, lat)["new"] == row + column


# Edges that the numbering rules leave open: the location stays in the
# 1:1,000,000 sheet that its part names, at every scale, and the new number,
# the old number and the boundary name that one sheet.
@pytest.mark.parametrize("lon, lat, million", [
    (180, 39.9, "J60"), (180, -90, "SW60"), (180, 90, "W60"),
    (116.4, -36.0, "SJ50"),           # southern multiple of 4: north edge of the sheet to its south
    (116.4, -5e-324, "SA50"),         # difference to the corner rounds to 4
    (-1e-300, 39.9, "J30"),           # difference to the corner rounds to 6
    (113.99999999999999, 39.9, "J49"),  # the last double below a multiple of 6
])
@pytest.mark.parametrize("scale", list(model.SCALES))
def test_edges_name_one_sheet(lon, lat, million, scale):
    result = MapGrid.map(lon, lat, scale)
    old_million = million[:-2] + "-" + million[-2:]
    assert result["new"].startswith(old_million if scale == 200000 else million)
    assert result["old"].startswith(old_million)
    assert MapGrid.parse(result["new"]) == MapGrid.parse(result["old"]) == {"scale": scale, "boundary": result["boundary"]}
    b = result["boundary"]
    assert b["south"] - 1e-12 <= lat <= b["north"] + 1e-12 and b["west"] - 1e-12 <= lon <= b["east"] + 1e-12


def test_longitude_180_east_edge():
    assert MapGrid.map(180, 39.9) == {"new": "J60", "old": "J-60", "boundary": box(40, 36, 174, 180)}
    assert MapGrid.map(180, 39.9, 500)["boundary"]["east"] == 180.0


@pytest.mark.parametrize("args, message", [
    ((200, 0), "[200.0] should be between [-180 ～ +180] in [longitude] parameter."),
    ((200, 100), "[200.0] should be between [-180 ～ +180] in [longitude] parameter."),
    ((0, 95), "[95.0] should be between [-90 ～ +90] in [latitude] parameter."),
    ((0, math.nan), "[nan] should be between [-90 ～ +90] in [latitude] parameter."),
    ((-math.inf, 0), "[-inf] should be between [-180 ～ +180] in [longitude] parameter."),
    ((116.4, 39.9, 300), "[300] Should be one of [1000000, 500000, 250000, 200000, 100000, 50000, 25000, "
                         "10000, 5000, 2000, 1000, 500] in [scale] parameter."),
    ((116.4, 39.9, 10**30), "[1000000000000000000000000000000] Should be one of"),
    ((200, 0, 300), "[200.0] should be between [-180 ～ +180] in [longitude] parameter."),
])
def test_map_messages(args, message):
    with pytest.raises(Exception) as info:
        MapGrid.map(*args)
    assert type(info.value) is Exception and str(info.value).startswith(message)


@pytest.mark.parametrize("kwargs", [{"scale": 1000000.0}, {"scale": True}, {"longitude": "116"}])
def test_map_types(kwargs):
    args = {"longitude": 116.4, "latitude": 39.9, **kwargs}
    with pytest.raises(TypeError):
        MapGrid.map(**args)


class Counting(MapGrid):
    """Receives the inner calls: parent sheets and corners go through the class."""
    calls = []

    @classmethod
    def map(cls, longitude, latitude, scale=1000000):
        cls.calls.append(("map", scale))
        return super().map(longitude, latitude, scale)

    @classmethod
    def _MapGrid__corner1000000(cls, code):
        cls.calls.append(("corner", code))
        return super()._MapGrid__corner1000000(code)


def corner_class(degrees):
    class Far(MapGrid):
        @classmethod
        def _MapGrid__corner1000000(cls, code):
            return {"longitude": degrees, "latitude": degrees}
    return Far


# Corners the sheet arithmetic cannot hold: the exact floor stepped by ones
# below a double's resolution (1e16 at 1:500 never ended), and 2**63 - 1
# wrapped round in the integer boundary.
@pytest.mark.parametrize("degrees", [2**40 + 1, -2**40 - 1, 10**16, 2**63 - 1, -2**63, 2**64, 10**400])
@pytest.mark.parametrize("call", [
    lambda cls: cls.map(116.4, 39.9), lambda cls: cls.map(116.4, 39.9, 500000), lambda cls: cls.map(116.4, 39.9, 500),
    lambda cls: cls.parse("J50D001005"), lambda cls: cls.parse("J-50-5-(24)-b"),
])
def test_corners_too_far_are_refused(degrees, call):
    with pytest.raises(OverflowError):
        call(corner_class(degrees))


@pytest.mark.parametrize("degrees", [2**40, -2**40, 10**6])
def test_far_corners_within_reach(degrees):
    far = corner_class(degrees)
    assert far.map(116.4, 39.9)["boundary"] == {"north": degrees + 4, "south": degrees, "west": degrees,
                                                "east": degrees + 6}
    box = far.map(116.4, 39.9, 500)["boundary"]  # an edge sheet of the far 1:1,000,000 sheet
    assert degrees <= box["south"] < box["north"] <= degrees + 4 and degrees <= box["west"] < box["east"] <= degrees + 6
    assert far.parse("J50D001005")["boundary"]["north"] == degrees + 4.0


def test_calls_go_through_the_class():
    Counting.calls.clear()
    assert Counting.map(116.3, 39.9, 5000) == MapGrid.map(116.3, 39.9, 5000)
    assert [c for c in Counting.calls if c[0] == "map"] == [("map", 5000), ("map", 10000), ("map", 100000)]
    assert Counting.calls.count(("corner", "J50")) == 3


def test_alphabets_read_through_the_class():
    class Lower(MapGrid):
        _MapGrid__mapword = "wxyz"
        _MapGrid__scalecode = "bcdefghijk"

    assert Lower.map(116.4, 39.9, 500000) == {**MapGrid.map(116.4, 39.9, 500000), "new": "J50b001001", "old": "J-50-w"}


def test_alphabets_are_subscripted_as_the_host_does():
    class Mapped(MapGrid):
        _MapGrid__mapword = {0: "NW", 1: "NE", 2: "SW", 3: "SE"}

    assert Mapped.map(116.4, 39.9, 500000)["old"] == "J-50-NW"
    assert Mapped.map(116.3, 39.9, 50000)["old"] == "J-50-5-NE"


def test_parent_override_result_is_used():
    class Renamed(MapGrid):
        @classmethod
        def map(cls, longitude, latitude, scale=1000000):
            if scale == 100000:
                return {"old": "X"}
            return super().map(longitude, latitude, scale)

    assert Renamed.map(116.3, 39.9, 50000)["old"] == "X-B"


def test_class_changes_are_seen_at_once():
    class Sub(MapGrid):
        pass

    assert Sub.map(116.4, 39.9, 500000)["old"] == "J-50-A"
    Sub._MapGrid__mapword = "WXYZ"
    assert Sub.map(116.4, 39.9, 500000)["old"] == "J-50-W"
    del Sub._MapGrid__mapword
    assert Sub.map(116.4, 39.9, 500000)["old"] == "J-50-A"
    saved = MapGrid._MapGrid__scalecode
    try:
        MapGrid._MapGrid__scalecode = "bcdefghijk"  # a base change reaches the subclass
        assert Sub.map(116.4, 39.9, 500000)["new"] == "J50b001001"
    finally:
        MapGrid._MapGrid__scalecode = saved
    assert Sub.map(116.4, 39.9, 500000)["new"] == "J50B001001"

    seen = []
    Sub.parse("J-50-5")

    def parse(cls, code):
        seen.append(code)
        return MapGrid.parse.__func__(cls, code)

    Sub.parse = classmethod(parse)
    assert Sub.parse("J-50-5")["scale"] == 100000 and seen == ["J-50-5", "NJ50D001005"]


@pytest.mark.parametrize("method, args, count", [
    ("map", (116.3, 39.9, 500), 12),  # the row letter and the corner, at each of six levels
    # the corner of the code, then that of the new number it is turned into
    ("parse", ("J-50-5",), 2), ("parse", ("J-50-5-B-3",), 2), ("parse", ("J-50-1-(1)-a-1-1-1",), 2),
])
def test_alphabet_descriptors_are_read_on_every_use(method, args, count):
    reads = []

    class Counted:
        def __get__(self, obj, owner):
            reads.append(owner)
            return "ABCDEFGHIJKLMNOPQRSTUVW"

    class Sub(MapGrid):
        _MapGrid__mapcode = Counted()

    assert getattr(Sub, method)(*args) == getattr(MapGrid, method)(*args)
    assert len(reads) == count


def test_each_level_builds_its_whole_sheet_in_order():
    reads = []

    class Logged:
        def __init__(self, value):
            self.value = value

        def __set_name__(self, owner, name):
            self.name = name.rsplit("__", 1)[1]

        def __get__(self, obj, owner):
            reads.append(self.name)
            return self.value

    class Sub(MapGrid):
        _MapGrid__mapcode = Logged("ABCDEFGHIJKLMNOPQRSTUVW")
        _MapGrid__mapword = Logged("ABCD")
        _MapGrid__mapword5000 = Logged("abcd")
        _MapGrid__scalecode = Logged("BCDEFGHIJK")

    assert Sub.map(116.3, 39.9, 5000) == MapGrid.map(116.3, 39.9, 5000)
    # each level: its row letter, its corner, its new number, then its
    # parent's whole sheet, then its own suffix
    level = ["mapcode", "mapcode", "scalecode"]
    assert reads == level * 3 + ["mapword5000"]
    reads.clear()
    Sub.map(116.3, 39.9, 500000)
    assert reads == level + ["mapword"]
