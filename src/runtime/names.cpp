#include "runtime/names.h"

DEFINE_NAMES(names, ELLIPSOID_NAMES)
