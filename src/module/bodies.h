// Every subsystem's bodies, for the two places that see all five: the method
// table (methods.cpp) and start-up (init.cpp); class creation (classes.cpp)
// includes the bodies.h of the subsystems whose classes carry data. A body
// file includes its own subsystem's bodies.h, and topology, which stands on
// geometry, includes geometry/bodies.h too where it calls a Geometry body
// through cls and must tell whether cls still reaches the module's own
// (host_ops.cpp, check/check_support.cpp).
#pragma once
#include "astronomy/bodies.h"
#include "geometry/bodies.h"
#include "mapgrid/bodies.h"
#include "projection/bodies.h"
#include "topology/bodies.h"
