// The bodies of the methods, one C++ function per method (or per family of
// methods sharing a data slot), and the named parameter indices, all
// generated from each subsystem's methods.def (see declare.h). Each subsystem
// folder defines its own bodies; a body that is not written yet raises
// NotImplementedError (see not_built.h).
#pragma once
#include "astronomy/methods.def"
#include "geometry/methods.def"
#include "mapgrid/methods.def"
#include "module/declare.h"
#include "projection/methods.def"
#include "topology/methods.def"

namespace geometry {  // decoding and encoding
// Start-up (init.cpp): once, after the classes exist; throws PyErrorSet on failure.
void init(PyObject* module);
namespace param {
GEOMETRY_PARAM_LISTS(DECLARE_PARAM_LIST)
}
GEOMETRY_METHODS(DECLARE_BODY)
}  // namespace geometry

namespace topology {  // measurement, spatial operations, build and check
void init(PyObject* module);
namespace param {
TOPOLOGY_PARAM_LISTS(DECLARE_PARAM_LIST)
}
TOPOLOGY_METHODS(DECLARE_BODY)
}  // namespace topology

namespace mapgrid {  // map sheets and graticules
void init(PyObject* module);
namespace param {
MAPGRID_PARAM_LISTS(DECLARE_PARAM_LIST)
}
MAPGRID_METHODS(DECLARE_BODY)
}  // namespace mapgrid

namespace projection {  // projections and transforms
void init(PyObject* module);
namespace param {
PROJECTION_PARAM_LISTS(DECLARE_PARAM_LIST)
}
PROJECTION_METHODS(DECLARE_BODY)
}  // namespace projection

namespace astronomy {  // sun, moon and satellites
void init(PyObject* module);
namespace param {
ASTRONOMY_PARAM_LISTS(DECLARE_PARAM_LIST)
}
ASTRONOMY_METHODS(DECLARE_BODY)
}  // namespace astronomy
