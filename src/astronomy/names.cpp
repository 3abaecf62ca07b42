#include "astronomy/names.h"

DEFINE_NAMES(astronomy::names, ASTRONOMY_NAMES)
