"""The package's and the host's own functions, told from any replacement, whenever it was made.

Every function a direct road of the module stands for (one it passes over, calls the universal function of, calls
in a form of its own, or calls in place of another) is replaced, after the import in this process and before it in
a fresh interpreter, by a stand-in that logs its calls and answers as the function it replaces: wrapped to look
like it (its __module__, __name__, __qualname__, __doc__ and __wrapped__), or forged (compiled from the package's
own file, run in its module's namespace, and named as it). Either way it is called exactly as often as it would be were
the module to take no road at all; the package's own function, in place or put back, lets the road be taken.

The module's own steps, which no call of the package's stands for (what the guards read and copy, the label
search's rings), call none of those functions: a replacement there, however it answers, is never called."""

import inspect
import json
import sys
import types

import pytest
import shapely
import shapely.lib

from conftest import run_child
from models.ellipsoid import Geometry, Topology

# A stand-in hands every argument on by position, and the package's function warns of those it wants by keyword.
pytestmark = pytest.mark.filterwarnings("ignore:positional argument:DeprecationWarning")

# Builds stand-ins; run here and in each fresh interpreter.
STAND_INS = '''
import functools, importlib, sys, types
import numpy

def _wrapped(own, name, calls):
    @functools.wraps(own)
    def replacement(*args, **kwargs):
        calls.append((name, sorted(kwargs)))
        return own(*args, **kwargs)
    return replacement

def _forged(own, module, name, calls):
    source = "def stand_in(*args, _own=_own, _calls=_calls, **kwargs):\\n" \\
             f"    _calls.append(({name!r}, sorted(kwargs)))\\n" \\
             "    return _own(*args, **kwargs)\\n"
    scratch = {"_own": own, "_calls": calls}
    exec(compile(source, module.__file__, "exec"), scratch)
    made = scratch["stand_in"]
    forged = types.FunctionType(made.__code__, vars(module), name, made.__defaults__, made.__closure__)
    forged.__kwdefaults__ = made.__kwdefaults__
    forged.__qualname__, forged.__module__, forged.__doc__ = own.__qualname__, own.__module__, own.__doc__
    return forged

def _other_ufunc(own, name, calls):
    def element(*args):
        calls.append((name, []))
        return own(*args)
    return numpy.frompyfunc(element, own.nin, own.nout)

def stand_in(kind, module_name, name, calls):
    """A stand-in for module.<name> of the given kind, logging its calls in `calls`."""
    module = importlib.import_module(module_name)
    own = getattr(module, name)
    if kind == "wrapped":
        return _wrapped(own, name, calls)
    if kind == "forged":
        return _forged(own, module, name, calls)
    return _other_ufunc(own, name, calls)
'''
exec(STAND_INS)

# What the calls below are made on.
SETUP = '''
import shapely
from models.ellipsoid import Geometry, Topology
LINE = {"type": "LineString", "coordinates": [[0.0, 0.0], [1.0, 1.0], [2.0, 0.0]]}
POLYGON = {"type": "Polygon", "coordinates": [[[0.0, 0.0], [40.0, 0.0], [40.0, 20.0], [0.0, 20.0], [0.0, 0.0]]]}
POINT = shapely.Point(1, 2)
SHAPE = shapely.from_wkt("LINESTRING (0 0, 1 1, 2 0)")
LONG = shapely.from_wkt("LINESTRING (" + ", ".join(f"{i} {i % 7}" for i in range(3000)) + ")")
FAR = shapely.from_wkt("POINT (5 5)")
HOLED = shapely.from_wkt("POLYGON ((0 0, 4 0, 4 4, 0 0), EMPTY)")
CURVED = shapely.from_wkt("GEOMETRYCOLLECTION (COMPOUNDCURVE ((0 0, 1 1), (1 1, 2 0)), POINT (5 5))")
W = shapely.from_wkt("GEOMETRYCOLLECTION (POLYGON ((1 -Inf, 1 -Inf, 0 -1.1642383982737528, -4.45760569609269 "
    "1.9843353325417965, 5 -2.5, 1 -Inf)), POLYGON ((-1 5.9321220639742, 1 0.7888380886160817, "
    "-2 4.4426256531446935, 1 -Inf, -1 5.9321220639742)))")
CROSSING = [{"type": "LineString", "coordinates": c} for c in [[[0.0, 0.0], [2.0, 2.0], [2.0, 0.0], [0.0, 2.0]],
            [[1.0, -1.0], [1.0, 3.0], [3.0, 3.0], [3.0, 1.0], [0.0, 1.0]]]]
'''

