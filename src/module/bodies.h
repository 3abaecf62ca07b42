// The bodies of the methods, one C++ function per method (or per family of
// methods sharing a data slot), and the named parameter indices, all
// generated from each subsystem's methods.h (see declare.h). Each subsystem
// folder defines its own bodies; a body that is not written yet raises
// NotImplementedError (see not_built.h).
#pragma once
#include "astronomy/methods.h"
#include "geometry/methods.h"
#include "mapgrid/methods.h"
#include "module/declare.h"
#include "projection/methods.h"
#include "topology/methods.h"

namespace geometry {  // decoding and encoding
int init(PyObject* module);  // runs once at start-up, after the classes exist
namespace param {
GEOMETRY_PARAM_LISTS(DECLARE_PARAM_LIST)
}
GEOMETRY_METHODS(DECLARE_BODY)
}  // namespace geometry

namespace topology {  // measurement, spatial operations, build and check
int init(PyObject* module);
namespace param {
TOPOLOGY_PARAM_LISTS(DECLARE_PARAM_LIST)
}
TOPOLOGY_METHODS(DECLARE_BODY)
}  // namespace topology

namespace mapgrid {  // map sheets and graticules
int init(PyObject* module);
namespace param {
MAPGRID_PARAM_LISTS(DECLARE_PARAM_LIST)
}
MAPGRID_METHODS(DECLARE_BODY)
}  // namespace mapgrid

namespace projection {  // projections and transforms
int init(PyObject* module);
namespace param {
PROJECTION_PARAM_LISTS(DECLARE_PARAM_LIST)
}
PROJECTION_METHODS(DECLARE_BODY)
}  // namespace projection

namespace astronomy {  // sun, moon and satellites
int init(PyObject* module);
namespace param {
ASTRONOMY_PARAM_LISTS(DECLARE_PARAM_LIST)
}
ASTRONOMY_METHODS(DECLARE_BODY)
}  // namespace astronomy
