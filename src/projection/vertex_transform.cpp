// One vertex through the bindings' TransformPoint; see vertex_transform.h.
#include "projection/vertex_transform.h"

#include "projection/vertex_batch.h"
#include "projection/names.h"
#include "runtime/compat.h"
#include "runtime/messages.h"

#include <cmath>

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

// Whether the type's `*` runs code written in Python: the __mul__ or
// __rmul__ its classes give it is no slot of a type written in C.
bool multiplies_in_python(PyTypeObject* type) {
    for (PyObject* name : {names::dunder_mul, names::dunder_rmul}) {
        PyObject* found = compat::type_lookup(type, name);
        if (found && !Py_IS_TYPE(found, &PyWrapperDescr_Type)) return true;
    }
    return false;
}

[[noreturn]] void refuse_unreal(PyObject* value) {
    raise(PyExc_TypeError, "must be real number, not %.200s", Py_TYPE(value)->tp_name);
}

// Whether CPython's product of `value` and an int may be a repetition: its
// type repeats as a sequence (the sequence repetition of str, bytes,
// bytearray, list, tuple, deque, array.array and every other type that has
// it, which CPython falls back to whenever the type multiplies as no
// number), or it is a sequence whose `*` is written in Python (UserString,
// UserList, a list subclass with its own __mul__ or __rmul__), which could
// only be told not to repeat by running it. A float or an int of any kind
// never repeats. Decided from the type alone: no Python code runs.
bool repeats_as_sequence(PyObject* value) {
    if (PyFloat_Check(value) || PyLong_Check(value)) return false;
    PyTypeObject* type = Py_TYPE(value);
    const PySequenceMethods* sq = type->tp_as_sequence;
    if (!sq) return false;
    if (sq->sq_repeat) return true;
    // A sequence as CPython tells one (items by position; no dictionary).
    if (!sq->sq_item || PyDict_Check(value)) return false;
    const PyNumberMethods* nb = type->tp_as_number;
    return nb && nb->nb_multiply && multiplies_in_python(type);
}

// Whether an x or y ordinate is a real number: a float or an int of any
// kind, or an object with __float__ or __index__ that does not repeat as a
// sequence. Only those are scaled. Anything else can never be projected,
// and the product CPython would make of it is no number but a repetition
// (text or a list times a scale of 2^32 is gigabytes before GDAL refuses
// it).
bool real_ordinate(PyObject* value) {
    if (PyFloat_Check(value) || PyLong_Check(value)) return true;
    const PyNumberMethods* nb = Py_TYPE(value)->tp_as_number;
    return nb && (nb->nb_float || nb->nb_index) && !repeats_as_sequence(value);
}

// x or y times the source scale, CPython's product, after TypeError "must
// be real number, not <type>" for an ordinate that is no real number or a
// scale that repeats as a sequence (read back from an instance whose
// attribute was replaced).
Ref scaled_ordinate(PyObject* value, PyObject* scale) {
    if (!real_ordinate(value)) refuse_unreal(value);
    if (repeats_as_sequence(scale)) refuse_unreal(scale);
    return take(PyNumber_Multiply(value, scale));
}

}  // namespace

void require_vertex(PyObject* xyzm) {
    if (!PyList_CheckExact(xyzm)) msg::expected("list", xyzm);
}

// Three arguments for a vertex of fewer than four ordinates, so that no
// epoch is invented. The list's length is read again after every product,
// which may reach back into Python; the tuple is made once every argument
// is, so that such code never meets it with empty slots.
Ref point_arguments(const Transform& t, PyObject* xyzm) {
    const Py_ssize_t n = PyList_GET_SIZE(xyzm);
    const Py_ssize_t passed = n < 4 ? (n + 2 < 3 ? n + 2 : 3) : 4;
    Ref values[4];
    for (Py_ssize_t i = 0; i < passed; ++i) {
        Ref& v = values[i];
        if (i >= PyList_GET_SIZE(xyzm) || i >= n) {
            v = take(PyLong_FromLong(0));
        } else {
            v = Ref::newref(PyList_GET_ITEM(xyzm, i));
            PyObject* scale = i < 2 ? t.source_scale() : nullptr;
            if (scale) v = scaled_ordinate(v.get(), scale);
        }
    }
    Ref args = take(PyTuple_New(passed));
    for (Py_ssize_t i = 0; i < passed; ++i) PyTuple_SET_ITEM(args.get(), i, values[i].release());
    return args;
}

Ref transform_arguments(const Transform& t, PyObject* xyzm, Py_ssize_t n, PyObject* args) {
    Ref vertex = Ref::newref(xyzm);
    const Py_ssize_t passed = PyTuple_GET_SIZE(args);
    refuse_beyond_range(t, &PyTuple_GET_ITEM(args, 0), passed < 2 ? passed : 2);
    Ref result = take(PyObject_Call(t.transform_point(), args, nullptr));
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

// TransformPoint is looked up before any ordinate is scaled.
Ref transform_point(const Transform& t, PyObject* xyzm) {
    require_vertex(xyzm);
    Ref vertex = Ref::newref(xyzm);
    const Py_ssize_t n = PyList_GET_SIZE(xyzm);
    t.transform_point();
    Ref args = point_arguments(t, vertex.get());
    return transform_arguments(t, vertex.get(), n, args.get());
}

}  // namespace projection
