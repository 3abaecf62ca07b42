// The self-test of src/topology/geos_3_14 (self_test.h), for the tests
// alone: a shared library that tests/test_spatial_engine_tie.py builds with
// g++ from this file and the module's own sources, with the module's flags
// or others, and calls through ctypes against shapely's GEOS.
#include "topology/geos_3_14/self_test.h"

#include <dlfcn.h>

#include <cstring>

extern "C" {

// The parts the self-test finds apart (self_test.h's Part bits), GEOS's
// functions looked up through shapely's extension module `shapely_lib` and
// called in `context`; the function named `replaced`, if any, is
// `replacement` instead. 255 where a function is missing.
unsigned probe_parts_apart(const char* shapely_lib, void* context, const char* replaced, void* replacement) {
    using namespace topology::geos_3_14;
    void* library = dlopen(shapely_lib, RTLD_NOW | RTLD_NOLOAD);
    if (!library) return 255;
    GeosCalls calls;
    calls.context = context;
    const bool found = look_up(calls, [&](const char* name) {
        return replaced && std::strcmp(name, replaced) == 0 ? replacement : dlsym(library, name);
    });
    return found ? parts_apart(calls) : 255;
}
}
