// Every subsystem's bodies, for the two places that see all five: the method
// table (methods.cpp) and start-up (init.cpp). A body file includes its own
// subsystem's bodies.h only.
#pragma once
#include "astronomy/bodies.h"
#include "geometry/bodies.h"
#include "mapgrid/bodies.h"
#include "projection/bodies.h"
#include "topology/bodies.h"
