"""Geometry.loads on dictionaries, collections, bare coordinate arrays and
shapely geometries: typing by depth and code, the normalisation (vertex
keys, ring closing, float x and y), in-place rewriting of the caller's
lists, dispatch through the class, deep nesting and memory."""
import collections
import copy
import gc
import math
import random
import re
import sys
import tracemalloc

import pytest
import shapely
from hypothesis import HealthCheck, given, settings
from hypothesis import strategies as st

from models.ellipsoid import Geometry, Topology
from test_decoding_scanners import model_loads

DIM = "Invalid [coordinates] parameter. Dimension should be greater than 1."
NV1 = "Invalid [coordinates] parameter. The number of vertices should be greater than 1."
NV2 = "Invalid [coordinates] parameter. The number of vertices should be greater than 2."
LIST = "Invalid type in [coordinates] parameter. Should be [list]"


def raises(exc, message, *args):
    with pytest.raises(exc) as info:
        Geometry.loads(*args)
    assert type(info.value) is exc
    if message is not None:
        assert str(info.value) == message


@pytest.mark.parametrize("args, expected", [
    (([120, 38],), {"type": "Point", "coordinates": [120.0, 38.0]}),
    (([[1, 2], [3, 4]],), {"type": "LineString", "coordinates": [[1.0, 2.0], [3.0, 4.0]]}),
    (([[1, 2], [3, 4]], 0), {"type": "MultiPoint", "coordinates": [[1.0, 2.0], [3.0, 4.0]]}),
    (([[1, 2], [3, 4]], True), {"type": "LineString", "coordinates": [[1.0, 2.0], [3.0, 4.0]]}),
    (([[[0, 0], [1, 0], [1, 1]]],), {"type": "Polygon", "coordinates": [[[0.0, 0.0], [1.0, 0.0], [1.0, 1.0], [0.0, 0.0]]]}),
    (([[[0, 0], [1, 0], [1, 1]]], 1), {"type": "MultiLineString", "coordinates": [[[0.0, 0.0], [1.0, 0.0], [1.0, 1.0]]]}),
    (([1, 2], None), {"type": "Point", "coordinates": [1.0, 2.0]}),
    (([[[[0, 0], [1, 0], [1, 1]]]], None),
     {"type": "MultiPolygon", "coordinates": [[[[0.0, 0.0], [1.0, 0.0], [1.0, 1.0], [0.0, 0.0]]]]}),
    (({"coordinates": [1, 2]},), {"type": "Point", "coordinates": [1.0, 2.0]}),
    (({"type": None, "coordinates": [1, 2]},), {"type": "Point", "coordinates": [1.0, 2.0]}),
    (({"geometries": [{"coordinates": [1, 2]}], "type": "Polygon"}, 2),
     {"type": "GeometryCollection", "geometries": [{"type": "Point", "coordinates": [1.0, 2.0]}]}),
    (({"type": "Polygon", "coordinates": []},), {"type": "Polygon", "coordinates": []}),
    (({"type": "MultiPoint", "coordinates": [[1, 2], [1, 2]]},),
     {"type": "MultiPoint", "coordinates": [[1.0, 2.0], [1.0, 2.0]]}),
    (({"type": "Point", "coordinates": ["12.5", 3]},), {"type": "Point", "coordinates": [12.5, 3.0]}),
    (({"type": "Point", "coordinates": [1, 2, 9]},), {"type": "Point", "coordinates": [1.0, 2.0, 9]}),
])
def test_structured_input(args, expected):
    result = Geometry.loads(*args)
    assert repr(result) == repr(expected)


