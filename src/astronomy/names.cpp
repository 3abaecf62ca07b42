// Astronomy's interned names and constants; see names.h.
#include "astronomy/names.h"

DEFINE_NAMES(astronomy::names, ASTRONOMY_NAMES)
DEFINE_CONSTANTS(astronomy::consts, ASTRONOMY_CONSTANTS)
