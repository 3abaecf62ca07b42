"""Binding holds no reference after a call, whichever way the call ends."""
import inspect

import pytest

from models.ellipsoid import Geometry, MapGrid, Projection, Topology


@pytest.mark.parametrize("call", [
    lambda: Geometry.loads("POINT (1 2)", code=-1),
    lambda: Geometry.loads(),
    lambda: Geometry.loads("x", cde=1),
    lambda: Geometry.loads("x", coordinates=1),
    lambda: Topology.check([], mask=True),
    lambda: Projection.albers(longitude=1, centralMeridian="x"),
    lambda: Projection.zone(120),
    lambda: MapGrid.grid(1.0, 0.0, 0.0, 1.0, zoom=1.5),
    lambda: inspect.signature(Geometry.loads),
    lambda: (Geometry.loads.__defaults__, Geometry.loads.__annotations__, Geometry.loads.__doc__),
])
def test_calls_leave_memory_flat(memory_growth, call):
    assert memory_growth(call, swallow=True) < 10_000