@pytest.mark.parametrize("args, exc, message", [
    (([5],), Exception, DIM),
    (([],), IndexError, "list index out of range"),
    (([[]],), IndexError, "list index out of range"),
    (([[1, 2], [3, 4]], None), Exception, "[None] should be one of [-1,0,1] in [code] parameter."),
    (([[1, 2], [3, 4]], 2), Exception, "[2] should be one of [-1,0,1] in [code] parameter."),
    (([[[0, 0]]], 0), Exception, "[0] should be one of [-1,1,2] in [code] parameter."),
    (([1, 2], 1), Exception, "[1] should be one of [-1,0] in [code] parameter."),
    (([[[[[0, 0]]]]],), Exception, "Invalid [coordinates] parameter."),
    (((1, 2),), Exception, "[tuple] is not a valid type in [coordinates] parameter."),
    ((None,), Exception, "[NoneType] is not a valid type in [coordinates] parameter."),
    ((collections.OrderedDict(),), Exception, "[OrderedDict] is not a valid type in [coordinates] parameter."),
    ((shapely.LinearRing([(0, 0), (1, 0), (1, 1)]),), Exception,
     "[LinearRing] is not a valid type in [coordinates] parameter."),
    (({"type": "MultiPoint", "coordinates": [1, 2]},), Exception, DIM),
    (({"coordinates": (1, 2)},), Exception, LIST),
    (({"geometries": ({"coordinates": [1, 2]},)},), Exception, LIST),
    (({"geometries": [[1, 2]]},), Exception, "Invalid type in [coordinates] parameter. Should be [dict]"),
    (({"geometries": [collections.OrderedDict(coordinates=[1, 2])]},), Exception,
     "[OrderedDict] is not a valid type in [coordinates] parameter."),
    (({},), Exception, 'Invalid [coordinates] parameter. ["coordinates/geometries" not found]'),
    (("1 2", 3), Exception, "[3] should be one of [-1,0,1,2] in [code] parameter."),
    (("1 2", "0"), Exception, "[0] should be one of [-1,0,1,2] in [code] parameter."),
    (({"type": "Polygon", "coordinates": [[[1, 2], [3, 4], [5, 6]]]}, 1), Exception,
     "[1] should be one of [-1,2] in [code] parameter."),
    (({"type": "GeometryCollection", "coordinates": []},), Exception, "Invalid parameter."),
    (({"type": "point", "coordinates": [1, 2]},), Exception, "Invalid parameter."),
    (({"type": "LineString", "coordinates": [[3, 4], [3, 4]]},), Exception, NV1),
    (({"type": "LineString", "coordinates": []},), Exception, NV1),
    (({"type": "Polygon", "coordinates": [[[0, 0], [1, 1]]]},), Exception, NV2),
    (({"type": "Polygon", "coordinates": [[[0, 0], [0, 0], [0, 0]]]},), Exception, NV2),
    (({"type": "MultiPolygon", "coordinates": [([[0, 0], [1, 0], [1, 1]],)]},), Exception, LIST),
    (({"type": "MultiPolygon", "coordinates": [[([0, 0], [1, 0], [1, 1])]]},), Exception, LIST),
    (({"type": "MultiPoint", "coordinates": [(1, 2)]},), Exception, DIM),
    (({"type": "LineString", "coordinates": [[1, 2], 5]},), TypeError, "'int' object is unsliceable"),
    # The key is item[:2]: a mapping is asked for slice(None, 2, None), as the host asks.
    (({"type": "LineString", "coordinates": [[1, 2], {"a": 1}]},), KeyError, "slice(None, 2, None)"),
    (({"type": "LineString", "coordinates": [[1, 2], ["a", 2]]},), ValueError, None),
    (({"type": "Point", "coordinates": [None, 2]},), TypeError, None),
    (('{"type": "Point", "bbox": [1, 2]}',), TypeError, "Expected list, got NoneType"),
    (('{"type": "LineString", "bbox": [1, 2]}',), TypeError, "object of type 'NoneType' has no len()"),
    (('{"type": "MultiPoint", "bbox": [1, 2]}',), TypeError, "'NoneType' object is not iterable"),
    (({"type": "Polygon", "coordinates": [([0, 0], [1, 0], [1, 1])]},), AttributeError,
     "'tuple' object has no attribute 'append'"),
    (({"type": "MultiLineString", "coordinates": [{"a": 1, "b": 2}]},), KeyError, "0"),
])
def test_structured_refusals(args, exc, message):
    raises(exc, message, *args)


