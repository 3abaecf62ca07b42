"""Sample geometry dictionaries for the writer tests: one of each type, with
random coordinates drawn from a seeded generator."""
import random


def sample_geometries(seed, integers=False, collection=False):
    """Point, LineString, Polygon (with a hole), MultiPoint, MultiLineString,
    MultiPolygon and, on request, a GeometryCollection; integer coordinates
    within [-180, 180] x [-90, 90] or floats over the same ranges."""
    rng = random.Random(seed)

    def pt():
        if integers:
            return [rng.randint(-180, 180), rng.randint(-90, 90)]
        return [rng.uniform(-180, 180), rng.uniform(-90, 90)]

    def ring():
        r = [pt() for _ in range(5)]
        return r + [r[0]]

    out = [
        {"type": "Point", "coordinates": pt()},
        {"type": "LineString", "coordinates": [pt() for _ in range(6)]},
        {"type": "Polygon", "coordinates": [ring(), ring()]},
        {"type": "MultiPoint", "coordinates": [pt() for _ in range(3)]},
        {"type": "MultiLineString", "coordinates": [[pt() for _ in range(3)] for _ in range(2)]},
        {"type": "MultiPolygon", "coordinates": [[ring()], [ring(), ring()]]},
    ]
    if collection:
        out.append({"type": "GeometryCollection", "geometries": [{"type": "Point", "coordinates": pt()},
                                                                 {"type": "LineString", "coordinates": [pt(), pt()]}]})
    return out
