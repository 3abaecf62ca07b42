"""The package's and the host's own functions, told from any replacement, whenever it was made.

Every function a direct road of the module stands for (one it passes over, calls the universal function of, calls
in a form of its own, or calls in place of another) is replaced, after the import in this process and before it in
a fresh interpreter, by a stand-in that logs its calls and answers as the function it replaces: wrapped to look
like it (its __module__, __name__, __qualname__, __doc__ and __wrapped__), or forged (compiled from the package's
own file, run in its module's namespace, and named as it). Either way it is called exactly as often as it would be were
the module to take no road at all; the package's own function, in place or put back, lets the road be taken."""

import inspect
import sys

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
POINT = shapely.Point(1, 2)
SHAPE = shapely.from_wkt("LINESTRING (0 0, 1 1, 2 0)")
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
    ("shapely.io", "to_geojson", ["shapely"], "Geometry.fromShapely(POINT)", [[]]),
    ("json", "loads", [], "Geometry.fromShapely(POINT)", [[]]),
    ("shapely.constructive", "buffer", ["shapely"], "Topology.buffer(LINE, 1)", [[]]),
    ("shapely.constructive", "simplify", ["shapely"], "Topology.simplify(LINE, 0.5)", [[]]),
    ("shapely.set_operations", "union_all", ["shapely"], "Topology.unions([LINE], 1.0)", [[]]),
    ("shapely.coordinates", "get_coordinates", ["shapely"], "Topology.convexHull(SHAPE)", [[]]),
    ("shapely.creation", "prepare", ["shapely"], "Topology.buffer(LINE, 1)", [[]]),
    ("shapely.creation", "linestrings", ["shapely"], "Topology.check(CROSSING, 24)", [["indices"]]),
]
# The universal functions the module calls, or reaches through the package's function it passes over.
UNIVERSAL = [
    ("shapely.lib", "to_geojson", [], "Geometry.fromShapely(POINT)", [[]]),
    ("shapely.lib", "buffer", [], "Topology.buffer(LINE, 1)", [[]]),
    ("shapely.lib", "from_wkb", [], "Geometry.toShapely(LINE, None)", []),
]
CASES = [pytest.param(*row, kind, id=f"{row[0]}.{row[1]}-{kind}")
         for rows, kinds in [(FUNCTIONS, ["wrapped", "forged"]), (UNIVERSAL, ["wrapped", "another ufunc"])]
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
PASSED_OVER = [pytest.param(*row[:4], id=f"{row[0]}.{row[1]}") for row in FUNCTIONS
               if row[1] in {"shape", "is_empty", "to_geojson", "loads", "buffer", "get_coordinates", "prepare"}]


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
