"""What the module learns of a large shapely geometry by walking it in GEOS is kept while that geometry lives: a
geometry queried again answers as it did, one freed lets go of what was kept, and a new geometry that takes a freed
one's address is read afresh.

The calls that could meet what was kept of another geometry run in a child process: a guard misled into letting a
geometry through crashes GEOS there (an empty part among areas, an empty interior ring, a repeated infinite vertex)
or hands it a curved type."""
import gc
import json
import os
import weakref

import pytest
import shapely

from conftest import CHILD_OUTCOME, SANITIZED, run_child
from models.ellipsoid import Topology

HERE = os.path.dirname(os.path.abspath(__file__))

# 64 small triangles far from everything else: enough parts for a walk through them to be kept.
PAD = ", ".join(f"POLYGON (({10 * i} 100, {10 * i + 1} 100, {10 * i} 101, {10 * i} 100))" for i in range(64))
AREAS = "POLYGON ((5 3, 1 5, 5 0, 5 3)), POLYGON ((2 3, 6 3, 1 4, 2 3))"
REPEATS = ("POLYGON ((0 Inf, 0 Inf, -4 -1, -4 -4, -3 -3, 0 Inf, 0 Inf, 0 Inf)), "
           "POLYGON ((2 -4, -1 0, 0 Inf, -3 2, 0 Inf, 4 0, 2 -4))")

# (kind, WKT of the collection, WKT of a geometry with the same answers on which shapely never crashes, or None):
# contents that differ in what the guards must see.
KINDS = [
    ("ordinary", f"GEOMETRYCOLLECTION ({AREAS}, {PAD})", f"GEOMETRYCOLLECTION ({AREAS}, {PAD})"),
    ("an empty part among areas", f"GEOMETRYCOLLECTION (POLYGON EMPTY, {AREAS}, {PAD})",
     f"GEOMETRYCOLLECTION ({AREAS}, {PAD})"),
    ("an empty interior ring", f"GEOMETRYCOLLECTION ({AREAS}, POLYGON ((0 0, 4 0, 4 4, 0 0), EMPTY), {PAD})",
     f"GEOMETRYCOLLECTION ({AREAS}, POLYGON ((0 0, 4 0, 4 4, 0 0)), {PAD})"),
    ("a repeated infinite vertex", f"GEOMETRYCOLLECTION ({REPEATS}, {PAD})", None),
    ("a curved member", f"GEOMETRYCOLLECTION (MULTICURVE ((0 0, 1 1)), {AREAS}, {PAD})",
     f"GEOMETRYCOLLECTION (MULTILINESTRING ((0 0, 1 1)), {AREAS}, {PAD})"),
]
OTHERS = ["POLYGON ((5 0, 1 0, 3 1, 5 0))", "POINT (0 Inf)", "LINESTRING (-5 -5, 700 105)"]

CHILD = CHILD_OUTCOME + r'''
import json, warnings
import shapely
from models.ellipsoid import Topology
warnings.simplefilter("ignore")

OTHER = [shapely.from_wkt(b) for b in OTHERS]


def calls(g):
    """The module's answers on g, every call on the same object."""
    rows = [outcome(lambda: getattr(Topology, m)(g, b)) for m in ("relate", "intersects", "contains") for b in OTHER]
    return rows + [outcome(lambda: Topology.containsPoint(g, 3.0, 2.0))]


def package(g):
    """shapely's own answers on a geometry read from the WKB g, prepared where the module prepares it."""
    def call(m, b):
        a = shapely.from_wkb(g)
        if m != "relate":
            shapely.prepare(a)
        return getattr(shapely, m)(a, b)
    rows = [outcome(lambda: call(m, b)) for m in ("relate", "intersects", "contains") for b in OTHER]
    a = shapely.from_wkb(g)
    shapely.prepare(a)
    return rows + [outcome(lambda: shapely.contains_xy(a, 3.0, 2.0))]
'''

# The module's answers on a geometry of each kind, while no geometry has been freed (so none can meet what was
# kept of another), then on many geometries made and freed in turn, whose objects take freed ones' addresses.
TURNS = CHILD + r'''
wkbs = [shapely.to_wkb(shapely.from_wkt(w)) for w in WKTS]
kept = [shapely.from_wkb(w) for w in wkbs]
first = [calls(g) for g in kept]
del kept
addresses, wrong = set(), []
for turn in range(TURNS):
    i = turn % len(wkbs)
    g = shapely.from_wkb(wkbs[i])
    addresses.add(id(g))
    got = calls(g)
    if got != first[i]:
        wrong.append((turn, i, got))
    del g
plain = [package(shapely.to_wkb(shapely.from_wkt(w))) if w else None for w in PLAIN]
print(json.dumps({"first": first, "wrong": wrong[:5], "addresses": len(addresses), "plain": plain}))
'''


def run(code, **values):
    prelude = "".join(f"{name} = {value!r}\n" for name, value in values.items())
    done = run_child(code, prelude=prelude, timeout=300, check=True)
    return json.loads(done.stdout)


def test_geometries_made_and_freed_in_turn_each_get_their_own_answers():
    turns = 500
    out = run(TURNS, OTHERS=OTHERS, WKTS=[k[1] for k in KINDS], PLAIN=[k[2] for k in KINDS], TURNS=turns)
    # CPython hands a freed geometry's memory to the next one made, so later geometries sat where others had
    # been read: what was kept of those must not be what they meet. (AddressSanitizer's allocator holds freed
    # memory back, and reports any read of it instead.)
    assert SANITIZED or out["addresses"] < turns / 2
    assert out["wrong"] == []
    for (kind, _, plain), first, theirs in zip(KINDS, out["first"], out["plain"]):
        assert all(o[0] in ("result", "GEOSException") for o in first), kind
        if plain:
            assert first == theirs, kind


