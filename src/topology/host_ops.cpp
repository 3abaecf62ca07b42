#include "topology/host_ops.h"

#include <cerrno>
#include <cmath>

namespace topology::host {

Ref call(PyObject* cls, const char* name, std::initializer_list<PyObject*> args) {
    Ref method = take(PyObject_GetAttrString(cls, name));
    PyObject* argv[4];
    std::size_t n = 0;
    for (PyObject* a : args) argv[n++] = a;
    return take(PyObject_Vectorcall(method.get(), argv, n, nullptr));
}

Ref call_measure(PyObject* cls, const char* name, PyObject* coordinates) {
    static PyObject* kwnames = nullptr;  // kept for the life of the process
    if (!kwnames) kwnames = require(Py_BuildValue("(ss)", "coordinates", "crs"));
    Ref method = take(PyObject_GetAttrString(cls, name));
    Ref zero = take(PyLong_FromLong(0));
    PyObject* argv[] = {coordinates, zero.get()};
    return take(PyObject_Vectorcall(method.get(), argv, 0, kwnames));
}

Ref attr(PyObject* obj, const char* name) { return take(PyObject_GetAttrString(obj, name)); }

Ref call_attr(PyObject* obj, const char* name, PyObject* arg) {
    Ref method = attr(obj, name);
    return take(PyObject_CallOneArg(method.get(), arg));
}

Ref builtin(const char* name, PyObject* arg) {
    PyObject* fn = PyDict_GetItemString(PyEval_GetBuiltins(), name);  // borrowed, immortal builtin
    if (!fn) raise(PyExc_NameError, "name '%s' is not defined", name);
    Ref keep = Ref::newref(fn);
    return take(PyObject_CallOneArg(keep.get(), arg));
}

double to_double(PyObject* obj) {
    if (PyFloat_CheckExact(obj)) return PyFloat_AS_DOUBLE(obj);
    Ref f = take(PyNumber_Float(obj));
    return PyFloat_AS_DOUBLE(f.get());
}

std::vector<Ref> unpack(PyObject* obj, std::size_t n) {
    Ref it = take(PyObject_GetIter(obj));
    std::vector<Ref> out;
    while (PyObject* raw = PyIter_Next(it.get())) {
        Ref value = Ref::steal(raw);
        if (out.size() == n) raise(PyExc_ValueError, "too many values to unpack (expected %zu)", n);
        out.push_back(std::move(value));
    }
    if (PyErr_Occurred()) throw PyErrorSet{};
    if (out.size() < n) raise(PyExc_ValueError, "not enough values to unpack (expected %zu, got %zu)", n, out.size());
    return out;
}

Ref first_two(PyObject* obj) {
    static PyObject* up_to_two = nullptr;  // kept for the life of the process
    if (!up_to_two) up_to_two = require(PySlice_New(Py_None, PyLong_FromLong(2), Py_None));
    return take(PyObject_GetItem(obj, up_to_two));
}

std::vector<double> floats_of(PyObject* obj) {
    Ref it = take(PyObject_GetIter(obj));
    std::vector<double> out;
    while (PyObject* raw = PyIter_Next(it.get())) {
        Ref value = Ref::steal(raw);
        out.push_back(to_double(value.get()));
    }
    if (PyErr_Occurred()) throw PyErrorSet{};
    return out;
}

double power(double x, double y) {
    double r = std::pow(x, y);
    if (std::isinf(r) && std::isfinite(x) && std::isfinite(y)) {
        errno = ERANGE;
        PyErr_SetFromErrno(PyExc_OverflowError);
        throw PyErrorSet{};
    }
    return r;
}

Ref item(PyObject* dict, PyObject* key) { return take(PyObject_GetItem(dict, key)); }

Ref dict_of(std::initializer_list<std::pair<PyObject*, PyObject*>> entries) {
    Ref d = take(PyDict_New());
    for (const auto& [k, v] : entries) require(PyDict_SetItem(d.get(), k, v));
    return d;
}

Ref real(double v) { return take(PyFloat_FromDouble(v)); }

}  // namespace topology::host
