// The bodies of the geometry methods (decoding and encoding), their named parameter
// indices and the subsystem's start-up, generated from methods.def (see
// runtime/declare.h).
#pragma once
#include "runtime/declare.h"
#include "geometry/methods.def"

DECLARE_SUBSYSTEM(geometry, GEOMETRY)