# A geometry first measured in the main thread, then handed to the module in a thread with a small stack: its
# depth, as kept, is compared with that thread's own room.
SMALL_THREAD = CHILD_OUTCOME + f"import sys; sys.path.insert(0, {HERE!r})\nfrom conftest import in_small_thread\n" + r'''
import json, warnings
import shapely
from models.ellipsoid import Topology
warnings.simplefilter("ignore")


def nested(n, leaf):
    """A collection of 64 points and `leaf`, in n - 1 more collections of one member each."""
    g = shapely.from_wkt(f"GEOMETRYCOLLECTION ({leaf}, " + ", ".join(f"POINT ({i} 50)" for i in range(64)) + ")")
    for _ in range(n - 1):
        g = shapely.GeometryCollection([g])
    return g


def in_thread(kb, call):
    return in_small_thread(kb, lambda: outcome(call))


POINT = shapely.Point(1.0, 2.0)
CALLS = {
    "intersects": lambda g: Topology.intersects(g, POINT),
    "relate": lambda g: Topology.relate(g, POINT),
    "equal": lambda g: Topology.equal(g, g),
    "containsPoint": lambda g: Topology.containsPoint(g, 1.0, 2.0),
}
rows = []
for depth in DEPTHS:
    for leaf in ("POINT (1 2)", "MULTICURVE ((0 0, 1 1))"):
        g = nested(depth, leaf)
        for name, call in CALLS.items():
            main = outcome(lambda: call(g))
            again = outcome(lambda: call(g))
            small = in_thread(KB, lambda: call(g))
            copy = shapely.from_wkb(shapely.to_wkb(g))
            unmeasured = in_thread(KB, lambda: call(copy))
            rows.append([depth, leaf, name, main, again, small, unmeasured])
print(json.dumps(rows))
'''


CALL_NAMES = ["intersects", "relate", "equal", "containsPoint"]


@pytest.mark.parametrize("kb", [64, 128, 256])
def test_a_depth_kept_from_the_main_thread_is_compared_with_a_small_threads_room(kb):
    rows = run(SMALL_THREAD, KB=kb, DEPTHS=[2, 1000])
    for depth, leaf, name, main, again, small, unmeasured in rows:
        assert (main, small) == (again, unmeasured), (depth, leaf, name)
    # the deep collection fits the main thread's room and no small one's (shapely's == walks the members in Python:
    # the host's recursion limit stops it in the main thread)
    assert {(depth, name): (main[0], small[0]) for depth, leaf, name, main, _, small, _ in rows if depth == 1000} == \
        {(1000, name): ("RecursionError" if name == "equal" else "result", "RecursionError") for name in CALL_NAMES}


# A geometry kept, then pushed out by as many others as the memo holds and more, then used again.
EVICTED = CHILD + r'''
import weakref
g = shapely.from_wkt(WKT)
before = calls(g)
watched = weakref.getweakrefcount(g) > 0
others = [shapely.from_wkt(WKT) for _ in range(100)]
for o in others:
    outcome(lambda: Topology.relate(o, OTHER[0]))
let_go = weakref.getweakrefcount(g) == 0
after = calls(g)
print(json.dumps({"before": before, "after": after, "watched": watched, "let_go": let_go}))
'''


@pytest.mark.parametrize("kind, wkt", [k[:2] for k in KINDS if k[0] != "ordinary"], ids=[k[0] for k in KINDS[1:]])
def test_a_geometry_used_after_others_pushed_it_out_answers_as_before(kind, wkt):
    out = run(EVICTED, OTHERS=OTHERS, WKT=wkt)
    assert out["watched"] and out["let_go"]
    assert out["after"] == out["before"]


def test_the_second_call_hands_a_replacement_what_the_first_did(monkeypatch):
    # The guard's copy without the empty part goes to a function put in shapely.relate's place at every call.
    received = []
    monkeypatch.setattr(shapely, "relate", lambda a, b: received.append(shapely.to_wkt(a)) or "FF2FF1212")
    g = shapely.from_wkt(KINDS[1][1])
    b = shapely.from_wkt(OTHERS[0])
    assert [Topology.relate(g, b) for _ in range(3)] == ["FF2FF1212"] * 3
    assert received == [shapely.to_wkt(shapely.from_wkt(KINDS[1][2]))] * 3


def dead_weak_references():
    return sum(1 for r in gc.get_objects() if type(r) is weakref.ref and r() is None)


def test_a_freed_geometry_leaves_nothing_kept_behind():
    gc.collect()
    before = dead_weak_references()
    geometries = [shapely.from_wkt(KINDS[0][1]) for _ in range(10)]
    for g in geometries:
        Topology.relate(g, shapely.Point(0.0, 0.0))
    assert all(weakref.getweakrefcount(g) > 0 for g in geometries)
    del g, geometries
    gc.collect()
    assert dead_weak_references() <= before


def test_memory_stays_flat_over_many_geometries(memory_growth):
    wkb = shapely.to_wkb(shapely.from_wkt(KINDS[1][1]))
    b = shapely.from_wkt(OTHERS[0])
    assert memory_growth(lambda: Topology.relate(shapely.from_wkb(wkb), b), times=2000) < 16 * 1024
