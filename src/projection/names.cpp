#include "projection/names.h"

DEFINE_NAMES(projection::names, PROJECTION_NAMES)
