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


def test_change_to_a_base_after_a_call_is_seen():
    class Middle(Projection):
        pass

    class Leaf(Middle):
        pass

    assert Leaf.centralMeridian(1.0) == 3.0  # the answer for Leaf is remembered here
    Middle.zone = classmethod(lambda cls, longitude, zoneCode=6: 20)
    assert Leaf.centralMeridian(1.0) == 117.0
    del Middle.zone
    assert Leaf.centralMeridian(1.0) == 3.0


def test_many_classes_each_get_their_own_answer():
    # More classes than remembered answers, half of them overriding: collisions must not mix them up.
    def make(k):
        if k % 2:
            return type(f"Own{k}", (Projection,), {})
        return type(f"Over{k}", (Projection,), {"zone": classmethod(lambda cls, longitude, zoneCode=6, k=k: k % 28 + 2)})

    classes = [make(k) for k in range(200)]
    for _ in range(2):
        for k, cls in enumerate(classes):
            assert cls.centralMeridian(1.0) == (3.0 if k % 2 else (k % 28 + 2) * 6 - 3.0)


def test_decoding_calls_from_shapely_through_the_class():
    shapely = pytest.importorskip("shapely")
    from models.ellipsoid import Geometry

    class Sub(Geometry):
        pass

    point = shapely.Point(1, 2)
    assert Sub.loads(point) == {"type": "Point", "coordinates": [1.0, 2.0]}
    Sub.fromShapely = classmethod(lambda cls, geometry: {"type": "Point", "coordinates": [7, 8]})
    assert Sub.loads(point) == {"type": "Point", "coordinates": [7.0, 8.0]}
    del Sub.fromShapely
    assert Sub.loads(point) == {"type": "Point", "coordinates": [1.0, 2.0]}


@pytest.mark.parametrize("family", [
    ["contains", "covers", "crosses", "intersects", "overlaps", "touches", "equals", "equal"],
    ["containsPoint", "intersectsPoint"],
    ["difference", "union", "intersection"],
])
def test_each_member_of_a_shared_body_family_answers_for_itself(family):
    # The members of a family share one body; overriding one member must change that member
    # only, and the siblings keep the module's own answers before and after.
    pytest.importorskip("shapely")
    from models.ellipsoid import Topology

    square = {"type": "Polygon", "coordinates": [[[0.0, 0.0], [4.0, 0.0], [4.0, 4.0], [0.0, 4.0], [0.0, 0.0]]]}
    line = {"type": "LineString", "coordinates": [[-1.0, 1.0], [2.0, 2.0], [5.0, 3.0]]}
    point_args = (1.0, 1.0) if family[0] == "containsPoint" else (line,)

    def answers(cls):
        out = []
        for name in family:
            r = getattr(cls, name)(square, *point_args)
            out.append(r if not hasattr(r, "wkb") else r.wkb)
        return out

    own = answers(Topology)
    for k, name in enumerate(family):
        sub = type("Sub", (Topology,), {name: classmethod(lambda cls, *args: "override")})
        expected = list(own)
        expected[k] = "override"
        assert answers(sub) == expected
        assert answers(Topology) == own
