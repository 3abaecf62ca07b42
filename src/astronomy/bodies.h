// The bodies of the astronomy methods (sun, moon and satellites), their named parameter
// indices and the subsystem's start-up, generated from methods.def (see
// runtime/declare.h).
#pragma once
#include "runtime/declare.h"
#include "astronomy/methods.def"

DECLARE_SUBSYSTEM(astronomy, ASTRONOMY)
