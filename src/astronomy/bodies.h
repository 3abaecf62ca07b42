// The bodies of the astronomy methods (sun, moon and satellites), their named parameter
// indices and the subsystem's start-up, generated from methods.def (see
// runtime/declare.h).
#pragma once
#include "runtime/declare.h"
#include "astronomy/methods.def"

DECLARE_SUBSYSTEM(astronomy, ASTRONOMY)

namespace astronomy {
// Sets Astronomy's class-level data in the class namespace `ns`, which the
// class creation (module/classes.cpp) fills before the methods.
void class_data(PyObject* ns);
}  // namespace astronomy
