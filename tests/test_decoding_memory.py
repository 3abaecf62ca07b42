"""Repeated decoding calls, through every reader and on their error paths, keep memory flat."""
import shapely
from lxml import etree
from osgeo import ogr

import pytest
from conftest import raising

from models.ellipsoid import Geometry

GML = "http://www.opengis.net/gml/3.2"
POLYGON_GML = (f'<gml:Polygon xmlns:gml="{GML}" gml:id="p"><gml:exterior><gml:LinearRing><gml:posList>'
               "0 0 0 10 10 10 0 0</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon>")
POLYGON_KML = ("<Polygon><outerBoundaryIs><LinearRing><coordinates>0,0 1,0 1,1</coordinates></LinearRing>"
               "</outerBoundaryIs></Polygon>")
SHAPE = shapely.from_wkt("MULTIPOLYGON (((0 0, 1 0, 1 1, 0 0)), ((5 5, 6 5, 6 6, 5 5)))")
OGR_LINE = ogr.CreateGeometryFromWkt("LINESTRING (1 2, 1 2, 4 5)")


class Overridden(Geometry):
    """Sends the inner calls of collections and packages through Python."""

    @classmethod
    def loads(cls, coordinates, code=-1):
        return Geometry.loads(coordinates, code)


CALLS = {
    "WKT": lambda: Geometry.loads("POLYGON ((0 0, 1 0, 1 1, 0 0), (0.1 0.1, 0.2 0.1, 0.2 0.2, 0.1 0.1))"),
    "GeoJSON text": lambda: Geometry.loads('{"type": "LineString", "coordinates": [[1, 2], [1, 2], [3, 4]]}'),
    "WKB": lambda: Geometry.loads(shapely.to_wkb(SHAPE, hex=True)),
    "collection text": lambda: Overridden.loads("GEOMETRYCOLLECTION (POINT (1 2), LINESTRING (1 2, 3 4))"),
    "coordinate lists": lambda: (Geometry.loads([[[0, 0], [1, 0], [1, 1]]]), Geometry.loads([1, 2])),
    "dictionaries": lambda: Overridden.loads({"type": "GeometryCollection",
                                              "geometries": [{"type": "Point", "coordinates": [1, 2]}]}),
    "KML": lambda: Geometry.fromKml(POLYGON_KML),
    "GML": lambda: Geometry.fromGml(POLYGON_GML),
    "shapely": lambda: (Geometry.fromShapely(SHAPE), Geometry.loads(SHAPE)),
    "OGR": lambda: Geometry.fromOgr(OGR_LINE),
    "errors": lambda: [raising(c)() for c in (
        lambda: Geometry.loads("POLYGON ((0 0, 1 0))"), lambda: Geometry.loads([[1, 2]], 2),
        lambda: Geometry.loads({"type": "Polygon", "coordinates": [[[0, 0], [1, 1]]]}),
        lambda: Geometry.loads("{"), lambda: Geometry.loads([[["x", 1], [2, 3]]]),
        lambda: Geometry.fromKml("<Point><coordinates>a,b</coordinates></Point>"),
        lambda: Geometry.fromShapely([1, 2]), lambda: Geometry.fromOgr(None))],
}


@pytest.mark.parametrize("name", list(CALLS))
def test_memory_stays_flat(memory_growth, name):
    grown = memory_growth(CALLS[name], times=2000)  # 2000 leaked floats would be 48 KB
    assert grown < 16 * 1024, f"{name}: {grown} bytes kept after 2000 calls"


def test_malformed_xml_keeps_no_more_than_lxml(memory_growth):
    # lxml keeps its recent parse errors in a log of bounded size, so a window of calls ends
    # holding the entries it made: the readers may hold that much, and no more.
    texts = ["<", "<x", "<Point><coordinates>1,2</coordinates>"]
    readers = lambda: [raising(lambda: reader(t))() for t in texts for reader in (Geometry.fromKml, Geometry.fromGml)]
    lxml_alone = lambda: [raising(lambda: etree.fromstring(t))() for t in texts for _ in range(2)]
    grown, baseline = memory_growth(readers, times=2000), memory_growth(lxml_alone, times=2000)
    assert grown - baseline < 16 * 1024, f"{grown} bytes kept, lxml alone keeps {baseline}"
