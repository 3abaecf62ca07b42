// One vertex through the bindings' TransformPoint; see vertex_transform.h.
#include "projection/vertex_transform.h"

#include "projection/vertex_batch.h"
#include "runtime/messages.h"

#include <cmath>
#include "projection/names.h"

namespace projection {

PyObject* Transform::transform_point() const {
    if (!transformPoint_) transformPoint_ = take(PyObject_GetAttr(transformer_, names::TransformPoint));
    return transformPoint_.get();
}

PyObject* Transform::source_scale() const { return scale(names::helper_sourceScale, sourceScale_, scaleSource_); }
PyObject* Transform::target_scale() const { return scale(names::helper_targetScale, targetScale_, scaleTarget_); }

PyObject* Transform::scale(PyObject* name, Ref& value, bool& differs) const {
    if (!value) {
        value = take(PyObject_GetAttr(self_, name));
        Ref one = take(PyLong_FromLong(1));
        differs = require(PyObject_RichCompareBool(value.get(), one.get(), Py_EQ)) != 1;
    }
    return differs ? value.get() : nullptr;
}

bool beyond_transform_range(double ordinate) {
    constexpr double kLimit = 9007199254740992.0;  // 2^53
    return std::fabs(ordinate) > kLimit;  // false for NaN
}

namespace {

// msg::invalid_coordinate, what the bindings raise for a point whose
// coordinates PROJ refuses, when the transformer's TransformPoint is the
// bindings' own and x or y lies beyond the range GDAL is given.
void refuse_beyond_range(const Transform& t, PyObject* const* xy, Py_ssize_t count) {
    for (Py_ssize_t i = 0; i < count; ++i) {
        double v;
        if (!bindings_ordinate(xy[i], v) || !beyond_transform_range(v)) continue;
        if (!uses_bindings_transform_point(t.transformer())) return;
        msg::invalid_coordinate();
    }
}

}  // namespace

void require_vertex(PyObject* xyzm) {
    if (!PyList_CheckExact(xyzm)) msg::expected("list", xyzm);
}

bool real_ordinate(PyObject* value) {
    if (PyFloat_Check(value) || PyLong_Check(value)) return true;
    const PyNumberMethods* nb = Py_TYPE(value)->tp_as_number;
    return nb && (nb->nb_float || nb->nb_index);
}

Ref scaled_ordinate(PyObject* value, PyObject* scale) {
    if (!real_ordinate(value)) raise(PyExc_TypeError, "must be real number, not %.200s", Py_TYPE(value)->tp_name);
    return take(PyNumber_Multiply(value, scale));
}

// x and y scaled into the source units, at most four ordinates through the
// transformer (three when the vertex has fewer than four, so that no epoch is
// invented), x and y scaled out of the target units, and any ordinate after
// the fourth carried through unchanged. Lengths are read again after every
// call that may reach back into Python.
Ref transform_point(const Transform& t, PyObject* xyzm) {
    require_vertex(xyzm);
    Ref vertex = Ref::newref(xyzm);
    const Py_ssize_t n = PyList_GET_SIZE(vertex.get());
    const Py_ssize_t passed = n < 4 ? (n + 2 < 3 ? n + 2 : 3) : 4;
    Ref args = take(PyTuple_New(passed));
    PyObject* transformPoint = t.transform_point();
    for (Py_ssize_t i = 0; i < passed; ++i) {
        Ref v;
        if (i >= PyList_GET_SIZE(vertex.get()) || i >= n) {
            v = take(PyLong_FromLong(0));
        } else {
            v = Ref::newref(PyList_GET_ITEM(vertex.get(), i));
            PyObject* scale = i < 2 ? t.source_scale() : nullptr;
            if (scale) v = scaled_ordinate(v.get(), scale);
        }
        PyTuple_SET_ITEM(args.get(), i, v.release());
    }
    refuse_beyond_range(t, &PyTuple_GET_ITEM(args.get(), 0), passed < 2 ? passed : 2);
    Ref result = take(PyObject_Call(transformPoint, args.get(), nullptr));
    Ref values = take(PySequence_List(result.get()));
    const Py_ssize_t kept = PyList_GET_SIZE(values.get()) < n ? PyList_GET_SIZE(values.get()) : n;
    Ref out = take(PyList_GetSlice(values.get(), 0, kept));
    for (Py_ssize_t i = 4; i < n && i < PyList_GET_SIZE(vertex.get()); ++i)
        require(PyList_Append(out.get(), PyList_GET_ITEM(vertex.get(), i)));
    if (PyObject* scale = t.target_scale()) {
        for (Py_ssize_t i = 0; i < 2 && i < PyList_GET_SIZE(out.get()); ++i) {
            Ref v = take(PyNumber_TrueDivide(PyList_GET_ITEM(out.get(), i), scale));
            require(PyList_SetItem(out.get(), i, v.release()));
        }
    }
    return out;
}

}  // namespace projection
