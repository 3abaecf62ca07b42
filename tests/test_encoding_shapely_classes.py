"""How a shapely geometry is recognised: loads, toShapely and build take an
object by the name of its class alone (one of the seven geometry type names,
exactly, whatever its module or bases, a text subclass as __name__ compared by
its characters without its __eq__ running); the guards before a package call
look only at instances of shapely's Geometry base so named."""
import math

import pytest
import shapely

from models.ellipsoid import Geometry, Topology


class Point:
    """A class of another module bearing a geometry type's name."""


class NoCompare(str):
    def __eq__(self, other):
        raise RuntimeError("__eq__ ran")

    __hash__ = str.__hash__


class Renamed:
    """A class whose __name__ is a text subclass."""


Renamed.__name__ = NoCompare("LineString")


class Lower:
    pass


Lower.__name__ = "point"

NOT_A_GEOMETRY = (TypeError, "One of the arguments is of incorrect type. Please provide only Geometry objects.")
POINT = {"type": "Point", "coordinates": [1.0, 2.0]}

CALLS = [
    (Geometry.loads, "coordinates"),
    (Geometry.toShapely, "geometry"),
    (Topology.build, "coordinates"),
]


def refused_as(name, parameter):
    return (Exception, f"[{name}] is not a valid type in [{parameter}] parameter.")


@pytest.mark.parametrize("call, parameter", CALLS)
@pytest.mark.parametrize("value, outcome", [
    (shapely.Point(1, 2), None),
    (shapely.LinearRing([(0, 0), (1, 0), (1, 1)]), "LinearRing"),
    (Point(), NOT_A_GEOMETRY),
    (Renamed(), NOT_A_GEOMETRY),
    (Lower(), "point"),
    ((1, 2), "tuple"),
])
def test_taken_by_the_name_of_its_class(call, parameter, value, outcome):
    if outcome is None:
        call(value)
        return
    error, message = refused_as(outcome, parameter) if isinstance(outcome, str) else outcome
    with pytest.raises(Exception) as info:
        call(value)
    assert type(info.value) is error
    assert str(info.value) == message


class Passing(Topology):
    """Hands every geometry to the package as it is."""

    @classmethod
    def toShapely(cls, geometry, srid=None):
        return geometry


class Polygon:
    """Named as a geometry type, but no shapely geometry."""


@pytest.mark.parametrize("geometry, expected", [
    (shapely.Polygon([(0, 0), (1, 0), (1, 1), (0, 1)]), (Exception, "Invalid [west] parameter.")),
    (Polygon(), NOT_A_GEOMETRY),
])
def test_the_guard_looks_at_named_shapely_geometries_only(geometry, expected):
    with pytest.raises(Exception) as info:
        Passing.clip(geometry, math.nan, 0.0, 1.0, 1.0)
    assert (type(info.value), str(info.value)) == expected
