import os
import pickle
import re
import subprocess
import sys
import textwrap

import pytest

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# `make sanitize` names here the build folder whose models package it puts first on PYTHONPATH.
SANITIZED = os.environ.get("ELLIPSOID_SANITIZED")
# The flags of that build (CMakeLists.txt's ELLIPSOID_SANITIZE), for the C++ that tests build from the module's sources.
SANITIZER_FLAGS = ["-fsanitize=address,undefined", "-fno-omit-frame-pointer", "-g"] if SANITIZED else []
# A child imports the package the tests import: the checkout's, or the one PYTHONPATH puts first.
CHILD_PATH = os.pathsep.join(path for path in (os.environ.get("PYTHONPATH"), ROOT) if path)


def raises_message(message, fn, *args, **kwargs):
    """fn(*args, **kwargs) raises the module's Exception itself (no subclass) with exactly `message`."""
    with pytest.raises(Exception) as info:
        fn(*args, **kwargs)
    assert type(info.value) is Exception and str(info.value) == message


def raising(call):
    """`call` wrapped so that an exception it raises is dropped: the error path itself is measured."""
    def run():
        try:
            call()
        except Exception:
            pass
    return run


# For a child's code: a call's outcome as plain data, ("result", the answer) or (the exception's type name, its
# message); a predicate's NumPy bool as a bool.
CHILD_OUTCOME = r'''
def outcome(call):
    try:
        answer = call()
    except Exception as e:
        return (type(e).__name__, str(e))
    return ("result", answer if isinstance(answer, str) else bool(answer))
'''


def run_child(code, *args, prelude="", timeout=120, cwd=ROOT, check=False):
    """Runs `prelude` and then the snippet `code` (dedented) in a fresh interpreter that imports the module from
    this checkout, with `args` as its sys.argv[1:]; returns the finished process, its output captured as text.

    A fresh interpreter is what start-up behaviour needs, and what lets a crash or a hang fail one test (by its
    status, or by `timeout` seconds) instead of ending or holding the whole run. With check=True the child must
    also end normally; its status and the end of its error output are shown otherwise."""
    done = subprocess.run([sys.executable, "-c", prelude + textwrap.dedent(code), *args], capture_output=True,
                          text=True, env=dict(os.environ, PYTHONPATH=CHILD_PATH), cwd=cwd, timeout=timeout)
    if SANITIZED:
        report = module_fault(done.stderr)
        assert report is None, report
    if check:
        assert done.returncode == 0, (done.returncode, done.stderr[-2000:])
    return done


def forked(fn, *args):
    """fn(*args) in a forked copy of this process, so that a crash fails one test instead of the whole run: its
    result (pickled back), or ("crash", signal number) where the copy dies."""
    read, write = os.pipe()
    pid = os.fork()
    if pid == 0:
        os.close(read)
        try:
            os.write(write, pickle.dumps(fn(*args)))
        finally:
            os._exit(0)
    os.close(write)
    data = b""
    while chunk := os.read(read, 65536):
        data += chunk
    os.close(read)
    _, status = os.waitpid(pid, 0)
    return pickle.loads(data) if data else ("crash", os.WTERMSIG(status) if os.WIFSIGNALED(status) else status)


def in_small_thread(kb, fn):
    """fn() in a thread whose C stack is `kb` KB: its return value (fn catches what it must)."""
    import threading

    box = []
    threading.stack_size(kb * 1024)
    try:
        thread = threading.Thread(target=lambda: box.append(fn()))
        thread.start()
        thread.join()
    finally:
        threading.stack_size(0)
    return box[0]


# The head of an AddressSanitizer or UndefinedBehaviorSanitizer report, and a frame of its stack.
REPORT = re.compile(r"^==\d+==ERROR: AddressSanitizer: (\S+)|^.*: runtime error: .*$", re.M)
FRAME = re.compile(r"^ +#\d+ (0x[0-9a-f]+) .*\n", re.M)
# The reports of a deadly signal: a crash, the module's only where its top frame is in the module.
DEADLY = {"SEGV", "BUS", "FPE", "stack-overflow"}


def top_frame(stderr, start):
    """The first frame of the stack after `start`, with the frames the symbolizer shows inlined at its address (a
    header's function inlined into the module's is the module's code)."""
    lines = []
    for frame in FRAME.finditer(stderr, start):
        if lines and (frame[1] != lines[0][1] or frame.start() != lines[-1].end()):
            break
        lines.append(frame)
    return "".join(frame[0] for frame in lines)


