// The label point and the measures of one polygon dictionary, for
// Topology.build: {"centroid": {"x", "y"}, "perimeter", "area", "boundary"}.
#pragma once
#include "runtime/ref.h"

namespace topology {

// `polygon` is a new {"type": ..., "coordinates": rings} dictionary; it is
// read, never changed. The search uses a tolerance of 1.0 coordinate units.
Ref polygon_label(PyObject* polygon);

}  // namespace topology
