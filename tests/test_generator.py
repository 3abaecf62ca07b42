"""The module's generator type, as MapGrid.grid returns it: the host's generator protocol."""
import collections.abc
import signal
import time

import pytest

from conftest import forked
from models.ellipsoid import MapGrid


@pytest.fixture
def gen():
    return MapGrid.grid(40.0, 39.0, 116.0, 117.0, 8)


def test_it_is_a_generator(gen):
    assert isinstance(gen, collections.abc.Generator) and isinstance(gen, collections.abc.Iterator)
    assert issubclass(type(gen), collections.abc.Generator)
    assert iter(gen) is gen
    assert type(gen).__module__ == "models.ellipsoid"
    assert repr(gen).startswith("<generator object MapGrid.grid at ")


def test_send(gen):
    with pytest.raises(TypeError, match="can't send non-None value to a just-started generator"):
        gen.send(1)
    first = gen.send(None)
    assert gen.send("ignored") != first
    rest = list(gen)
    with pytest.raises(StopIteration):
        gen.send(None)
    assert rest


@pytest.mark.parametrize("thrown", [KeyError, KeyError("k"), (KeyError, "k")])
def test_throw_raises_and_ends(gen, thrown):
    next(gen)
    with pytest.raises(KeyError):
        gen.throw(*thrown) if isinstance(thrown, tuple) else gen.throw(thrown)
    assert list(gen) == []


def test_throw_refuses_non_exceptions(gen):
    with pytest.raises(TypeError):
        gen.throw(1)
    assert next(gen)  # a refused throw leaves the generator running


def test_close(gen):
    assert gen.close() is None
    assert list(gen) == []
    assert gen.close() is None


def test_fresh_generators_are_independent():
    a, b = MapGrid.grid(40.0, 39.0, 116.0, 117.0, 8), MapGrid.grid(40.0, 39.0, 116.0, 117.0, 8)
    assert list(a) == list(b)


def test_a_cycle_through_the_argument_is_collected():
    import gc
    import weakref

    class Flag:
        def __bool__(self):
            return False

    flag = Flag()
    flag.gen = MapGrid.grid(40.0, 39.0, 116.0, 117.0, 8, flag)
    gone = weakref.ref(flag)
    del flag
    gc.collect()
    assert gone() is None


@pytest.mark.parametrize("reenter", [lambda g: g.close(), lambda g: g.throw(KeyError), lambda g: next(g)])
def test_reentry_from_a_running_step_is_refused(reenter):
    class Flag:
        def __bool__(self):
            reenter(gen)
            return False

    gen = MapGrid.grid(40.0, 36.0, 114.0, 120.0, 0, Flag())
    with pytest.raises(ValueError, match="generator already executing"):
        next(gen)
    assert list(gen) == []


# ---- coming back while the generator is being finished ----------------------------------------------------------

def finalizer_reentry(finish, reenter):
    """What `reenter(gen)` gives when the caller's summary flag, which the generator holds, is freed as `finish`
    ends the generator: the flag's finalizer comes back to it."""
    seen = []

    class Flag:
        def __bool__(self):
            return False

        def __del__(self):
            try:
                seen.append(("returned", reenter(box[0])))
            except BaseException as e:  # noqa: BLE001 - what the finalizer met is the answer
                seen.append(("raised", type(e)))

    box = []
    window = (39.0, 40.0) if finish == "an error in the first step" else (40.0, 39.0)
    gen = MapGrid.grid(*window, 116.0, 117.0, 10, Flag())
    box.append(gen)
    if finish == "an error in the first step":
        with pytest.raises(Exception):
            next(gen)
    else:
        next(gen)
        if finish == "close":
            gen.close()
        else:
            with pytest.raises(KeyError):
                gen.throw(KeyError)
    return seen


@pytest.mark.parametrize("finish", ["close", "throw", "an error in the first step"])
@pytest.mark.parametrize("reenter, expected", [
    (next, ("raised", StopIteration)),
    (lambda g: g.send(None), ("raised", StopIteration)),
    (lambda g: g.close(), ("returned", None)),
    (lambda g: g.throw(KeyError), ("raised", KeyError)),
])
def test_a_finalizer_coming_back_while_the_generator_finishes_finds_it_finished(finish, reenter, expected):
    assert forked(finalizer_reentry, finish, reenter) == [expected]


def test_a_signal_handler_coming_back_while_the_body_runs_is_refused():
    seen = []

    def handler(*_):
        try:
            next(gen)
        except ValueError as e:
            seen.append(str(e))

    class Flag:
        def __bool__(self):
            deadline = time.perf_counter() + 5
            while not seen and time.perf_counter() < deadline:
                pass  # Python code, where the handler runs
            return False

    gen = MapGrid.grid(40.0, 39.0, 116.0, 117.0, 10, Flag())
    previous = signal.signal(signal.SIGALRM, handler)
    try:
        signal.setitimer(signal.ITIMER_REAL, 0.01)
        first = next(gen)
    finally:
        signal.setitimer(signal.ITIMER_REAL, 0)
        signal.signal(signal.SIGALRM, previous)
    assert seen == ["generator already executing"]
    assert first["remarks"] == "longitude"
