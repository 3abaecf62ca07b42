// Astronomy's start-up (its interned names and constants, and the date-time
// types its bodies make and read) and its class-level data.
#include "astronomy/bodies.h"
#include "astronomy/datetimes.h"
#include "astronomy/names.h"
#include "runtime/globals.h"

void astronomy::init(PyObject*) {
    names::init();
    consts::init();
    datetime_init();
}

// _rad = math.pi / 180, _J20000101 = 2451545, _alfa = _rad * 23.4397 (the
// obliquity of the ecliptic, with _rad read back from the namespace) and
// _sunshine, the sun's altitudes with the names of the times it passes them.
void astronomy::class_data(PyObject* ns) {
    Ref math = runtime::global(names::math);
    Ref pi = take(PyObject_GetAttr(math.get(), names::pi));
    Ref d180 = take(PyLong_FromLong(180));
    Ref rad = take(PyNumber_TrueDivide(pi.get(), d180.get()));
    require(PyObject_SetItem(ns, names::rad_, rad.get()));
    Ref j2000 = take(PyLong_FromLong(2451545));
    require(PyObject_SetItem(ns, names::J20000101, j2000.get()));
    Ref rad_again = take(PyObject_GetItem(ns, names::rad_));
    Ref obliquity = take(PyFloat_FromDouble(23.4397));
    Ref alfa = take(PyNumber_Multiply(rad_again.get(), obliquity.get()));
    require(PyObject_SetItem(ns, names::alfa, alfa.get()));
    Ref sunshine = take(Py_BuildValue("[[sss][sss][sss][sss][sss][sss]]",  //
                                      "-0.833", "sunrise", "sunset",          //
                                      "-0.3", "sunriseEnd", "sunsetStart",    //
                                      "-6", "dawn", "dusk",                   //
                                      "-12", "nauticalDawn", "nauticalDusk",  //
                                      "-18", "nightEnd", "night",             //
                                      "6", "morning", "evening"));
    require(PyObject_SetItem(ns, names::sunshine, sunshine.get()));
}