def module_fault(stderr):
    """The first sanitizer report in a child's error output that is not a crash of code other than the module's
    (from the child or the processes it forked), or None. A crash of shapely's or GEOS's own call is a crash as
    in the plain build, left to the test to judge; whatever the sanitizer found by its own checks fails."""
    for found in REPORT.finditer(stderr):
        frame = top_frame(stderr, found.end())
        in_module = f"{ROOT}/src/" in frame or "/ellipsoid.cpython" in frame
        if found[1] not in DEADLY or in_module:
            return stderr[found.start():found.start() + 4000]
    return None


def pytest_sessionstart(session):
    """Under `make sanitize`, the tests and their children must import the sanitizer build."""
    if not SANITIZED:
        return
    import models.ellipsoid

    child = run_child("import models.ellipsoid; print(models.ellipsoid.__file__)", check=True).stdout.strip()
    expected = os.path.join(SANITIZED, "models")
    for where, path in [("the tests", models.ellipsoid.__file__), ("a child", child)]:
        if os.path.dirname(path) != expected:
            raise pytest.UsageError(f"{where} import {path}, not the sanitizer build in {expected}")


@pytest.fixture
def run_python():
    """run_child as a fixture: a snippet in a fresh interpreter, its finished process returned."""
    return run_child


@pytest.fixture
def small_stack():
    """Runs fn() in a thread whose C stack is 256 KB; returns its result or raises its exception."""
    import threading

    def run(fn):
        box = {}

        def target():
            try:
                box["result"] = fn()
            except BaseException as e:  # noqa: BLE001 - handed back to the test
                box["error"] = e

        old = threading.stack_size(256 * 1024)
        try:
            thread = threading.Thread(target=target)
            thread.start()
        finally:
            threading.stack_size(old)
        thread.join()
        if "error" in box:
            raise box["error"]
        return box.get("result")

    return run


@pytest.fixture
def memory_growth():
    """Bytes of Python memory still held after calling `fn` `times` times (after a warm-up).

    With swallow=True an exception from `fn` is part of the path under test and is dropped."""
    import gc
    import tracemalloc

    def measure(fn, times=10_000, warmup=200, swallow=False):
        def call():
            try:
                fn()
            except Exception:
                if not swallow:
                    raise

        def one_round():
            gc.collect()
            tracemalloc.start()
            try:
                before = tracemalloc.get_traced_memory()[0]
                for _ in range(times):
                    call()
                gc.collect()
                return tracemalloc.get_traced_memory()[0] - before
            finally:
                tracemalloc.stop()

        for _ in range(warmup):
            call()
        # A leak grows in every round; a cache or free list that a library
        # fills once (time-zone tables, interned texts) shows in one round only,
        # so a round that kept more than a few pages is measured again.
        grown = one_round()
        return min(grown, one_round()) if grown > 4096 else grown

    return measure


@pytest.fixture
def spatial_trace(monkeypatch):
    """A Topology subclass whose conversions, and the shapely functions the spatial operations call, are logged.

    Returns (Traced, log, label): `label(name, value)` names an argument so that its conversion and whatever
    the package receives of it appear under that name in `log`, a list of tuples in call order:
    ("toShapely", name, srid), ("prepare", name) and (function, positional names or values, keywords)."""
    import shapely

    from models.ellipsoid import Topology

    log = []
    names = {}

    def shown(value):
        if type(value) is list:
            return [shown(member) for member in value]
        kept = names.get(id(value))
        return kept[1] if kept is not None and kept[0] is value else value

    class Traced(Topology):
        @classmethod
        def toShapely(cls, geometry, srid=4326):
            log.append(("toShapely", shown(geometry), srid))
            result = super().toShapely(geometry, srid)
            if result is not None:
                names[id(result)] = (result, shown(geometry))
            return result

    def traced(function_name):
        original = getattr(shapely, function_name)

        def call(*args, **kwargs):
            log.append((function_name, tuple(shown(a) for a in args), {k: shown(v) for k, v in kwargs.items()}))
            return original(*args, **kwargs)

        return call

    for function_name in ("prepare", "contains", "covers", "crosses", "intersects", "overlaps", "touches", "relate",
                          "contains_xy", "intersects_xy", "difference", "union", "intersection", "intersection_all",
                          "union_all", "shortest_line", "line_locate_point", "line_interpolate_point",
                          "frechet_distance", "minimum_clearance", "buffer", "clip_by_rect", "make_valid",
                          "simplify", "snap", "delaunay_triangles", "voronoi_polygons"):
        monkeypatch.setattr(shapely, function_name, traced(function_name))

    def label(name, value):
        names[id(value)] = (value, name)
        return value

    return Traced, log, label


@pytest.fixture
def nested_collection():
    """A geometry dictionary: `leaf` (a Point by default) inside `depth` GeometryCollections."""

    def make(depth, leaf=None):
        d = leaf or {"type": "Point", "coordinates": [1, 2]}
        for _ in range(depth):
            d = {"type": "GeometryCollection", "geometries": [d]}
        return d

    return make
