"""Geometry.fromShapely reads a shapely geometry from GEOS directly, and gives exactly what its text
route json.loads(shapely.to_geojson(g)) gives: the same structure, key order and types, floats of the
same bits, the same warnings and errors; and the text route still runs wherever it would answer
otherwise (functions replaced, subclasses, curved parts, signalling NaNs, the host's limits)."""
import gc
import json
import math
import random
import struct
import sys
import types
import warnings
from contextlib import contextmanager

import numpy as np
import pytest
import shapely

from models.ellipsoid import Geometry, Topology

NAN, INF = math.nan, math.inf
SNAN = struct.unpack("<d", struct.pack("<Q", 0x7FF0000000000001))[0]   # quiet bit clear
SNAN_NEG = struct.unpack("<d", struct.pack("<Q", 0xFFF4000000000000))[0]
QNAN_PAYLOAD = struct.unpack("<d", struct.pack("<Q", 0x7FF8000000000123))[0]
EDGES = [-0.0, 0.0, 5e-324, 1e-310, 2.2250738585072014e-308, 1e-5, 0.1, 1 / 3, 1.0, -1.5, 2.0 ** 53,
         1e16, 123456789012345678.0, 1e308, 1.7976931348623157e308, NAN, QNAN_PAYLOAD, INF, -INF]


# ---- WKB, written here so that every bit of every ordinate and every odd form is ours to choose ----------

DIMS = {"": 0, "Z": 1000, "M": 2000, "ZM": 3000}


def header(code, dims):
    return struct.pack("<BI", 1, code + DIMS[dims])


def ordinates(vertices):
    return b"".join(struct.pack("<%dd" % len(v), *v) for v in vertices)


def point(v, dims=""):
    """A point; an empty one is all NaN, as WKB writes it."""
    return header(1, dims) + ordinates([v])


def empty_point(dims=""):
    return point([NAN] * (2 + len(dims)), dims)


def line(vertices, dims=""):
    return header(2, dims) + struct.pack("<I", len(vertices)) + ordinates(vertices)


def polygon(rings, dims=""):
    return header(3, dims) + struct.pack("<I", len(rings)) + b"".join(
        struct.pack("<I", len(r)) + ordinates(r) for r in rings)


def parts(code, members, dims=""):
    return header(code, dims) + struct.pack("<I", len(members)) + b"".join(members)


def shape(wkb):
    with np.errstate(all="ignore"):
        return shapely.from_wkb(wkb)


SQUARE = [(0, 0), (4, 0), (4, 4), (0, 0)]
HOLE = [(1, 1), (2, 1), (2, 2), (1, 1)]


def lift(vertices, *extra):
    return [tuple(v) + tuple(extra) for v in vertices]


# ---- comparing answers exactly --------------------------------------------------------------------------

def assert_same(a, b):
    """Same structure, same key order, same types (float, int, None, str), floats of the same bits; walked
    without recursion, since collections nest deeper than the host's recursion goes."""
    todo = [(a, b, "$")]
    while todo:
        a, b, path = todo.pop()
        assert type(a) is type(b), (path, a, b)
        if type(a) is dict:
            assert list(a) == list(b), (path, list(a), list(b))
            todo += [(a[k], b[k], f"{path}.{k}") for k in a]
        elif type(a) is list:
            assert len(a) == len(b), (path, a, b)
            todo += [(x, y, f"{path}[{i}]") for i, (x, y) in enumerate(zip(a, b))]
        elif type(a) is float:
            assert struct.pack("<d", a) == struct.pack("<d", b), (path, a, b)
        else:
            assert a == b, (path, a, b)


def outcome(call):
    """What a call gives: its result, or its error's type and text; and the warnings it emits."""
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        try:
            answer = ("result", call())
        except Exception as e:  # noqa: BLE001 - compared, not handled
            answer = ("error", type(e), str(e))
    return answer, [(w.category, str(w.message)) for w in caught]


