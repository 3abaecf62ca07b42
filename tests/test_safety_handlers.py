"""Signal handlers at the steps of a long call: each may change the caller's lists (empty, shorten, extend, put a
string in a vertex's place, empty an outer list while an inner loop runs), read every object through the
collector, raise its own error, or call the module again. The call answers or raises an ordinary error, never
crashes; an error the handler raised reaches the caller as that very object. Each row runs in a child process
(tests/handler_sweep.py), every handler at several moments of the call."""
import concurrent.futures
import json
import os

import pytest

from conftest import run_child
from handler_sweep import ROWS

HERE = os.path.dirname(os.path.abspath(__file__))
PRELUDE = f"import sys; sys.path.insert(0, {HERE!r})\n"


def sweep(name):
    return run_child("import handler_sweep, sys; handler_sweep.sweep(sys.argv[1])", name, prelude=PRELUDE,
                     timeout=900)


@pytest.fixture(scope="module")
def sweeps(request):
    """The children of every row selected in this session, a few at once: each spends most of its time making
    data and walking the collector, and times its moments against its own run."""
    names = [item.callspec.params["name"] for item in request.session.items
             if item.originalname == "test_a_handler_at_a_step_leaves_an_answer_or_an_ordinary_error"]
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
        yield {name: pool.submit(sweep, name) for name in names}


def attempts(sweeps, name):
    done = sweeps[name].result()
    lines = [json.loads(line) for line in done.stdout.splitlines() if line.startswith("{")]
    last = next((line for line in reversed(lines) if "handler" in line), None)
    assert done.returncode == 0 and lines and lines[-1] == {"done": True}, (
        f"the child ended with status {done.returncode} during {last}: {done.stderr[-1500:]}")
    assert lines[0]["handler runs"] >= 2, "a call too short to sweep"
    return [line for line in lines if "outcome" in line]


@pytest.mark.parametrize("name", list(ROWS))
def test_a_handler_at_a_step_leaves_an_answer_or_an_ordinary_error(sweeps, name):
    results = attempts(sweeps, name)
    for r in results:
        assert r["outcome"] != "SystemError", r  # the module's internal error
        if r["handler"] == "raise":
            assert r["outcome"] == "answered" or r["as_raised"], r
        else:
            assert r["outcome"] != "TimeoutError", r
    raised = [r for r in results if r["handler"] == "raise" and r["outcome"] != "answered"]
    assert raised, "the handler never stopped the call: the sweep missed it"


RETRIED_RING = """
    import signal
    from models.ellipsoid import Geometry

    def closed_int_ring(n):
        points = [[i, (i * i) % 1009] for i in range(n)]
        return [points + [list(points[0])]]

    expected = Geometry.loads(closed_int_ring(200_000))
    stopped = 0
    for k in range(1, 19):
        polygon = closed_int_ring(200_000)
        signal.signal(signal.SIGALRM, signal.default_int_handler)
        signal.setitimer(signal.ITIMER_REAL, 0.002 * k)
        try:
            Geometry.loads(polygon)
        except KeyboardInterrupt:
            stopped += 1
        finally:
            signal.setitimer(signal.ITIMER_REAL, 0)
        ring = polygon[0]
        assert repr(ring[0]) == repr(ring[-1]), (k, ring[0], ring[-1])
        assert Geometry.loads(polygon) == expected, k
    print(stopped)
"""


def test_a_ring_stopped_while_its_vertices_become_floats_reads_alike_next_time(run_python):
    done = run_python(RETRIED_RING)
    assert done.returncode == 0, done.stderr[-2000:]
    assert int(done.stdout) > 0, "no call was stopped"