@pytest.mark.parametrize("line, expected", [
    ([[1, 2], [1.0, 2.0]], "[[1.0, 2.0], [1.0, 2.0]]"),        # int and float keys differ
    ([[0.0, 5], [-0.0, 5]], "[[0.0, 5.0], [-0.0, 5.0]]"),      # signed zeros differ
    ([[0, 0, 5], [0, 0, 6], [1, 1]], "[[0.0, 0.0, 5], [1.0, 1.0]]"),  # only x and y count
    ([[math.nan, 1], [float("nan"), 1], [2, 2]], "[[nan, 1.0], [2.0, 2.0]]"),  # every NaN agrees
    ([[2**70, 1], [2**70, 1], [0, 0]], "[[1.1805916207174113e+21, 1.0], [0.0, 0.0]]"),  # large ints by value
    ([[1, 2], (1, 2), [1, 2]], None),                            # a tuple's key differs from a list's
    ([[1, 2], [1, 2], [1, 2], [3, 4], [3, 4], [1, 2]], "[[1.0, 2.0], [3.0, 4.0], [1.0, 2.0]]"),
])
def test_vertex_keys_compare_text(line, expected):
    if expected is None:
        raises(Exception, DIM, line)
        assert len(line) == 3
        return
    result = Geometry.loads({"type": "LineString", "coordinates": line})
    assert repr(result["coordinates"]) == expected


class Shouty:
    """An ordinate whose text looks like 1.0: its key equals that of 1.0."""

    def __repr__(self):
        return "1.0"

    def __float__(self):
        return 1.0


def test_vertex_key_uses_text_for_other_objects():
    line = [[1.0, 2.0], [Shouty(), 2.0], [3.0, 4.0]]
    Geometry.loads({"type": "LineString", "coordinates": line})
    assert line == [[1.0, 2.0], [3.0, 4.0]]


@pytest.mark.parametrize("ring, closed_by_append", [
    ([[0, 0], [1, 0], [1, 1], [0.0, 0.0]], True),       # whole-vertex texts differ
    ([[0, 0, 1], [1, 0], [1, 1], [0, 0, 2]], True),     # all ordinates compared
    ([[0, 0], [1, 1], [0, 0]], False),
    ([[-0.0, 0], [1, 1], [2, 2], [0.0, 0]], True),
])
def test_ring_closing(ring, closed_by_append):
    n = len(ring)
    first = ring[0]
    Geometry.loads({"type": "Polygon", "coordinates": [ring]})
    assert len(ring) == n + closed_by_append
    assert (ring[-1] is first) == closed_by_append


def test_caller_lists_rewritten_in_place():
    ring = [[0, 0], [0, 0], [1, 0], [1, 1]]
    coords = [ring]
    geometry = {"type": "Polygon", "coordinates": coords}
    result = Geometry.loads(geometry)
    assert result["coordinates"] is coords
    assert result["type"] is geometry["type"]
    assert list(result) == ["type", "coordinates"]
    assert geometry == {"type": "Polygon", "coordinates": coords}   # the dict itself unchanged
    assert ring == [[0.0, 0.0], [1.0, 0.0], [1.0, 1.0], [0.0, 0.0]]
    assert ring[-1] is ring[0]
    assert all(type(v) is float for vertex in ring for v in vertex)


def test_bare_array_result_is_the_callers_list():
    line = [[1, 2], [1, 2], [3, 4]]
    result = Geometry.loads(line)
    assert result["coordinates"] is line and line == [[1.0, 2.0], [3.0, 4.0]]


def test_failure_leaves_earlier_parts_rewritten():
    first, second = [[0, 0], [0, 0], [1, 1]], [[3, 4], [3, 4]]
    raises(Exception, NV1, {"type": "MultiLineString", "coordinates": [first, second]})
    assert first == [[0.0, 0.0], [1.0, 1.0]] and second == [[3, 4]]


class Shrinking:
    """An ordinate whose float conversion empties its own vertex."""

    def __init__(self, vertex):
        self.vertex = vertex

    def __float__(self):
        self.vertex.clear()
        return 1.0


def test_vertex_changed_by_a_conversion_fails_as_the_host_does():
    vertex = [None, 2]
    vertex[0] = Shrinking(vertex)
    with pytest.raises(IndexError, match="list assignment index out of range"):
        Geometry.loads(vertex)


