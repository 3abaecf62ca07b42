// The bodies of the projection methods (projections and transforms), their named parameter
// indices and the subsystem's start-up, generated from methods.def (see
// runtime/declare.h).
#pragma once
#include "runtime/declare.h"
#include "projection/methods.def"

DECLARE_SUBSYSTEM(projection, PROJECTION)
