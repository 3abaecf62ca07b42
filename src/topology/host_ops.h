// Small host operations shared by Topology.build and Topology.check: calls
// back through the class, the host's float conversion, unpacking and power,
// the host's builtins where their exact behaviour matters (sum, min, max),
// and interned texts local to these bodies.
#pragma once
#include "module/ref.h"

#include <cstddef>
#include <vector>

namespace topology::host {

// An interned text made on first use and kept for the life of the process.
#define TOPOLOGY_TEXT(literal)                                                   \
    ([]() -> PyObject* {                                                         \
        static PyObject* interned_text = PyUnicode_InternFromString(literal);   \
        return require(interned_text);                                           \
    }())

// cls.<name>(*args): looked up on the class at the moment of the call.
Ref call(PyObject* cls, const char* name, std::initializer_list<PyObject*> args);

// cls.<name>(coordinates=value, crs=0), the way build measures a member.
Ref call_measure(PyObject* cls, const char* name, PyObject* coordinates);

// obj.<name> and obj.<name>(arg).
Ref attr(PyObject* obj, const char* name);
Ref call_attr(PyObject* obj, const char* name, PyObject* arg);

// builtins.<name>(arg): the host's own sum, min and max.
Ref builtin(const char* name, PyObject* arg);

// float(obj) as a double.
double to_double(PyObject* obj);

// `a, b, ... = obj` for exactly `n` targets, with the host's messages.
std::vector<Ref> unpack(PyObject* obj, std::size_t n);

// obj[:2], through the object's own subscript.
Ref first_two(PyObject* obj);

// [float(v) for v in obj] as doubles.
std::vector<double> floats_of(PyObject* obj);

// float ** float with the host's overflow error.
double power(double x, double y);

// obj[key] of a dictionary (KeyError when absent); a new reference.
Ref item(PyObject* dict, PyObject* key);

// A new dictionary with the given keys and values, in this order.
Ref dict_of(std::initializer_list<std::pair<PyObject*, PyObject*>> entries);

// A new float object.
Ref real(double v);

}  // namespace topology::host
