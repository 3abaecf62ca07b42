import os
import subprocess
import sys
import textwrap

import pytest

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def raises_message(message, fn, *args, **kwargs):
    """fn(*args, **kwargs) raises the module's Exception itself (no subclass) with exactly `message`."""
    with pytest.raises(Exception) as info:
        fn(*args, **kwargs)
    assert type(info.value) is Exception and str(info.value) == message


@pytest.fixture
def run_python():
    """Runs a snippet in a fresh interpreter (start-up behaviour needs one)."""

    def run(code):
        env = dict(os.environ, PYTHONPATH=ROOT)
        return subprocess.run([sys.executable, "-c", textwrap.dedent(code)], capture_output=True, text=True,
                              env=env, cwd=ROOT, timeout=120)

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

        for _ in range(warmup):
            call()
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

    return measure


@pytest.fixture(scope="session")
def topology():
    """Topology, with Python stand-ins for the methods it calls that are not built yet."""
    from topology_stand_ins import topology_class

    return topology_class()
