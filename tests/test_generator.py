"""The module's generator type, as MapGrid.grid returns it: the host's generator protocol."""
import collections.abc

import pytest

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
