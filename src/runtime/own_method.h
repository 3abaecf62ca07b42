// Whether a call through a class still reaches this module's own method,
// and the only place that reads a class's attributes without running Python
// code (class_lookup, class_version). The interpreter's private type lookup
// and version tags they rest on are in runtime/compat.h, with every other
// interpreter internal the module uses.
//
// Bodies call each other through the class they were called on (`cls`), so a
// subclass that redefines a method receives those calls. When what `cls`
// resolves for the name is still the method object this module made, a body
// may take the direct C++ route instead: the same code the call would reach,
// without the round trip through Python objects.
//
// Use:
//     if (reaches_own(cls, names::zone, &projection::zone)) return zone_of(...);   // direct
//     Ref z = take(PyObject_VectorcallMethod(names::zone, ...));                   // as Python calls it
// or, to call a class method by position either way (the method object is
// called directly while cls reaches it):
//     Ref r = call_through(cls, names::fromShapely, &geometry::fromShapely, {shape});
// The answer is remembered per class version, so asking at every call is cheap.
#pragma once
#include "runtime/method.h"

#include <initializer_list>

// Records the class-namespace entry (classmethod, staticmethod or bare
// function) stored under the key `name` (an exact str) for `body`, and the
// method object it wraps; once per method, at start-up. A body shared by
// several methods is recorded under each of their names.
void register_own_method(Body body, PyObject* name, PyObject* entry, PyObject* function);

// True when looking `name` up on `cls` finds the entry made for `body`: `cls`
// is a class whose metaclass does not change attribute access, and neither
// the class, a base in between, nor the metaclass redefines the name.
bool reaches_own(PyObject* cls, PyObject* name, Body body);

// `cls.<name>(*args)` for a class or static method, by position: when cls still reaches
// the module's own method the method object is called directly (the same
// binding, checks, body and result test as the call through Python, without
// the attribute lookup and the bound method); otherwise as Python calls it.
// `args` excludes cls. Returns a new reference.
Ref call_through(PyObject* cls, PyObject* name, Body body, std::initializer_list<PyObject*> args);

// What the class namespaces along the MRO of `cls` hold under `name`
// (borrowed), found without running Python code; nullptr when absent or when
// `cls` is no class of the plain metaclass `type` (whose lookups only a
// metaclass could redirect).
PyObject* class_lookup(PyObject* cls, PyObject* name);

// The class's version tag: nonzero while neither `cls` nor a base has changed
// since it was read, so two equal nonzero readings mean every class_lookup in
// between gives the same objects. 0 for a class without a valid tag or of
// another metaclass than `type`. Read it after the lookups it vouches for
// (a lookup assigns the tag).
unsigned int class_version(PyObject* cls);
