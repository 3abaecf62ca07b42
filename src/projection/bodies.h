// The bodies of the projection methods (projections and transforms), their named parameter
// indices and the subsystem's start-up, generated from methods.def (see
// runtime/declare.h).
#pragma once
#include "runtime/declare.h"
#include "projection/methods.def"

DECLARE_SUBSYSTEM(projection, PROJECTION)

namespace projection {
// Sets Projection's class-level data in the class namespace `ns`, which the
// class creation (module/classes.cpp) fills before the methods.
void class_data(PyObject* ns);
}  // namespace projection
