// Helpers shared by the projection bodies: optional float arguments, the
// datum records read through the class, and results.
#pragma once
#include "runtime/method.h"

#include <optional>
#include <string>

namespace projection {

// The value of an argument that is exactly a float or None.
inline std::optional<double> optional_float(PyObject* o) {
    if (o == Py_None) return std::nullopt;
    return PyFloat_AS_DOUBLE(o);
}

// cls.datum[code], read through the class the method was called on.
Ref datum_record(PyObject* cls, PyObject* code);
// `code in cls.datum`.
bool datum_has(PyObject* cls, PyObject* code);
// A numeric field of a record (a, f) as a double.
double record_number(PyObject* record, PyObject* field);

// A new tuple of two floats.
PyObject* float_pair(double first, double second);

// The host's int() of a float that the formulas floor: infinity cannot be
// converted (OverflowError), as math.floor says.
void check_floorable(double v);

// The body of centralMeridian, for calls that reach the module's own method.
Ref central_meridian(PyObject* cls, PyObject* longitude, PyObject* zone, PyObject* zoneCode);

}  // namespace projection