# Each function a road stands for: the module that defines it, the other places the module finds it, the call
# that takes the road, and the calls a stand-in receives there (the keywords of each): those of the package's own
# way, every argument by position where the package's own function takes some by keyword (buffer, simplify,
# union_all), and none at all for the WKB reader, which the shape builder never calls.
FUNCTIONS = [
    ("shapely.geometry.geo", "shape", ["shapely.geometry"], "Geometry.toShapely(LINE, None)", [[]]),
    ("shapely.io", "from_wkb", ["shapely"], "Geometry.toShapely(LINE, None)", []),
    ("shapely.predicates", "is_empty", ["shapely"], "Geometry.toShapely(LINE, None)", [[]]),
    ("shapely.predicates", "is_empty", ["shapely"], "Geometry.toShapely(SHAPE, None)", [[]]),
    ("shapely.predicates", "is_empty", ["shapely"], "Topology.relate(SHAPE, POINT)", [[], []]),
    ("shapely.io", "to_geojson", ["shapely"], "Geometry.fromShapely(POINT)", [[]]),
    ("json", "loads", [], "Geometry.fromShapely(POINT)", [[]]),
    ("shapely.constructive", "buffer", ["shapely"], "Topology.buffer(LINE, 1)", [[]]),
    ("shapely.constructive", "simplify", ["shapely"], "Topology.simplify(LINE, 0.5)", [[]]),
    ("shapely.set_operations", "union_all", ["shapely"], "Topology.unions([LINE], 1.0)", [[]]),
    ("shapely.creation", "prepare", ["shapely"], "Topology.buffer(LINE, 1)", [[]]),
    ("shapely.creation", "linestrings", ["shapely"], "Topology.check(CROSSING, 24)", [["indices"]]),
]
# The steps the module takes natively while the function is the package's or the host's own: the text the WKT body
# parsers and the free-text reader assemble goes to json.loads, one call per parser, and the label search makes its
# polygon with the shape builder; and the calls the operations make themselves, which the module's own steps do not
# repeat: the preparation, which a copy of the prepared geometry (without its empty interior ring) does not repeat,
# and the coordinates of the label search's centroid, which reads its rings in GEOS.
PART_STEPS = [
    ("json", "loads", [], "Geometry.loads('LINESTRING (0 0, 1 1)')", [[]]),
    ("json", "loads", [], "Geometry.loads('GEOMETRYCOLLECTION (POINT (1 2), POLYGON ((0 0, 1 0, 1 1, 0 0)))')",
     [[], []]),
    ("json", "loads", [], "Geometry.loads('120 38, 122 39')", [[]]),
    ("shapely.geometry.geo", "shape", ["shapely.geometry"], "Topology.build(POLYGON)", [[]]),
    ("shapely.coordinates", "get_coordinates", ["shapely"], "Topology.build(POLYGON)", [["include_m", "include_z"]]),
    ("shapely.creation", "prepare", ["shapely"], "Topology.intersects(HOLED, POINT)", [[]]),
]
# The universal functions the module calls, or reaches through the package's function it passes over.
UNIVERSAL = [
    ("shapely.lib", "to_geojson", [], "Geometry.fromShapely(POINT)", [[]]),
    ("shapely.lib", "buffer", [], "Topology.buffer(LINE, 1)", [[]]),
    ("shapely.lib", "from_wkb", [], "Geometry.toShapely(LINE, None)", []),
    ("shapely.lib", "is_empty", [], "Geometry.toShapely(LINE, None)", [[]]),
    ("shapely.lib", "is_empty", [], "Geometry.toShapely(SHAPE, None)", [[]]),
    ("shapely.lib", "prepare", [], "Topology.buffer(LINE, 1)", [[]]),
]
CASES = [pytest.param(*row, kind, id=f"{row[0]}.{row[1]}-{row[3]}-{kind}")
         for rows, kinds in [(FUNCTIONS + PART_STEPS, ["wrapped", "forged"]), (UNIVERSAL, ["wrapped", "another ufunc"])]
         for row in rows for kind in kinds]


