// Astronomy's start-up: the date-time types its bodies make and read.
#include "astronomy/datetimes.h"
#include "module/bodies.h"
#include "module/errors.h"

namespace astronomy {

int init(PyObject*) {
    return guarded(-1, [] {
        datetime_init();
        return 0;
    });
}

}  // namespace astronomy
