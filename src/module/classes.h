// Creation of the six classes with their class-level data and methods.
#pragma once
#include "runtime/ref.h"

// Creates Geometry, Topology, MapGrid, Projection, ProjectionHelper and
// Astronomy in this order, binding each in the module namespace as soon as
// it exists. Throws PyErrorSet on failure.
void create_classes(PyObject* module_dict);