@pytest.mark.parametrize("module, name, others, call, keywords, kind", CASES)
def test_a_replacement_made_after_the_import_is_called(monkeypatch, module, name, others, call, keywords, kind):
    made = []
    replacement = stand_in(kind, module, name, made)
    for owner in [module, *others]:
        monkeypatch.setattr(sys.modules[owner], name, replacement)
    scope = {}
    exec(SETUP, scope)
    exec(call, scope)
    assert made == [(name, k) for k in keywords]


@pytest.mark.parametrize("module, name, others, call, keywords, kind", CASES)
def test_a_replacement_made_before_the_import_is_called(module, name, others, call, keywords, kind):
    done = run_child(f"""
        import importlib
        made = []
        replacement = stand_in({kind!r}, {module!r}, {name!r}, made)
        for owner in [{module!r}, *{others!r}]:
            setattr(importlib.import_module(owner), {name!r}, replacement)
        {SETUP.strip().replace(chr(10), chr(10) + ' ' * 8)}
        made.clear()
        {call}
        print(made)
    """, prelude=STAND_INS, check=True)
    assert done.stdout.splitlines()[-1] == repr([(name, k) for k in keywords])


# The roads that pass a function over: its code runs there only while another function stands in its place.
PASSED_OVER = [pytest.param(*row[:4], id=f"{row[0]}.{row[1]}-{row[3]}") for row in FUNCTIONS + PART_STEPS
               if row[1] in {"shape", "is_empty", "to_geojson", "loads", "buffer", "prepare"}
               and "intersects" not in row[3]]


@pytest.mark.parametrize("module, name, others, call", PASSED_OVER)
def test_the_packages_own_function_in_place_or_put_back_is_passed_over(monkeypatch, module, name, others, call):
    own = getattr(sys.modules[module], name)
    code = inspect.unwrap(own).__code__
    scope = {}
    exec(SETUP, scope)

    def runs():
        ran = []
        sys.setprofile(lambda frame, event, arg: ran.append(frame.f_code) if event == "call" else None)
        try:
            exec(call, scope)
        finally:
            sys.setprofile(None)
        return code in ran

    assert not runs()
    replacement = stand_in("forged", module, name, [])
    for owner in [module, *others]:
        monkeypatch.setattr(sys.modules[owner], name, replacement)
    assert runs()
    monkeypatch.undo()
    assert not runs()


@pytest.mark.parametrize("before", [True, False], ids=["before the import", "after the import"])
def test_another_function_of_the_same_module_under_the_name_is_a_replacement(before):
    # json.load is the host's own function, made by json's own code, but not the one bound as loads.
    done = run_child("""
        import json, sys
        import shapely
        if sys.argv[1] == "before":
            json.loads = json.load
        from models.ellipsoid import Geometry
        json.loads = json.load
        try:
            Geometry.fromShapely(shapely.Point(1, 2))
        except AttributeError as e:
            print(e)
    """, "before" if before else "after", check=True)
    assert done.stdout.splitlines()[-1] == "'str' object has no attribute 'read'"


# ---- the module's own steps -------------------------------------------------------------------------------------

