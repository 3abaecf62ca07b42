// Astronomy's start-up: the date-time types its bodies make and read.
#include "astronomy/datetimes.h"
#include "astronomy/bodies.h"

void astronomy::init(PyObject*) { datetime_init(); }
