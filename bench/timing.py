"""How the benchmarks here time a call: as a user's own script sees it.

- The module timed is the one `make build` put in this tree's models/ (the Release build, at
  -O2). A script in bench/ starts with bench/ first on its path, and the shared environment's
  path file would then hand it whichever tree last ran the set-up, so this tree's root goes
  first, and a module from anywhere else, or a build of another type, stops the run.
- The collector stays on. timeit switches it off around its loop; the set-up here switches it
  back on, so the collections that a call's new lists and dictionaries set off are paid where
  they fall, as in a user's loop.
- Each result is dropped as its call returns, inside the clock, so freeing it is paid too;
  nothing keeps results alive. An input that a call rewrites in place is made afresh before
  each call, outside the clock, and is freed with the result, inside it.
- The calls compared alternate, repeat after repeat, so that a busy moment of the shared
  machine falls on each of them; the figure kept of each is the median of its repeats, REPEAT
  of them unless a benchmark says otherwise.
- Each peer is the route a competent user writes for the same answer, and the benchmark checks
  once, outside the clock, that the module's answer and the peer's agree.
"""
import gc
import os
import statistics
import sys
import time
import timeit

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, ROOT)

import models.ellipsoid  # noqa: E402

# Inside timeit's loop: its own gc.disable() has run by then.
_COLLECTOR_ON = "import gc; gc.enable()"

# Nine repeats: four of them may fall on busy moments of the shared machine before the median
# is one of those.
REPEAT = 9


def _build():
    module = os.path.abspath(models.ellipsoid.__file__)
    if os.path.dirname(module) != os.path.join(ROOT, "models"):
        raise SystemExit(f"the module imported is {module}, not this tree's build: run `make build`")
    cache = os.path.join(ROOT, "build", "dev", "CMakeCache.txt")
    kind = None
    if os.path.exists(cache):
        with open(cache) as f:
            kind = next((line.split("=", 1)[1].strip() for line in f if line.startswith("CMAKE_BUILD_TYPE:")), None)
    if kind != "Release":
        raise SystemExit(f"build/dev is a {kind or 'missing'} build, not the optimised one: run `make build`")
    return "module: this tree's Release build (-O2) of `make build`"


BUILD = _build()


def say(what, repeat):
    """The one line that opens a benchmark's output: what it times and how."""
    print(f"Measures {what}. Collector on, each result freed inside the clock, median of {repeat} "
          f"repeats with the calls compared alternating, ratios from the same run; {BUILD}.")


def compare(stmts, number, repeat, globals=None):
    """Median seconds per call of each statement (a callable, or source text run in `globals`),
    each repeat timing `number` calls of every statement in turn; `number` is one count for
    all or a list of one per statement."""
    numbers = number if isinstance(number, (list, tuple)) else [number] * len(stmts)
    timers = [timeit.Timer(s, setup=_COLLECTOR_ON, globals=globals) for s in stmts]
    samples = [[] for _ in stmts]
    for _ in range(repeat):
        for t, n, s in zip(timers, numbers, samples):
            s.append(t.timeit(n) / n)
    return [statistics.median(s) for s in samples]


def _fresh_call(make, fn):
    box = [make()]
    start = time.perf_counter()
    fn(box.pop())  # the input's last reference goes with the call: the result and the input are freed here
    return time.perf_counter() - start


def compare_fresh(cases, repeat):
    """Median seconds of one call of each (make, fn) case, fn given an input from make() made
    anew for every call outside the clock (such calls rewrite it in place) and freed with the
    result inside it."""
    assert gc.isenabled()
    samples = [[] for _ in cases]
    for _ in range(repeat):
        for (make, fn), s in zip(cases, samples):
            s.append(_fresh_call(make, fn))
    return [statistics.median(s) for s in samples]