# Each function one of the module's own steps once called (a guard's prepared state, M flag, ordinates, vertex count
# and copies through WKB, the label search's rings and polygon; and the class a guard tested geometries against), with
# a call that took that step and a stand-in answer of the wrong kind (the first four made the engine crash). No call
# of the package's stands for any of them there.
NOT_CALLED = [
    ("shapely.predicates", "is_prepared", "Topology.relate(W, shapely.from_wkt('POINT (1 -Inf)'))", "True"),
    ("shapely.io", "to_wkb", "Topology.relate(shapely.from_wkt('LINESTRING (0 0, 1 1)'), W)", "b'\\x01\\x07\\0\\0\\0'"),
    ("shapely.coordinates", "get_coordinates", "Topology.buffer(shapely.from_wkt('LINESTRING (-Inf 0, Inf 0)'), 1.0)",
     "numpy.zeros((1, 2))"),
    ("shapely.predicates", "has_m",
     "Topology.snap(shapely.from_wkt('MULTILINESTRING M ((0 0 0, 1 0 0), EMPTY)'), 'LINESTRING (0 0.5, 1 0.5)', 1.0)",
     "False"),
    ("shapely.predicates", "is_prepared", "Topology.contains(HOLED, POINT)", "False"),
    ("shapely.io", "from_wkb", "Topology.intersects(HOLED, POINT)", "POINT"),
    ("shapely.io", "to_wkb", "Topology.intersects(CURVED, POINT)", "b''"),
    ("shapely.io", "from_wkb", "Topology.touches(CURVED, POINT)", "None"),
    ("shapely.coordinates", "get_coordinates", "Topology.convexHull(SHAPE)", "numpy.array([[0.0, 0.0], [1e308, 1e308]])"),
    ("shapely.coordinates", "get_coordinates", "Topology.rectangle(SHAPE)", "numpy.zeros((2, 3))"),
    ("shapely.coordinates", "get_coordinates", "Topology.simplify(SHAPE, 0.5)", "numpy.zeros((0, 2))"),
    ("shapely.coordinates", "get_coordinates", "Topology.shortest(SHAPE, POINT)", "numpy.full((2, 2), numpy.nan)"),
    ("shapely._geometry", "get_num_coordinates", "Topology.similarity(LONG, FAR)",
     "numpy.zeros(3, dtype=numpy.int32)"),
    ("shapely.creation", "points", "Topology.similarity(LONG, FAR)", "None"),
    ("shapely.creation", "linearrings", "Topology.build(POLYGON)", "None"),
    ("shapely.creation", "polygons", "Topology.build(POLYGON)", "None"),
    ("shapely.lib", "Geometry", "Topology.contains(HOLED, POINT)", "None"),
]

NOT_CALLED_CHILD = '''
import importlib, sys
import numpy
module, name, call, wrong = sys.argv[1:5]
owners = [importlib.import_module(module), importlib.import_module("shapely")]
own = getattr(owners[0], name)
calls, mode = [], ["record"]

def stand_in():
    def stand_in(*args, **kwargs):
        calls.append(mode[0])
        if mode[0] == "raise":
            raise RuntimeError("stand-in")
        return eval(wrong) if mode[0] == "wrong" else own(*args, **kwargs)
    return stand_in

def put(f):
    for owner in owners:
        setattr(owner, name, f)

put(stand_in())
made_before = owners[0].__dict__[name]
exec(SETUP)

def outcome():
    try:
        r = eval(call)
    except Exception as e:
        return (type(e).__name__, str(e))
    return ("result", r.wkt if hasattr(r, "wkt") else repr(r))

put(own)
expected = outcome()
for timing, replacement in [("before the import", made_before), ("after the import", stand_in())]:
    put(replacement)
    for mode[0] in ["record", "raise", "wrong"]:
        calls.clear()
        answer = outcome()
        print(timing, mode[0], calls or ("as without" if answer == expected else answer))
'''


@pytest.mark.parametrize("module, name, call, wrong", [pytest.param(*row, id=f"{row[1]}-{row[2]}") for row in NOT_CALLED])
def test_a_replacement_is_never_called_by_the_modules_own_steps(module, name, call, wrong):
    # Made before the import and after it, recording, raising or answering the wrong kind of value: never called,
    # and the answer is the one the package's own function in place gives.
    done = run_child(NOT_CALLED_CHILD, module, name, call, wrong, prelude=f"SETUP = {SETUP!r}\n", check=True)
    assert done.stdout.splitlines() == [f"{timing} {mode} as without" for timing in ["before the import",
                                                                                       "after the import"]
                                        for mode in ["record", "raise", "wrong"]]


