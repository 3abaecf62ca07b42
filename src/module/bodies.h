// The bodies of the methods, one C++ function per method (or per family of
// methods sharing a data slot), and the named parameter indices, all
// generated from each subsystem's methods.def (see declare.h). Each subsystem
// folder defines its own bodies.
#pragma once
#include "astronomy/methods.def"
#include "geometry/methods.def"
#include "mapgrid/methods.def"
#include "module/declare.h"
#include "projection/methods.def"
#include "topology/methods.def"

// namespace <ns> { void init(PyObject*); namespace param { ...lists... } ...bodies... }
#define DECLARE_SUBSYSTEM(ns, PREFIX)                  \
    namespace ns {                                     \
    void init(PyObject* module);                       \
    namespace param {                                  \
    PREFIX##_PARAM_LISTS(DECLARE_PARAM_LIST)           \
    }                                                  \
    PREFIX##_METHODS(DECLARE_BODY)                     \
    }

// Start-up (<ns>/init.cpp): once, after the classes exist; throws PyErrorSet on failure.
DECLARE_SUBSYSTEM(geometry, GEOMETRY)      // decoding and encoding
DECLARE_SUBSYSTEM(topology, TOPOLOGY)      // measurement, spatial operations, build and check
DECLARE_SUBSYSTEM(mapgrid, MAPGRID)        // map sheets and graticules
DECLARE_SUBSYSTEM(projection, PROJECTION)  // projections and transforms
DECLARE_SUBSYSTEM(astronomy, ASTRONOMY)    // sun, moon and satellites
