// The depth of a shapely geometry's nested collections, and whether it holds
// an empty interior ring, read from GEOS without recursion and without copies.
//
// shapely hands out the members of a collection only as copies, and GEOS
// copies a collection (as it does everything to one) by recursion, so
// neither can measure a deep collection safely. GEOS's C interface lends
// members instead: its functions that count, lend and type members are
// looked up through shapely's own extension module (so in the copy of GEOS
// shapely was linked with, whichever other copies GDAL brings) and called on
// the geometry pointer a shapely object keeps.
#pragma once
#include "runtime/ref.h"

namespace geometry {

// Finds GEOS and shapely's geometry type, and hands the measure below to
// runtime/foreign_stack.h; at start-up. Without them every depth reads 0.
void capture_geos();

// The collection depth of `shape`: 0 for a single geometry, 1 for a
// multi-geometry or a collection of single geometries, one more for each
// level of collections within collections. Counting stops once `limit` is
// passed. 0 for anything that is no shapely geometry, and when GEOS cannot
// be reached. Runs no Python code, so the nesting measures of
// runtime/foreign_stack.h take it for the shapely geometries they meet (whose
// text form GEOS writes by recursion).
Py_ssize_t shapely_collection_depth(PyObject* shape, Py_ssize_t limit);

// Whether a polygon of `shape`, at any depth, has an interior ring without
// vertices (GEOS's relate machinery reads a null ring there). Read the same
// way, without copies and without Python code; true when GEOS cannot be
// reached, so a caller that rewrites such polygons reads the geometry itself.
bool shapely_has_empty_hole(PyObject* shape);

}  // namespace geometry
