"""A batch keeps the transformer copy it sends vertices through alive until it ends,
whatever the caller's objects do while its vertices are read."""
import pytest

LINE = 5000  # vertices: several chunks

NESTED_SCALE = """
from models.ellipsoid import ProjectionHelper
h = ProjectionHelper(sourceProjection=4547, targetProjection=4326)
plain = ProjectionHelper(sourceProjection=4547, targetProjection=4326)
calls = [0]
inside = [False]
class Scale:
    # met as float * scale while each source vertex is scaled
    def __rmul__(self, other):
        calls[0] += 1
        if calls[0] % {every} == 0 and not inside[0]:
            inside[0] = True
            {inner}
            inside[0] = False
        return other * 1.0
h._ProjectionHelper__sourceScale = Scale()
line = {{"type": "LineString", "coordinates": [[500000.0 + i, 4000000.0 + i] for i in range({n})]}}
for _ in range(3):
    got = h.project(line)
assert got == plain.project(line), "results differ"
print("ok", calls[0])
"""

INNER = {
    # the same helper again, several times, each with batches of its own
    "nested project": "for _ in range(3): h.project({'type': 'LineString', 'coordinates': [[500000.0, 4000000.0]] * 3000})",
    # the transformer's pointer replaced: the cache must drop its copy, the running batch keeps it
    "pointer replaced": "import gc\n"
    "            from osgeo import osr\n"
    "            a = osr.SpatialReference(); a.ImportFromEPSG(4547); a.SetAxisMappingStrategy(osr.OAMS_TRADITIONAL_GIS_ORDER)\n"
    "            b = osr.SpatialReference(); b.ImportFromEPSG(4326); b.SetAxisMappingStrategy(osr.OAMS_TRADITIONAL_GIS_ORDER)\n"
    "            ct = osr.CoordinateTransformation(a, b)\n"
    "            h._ProjectionHelper__transformer.this = ct.this\n"
    "            h.project({'type': 'Point', 'coordinates': [500000.0, 4000000.0]})\n"
    "            del ct; gc.collect()\n"
    "            [osr.CoordinateTransformation(b, a) for _ in range(20)]",
}


@pytest.mark.parametrize("inner", list(INNER), ids=list(INNER))
def test_callbacks_cannot_free_the_copy_under_a_batch(run_python, inner):
    every = 97 if inner == "nested project" else 2500  # a new transformer costs milliseconds
    done = run_python(NESTED_SCALE.format(inner=INNER[inner], n=LINE, every=every))
    assert done.returncode == 0, done.stderr[-2000:]
    assert done.stdout.startswith("ok")
