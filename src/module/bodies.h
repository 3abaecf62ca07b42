// The bodies of the methods, one C++ function per method, declared by
// subsystem. Each subsystem folder defines its own; a body that is not
// written yet raises NotImplementedError (see not_built.h).
#pragma once
#include "module/method.h"

namespace geometry {  // decoding and encoding
int init(PyObject* module);  // runs once at start-up, after the classes exist
PyObject* loads(Args& a);  // Geometry.loads
PyObject* dumps(Args& a);  // Geometry.dumps
PyObject* fromKml(Args& a);  // Geometry.fromKml
PyObject* fromGml(Args& a);  // Geometry.fromGml
PyObject* fromShapely(Args& a);  // Geometry.fromShapely
PyObject* fromOgr(Args& a);  // Geometry.fromOgr
PyObject* toSvg(Args& a);  // Geometry.toSvg
PyObject* toKml(Args& a);  // Geometry.toKml
PyObject* toWkt(Args& a);  // Geometry.toWkt
PyObject* toWkb(Args& a);  // Geometry.toWkb
PyObject* toShapely(Args& a);  // Geometry.toShapely
PyObject* toGml(Args& a);  // Geometry.toGml
PyObject* toOgr(Args& a);  // Geometry.toOgr
PyObject* swapXY(Args& a);  // Geometry.swapXY
PyObject* getXY(Args& a);  // Geometry.getXY
PyObject* rotate(Args& a);  // Geometry.rotate
PyObject* scale(Args& a);  // Geometry.scale
PyObject* skew(Args& a);  // Geometry.skew
PyObject* translate(Args& a);  // Geometry.translate
}  // namespace geometry

namespace topology {  // measurement, spatial operations, build and check
int init(PyObject* module);  // runs once at start-up, after the classes exist
PyObject* area(Args& a);  // Topology.area
PyObject* buffer(Args& a);  // Topology.buffer
PyObject* build(Args& a);  // Topology.build
PyObject* check(Args& a);  // Topology.check
PyObject* clearance(Args& a);  // Topology.clearance
PyObject* clip(Args& a);  // Topology.clip
PyObject* contains(Args& a);  // Topology.contains
PyObject* containsPoint(Args& a);  // Topology.containsPoint
PyObject* convexHull(Args& a);  // Topology.convexHull
PyObject* covers(Args& a);  // Topology.covers
PyObject* crosses(Args& a);  // Topology.crosses
PyObject* difference(Args& a);  // Topology.difference
PyObject* distanceOnLine(Args& a);  // Topology.distanceOnLine
PyObject* equals(Args& a);  // Topology.equals
PyObject* equal(Args& a);  // Topology.equal
PyObject* intersection(Args& a);  // Topology.intersection
PyObject* intersections(Args& a);  // Topology.intersections
PyObject* intersects(Args& a);  // Topology.intersects
PyObject* intersectsPoint(Args& a);  // Topology.intersectsPoint
PyObject* length(Args& a);  // Topology.length
PyObject* overlaps(Args& a);  // Topology.overlaps
PyObject* pointOnLine(Args& a);  // Topology.pointOnLine
PyObject* rectangle(Args& a);  // Topology.rectangle
PyObject* relate(Args& a);  // Topology.relate
PyObject* repair(Args& a);  // Topology.repair
PyObject* shortest(Args& a);  // Topology.shortest
PyObject* similarity(Args& a);  // Topology.similarity
PyObject* simplify(Args& a);  // Topology.simplify
PyObject* snap(Args& a);  // Topology.snap
PyObject* touches(Args& a);  // Topology.touches
PyObject* triangulate(Args& a);  // Topology.triangulate
PyObject* unions(Args& a);  // Topology.unions
PyObject* union_(Args& a);  // Topology.union
PyObject* voronoiDiagram(Args& a);  // Topology.voronoiDiagram
}  // namespace topology

namespace mapgrid {  // map sheets and graticules
int init(PyObject* module);  // runs once at start-up, after the classes exist
PyObject* corner1000000(Args& a);  // MapGrid.__corner1000000
PyObject* map(Args& a);  // MapGrid.map
PyObject* grid(Args& a);  // MapGrid.grid
PyObject* parse(Args& a);  // MapGrid.parse
}  // namespace mapgrid

namespace projection {  // projections and transforms
int init(PyObject* module);  // runs once at start-up, after the classes exist
PyObject* angle(Args& a);  // Projection.angle
PyObject* zone(Args& a);  // Projection.zone
PyObject* centralMeridian(Args& a);  // Projection.centralMeridian
PyObject* webMercator(Args& a);  // Projection.webMercator
PyObject* gaussKruger(Args& a);  // Projection.gaussKruger
PyObject* albers(Args& a);  // Projection.albers
PyObject* lambert(Args& a);  // Projection.lambert
PyObject* definition(Args& a);  // ProjectionHelper.definition
PyObject* helperInit(Args& a);  // ProjectionHelper.__init__
PyObject* project(Args& a);  // ProjectionHelper.project
}  // namespace projection

namespace astronomy {  // sun, moon and satellites
int init(PyObject* module);  // runs once at start-up, after the classes exist
PyObject* UTCtoJulian(Args& a);  // Astronomy.UTCtoJulian
PyObject* JulianToUTC(Args& a);  // Astronomy.JulianToUTC
PyObject* to2000Year(Args& a);  // Astronomy.__to2000Year
PyObject* rightAscension(Args& a);  // Astronomy.__rightAscension
PyObject* declination(Args& a);  // Astronomy.__declination
PyObject* azimuth(Args& a);  // Astronomy.__azimuth
PyObject* altitude(Args& a);  // Astronomy.__altitude
PyObject* siderealTime(Args& a);  // Astronomy.__siderealTime
PyObject* solarMeanAnomaly(Args& a);  // Astronomy.__solarMeanAnomaly
PyObject* eclipticLongitude(Args& a);  // Astronomy.__eclipticLongitude
PyObject* sunCoords(Args& a);  // Astronomy.__sunCoords
PyObject* sun(Args& a);  // Astronomy.sun
PyObject* moon(Args& a);  // Astronomy.moon
PyObject* geostationarySatellite(Args& a);  // Astronomy.geostationarySatellite
}  // namespace astronomy
