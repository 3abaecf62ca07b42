// Whether a call through a class still reaches this module's own body.
//
// Bodies call each other through the class they were called on (`cls`), so
// a subclass that redefines a method receives those calls. When what `cls`
// resolves for the name is still the method object this module made, a body
// may take the direct C++ route instead: the same code the call would reach,
// without the round trip through Python objects.
#pragma once
#include "module/method.h"

// Records the class-namespace entry (classmethod, staticmethod or bare
// function) made for `body`; once per method, at start-up.
void register_own_method(Body body, PyObject* entry);

// True when looking `name` up on `cls` finds the entry made for `body`: `cls`
// is a class whose metaclass does not change attribute access, and neither
// the class, a base in between, nor the metaclass redefines the name.
bool resolves_to_own(PyObject* cls, PyObject* name, Body body);
