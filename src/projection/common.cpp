// Helpers shared by the projection bodies; see common.h.
#include "projection/common.h"

#include "core/hostmath.h"
#include "projection/bodies.h"
#include "projection/names.h"
#include "runtime/errors.h"
#include "runtime/messages.h"
#include "runtime/pytext.h"

#include <cmath>

namespace projection {

// Looks up `datum` on `cls` itself, so a subclass that redefines the table is the one indexed.
Ref datum_record(PyObject* cls, PyObject* code) {
    Ref table = take(PyObject_GetAttr(cls, names::datum));
    return take(PyObject_GetItem(table.get(), code));
}

// PySequence_Contains gives 1, 0 or -1 on error; `require` takes the -1 case, so only 1 counts as
// present.
bool datum_has(PyObject* cls, PyObject* code) {
    Ref table = take(PyObject_GetAttr(cls, names::datum));
    return require(PySequence_Contains(table.get(), code)) == 1;
}

// PyFloat_AsDouble also accepts objects with __float__; its -1.0 error result is told apart from a
// real -1.0 by `require_double`.
double record_number(PyObject* record, PyObject* field) {
    Ref v = take(PyObject_GetAttr(record, field));
    return require_double(PyFloat_AsDouble(v.get()));
}

// PyTuple_Pack takes its own references, so `a` and `b` can drop theirs on return.
PyObject* float_pair(double first, double second) {
    Ref a = float_obj(first);
    Ref b = float_obj(second);
    return require(PyTuple_Pack(2, a.get(), b.get()));
}

void check_floorable(double v) {
    if (std::isinf(v)) core::hm::fail(core::hm::MathErrc::int_infinity);
}

}  // namespace projection