@contextmanager
def text_route():
    """shapely.to_geojson replaced by a copy of itself: the same code and answer, another object, so
    fromShapely takes the text route, with the same frames as the package's own function."""
    own = shapely.to_geojson
    shapely.to_geojson = types.FunctionType(own.__code__, own.__globals__, own.__name__, own.__defaults__,
                                            own.__closure__)
    try:
        yield
    finally:
        shapely.to_geojson = own


def both_roads(call):
    """outcome(call) as it is, and with the text route forced; compared exactly by the caller."""
    direct = outcome(call)
    with text_route():
        text = outcome(call)
    return direct, text


def assert_same_outcome(direct, text):
    (kind, *answer), caught = direct
    assert (kind, caught) == (text[0][0], text[1])
    if kind == "result":
        assert_same(answer[0], text[0][1])
    else:
        assert answer == list(text[0][1:])


def python_calls(call):
    """The names of the Python functions a call runs (the text route runs shapely's to_geojson)."""
    names = []
    sys.setprofile(lambda frame, event, arg: names.append(frame.f_code.co_name) if event == "call" else None)
    try:
        outcome(call)
    finally:
        sys.setprofile(None)
    return names


def direct(g):
    """Whether fromShapely reads g without its text route."""
    return "to_geojson" not in python_calls(lambda: Geometry.fromShapely(g))


# ---- the table: every type, dimension, edge value and empty form -------------------------------------------

def edge_line(dims):
    n = len(EDGES)
    return line([(EDGES[i], EDGES[(i + 7) % n], EDGES[(i + 3) % n], EDGES[(i + 11) % n])[:2 + len(dims)]
                 for i in range(n)], dims)


CASES = {
    **{f"point {d or 'XY'}": point([1.5, -2.0, 3.0, 4.0][:2 + len(d)], d) for d in DIMS},
    **{f"line of edge values {d or 'XY'}": edge_line(d) for d in DIMS},
    **{f"point z {z!r}": point([1.0, 2.0, z], "Z") for z in (NAN, QNAN_PAYLOAD, INF, -INF, -0.0)},
    "point ZM, z NaN": point([1.0, 2.0, NAN, 4.0], "ZM"),
    "line z NaN at some vertices": line([(0, 0, 1), (1, 1, NAN), (2, 2, INF)], "Z"),
    "polygon with holes Z": polygon([lift(SQUARE, 7.0), lift(HOLE, NAN)], "Z"),
    "polygon repeating a vertex": polygon([[(0, 0), (0, 0), (4, 0), (4, 4), (0, 0)]]),
    "multipoint M": parts(4, [point([1, 2, 3], "M"), point([4, 5, 6], "M")], "M"),
    "multilinestring ZM": parts(5, [line([(0, 0, 1, 2), (1, 1, 3, 4)], "ZM")], "ZM"),
    "multipolygon": parts(6, [polygon([SQUARE, HOLE]), polygon([lift(SQUARE, 1.0)], "Z")]),
    # the empty forms, among them those only WKB makes
    **{f"point empty {d or 'XY'}": empty_point(d) for d in DIMS},
    "line empty": line([]),
    "polygon empty": polygon([]),
    "polygon, empty exterior ring": polygon([[]]),
    "polygon, empty exterior and interior rings": polygon([[], [], []]),
    "polygon, empty interior ring": polygon([SQUARE, []]),
    "multipoint empty": parts(4, []),
    "multipoint of empty points": parts(4, [empty_point(), empty_point()]),
    "multipoint with an empty point": parts(4, [point([1, 2]), empty_point(), point([3, 4])]),
    "multipoint Z with an empty point": parts(4, [empty_point("Z"), point([1, 2, 3], "Z")], "Z"),
    "multilinestring with an empty line": parts(5, [line([]), line([(1, 2), (3, 4)])]),
    "multipolygon with empty polygons": parts(6, [polygon([]), polygon([SQUARE]), polygon([[], []])]),
    "collection empty": parts(7, []),
    "collection of empties": parts(7, [empty_point(), line([]), polygon([]), parts(4, []), parts(4, [empty_point()]),
                                      parts(5, [line([])]), parts(6, [polygon([])]), parts(7, [])]),
    # mixed dimensions, which only WKB makes
    "collection of every dimension": parts(7, [point([1, 2]), point([1, 2, 3], "Z"), point([1, 2, 4], "M"),
                                               point([1, 2, 3, 4], "ZM"), line([(0, 0, 1), (1, 1, NAN)], "Z")]),
    "collection Z of XY members": parts(7, [point([1, 2]), line([(0, 0), (1, 1)])], "Z"),
    "multipoint of XY and Z points": parts(4, [point([1, 2]), point([3, 4, 5], "Z")]),
    "nested collections": parts(7, [parts(7, [parts(7, [point([1, 2])]), parts(6, [polygon([SQUARE])])]),
                                    line([(0, 0), (1, 1)]), parts(7, [])]),
}