def test_tuple_ring_passes_when_closed_and_free_of_repeats():
    ring = ([0, 0], [1, 0], [1, 1], [0, 0])
    result = Geometry.loads({"type": "Polygon", "coordinates": [ring]})
    assert result["coordinates"][0] is ring and ring[1] == [1.0, 0.0]


class PlainPart(list):
    pass


class DeletingPart(list):
    def __delitem__(self, index):
        self.log.append(index)
        super().__delitem__(index)


class SettingPart(list):
    def __setitem__(self, index, value):
        self.log.append(index)
        super().__setitem__(index, value)


# A part that is a list subclass loses its repeats as a list does; an
# overridden deletion still sees each index, largest first.
@pytest.mark.parametrize("kind", [PlainPart, DeletingPart, SettingPart])
@pytest.mark.parametrize("vertices", [
    [[0, 0], [0, 0], [1, 0], [1, 0], [1, 0], [1, 1], [0, 0], [0, 0]],
    [[float(i // 3), 0.5] for i in range(30000)] + [[0.0, 9.0]],
])
def test_list_subclass_parts_lose_repeats_as_lists_do(kind, vertices):
    ring = kind(list(v) for v in vertices)
    ring.log = []
    expected = Geometry.loads({"type": "Polygon", "coordinates": [[list(v) for v in vertices]]})
    result = Geometry.loads({"type": "Polygon", "coordinates": [ring]})
    assert result == expected and result["coordinates"][0] is ring and type(ring) is kind
    keys = [repr(v[:2]) for v in vertices]
    repeats = [i for i in range(1, len(keys)) if keys[i] == keys[i - 1]]
    assert ring.log == (repeats[::-1] if kind is DeletingPart else [])


def test_shared_vertex_converted_once_through_every_alias():
    v = [1, 2]
    line = [v, [3, 4], v]
    Geometry.loads({"type": "LineString", "coordinates": line})
    assert line[0] is line[2] and v == [1.0, 2.0]


class Witness:
    """An item whose finaliser records the part it was deleted from, as it
    stands then, and may change it."""
    seen = []

    def __init__(self, label, part, change=None):
        self.label, self.part, self.change = label, part, change

    def __repr__(self):
        return "<%s>" % self.label

    def __del__(self):
        Witness.seen.append((self.label, repr(self.part)))
        if self.change:
            self.change(self.part)


def append_int_vertex(part):
    part.append([5, 6])


def set_int_x(part):
    part[0][0] = 7


FINAL = "[[1.0, 2.0], [3.0, 4.0], [5.0, 6.0], [7.0, 8.0]]"


# Repeats are deleted in one pass: a finaliser set off by a deleted vertex (or
# by an item inside it) runs once the part is whole, largest index first, and
# whatever it changes still goes through the vertex pass. A subclass with its
# own deletion sees each deletion on its own.
@pytest.mark.parametrize("kind, change, nested, seen, after", [
    (list, None, False, [("b", FINAL), ("a", FINAL)], FINAL),
    (list, None, True, [("b", FINAL), ("a", FINAL)], FINAL),
    (PlainPart, None, False, [("b", FINAL), ("a", FINAL)], FINAL),
    (DeletingPart, None, False,
     [("b", "[[1.0, 2.0], [3.0, 4.0], [3.0, 4.0, <a>], [5.0, 6.0], [7.0, 8.0]]"), ("a", FINAL)], FINAL),
    (list, append_int_vertex, False, [("b", FINAL), ("a", FINAL[:-1] + ", [5, 6]]")],
     FINAL[:-1] + ", [5.0, 6.0], [5.0, 6.0]]"),
    (list, set_int_x, True, [("b", FINAL), ("a", "[[7, 2.0]" + FINAL[11:])], "[[7.0, 2.0]" + FINAL[11:]),
])
def test_finalisers_of_deleted_vertices_see_the_finished_part(kind, change, nested, seen, after):
    part = kind([[1.0, 2.0], [3.0, 4.0], [3.0, 4.0], [5.0, 6.0], [5.0, 6.0], [7.0, 8.0]])
    if kind is not list:
        part.log = []
    for i, label in ((2, "a"), (4, "b")):
        w = Witness(label, part, change)
        part[i] = part[i] + ([[w]] if nested else [w])
    del w
    Witness.seen = []
    Geometry.loads({"type": "MultiLineString", "coordinates": [part]})
    assert Witness.seen == seen
    assert repr(part) == after and all(type(x) is float for v in part for x in v[:2])


def test_a_deletion_that_runs_out_of_memory_leaves_the_part_as_it_was():
    testcapi = pytest.importorskip("_testcapi")
    vertices = [[float(i // 2), 0.0] for i in range(40)]    # twenty repeats, held here
    before, after = [id(v) for v in vertices], [id(v) for v in vertices[::2]]
    outcomes = set()
    for start in range(60):
        line = list(vertices)
        testcapi.set_nomemory(start, start + 1)
        try:
            Geometry.loads(line)
            outcome = "done"
        except MemoryError:
            outcome = "failed"
        finally:
            testcapi.remove_mem_hooks()
        ids = [id(v) for v in line]
        assert ids in (before, after)
        outcomes.add((outcome, ids == after))
    assert {("failed", False), ("done", True)} <= outcomes


def test_a_deleted_vertex_held_elsewhere_is_left_as_it_was():
    held = [1, 2, Witness("held", None)]
    line = [[1, 2], held, [3, 4]]
    Witness.seen = []
    Geometry.loads(line)
    assert repr(line) == "[[1.0, 2.0], [3.0, 4.0]]" and repr(held) == "[1, 2, <held>]" and Witness.seen == []


# Deleting repeats of float vertices leaves nothing for the vertex pass, but a
# vertex of ints or text kept among them still becomes float, and a short one
# still fails there.
@pytest.mark.parametrize("line, expected", [
    ([[1.0, 2.0], [1.0, 2.0], [3.0, 4.0]], "[[1.0, 2.0], [3.0, 4.0]]"),
    ([[1.0, 2.0], [1.0, 2.0], [1, 2], [1, 2], [3.0, 4.0]], "[[1.0, 2.0], [1.0, 2.0], [3.0, 4.0]]"),
    ([[1.0, 2.0], [1.0, 2.0, 9], [3.0, 4, 9], [3.0, 4.0]], "[[1.0, 2.0], [3.0, 4.0, 9], [3.0, 4.0]]"),
    ([[1.0, 2.0], [1.0, 2.0], [3.0, "4"]], "[[1.0, 2.0], [3.0, 4.0]]"),
    ([[1.0, 2.0], [1.0, 2.0], [3.0]], None),
])
def test_vertex_pass_after_deleting_float_repeats(line, expected):
    if expected is None:
        raises(Exception, DIM, line)
        assert line == [[1.0, 2.0], [3.0]]
        return
    assert repr(Geometry.loads(line)["coordinates"]) == expected


def aliasing(value, seen=None):
    """Which earlier list each list of the structure is, by position."""
    seen = {} if seen is None else seen
    if not isinstance(value, (list, tuple)):
        return None
    mark = seen.setdefault(id(value), len(seen))
    return (mark, [aliasing(v, seen) for v in value])


def outcome(run, coords, gtype):
    try:
        result = repr(run({"type": gtype, "coordinates": coords})) if gtype else repr(run(coords))
    except Exception as e:  # noqa: BLE001 - the exception is the outcome
        result = (type(e).__name__, str(e))
    return result, repr(coords), aliasing(coords)


# Ordinates in groups of look-alikes: equal numbers written differently, which
# are no repeat of each other ([0, 1] and [0.0, 1] differ, so do 0.0 and -0.0,
# while every NaN agrees), and values the float conversion refuses.
LOOKALIKES = [[0, 0.0, -0.0, False], [1, 1.0, True], [3, 3.0, "3"], [2**40, float(2**40)],
              [math.nan, float("nan")], ["2.5", 2.5], [None], [2**1100]]


@st.composite
def parts(draw):
    """A line or ring drawn from few vertices of one or two shapes, so that
    runs of repeats, look-alike vertices and one vertex object at several
    places are common; now and then a tuple vertex or a list subclass part."""
    groups = st.lists(st.integers(0, len(LOOKALIKES) - 1), min_size=1, max_size=3)
    shapes = draw(st.lists(groups, min_size=1, max_size=2))
    pool = []
    for _ in range(draw(st.integers(1, 4))):
        shape = draw(st.sampled_from(shapes))
        vertex = [draw(st.sampled_from(LOOKALIKES[g])) for g in shape]
        pool.append(vertex if draw(st.integers(0, 9)) else tuple(vertex))
    picks = draw(st.lists(st.tuples(st.integers(0, len(pool) - 1), st.booleans()), max_size=9))
    part = [pool[i] if shared else type(pool[i])(pool[i]) for i, shared in picks]
    return PlainPart(part) if draw(st.integers(0, 9)) == 0 else part


STRUCTURED = st.one_of(
    st.tuples(st.just("LineString"), parts()),
    st.tuples(st.sampled_from(["MultiLineString", "Polygon"]), st.lists(parts(), max_size=3)),
    st.tuples(st.just("MultiPolygon"), st.lists(st.lists(parts(), max_size=2), max_size=2)),
    st.tuples(st.just(None), parts()),
)


@given(STRUCTURED)
@settings(max_examples=1500, deadline=None, suppress_health_check=list(HealthCheck))
def test_structured_lists_match_model(case):
    gtype, coords = case
    theirs = copy.deepcopy(coords)
    assert outcome(Geometry.loads, coords, gtype) == outcome(model_loads, theirs, gtype)


def long_line():
    rng = random.Random(3)
    shared = [[1, 2], [1.0, 2.0], [2, 2]]
    line = []
    for _ in range(20000):
        v = rng.choice(shared) if rng.random() < 0.2 else [rng.randint(0, 3), rng.choice([0, 0.0, 1])]
        line.extend([v] * rng.randint(1, 3) if rng.random() < 0.5 else [v, list(v)])
    return line


@pytest.mark.parametrize("gtype, make", [("LineString", long_line), ("Polygon", lambda: [long_line()])])
def test_long_line_with_repeats_and_aliases_matches_model(gtype, make):
    coords = make()
    theirs = copy.deepcopy(coords)
    assert outcome(Geometry.loads, coords, gtype) == outcome(model_loads, theirs, gtype)


def test_shapely_geometries_are_read_and_normalised():
    polygon = shapely.Polygon([(0, 0), (0, 0), (1, 0), (1, 1)])
    result = Geometry.loads(polygon, 1)   # the caller's code is not passed on
    assert result == {"type": "Polygon", "coordinates": [[[0.0, 0.0], [1.0, 0.0], [1.0, 1.0], [0.0, 0.0]]]}


class Calls(Geometry):
    log = []

    @classmethod
    def loads(cls, coordinates, code=-1):
        cls.log.append(coordinates)
        return Geometry.loads.__func__(cls, coordinates, code)

    @classmethod
    def fromShapely(cls, geometry):
        cls.log.append("fromShapely")
        return {"type": "Point", "coordinates": [7, 8]}


def test_inner_calls_go_through_the_class():
    Calls.log = []
    result = Calls.loads("GEOMETRYCOLLECTION(POINT(1 2),LINESTRING(1 2,3 4))", 0)
    assert [g["type"] for g in result["geometries"]] == ["Point", "LineString"]
    assert Calls.log[1:] == ["POINT(1 2)", "LINESTRING(1 2,3 4)"]
    Calls.log = []
    assert Calls.loads(shapely.Point(1, 2)) == {"type": "Point", "coordinates": [7.0, 8.0]}
    assert Calls.log[1:] == ["fromShapely", {"type": "Point", "coordinates": [7.0, 8.0]}]
    Calls.log = []
    assert Calls.loads('{"coordinates": [[1, 2], [3, 4]]}', None)["type"] == "LineString"
    assert Calls.log[1:] == [[[1.0, 2.0], [3.0, 4.0]]]


def test_topology_uses_the_same_decoding():
    assert Topology.loads("POINT(1 2)") == {"type": "Point", "coordinates": [1.0, 2.0]}


class WrongResult(Geometry):
    @classmethod
    def fromShapely(cls, geometry):
        return [1, 2]


def test_results_returned_directly_are_tested():
    with pytest.raises(TypeError, match="Expected dict, got list"):
        WrongResult.loads("0101000000000000000000F03F0000000000000040")


# Builders of a Point inside n levels of collections.
COLLECTIONS = [
    lambda n: make_nested(n),
    lambda n: "POINT(" * (n + 1) + "1 2" + ")" * (n + 1),
    lambda n: '{"type":"GeometryCollection","geometries":[' * n + '{"type":"Point","coordinates":[1,2]}' + "]}" * n,
]
NESTINGS = COLLECTIONS + [lambda n: "[" * n + "]" * n]


@pytest.mark.parametrize("make", NESTINGS)
def test_deep_nesting_raises_recursion_error(make):
    with pytest.raises(RecursionError):
        Geometry.loads(make(100000))


class Relaying(Geometry):
    """Members come back through a Python-level loads, one interpreter frame per level."""

    @classmethod
    def loads(cls, coordinates, code=-1):
        return super().loads(coordinates, code)


def unwrap(result, depth):
    for _ in range(depth):
        assert result["type"] == "GeometryCollection"
        result = result["geometries"][0]
    return result


# Below the host's depth count but beyond what a 256 KB stack holds at the
# frame sizes of an unguarded reader: either decoded or RecursionError, never
# a crash of the process.
@pytest.mark.parametrize("cls", [Geometry, Relaying])
@pytest.mark.parametrize("make", COLLECTIONS)
@pytest.mark.parametrize("depth", [300, 700, 1400, 100000])
def test_deep_nesting_in_a_small_thread_stack_ends_in_recursion_error(small_stack, cls, make, depth):
    try:
        result = small_stack(lambda: cls.loads(make(depth)))
    except RecursionError:
        return
    assert depth < 100000
    assert unwrap(result, depth) == {"type": "Point", "coordinates": [1.0, 2.0]}


@pytest.mark.parametrize("cls", [Geometry, Relaying])
@pytest.mark.parametrize("make", COLLECTIONS)
def test_moderate_nesting_decodes_in_a_small_thread_stack(small_stack, cls, make):
    assert unwrap(small_stack(lambda: cls.loads(make(40))), 40) == {"type": "Point", "coordinates": [1.0, 2.0]}


def make_nested(n):
    d = {"coordinates": [1, 2]}
    for _ in range(n):
        d = {"geometries": [d]}
    return d


def test_nested_collections_are_flattened_without_depth():
    text = "GEOMETRYCOLLECTION(" * 100000 + "POINT(1 2), LINESTRING(1 2,3 4)" + ")" * 100000
    assert [g["type"] for g in Geometry.loads(text)["geometries"]] == ["Point", "LineString"]


def test_memory_stays_flat_over_many_calls():
    inputs = [
        lambda: [[[0, 0], [1, 0], [1, 0], [1, 1]]],
        lambda: {"geometries": [{"coordinates": [1, 2]}, {"type": "LineString", "coordinates": [[1, 2], [3, 4]]}]},
        lambda: "GEOMETRYCOLLECTION(POINT(1 2),POLYGON((0 0,1 0,1 1)))",
        lambda: "MULTIPOLYGON(((0 0,1 0,1 1,0 0)),((5 5,6 5,6 6)))",
        lambda: '{"type": "Point", "coordinates": [1, NaN]}',
        lambda: "1 2,3 4,5 6",
        lambda: "(1 x)",
        lambda: {"type": "LineString", "coordinates": [[1, 2], [1, 2]]},
    ]

    def run(times):
        for _ in range(times):
            for make in inputs:
                try:
                    Geometry.loads(make())
                except Exception:  # noqa: BLE001 - failures must not leak either
                    pass

    run(200)
    gc.collect()
    tracemalloc.start()
    before = tracemalloc.get_traced_memory()[0]
    run(10000)
    gc.collect()
    after = tracemalloc.get_traced_memory()[0]
    tracemalloc.stop()
    assert after - before < 64 * 1024
    assert sys.getrefcount(None) > 0
