// Access to the module namespace, for names that bodies look up at each use
// (the imported packages, the six classes) so that rebinding them is seen.
#pragma once
#include "runtime/ref.h"

namespace runtime {

// The module namespace (borrowed; valid after start-up).
PyObject* dict();

// Looks `name` up among the module globals, then the builtins; NameError
// "name '%U' is not defined" when absent. `name` is an interned name
// (runtime/names.h). Returns a new reference.
Ref global(PyObject* name);

}  // namespace runtime