# The shape builder's own insides: while the builder is the package's own, a plain dictionary goes by the direct road,
# which stands for the builder as a whole, and what the builder would call on its way is not called, whether put in
# place before the import or after it; a builder in its place (here one that hands on to the package's own) calls
# them as it always does.
BUILDER_INSIDES = [
    ("linestrings", {"type": "LineString", "coordinates": [[0.0, 0.0], [1.0, 1.0]]}),
    ("points", {"type": "MultiPoint", "coordinates": [[0.0, 0.0], [1.0, 1.0]]}),
    ("linearrings", {"type": "Polygon", "coordinates": [[[0.0, 0.0], [1.0, 0.0], [1.0, 1.0], [0.0, 0.0]]]}),
    ("polygons", {"type": "Polygon", "coordinates": [[[0.0, 0.0], [1.0, 0.0], [1.0, 1.0], [0.0, 0.0]]]}),
    ("multilinestrings", {"type": "MultiLineString", "coordinates": [[[0.0, 0.0], [1.0, 1.0]]]}),
]


@pytest.mark.parametrize("before", [True, False], ids=["before the import", "after the import"])
@pytest.mark.parametrize("name, geometry", BUILDER_INSIDES, ids=[row[0] for row in BUILDER_INSIDES])
def test_the_direct_road_stands_for_the_shape_builder_as_a_whole(name, geometry, before):
    done = run_child(f"""
        import sys
        import shapely, shapely.geometry
        made = []
        replacement = stand_in("wrapped", "shapely.creation", {name!r}, made)
        if sys.argv[1] == "before":
            shapely.{name} = replacement
        from models.ellipsoid import Geometry
        shapely.{name} = replacement
        direct = Geometry.toShapely({geometry!r}, None)
        print(made)
        builder = shapely.geometry.shape
        shapely.geometry.shape = lambda value: builder(value)
        print(Geometry.toShapely({geometry!r}, None).equals_exact(direct, 0), bool(made))
    """, "before" if before else "after", prelude=STAND_INS, check=True)
    assert done.stdout.splitlines() == ["[]", "True True"]


# ---- a function's code swapped in place ---------------------------------------------------------------------------

SWAPPED = '''
def {name}(*args, **kwargs):
    _swapped_calls.append({name!r})
    return _swapped_own(*args, **kwargs)
'''


@pytest.mark.parametrize("module, name, call", [
    pytest.param("shapely.io", "to_geojson", "Geometry.fromShapely(POINT)", id="a function"),
    pytest.param("shapely.constructive", "buffer", "Topology.buffer(LINE, 1)", id="the function inside a decorator"),
])
def test_a_function_whose_code_is_swapped_after_the_import_is_a_replacement(monkeypatch, module, name, call):
    # The function in place stays the very object start-up found; only its code (or, under shapely's decorator, the
    # code of the function the decorator closes over) is another. The swapped code is then what runs.
    namespace = vars(sys.modules[module])
    target = inspect.unwrap(namespace[name])
    made = []
    scratch = {}
    exec(compile(SWAPPED.format(name=name), sys.modules[module].__file__, "exec"), scratch)
    own = types.FunctionType(target.__code__, namespace, name, target.__defaults__, target.__closure__)
    own.__kwdefaults__ = target.__kwdefaults__
    monkeypatch.setitem(namespace, "_swapped_calls", made)
    monkeypatch.setitem(namespace, "_swapped_own", own)
    monkeypatch.setattr(target, "__code__", scratch[name].__code__)
    scope = {}
    exec(SETUP, scope)
    exec(call, scope)
    assert made == [name]
    monkeypatch.undo()
    made.clear()
    exec(call, scope)
    assert made == []


# ---- what json.loads reads -----------------------------------------------------------------------------------------

