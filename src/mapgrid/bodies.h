// The bodies of the mapgrid methods (map sheets and graticules), their named parameter
// indices and the subsystem's start-up, generated from methods.def (see
// runtime/declare.h).
#pragma once
#include "runtime/declare.h"
#include "mapgrid/methods.def"

DECLARE_SUBSYSTEM(mapgrid, MAPGRID)

namespace mapgrid {
// Sets MapGrid's class-level data in the class namespace `ns`, which the
// class creation (module/classes.cpp) fills before the methods.
void class_data(PyObject* ns);
}  // namespace mapgrid
