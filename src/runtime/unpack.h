// `a, b = value` as the host unpacks it, with its messages.
//
// Use: `Ref parts[2]; unpack(value, parts, 2);` fills parts with new
// references, or raises TypeError "cannot unpack non-iterable X object",
// ValueError "not enough values to unpack (expected 2, got 1)" or "too many
// values to unpack (expected 2)". An exact tuple of the right length is read
// directly; anything else is iterated as the host iterates it.
#pragma once
#include "runtime/ref.h"

void unpack(PyObject* value, Ref* out, Py_ssize_t n);
