"""Calls between methods go through the class: whatever the class resolves is used,
also when the module takes its direct route for its own methods."""
import pytest

from models.ellipsoid import Projection


def test_override_of_an_inner_method_is_seen():
    class Sub(Projection):
        @classmethod
        def centralMeridian(cls, longitude=None, zone=None, zoneCode=6):
            return 111.0

    assert Sub.gaussKruger(longitude=118.0, latitude=30.0) == Projection.gaussKruger(111.0, longitude=118.0,
                                                                                   latitude=30.0)


def test_metaclass_attribute_access_is_honoured():
    class Meta(type):
        def __getattribute__(cls, name):
            if name == "zone":
                return lambda longitude, zoneCode=6: 20
            return super().__getattribute__(name)

    class Odd(Projection, metaclass=Meta):
        pass

    assert Odd.centralMeridian(1.0) == 117.0


def test_rebinding_on_the_class_itself_is_seen(monkeypatch):
    assert Projection.centralMeridian(1.0) == 3.0
    monkeypatch.setattr(Projection, "zone", classmethod(lambda cls, longitude, zoneCode=6: 20))
    assert Projection.centralMeridian(1.0) == 117.0
    monkeypatch.undo()
    assert Projection.centralMeridian(1.0) == 3.0


def test_deleted_inner_method_fails_as_a_lookup_would(monkeypatch):
    monkeypatch.delattr(Projection, "zone")
    with pytest.raises(AttributeError):
        Projection.centralMeridian(1.0)
