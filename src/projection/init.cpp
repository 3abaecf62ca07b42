// Projection's start-up: the objects its bodies pass on every call.
#include "module/bodies.h"
#include "module/errors.h"
#include "module/names.h"
#include "projection/common.h"

namespace projection {

int init(PyObject*) {
    return guarded<int>(-1, [] {
        if (!consts::k1984) consts::k1984 = require(PyLong_FromLong(1984));
        if (!consts::k2000) consts::k2000 = require(PyLong_FromLong(2000));
        if (!consts::k6) consts::k6 = require(PyLong_FromLong(6));
        if (!consts::kw_zone) consts::kw_zone = require(PyTuple_Pack(2, names::longitude, names::zoneCode));
        return 0;
    });
}

}  // namespace projection
