"""Geometry.swapXY and Geometry.getXY: the walk by type, in-place exchange
(each vertex object once, all or nothing), collections (members decoded
from text written back), the end-point listing, dispatch through the class,
deep nesting and memory."""
import pytest
import shapely

from models.ellipsoid import Geometry, Topology

INVALID = "Invalid geometry type."


def invalid(fn, *args):
    with pytest.raises(Exception) as info:
        fn(*args)
    assert type(info.value) is Exception and str(info.value) == INVALID


# ---- swapXY ----------------------------------------------------------------

@pytest.mark.parametrize("geometry, expected", [
    ({"type": "Point", "coordinates": [1, 2, 3]}, [2, 1, 3]),
    ({"type": "MultiPoint", "coordinates": [[1, 2], [3, 4, 5, 6]]}, [[2, 1], [4, 3, 5, 6]]),
    ({"type": "LineString", "coordinates": [[1, 2], [3, 4]]}, [[2, 1], [4, 3]]),
    ({"type": "MultiLineString", "coordinates": [[[1, 2], [3, 4]], [[5, 6], [7, 8]]]},
     [[[2, 1], [4, 3]], [[6, 5], [8, 7]]]),
    ({"type": "Polygon", "coordinates": [[[0, 1], [0, 2], [1, 2], [0, 1]]]}, [[[1, 0], [2, 0], [2, 1], [1, 0]]]),
    ({"type": "MultiPolygon", "coordinates": [[[[0, 1], [0, 2], [1, 2], [0, 1]]]]},
     [[[[1, 0], [2, 0], [2, 1], [1, 0]]]]),
    ({"type": "LineString", "coordinates": ([1, 2], [3, 4])}, ([2, 1], [4, 3])),
])
def test_swap_exchanges_in_place_and_returns_the_same_dictionary(geometry, expected):
    assert Geometry.swapXY(geometry) is geometry
    assert geometry["coordinates"] == expected


def test_swap_of_text_closes_and_exchanges_the_ring_once():
    g = Geometry.swapXY("POLYGON ((1 0, 2 0, 2 1))")
    ring = g["coordinates"][0]
    assert ring == [[0.0, 1.0], [0.0, 2.0], [1.0, 2.0], [0.0, 1.0]] and ring[0] is ring[-1]


def test_swap_of_a_list_normalises_and_swaps_the_callers_list():
    line = [[1, 2], [1, 2], [3, 4]]
    g = Geometry.swapXY(line)
    assert g["coordinates"] is line and line == [[2.0, 1.0], [4.0, 3.0]]


def test_shared_vertex_lists_are_exchanged_once():
    v = [1, 2]
    w = [5, 6]
    d = {"type": "MultiLineString", "coordinates": [[v, [3, 4], v], [w, v], [w]]}
    Geometry.swapXY(d)
    assert v == [2, 1] and w == [6, 5]
    gc = {"type": "GeometryCollection", "geometries": [{"type": "Point", "coordinates": v},
                                                        {"type": "LineString", "coordinates": [v, w]}]}
    Geometry.swapXY(gc)
    assert v == [1, 2] and w == [5, 6]


def test_swap_twice_restores():
    d = {"type": "Polygon", "coordinates": [[[0, 0], [1, 0], [1, 1], [0, 0]]]}
    before = repr(d)
    Geometry.swapXY(Geometry.swapXY(d))
    assert repr(d) == before


@pytest.mark.parametrize("geometry", [
    {"type": None, "coordinates": [1, 2]},
    {"type": "", "coordinates": [1, 2]},
    {"type": "Point"},
    {"type": "point", "coordinates": [1, 2]},
    {"type": "GeometryCollection", "coordinates": [1, 2]},
    {"type": "Feature", "geometries": []},
    {"type": "GeometryCollection", "geometries": ({"type": "Point", "coordinates": [1, 2]},)},
])
def test_swap_refuses_what_it_cannot_walk(geometry):
    invalid(Geometry.swapXY, geometry)


def test_swap_without_type_raises_key_error():
    with pytest.raises(KeyError, match="type"):
        Geometry.swapXY({"coordinates": [1, 2]})


