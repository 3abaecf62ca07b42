// Copies of shapely geometries made through their WKB, for the spatial
// operations to hand the engine in place of a caller's geometry: a copy
// keeps the caller's SRID and adds no warning of its own.
//
// The copies are the module's own steps, which no call of the package's
// stands for: they are written and read in GEOS itself
// (geometry/geos_reader.h), and prepared, and tested for it, with the
// package's universal functions as its compiled module made them, so that
// whatever a caller has put in the place of shapely.to_wkb, from_wkb,
// prepare or is_prepared (or of shapely.lib's functions) is never called
// here and cannot make a guard hand the engine what it crashes on. A copy
// that cannot be made or read back is refused with Exception "Invalid
// [<parameter>] parameter."; the caller's geometry never goes on in its
// place.
#pragma once
#include "geometry/foreign_depth.h"
#include "runtime/ref.h"

#include <cstddef>

namespace topology::spatial {

// Finds shapely.prepare's and shapely.is_prepared's universal functions as
// the package's compiled module made them; at start-up. Either missing fails
// the import with ImportError naming it.
void capture_copies();

// The WKB of a shapely geometry, as shapely.to_wkb(g, include_srid=True)
// writes it, as bytes.
Ref wkb_of(PyObject* g, const char* parameter = "geometry");

inline const unsigned char* bytes_of(const Ref& wkb) {
    return reinterpret_cast<const unsigned char*>(PyBytes_AS_STRING(wkb.get()));
}
inline std::size_t size_of(const Ref& wkb) { return static_cast<std::size_t>(PyBytes_GET_SIZE(wkb.get())); }

// A new, unprepared geometry read from the given WKB, as shapely.from_wkb
// reads it.
Ref from_wkb(const char* data, std::size_t size, const char* parameter = "geometry");

// A new, unprepared copy of `g`.
Ref unprepared_copy(PyObject* g);

// Whether shapely holds `g` prepared (false for anything but a shapely
// geometry).
bool is_prepared(PyObject* g);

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
// The same, where the measure of g's collections has told what it saw of
// curved types (geometry/foreign_depth.h): g is looked at again only where
// it did not run.
Ref linear_form(PyObject* g, const char* parameter, geometry::CurvesSeen seen);

}  // namespace topology::spatial
