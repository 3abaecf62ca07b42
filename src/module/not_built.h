// Stand-in for a body that is not written yet: raises
// NotImplementedError("<Class>.<method> is not built yet").
#pragma once
#include "module/method.h"

PyObject* not_built(Args& a);

#define NOT_BUILT(fn) \
    PyObject* fn(Args& a) { return not_built(a); }
