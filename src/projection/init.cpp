// Projection's start-up: its interned names and the objects its bodies pass
// on every call.
#include "projection/bodies.h"
#include "projection/common.h"
#include "projection/names.h"

void projection::init(PyObject*) {
    names::init();
    using namespace projection::consts;
    if (!k1984) k1984 = require(PyLong_FromLong(1984));
    if (!k2000) k2000 = require(PyLong_FromLong(2000));
    if (!k6) k6 = require(PyLong_FromLong(6));
    if (!kw_zone) kw_zone = require(PyTuple_Pack(2, names::longitude, names::zoneCode));
}
