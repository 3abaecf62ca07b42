// The native method type used for every method of the six classes.
//
// A method object carries its record, its interned parameter names, its
// defaults (__defaults__, made once) and its annotations, and is called
// through vectorcall: bind (binding.cpp), run the body, test the result.
// It is a descriptor like a Python function, so the host's classmethod and
// staticmethod wrap it, and bare (instance methods) it binds to instances.
#pragma once
#include "runtime/method.h"

// The exact type a method's result is held to, from its return annotation
// ("dict", "list", "str" or "int"; any other annotation, or none, is not
// tested). None passes every test.
enum class ResultKind : unsigned char { untested, dict, list, str, integer };

struct FunctionObject {
    PyObject_HEAD
    vectorcallfunc vectorcall;
    const MethodRecord* rec;
    PyObject* name;          // __name__
    PyObject* qualname;      // __qualname__
    PyObject* doc;           // __doc__ (None when absent)
    PyObject* annotations;   // __annotations__
    PyObject* defaults;      // __defaults__ (None when absent)
    PyObject* signature;     // made on first request
    // Binding data, indexed by slot: slot 0 is cls/self when the kind has one.
    Py_ssize_t implicit;     // 1 for class and instance methods, 0 for static
    Py_ssize_t min_args;     // slots without default
    Py_ssize_t max_args;     // all slots
    PyObject* slot_names[kMaxParams + 1];
    PyObject* slot_defaults[kMaxParams + 1];  // borrowed from `defaults`; nullptr: required
    Check checks[kMaxParams];                 // per declared parameter
    bool default_none[kMaxParams];
    ResultKind result_kind;
};

extern PyTypeObject FunctionType;

// Makes the method object of one record (qualified by its class name).
Ref make_function(const MethodRecord* rec, PyObject* class_name);

// Prepares the type; once, at start-up.
void function_type_init();

// Binds a vectorcall against the method's record and runs its body.
PyObject* function_call(FunctionObject* f, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames);