@pytest.mark.parametrize("geometry, exc", [
    ({"type": "LineString", "coordinates": [[1, 2], (3, 4)]}, TypeError),
    ({"type": "LineString", "coordinates": [[1, 2], [3]]}, IndexError),
    ({"type": "LineString", "coordinates": [[1, 2], 7]}, TypeError),
    ({"type": "MultiLineString", "coordinates": [[[1, 2], [3, 4]], 5]}, TypeError),
    ({"type": "GeometryCollection", "geometries": [{"type": "Point", "coordinates": [1, 2]},
                                                    {"type": "Point", "coordinates": (3, 4)}]}, TypeError),
    ({"type": "GeometryCollection", "geometries": [{"type": "Point", "coordinates": [1, 2]}, {"type": None}]},
     Exception),
    ({"type": "GeometryCollection", "geometries": [{"type": "Point", "coordinates": [1, 2]}, (1, 2)]}, Exception),
])
def test_failed_swap_leaves_everything_unchanged(geometry, exc):
    before = repr(geometry)
    with pytest.raises(exc):
        Geometry.swapXY(geometry)
    assert repr(geometry) == before


def test_swap_writes_decoded_members_back_into_the_collection():
    line = [[1, 2], [3, 4]]
    gc = {"type": "GeometryCollection", "geometries": [
        "POINT (1 2)", shapely.Point(5, 6), line, {"type": "Point", "coordinates": [7, 8]}]}
    members = gc["geometries"]
    Geometry.swapXY(gc)
    assert gc["geometries"] is members
    assert members[0] == {"type": "Point", "coordinates": [2.0, 1.0]}
    assert members[1] == {"type": "Point", "coordinates": [6.0, 5.0]}
    assert members[2] is line and line == [[2.0, 1.0], [4.0, 3.0]]
    assert members[3] == {"type": "Point", "coordinates": [8, 7]}


def test_vertex_made_shared_by_a_loads_override_is_exchanged_once():
    line = [[1, 2], [3, 4]]

    class Sub(Geometry):
        @classmethod
        def loads(cls, geometry, code=-1):
            return {"type": "Point", "coordinates": line[0]}

    Sub.swapXY({"type": "GeometryCollection", "geometries": [{"type": "LineString", "coordinates": line}, "x"]})
    assert line == [[2, 1], [4, 3]]


def test_swap_members_reach_an_override():
    seen = []

    class Sub(Topology):
        @classmethod
        def swapXY(cls, geometry):
            seen.append(geometry)
            return super().swapXY(geometry) if isinstance(geometry, dict) and "type" in geometry else {"new": 1}

    member = {"type": "Point", "coordinates": [1, 2]}
    gc = {"type": "GeometryCollection", "geometries": [member, "POINT (3 4)"]}
    Sub.swapXY(gc)
    assert seen[1] is member and seen[2] == "POINT (3 4)"
    assert member["coordinates"] == [2, 1] and gc["geometries"][1] == {"new": 1}


# ---- getXY -----------------------------------------------------------------

RING = [[0, 0], [1, 0], [1, 1], [0, 0]]


@pytest.mark.parametrize("geometry, endpoint, expected", [
    ({"type": "Polygon", "coordinates": [RING]}, True, [(0, 0), (0, 0)]),
    ({"type": "Polygon", "coordinates": [RING]}, False, [(0, 0), (1, 0), (1, 1), (0, 0)]),
    ({"type": "MultiPoint", "coordinates": [[1, 1], [1, 1]]}, True, [(1, 1), (1, 1)]),
    ({"type": "MultiPoint", "coordinates": [[1, 1], [1, 1]]}, False, [(1, 1), (1, 1)]),
    ({"type": "Point", "coordinates": [1, 2, 3]}, True, [(1, 2, 3)]),
    ({"type": "LineString", "coordinates": [[5, 6]]}, True, [(5, 6), (5, 6)]),
    ({"type": "MultiLineString", "coordinates": [[[0, 0], [1, 1], [2, 2]], [[3, 3], [4, 4]]]}, True,
     [(0, 0), (2, 2), (3, 3), (4, 4)]),
    ({"type": "MultiPolygon", "coordinates": [[RING, RING[::-1]]]}, True, [(0, 0), (0, 0), (0, 0), (0, 0)]),
    ({"type": "GeometryCollection", "geometries": [{"type": "LineString", "coordinates": [[0, 0], [1, 1], [2, 2]]},
                                                   {"type": "Point", "coordinates": [5, 6]}]}, True,
     [(0, 0), (2, 2), (5, 6)]),
    ({"type": "GeometryCollection", "geometries": [{"type": "LineString", "coordinates": [[0, 0], [1, 1], [2, 2]]},
                                                   {"type": "Point", "coordinates": [5, 6]}]}, False,
     [(0, 0), (1, 1), (2, 2), (5, 6)]),
    ({"type": "GeometryCollection", "geometries": ["POINT (1 2)", [3, 4]]}, True, [(1.0, 2.0), (3.0, 4.0)]),
    ({"type": "Feature", "geometries": [{"type": "Point", "coordinates": [1, 2]}]}, True, []),
    ({"type": "GeometryCollection", "geometries": ({"type": "Point", "coordinates": [1, 2]},)}, True, []),
    ({"type": "Feature"}, True, []),
    ({"type": None, "coordinates": [1, 2]}, True, []),
    ({"type": "LineString", "coordinates": []}, False, []),
    ("LINESTRING (1 2, 3 4, 5 6)", True, [(1.0, 2.0), (5.0, 6.0)]),
])
def test_get_xy(geometry, endpoint, expected):
    result = Geometry.getXY(geometry, endpoint)
    assert result == expected and all(type(t) is tuple for t in result)
    assert repr(result) == repr(expected)


