/*
 * Each ELLIPSOID_NAMES entry is defined here as a null pointer. init interns the texts and skips
 * any that are already set, so calling it again does nothing new.
 */
#include "module/names.h"

namespace names {
#define ELLIPSOID_DEFINE_NAME(id, text) PyObject* id = nullptr;
ELLIPSOID_NAMES(ELLIPSOID_DEFINE_NAME)
#undef ELLIPSOID_DEFINE_NAME

void init() {
#define ELLIPSOID_INTERN_NAME(id, text) \
    if (!id) id = require(PyUnicode_InternFromString(text));
    ELLIPSOID_NAMES(ELLIPSOID_INTERN_NAME)
#undef ELLIPSOID_INTERN_NAME
}
}  // namespace names
