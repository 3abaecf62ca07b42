// The linear form of a geometry that holds curved types, from its WKB to
// WKB: the point set the engine's linear types hold, where one does.
//
// shapely reads the curved types (circular strings, compound curves, curve
// polygons, multicurves, multisurfaces) only inside collections, from WKT or
// WKB. The engine refuses most of them, crashes on some and, where it
// answers, leaves out parts it does not read; so the spatial operations hand
// it a curved geometry only in this form.
#pragma once
#include <cstddef>
#include <string>

namespace topology::shape {

// Writes into `out` the WKB of the same geometry in the linear types:
//   - a multicurve becomes a multi-line, a multisurface a multi-polygon;
//   - a compound curve of straight sections becomes the line through their
//     vertices, each joint written once, as the section before it ends;
//   - a curve polygon becomes the polygon whose rings are so joined;
//   - an empty circular string (a member or a ring) becomes an empty line;
//   - an empty compound curve, curve polygon, multicurve or multisurface,
//     which GEOS writes without dimensions, keeps those of the nearest
//     collection holding it that has any (see linear_wkb.cpp);
//   - everything else is copied byte for byte.
// The input is WKB as GEOS writes it: one byte order and one set of
// ordinates throughout. False where some part has no linear form: a circular
// string with vertices (an arc, or a lone point no line can hold), a ring no
// linear ring can hold (not closed, or of one or two vertices), or input
// that cannot be read so.
bool linear_wkb(const unsigned char* wkb, std::size_t size, std::string& out);

}  // namespace topology::shape