@pytest.mark.parametrize("geometry, exc", [
    ({"type": "Feature", "coordinates": [1, 2]}, Exception),
    ({"type": "GeometryCollection", "coordinates": [1, 2]}, Exception),
    ({"type": "LineString", "coordinates": []}, IndexError),
    ({"coordinates": [1, 2]}, KeyError),
    ({"type": "LineString", "coordinates": [[1, 2], 3]}, TypeError),
])
def test_get_xy_errors(geometry, exc):
    with pytest.raises(exc) as info:
        Geometry.getXY(geometry)
    if exc is Exception:
        assert type(info.value) is Exception and str(info.value) == INVALID


def test_get_xy_takes_tuples_themselves_and_changes_nothing():
    t = (1, 2)
    d = {"type": "LineString", "coordinates": [t, [3, 4]]}
    before = repr(d)
    result = Geometry.getXY(d, False)
    assert result[0] is t and repr(d) == before


def test_endpoint_truth_is_asked_once_per_part():
    calls = []

    class Flag:
        def __bool__(self):
            calls.append(1)
            return len(calls) % 2 == 1

    d = {"type": "MultiLineString", "coordinates": [[[0, 0], [1, 1], [2, 2]], [[3, 3], [4, 4], [5, 5]]]}
    assert Geometry.getXY(d, Flag()) == [(0, 0), (2, 2), (3, 3), (4, 4), (5, 5)]
    assert len(calls) == 2


def test_get_xy_members_reach_an_override_with_the_same_endpoint():
    seen = []

    class Sub(Topology):
        @classmethod
        def getXY(cls, geometry, endpoint=True):
            seen.append(endpoint)
            return super().getXY(geometry, endpoint)

    flag = object()
    gc = {"type": "GeometryCollection", "geometries": [{"type": "Point", "coordinates": [1, 2]}]}
    assert Sub.getXY(gc, flag) == [(1, 2)]
    assert seen == [flag, flag]


@pytest.mark.parametrize("name", ["getXY", "swapXY"])
def test_deep_collections_raise_recursion_error_in_a_small_thread(name, small_stack, nested_collection):
    method = getattr(Geometry, name)
    small_stack(lambda: method(nested_collection(900)))
    for depth in (3000, 200_000):
        with pytest.raises(RecursionError):
            small_stack(lambda: method(nested_collection(depth)))


DEEP = {"type": "GeometryCollection", "geometries": [{"type": "Point", "coordinates": [1, 2]}]}
for _ in range(49):
    DEEP = {"type": "GeometryCollection", "geometries": [DEEP]}


@pytest.mark.parametrize("call", [
    lambda: Geometry.getXY({"type": "Polygon", "coordinates": [RING]}, False),
    lambda: Geometry.swapXY({"type": "Polygon", "coordinates": [[[0, 0], [1, 0], [1, 1], [0, 0]]]}),
    lambda: Geometry.swapXY({"type": "GeometryCollection", "geometries": ["POINT (1 2)"]}),
    lambda: Geometry.swapXY({"type": "LineString", "coordinates": [[1, 2], (3, 4)]}),
    lambda: Geometry.getXY(DEEP),
])
def test_memory_stays_flat(memory_growth, call):
    assert memory_growth(call, times=5000, swallow=True) < 20_000