SHAPES = {
    "linear ring": lambda: shapely.LinearRing(SQUARE),
    "linear ring empty": lambda: shapely.LinearRing(),
    "collection of a linear ring": lambda: shapely.geometrycollections([shapely.LinearRing(SQUARE)]),
    "multilinestring of a linear ring": lambda: shapely.multilinestrings([shapely.LinearRing(SQUARE)]),
    "point of NaNs (not empty)": lambda: shapely.Point(NAN, NAN),
    "multipoint of a point of NaNs": lambda: shapely.multipoints([shapely.Point(NAN, NAN), shapely.Point(1, 2)]),
    "with an SRID": lambda: shapely.set_srid(shapely.Point(1, 2), 4326),
    **{name: (lambda w=w: shape(w)) for name, w in CASES.items()},
}


@pytest.mark.parametrize("name", list(SHAPES))
def test_every_form_reads_as_its_text_does(name):
    g = SHAPES[name]()
    assert_same(Geometry.fromShapely(g), json.loads(shapely.to_geojson(g)))
    assert_same_outcome(*both_roads(lambda: Geometry.fromShapely(g)))
    assert direct(g)


def test_floats_keep_every_bit():
    # Random bit patterns (subnormals, NaN payloads, both infinities among them) and round numbers.
    rng = np.random.default_rng(5)
    bits = rng.integers(0, 2 ** 64, size=200_000, dtype=np.uint64)
    values = bits.view(np.float64)
    values = values[~(np.isnan(values) & ((bits & np.uint64(1 << 51)) == 0))]  # no signalling NaN
    values = np.concatenate([values, np.arange(-1000, 1000, dtype=np.float64), np.linspace(-180, 180, 3601)])
    g = shape(line(values[: len(values) // 2 * 2].reshape(-1, 2).tolist()))
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        assert_same(Geometry.fromShapely(g), json.loads(shapely.to_geojson(g)))
    assert direct(g)


def random_geometry(rng, depth=0):
    """WKB of a random geometry: any type, any dimension per member, empty parts, edge values and random bits."""
    dims = rng.choice(list(DIMS))

    def value():
        if rng.random() < 0.3:
            return rng.choice(EDGES)
        v = struct.unpack("<d", struct.pack("<Q", rng.getrandbits(64)))[0]
        return NAN if math.isnan(v) else v  # random bits leave signalling NaNs to their own tests

    def vertices(n, closed=False):
        vs = [tuple(value() for _ in range(2 + len(dims))) for _ in range(n)]
        return vs + vs[:1] if closed and vs else vs

    def a_polygon():
        return polygon([vertices(rng.choice([0, 3, 5]), True) for _ in range(rng.randint(0, 3))], dims)

    kind = rng.randint(1, 7 if depth < 3 else 6)
    if kind == 1:
        return empty_point(dims) if rng.random() < 0.2 else point(vertices(1)[0], dims)
    if kind == 2:
        return line(vertices(rng.choice([0, 2, 4])), dims)
    if kind == 3:
        return a_polygon()
    if kind == 4:
        return parts(4, [empty_point(dims) if rng.random() < 0.2 else point(vertices(1)[0], dims)
                         for _ in range(rng.randint(0, 3))], dims)
    if kind == 5:
        return parts(5, [line(vertices(rng.choice([0, 2, 3])), dims) for _ in range(rng.randint(0, 3))], dims)
    if kind == 6:
        return parts(6, [a_polygon() for _ in range(rng.randint(0, 3))], dims)
    return parts(7, [random_geometry(rng, depth + 1) for _ in range(rng.randint(0, 4))], dims)


@pytest.mark.parametrize("seed", range(6))
def test_random_geometries_read_as_their_text_does(seed):
    rng = random.Random(seed)
    for _ in range(60):
        wkb = random_geometry(rng)
        try:
            g = shape(wkb)
        except shapely.errors.GEOSException:  # rings GEOS refuses (an empty exterior ring with interior ones)
            continue
        with warnings.catch_warnings():
            warnings.simplefilter("error")
            assert_same(Geometry.fromShapely(g), json.loads(shapely.to_geojson(g)))
        assert direct(g), wkb.hex()


# ---- where the text route answers ------------------------------------------------------------------------

@pytest.mark.parametrize("wkb, read_directly", [
    (point([SNAN, 1.0]), False),
    (point([1.0, SNAN_NEG]), False),
    (point([1.0, 2.0, SNAN], "Z"), False),
    (point([1.0, 2.0, SNAN, 4.0], "ZM"), False),
    (parts(7, [point([1.0, 2.0]), polygon([SQUARE, lift(HOLE)[:2] + [(1.5, SNAN), (1, 1)]])]), False),
    (point([1.0, 2.0, SNAN], "M"), True),  # m is never written, nor tested
    (point([1.0, 2.0, 3.0, SNAN], "ZM"), True),
], ids=["x", "y", "z", "z of ZM", "in a hole of a member", "m", "m of ZM"])
@pytest.mark.parametrize("errors", ["warn", "raise", "ignore"])
def test_signalling_nans_give_the_packages_warning(wkb, read_directly, errors):
    # GEOS's writer tests x, y and z, and a signalling NaN raises the floating-point exception that
    # NumPy reports for the package's universal function ("invalid value encountered in to_geojson").
    g = shape(wkb)
    with np.errstate(all=errors):
        roads = both_roads(lambda: Geometry.fromShapely(g))
        assert_same_outcome(*roads)
        assert direct(g) is read_directly
    warned = roads[0][1] == [(RuntimeWarning, "invalid value encountered in to_geojson")]
    assert warned is (errors == "warn" and not read_directly)


@pytest.mark.parametrize("wkt", [
    "GEOMETRYCOLLECTION (COMPOUNDCURVE ((0 0, 1 0), (1 0, 1 1)))",
    "GEOMETRYCOLLECTION (CIRCULARSTRING (0 0, 1 1, 2 0))",
    "GEOMETRYCOLLECTION (CURVEPOLYGON ((0 0, 1 0, 1 1, 0 0)))",
    "GEOMETRYCOLLECTION (POINT (1 2), MULTICURVE ((0 0, 1 1)))",
    "GEOMETRYCOLLECTION (MULTISURFACE (((0 0, 1 0, 1 1, 0 0))), POINT (1 2))",
    "GEOMETRYCOLLECTION (POINT (1 2), MULTICURVE (CIRCULARSTRING (0 0, 1 1, 2 0)))",
    "GEOMETRYCOLLECTION (GEOMETRYCOLLECTION (MULTICURVE EMPTY))",
])
def test_curved_parts_get_the_packages_answer_or_error(wkt):
    g = shapely.from_wkt(wkt)
    assert_same_outcome(*both_roads(lambda: Geometry.fromShapely(g)))
    assert not direct(g)
    assert_same_outcome(*both_roads(lambda: Geometry.loads(g)))


@pytest.mark.parametrize("value", [None, object(), [1, 2], np.array([shapely.Point(1, 2)]), "POINT (1 2)"],
                         ids=["None", "object", "list", "array of geometries", "text"])
def test_anything_else_goes_to_the_package(value):
    assert_same_outcome(*both_roads(lambda: Geometry.fromShapely(value)))
    assert not direct(value)


class HookedPoint(shapely.Point):
    __slots__ = ()

    def __array_ufunc__(self, ufunc, method, *inputs, **kwargs):
        return '{"type": "Point", "coordinates": [0, 0]}'


class PlainCollection(shapely.GeometryCollection):
    __slots__ = ()


def test_a_subclass_instance_goes_to_the_package():
    # The package's universal function defers to a subclass's __array_ufunc__.
    p = shapely.Point(1, 2)
    p.__class__ = HookedPoint
    assert_same(Geometry.fromShapely(p), {"type": "Point", "coordinates": [0, 0]})
    c = shape(CASES["nested collections"])
    c.__class__ = PlainCollection
    assert_same_outcome(*both_roads(lambda: Geometry.fromShapely(c)))
    assert not direct(c)


def test_replaced_functions_are_called(monkeypatch):
    point = shapely.Point(1, 2)
    seen = []
    own_loads, own_to_geojson = json.loads, shapely.to_geojson
    monkeypatch.setattr(json, "loads", lambda text: seen.append(text) or own_loads(text))
    assert_same(Geometry.fromShapely(point), {"type": "Point", "coordinates": [1.0, 2.0]})
    assert seen == ['{"type":"Point","coordinates":[1.0,2.0]}']
    monkeypatch.setattr(json, "loads", own_loads)
    monkeypatch.setattr(shapely, "to_geojson", lambda g: '{"type": "Point", "coordinates": [7, 8]}')
    assert_same(Geometry.fromShapely(point), {"type": "Point", "coordinates": [7, 8]})
    monkeypatch.setattr(shapely, "to_geojson", own_to_geojson)
    assert direct(point)
    # The universal function the package's to_geojson calls, replaced in its module, is reached too.
    own_writer = shapely.lib.to_geojson
    monkeypatch.setattr(shapely.lib, "to_geojson", lambda *a, **k: seen.append("lib") or own_writer(*a, **k))
    assert_same(Geometry.fromShapely(point), {"type": "Point", "coordinates": [1.0, 2.0]})
    assert seen[-1] == "lib"
    monkeypatch.setattr(shapely.lib, "to_geojson", own_writer)
    assert direct(point)
    import models.ellipsoid as module
    monkeypatch.setattr(module, "shapely", types.SimpleNamespace(to_geojson=lambda g: '{"type": "X"}'))
    assert Geometry.fromShapely(point) == {"type": "X"}


@pytest.mark.parametrize("replace, read_directly_once_restored", [
    ("shapely.to_geojson = wrapped(shapely.to_geojson)", True),
    ("shapely.to_geojson = shapely.io.to_geojson = wrapped(shapely.io.to_geojson)", False),
    ("json.loads = wrapped(json.loads)", False),
], ids=["shapely.to_geojson", "shapely.io.to_geojson", "json.loads"])
def test_functions_replaced_before_the_import_are_called(run_python, replace, read_directly_once_restored):
    # What stands in the package's or the host's place at start-up is not taken for their own, however
    # it is wrapped; restored, the package's own function found in its module opens the road again.
    result = run_python(f"""
        import functools, json, sys
        import shapely, shapely.io
        calls = []
        def wrapped(f):
            @functools.wraps(f)
            def call(*args, **kwargs):
                calls.append(f.__name__)
                return f(*args, **kwargs)
            return call
        saved = shapely.to_geojson, shapely.io.to_geojson, json.loads
        {replace}
        from models.ellipsoid import Geometry
        print(Geometry.fromShapely(shapely.Point(1, 2)), calls)
        shapely.to_geojson, shapely.io.to_geojson, json.loads = saved
        names = []
        sys.setprofile(lambda frame, event, arg: names.append(frame.f_code.co_name) if event == "call" else None)
        Geometry.fromShapely(shapely.Point(1, 2))
        sys.setprofile(None)
        print("to_geojson" not in names)
    """, check=True)
    called = "loads" if replace.startswith("json") else "to_geojson"
    assert result.stdout.splitlines() == [f"{{'type': 'Point', 'coordinates': [1.0, 2.0]}} ['{called}']",
                                          str(read_directly_once_restored)]


class Logged(Topology):
    log = []

    @classmethod
    def fromShapely(cls, geometry):
        cls.log.append(geometry.geom_type)
        return super().fromShapely(geometry)


def test_an_override_of_fromShapely_is_still_reached():
    Logged.log = []
    assert Logged.loads(shapely.Point(1, 2)) == {"type": "Point", "coordinates": [1.0, 2.0]}
    assert Logged.loads(shapely.to_wkb(shapely.Point(1, 2), hex=True)) == {"type": "Point", "coordinates": [1.0, 2.0]}
    assert Logged.log == ["Point", "Point"]
    crossing = {"type": "LineString", "coordinates": [[0, 0], [2, 2], [2, 0], [0, 2]]}
    assert Logged.check([crossing], 8) == Topology.check([crossing], 8)
    assert len(Logged.log) > 2


# ---- the host's limits: where the text route would raise RecursionError, it is the text route that runs ---

def collection(n):
    return shapely.from_wkb(bytes.fromhex("010700000001000000" * n + "0101000000000000000000F03F0000000000000040"))


def test_nesting_near_the_hosts_limits_gives_what_the_text_gives():
    # Around the depth where the host's JSON reader (or the measure before GEOS writes) refuses the text.
    outcomes = []
    for n in range(690, 780, 6):
        roads = both_roads(lambda: Geometry.fromShapely(collection(n)))
        assert_same_outcome(*roads)
        outcomes.append(roads[0][0][0])
    assert outcomes[0] == "result" and outcomes[-1] == "error"
    with pytest.raises(RecursionError):
        Geometry.fromShapely(collection(4000))


def test_nesting_in_a_small_thread_gives_what_the_text_gives(small_stack):
    # Where the room left on a small stack, not the host's count, refuses the text. The collections are
    # made out here: GEOS's reader of their WKB recurses too.
    shapes = [collection(n) for n in range(380, 560, 6)]
    found = small_stack(lambda: [both_roads(lambda: Geometry.fromShapely(g)) for g in shapes])
    for roads in found:
        assert_same_outcome(*roads)
    assert found[0][0][0][0] == "result" and found[-1][0][0][0] == "error"


def dive(n, call):
    """call() run n frames further down; its result or its RecursionError's text, caught down there."""
    if n:
        return dive(n - 1, call)
    try:
        return "result", call()
    except RecursionError as e:
        return "error", str(e)


def at_depth(n, call):
    try:
        return dive(n, call)
    except RecursionError:  # the frames down to there do not fit
        return None


def test_few_frames_left_give_what_the_text_gives():
    g = shape(CASES["nested collections"])
    deepest = next(n for n in range(sys.getrecursionlimit(), 0, -1) if at_depth(n, lambda: 0))
    kinds = set()
    for n in range(deepest - 20, deepest + 1):
        direct_road = at_depth(n, lambda: Geometry.fromShapely(g))
        with text_route():
            text = at_depth(n, lambda: Geometry.fromShapely(g))
        assert (direct_road or ("none",))[0] == (text or ("none",))[0]
        if direct_road:
            assert_same(direct_road[1], text[1])
            kinds.add(direct_road[0])
    assert kinds == {"result", "error"}


# ---- no reference kept, and the collector as it was -------------------------------------------------------

@pytest.mark.parametrize("wkb", [CASES["collection of every dimension"], CASES["multipolygon with empty polygons"],
                                 parts(7, [point([1.0, 2.0]), point([SNAN, 2.0])])],
                         ids=["mixed", "empty parts", "declined partway"])
def test_no_reference_or_memory_is_kept(memory_growth, wkb):
    g = shape(wkb)
    before = sys.getrefcount(g)
    with np.errstate(all="ignore"):
        for _ in range(1000):
            Geometry.fromShapely(g)
        assert sys.getrefcount(g) == before
        grown = memory_growth(lambda: Geometry.fromShapely(g), times=2000)
    assert grown < 16 * 1024, f"{grown} bytes kept after 2000 calls"


def test_the_collector_is_left_as_it_was():
    g = shape(CASES["nested collections"])
    Geometry.fromShapely(g)
    assert gc.isenabled()
    gc.disable()
    try:
        Geometry.fromShapely(g)
        assert not gc.isenabled()
    finally:
        gc.enable()
