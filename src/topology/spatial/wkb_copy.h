// Copies of shapely geometries made through their WKB, for the spatial
// operations to hand the engine in place of a caller's geometry: a copy
// keeps the caller's SRID and adds no warning of its own.
#pragma once
#include "runtime/ref.h"

#include <cstddef>

namespace topology::spatial {

// shapely.to_wkb(g, include_srid=True), as bytes.
Ref wkb_of(PyObject* g);

inline const unsigned char* bytes_of(const Ref& wkb) {
    return reinterpret_cast<const unsigned char*>(PyBytes_AS_STRING(wkb.get()));
}
inline std::size_t size_of(const Ref& wkb) { return static_cast<std::size_t>(PyBytes_GET_SIZE(wkb.get())); }

// shapely.from_wkb of the given bytes: a new, unprepared geometry.
Ref from_wkb(const char* data, std::size_t size);

// A new, unprepared copy of `g`.
Ref unprepared_copy(PyObject* g);

// `copy` of `g`, prepared when `g` is, so the package answers on it as on
// `g` (its prepared and unprepared roads may differ at extreme ordinates).
Ref as_prepared_as(PyObject* g, Ref copy);

// Where a caller's geometry enters a spatial operation: `g` itself, unless
// it is a shapely geometry holding a curved type, which goes on as a copy in
// the linear types (shape::linear_wkb), prepared when `g` is, or, where it
// has no linear form (it holds an arc), is refused with Exception "Invalid
// [<parameter>] parameter.". No call into the engine then meets a curved
// type.
Ref linear_form(PyObject* g, const char* parameter);

}  // namespace topology::spatial
