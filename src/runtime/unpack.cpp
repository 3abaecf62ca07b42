// `a, b = value` as the host unpacks it; see unpack.h.
#include "runtime/unpack.h"

#include "runtime/messages.h"

void unpack(PyObject* value, Ref* out, Py_ssize_t n) {
    // An exact tuple of another length falls through to iteration, so it gets the same count
    // messages as any iterable.
    if (PyTuple_CheckExact(value) && PyTuple_GET_SIZE(value) == n) {
        for (Py_ssize_t i = 0; i < n; ++i) out[i] = Ref::newref(PyTuple_GET_ITEM(value, i));
        return;
    }
    PyObject* raw = PyObject_GetIter(value);
    // Only an object with neither __iter__ nor the sequence protocol gets the non-iterable
    // message; a TypeError raised by its own __iter__ stays as it is.
    if (!raw && PyErr_ExceptionMatches(PyExc_TypeError) && !Py_TYPE(value)->tp_iter && !PySequence_Check(value)) {
        PyErr_Clear();
        msg::not_iterable(value);
    }
    Ref it = take(raw);
    for (Py_ssize_t got = 0; got < n; ++got) {
        out[got] = Ref::steal(PyIter_Next(it.get()));
        if (out[got]) continue;
        if (PyErr_Occurred()) throw PyErrorSet{};
        msg::too_few(n, got);
    }
    // One more item after n, e.g. three values for two, is too many.
    if (Ref extra = Ref::steal(PyIter_Next(it.get()))) msg::too_many(n);
    if (PyErr_Occurred()) throw PyErrorSet{};
}
