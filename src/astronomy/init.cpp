// Astronomy's start-up: its interned names and the date-time types its bodies make and read.
#include "astronomy/bodies.h"
#include "astronomy/datetimes.h"
#include "astronomy/names.h"

void astronomy::init(PyObject*) {
    names::init();
    datetime_init();
}
