// The direct road from a plain geometry dictionary to a shapely geometry:
// the dictionary's coordinates written as WKB in one buffer and read by GEOS
// in one call (geometry/geos_reader.h), as shapely.from_wkb reads it,
// instead of shapely's shape builder with its NumPy arrays and per-part
// constructors.
//
// Only dictionaries whose result is provably the builder's own are taken:
// an exact "type" string naming one of the six coordinate types, and
// "coordinates" nested exactly as that type needs, in exact lists, with 2 or
// 3 finite numbers (exact floats, or exact ints of at most 2**53 in
// magnitude) in every vertex of the geometry, no empty part, at least two
// vertices per line and rings of at least four vertices whose last vertex
// repeats the first bit for bit. For anything else, and whenever
// `shapely.geometry.shape` is not the package's own function
// (runtime/own_function.h: a caller who rebinds it, before this module's
// start-up or after, sees each dictionary reach it), the answer is null and
// the builder is called. The road stands for the builder as a whole: what
// the builder itself would call on its way (the geometry classes, the
// package's functions such as shapely.linestrings and shapely.polygons,
// shapely.lib's universal functions, NumPy) is not consulted, and a
// replacement there is not called.
//
// Since it takes no empty geometry and no NaN or infinity, the road also
// knows what shapely would say of those; it hands back, on request, the x and
// y of every vertex it wrote, so that checks made next on the geometry need
// not read its coordinates out of shapely again.
#pragma once
#include "runtime/compat.h"
#include "runtime/ref.h"

#include <cmath>
#include <vector>

namespace geometry {

// Which exact ints count as plain ordinates: every one a double holds
// exactly (at most 2**53 in magnitude), or only those the host stores in
// one digit (compact: under 2**30 in magnitude), whose value
// compat::long_compact_value can read again later.
enum class PlainInts : unsigned char { exact_in_double, compact };

// A number read without running any Python code: a finite exact float, or
// an exact int of the given reach, as a double; false for anything else.
inline bool plain_ordinate(PyObject* o, double& v, PlainInts ints) {
    if (PyFloat_CheckExact(o)) {
        v = PyFloat_AS_DOUBLE(o);
        return std::isfinite(v);
    }
    if (!PyLong_CheckExact(o)) return false;
    long long i;
    if (compat::long_is_compact(o)) {
        i = compat::long_compact_value(o);
    } else {
        if (ints == PlainInts::compact) return false;
        int overflow = 0;
        i = PyLong_AsLongLongAndOverflow(o, &overflow);  // an exact int: no Python code, no error
        if (overflow) return false;
    }
    constexpr long long kExact = 1LL << 53;
    if (i > kExact || i < -kExact) return false;
    v = static_cast<double>(i);
    return true;
}

}  // namespace geometry

namespace geometry::encoding {

// The geometry for `value` when it is exactly a dictionary, the direct road
// applies and `builder` is the package's own shape builder; else null, with no
// error set. Anything else (a dictionary subclass, whose item access may be
// overridden, a list, None, a shapely geometry that a subclass's loads
// returned) is the builder's to answer. When the road is taken and `xy` is
// given, it receives the x and y of every vertex, in the order and the form
// shapely.get_coordinates gives them (x0, y0, x1, y1, ...; the third
// ordinate left out, integers as the floats they became).
Ref plain_shape(PyObject* builder, PyObject* value, std::vector<double>* xy = nullptr);

}  // namespace geometry::encoding
