// Host operations shared by Topology.build and Topology.check; see host_ops.h.
#include "topology/host_ops.h"

#include "geometry/bodies.h"  // Geometry bodies this file calls or tests for
#include "geometry/vertex_key.h"
#include "runtime/messages.h"
#include "runtime/own_method.h"
#include "topology/bodies.h"
#include "topology/names.h"

#include <algorithm>


namespace topology::host {

Ref build_through(PyObject* cls, PyObject* geometry) {
    return call_through(cls, names::build, &topology::build, {geometry});
}

Ref get_xy_through(PyObject* cls, PyObject* geometry) {
    return call_through(cls, names::getXY, &geometry::getXY, {geometry});
}

Ref unions_through(PyObject* cls, PyObject* geometries) {
    return call_through(cls, names::unions, &topology::unions, {geometries});
}

Ref intersections_through(PyObject* cls, PyObject* geometries) {
    return call_through(cls, names::intersections, &topology::intersections, {geometries});
}

// Both arguments go by keyword: the positional count is 0, so consts::measure_keywords names every
// item of argv, and its names must follow argv's order (coordinates, then crs).
Ref call_measure(PyObject* cls, PyObject* name, PyObject* coordinates) {
    Ref method = attr(cls, name);
    Ref zero = take(PyLong_FromLong(0));
    PyObject* argv[] = {coordinates, zero.get()};
    return take(PyObject_Vectorcall(method.get(), argv, 0, consts::measure_keywords));
}

Ref attr(PyObject* obj, PyObject* name) { return take(PyObject_GetAttr(obj, name)); }

// PyDict_GetItemWithError answers null both for an absent name and for a failed lookup, so the
// pending error tells the two apart: a set error is passed on, and otherwise msg::not_defined
// reports the missing builtin.
Ref builtin(PyObject* name, PyObject* arg) {
    PyObject* fn = PyDict_GetItemWithError(PyEval_GetBuiltins(), name);  // borrowed, immortal builtin
    if (!fn && PyErr_Occurred()) throw PyErrorSet{};
    if (!fn) msg::not_defined(name);
    // A strong reference keeps fn alive through the call, which runs host code that could rebind
    // the name in the builtins.
    Ref keep = Ref::newref(fn);
    return take(PyObject_CallOneArg(keep.get(), arg));
}

std::vector<double> floats_of(PyObject* obj) {
    Ref it = take(PyObject_GetIter(obj));
    std::vector<double> out;
    // PyIter_Next answers null both at the end and on an error, so the pending error is checked
    // once the loop stops.
    while (PyObject* raw = PyIter_Next(it.get())) {
        // Stealing the item means it is released even where float_of throws.
        Ref value = Ref::steal(raw);
        out.push_back(geometry::float_of(value.get()));
    }
    if (PyErr_Occurred()) throw PyErrorSet{};
    return out;
}

Ref dict_of(std::initializer_list<std::pair<PyObject*, PyObject*>> entries) {
    Ref d = take(PyDict_New());
    // The dictionary keeps insertion order, so its keys come in the order given; a key given twice
    // keeps its first place and its last value.
    for (const auto& [k, v] : entries) require(PyDict_SetItem(d.get(), k, v));
    return d;
}

namespace {

// numpy.frombuffer(b, dtype) of a new bytes object b of `size` bytes, which
// `fill` writes before anything else sees it.
Ref filled_buffer(std::size_t size, const char* dtype, const std::function<void(char*)>& fill) {
    // The bytes are left unset here; fill must write every byte before numpy.frombuffer makes an
    // array of them.
    Ref bytes = take(PyBytes_FromStringAndSize(nullptr, static_cast<Py_ssize_t>(size)));
    fill(PyBytes_AS_STRING(bytes.get()));
    Ref frombuffer = attr(consts::numpy_module, names::frombuffer);
    Ref type = take(PyUnicode_FromString(dtype));
    PyObject* args[] = {bytes.get(), type.get()};
    return take(PyObject_Vectorcall(frombuffer.get(), args, 2, nullptr));
}

}  // namespace

Ref coordinate_array(std::size_t pairs, const std::function<void(double*)>& fill) {
    Ref flat = filled_buffer(2 * pairs * sizeof(double), "float64",
                             [&](char* memory) { fill(reinterpret_cast<double*>(memory)); });
    // Reshaping to (-1, 2) turns 2 * pairs doubles into rows of x, y: six doubles give a (3, 2)
    // array, and none gives a (0, 2) one.
    Ref shape = take(Py_BuildValue("(ii)", -1, 2));
    return take(PyObject_CallMethodOneArg(flat.get(), names::reshape, shape.get()));
}

Ref coordinate_array(const std::vector<double>& xy) {
    // xy is read as x0, y0, x1, y1 and so on, so six values make three pairs.
    return coordinate_array(xy.size() / 2, [&](double* out) { std::copy(xy.begin(), xy.end(), out); });
}

Ref index_array(std::size_t count, const std::function<void(long long*)>& fill) {
    return filled_buffer(count * sizeof(long long), "int64",
                         [&](char* memory) { fill(reinterpret_cast<long long*>(memory)); });
}

Ref index_array(const std::vector<long long>& values) {
    return index_array(values.size(), [&](long long* out) { std::copy(values.begin(), values.end(), out); });
}

}  // namespace topology::host