@pytest.mark.parametrize("text, code, texts", [
    ("POINT (1 2)", -1, ["[1,2]"]),
    ("POINT (1e3 -2.5E-1)", -1, ["[1e3,-2.5E-1]"]),
    ("LINESTRING (-155.52 19.61,-156.22  20.74)", -1, ["[[-155.52,19.61],[-156.22,20.74]]"]),
    ("LINESTRING (1 2 , 3 4,,5 6)", -1, ["[[1,2],[3,4],[5,6]]"]),
    ("POLYGON ((0 0,10 0,10 10,0 0),(1 1,2 1,2 2,1 1))", -1,
     ["[[[0,0],[10,0],[10,10],[0,0]],[[1,1],[2,1],[2,2],[1,1]]]"]),
    ("MULTIPOLYGON (((0 0,10 0,10 10,0 0),(1 1,2 1,2 2,1 1)),((20 20,30 20,30 30,20 20)))", -1,
     ["[[[[0,0],[10,0],[10,10],[0,0]],[[1,1],[2,1],[2,2],[1,1]]],[[[20,20],[30,20],[30,30],[20,20]]]]"]),
    ("MULTILINESTRING ((0 0, 1 1), (2 2, 3 3))", 1, ["[[[0,0],[1,1]],[[2,2],[3,3]]]"]),
    ("POINT (NaN 1)", -1, ["[NaN,1]"]),
    ("120，38", 0, ["[120,38]"]),
    ("120 38,122 39,99 28,120 38", 2, ["[[[120,38],[122,39],[99,28],[120,38]]]"]),
    ("\u3000120 38\u3000122 39\t", 1, ["[[120,38],[122,39]]"]),
])
def test_a_replaced_json_reader_receives_the_assembled_text(monkeypatch, text, code, texts):
    # The WKT body parsers and the free-text reader hand json.loads the JSON text they assemble, one call each.
    expected = Geometry.loads(text, code)
    seen = []
    reader = json.loads
    monkeypatch.setattr(json, "loads", lambda s: seen.append(s) or reader(s))
    assert Geometry.loads(text, code) == expected and seen == texts


@pytest.mark.parametrize("before", [True, False], ids=["before the import", "after the import"])
def test_a_replaced_default_decoder_is_json_loads_own(before):
    # json.loads hands a text alone to json._default_decoder: with another decoder in its place, the readers that
    # stand for json.loads read as json.loads then does (WKB text is read through fromShapely, unnormalised).
    done = run_child("""
        import decimal, json, sys
        import shapely
        if sys.argv[1] == "before":
            json._default_decoder = json.JSONDecoder(parse_float=decimal.Decimal)
        from models.ellipsoid import Geometry
        json._default_decoder = json.JSONDecoder(parse_float=decimal.Decimal)
        point = shapely.Point(1.5, 2)
        print(Geometry.fromShapely(point) == json.loads(shapely.to_geojson(point)))
        print(Geometry.loads(shapely.to_wkb(point, hex=True))["coordinates"])
    """, "before" if before else "after", check=True)
    assert done.stdout.splitlines() == ["True", "[Decimal('1.5'), Decimal('2.0')]"]


def test_the_text_route_has_the_callers_depth():
    # A collection nested one level below the host's JSON limit is read on both routes; one level deeper fails on
    # both, with the same error.
    done = run_child("""
        import json, struct
        import shapely
        from models.ellipsoid import Geometry
        def outcome(call):
            try:
                call()
            except RecursionError as e:
                return str(e)
            return "read"
        for depth in [746, 747, 748]:
            g = shapely.from_wkb(struct.pack("<BII", 1, 7, 1) * depth + shapely.to_wkb(shapely.Point(1, 2)))
            ours, theirs = outcome(lambda: Geometry.fromShapely(g)), outcome(lambda: json.loads(shapely.to_geojson(g)))
            print(depth, ours == theirs, ours)
    """, check=True)
    lines = done.stdout.splitlines()
    assert lines[:2] == ["746 True read", "747 True read"]
    assert lines[2].startswith("748 True maximum recursion depth exceeded")
