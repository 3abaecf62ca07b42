// What one call of ProjectionHelper.project works with, and the transformation
// of one vertex through the bindings' TransformPoint.
#pragma once
#include "runtime/ref.h"

namespace projection {

// The transformer's TransformPoint and the two scales are read from the
// instance at the first vertex that needs them, in the order a vertex uses
// them: a geometry without vertices never reads them.
class Transform {
public:
    Transform(PyObject* self, PyObject* transformer) : self_(self), transformer_(transformer) {}

    PyObject* transformer() const { return transformer_; }
    PyObject* transform_point() const;
    // The source scale when it is not 1, else nullptr.
    PyObject* source_scale() const;
    PyObject* target_scale() const;

private:
    PyObject* scale(PyObject* name, Ref& value, bool& differs) const;

    PyObject* self_;
    PyObject* transformer_;
    mutable Ref transformPoint_, sourceScale_, targetScale_;
    mutable bool scaleSource_ = false, scaleTarget_ = false;
};

// Whether an x or y ordinate, as the bindings read it, is one GDAL is not
// given: beyond 2^53 units, infinities included. No coordinate system
// resolves a unit there, and GDAL's shortcut from Web Mercator to longitude
// and latitude brings the longitude back in steps of 360 degrees, taking time
// in proportion to the value (minutes at 1e19 m, for ever at 1e300 m and at
// minus infinity). Such a vertex fails as a point GDAL cannot transform
// fails. NaN is not beyond anything: GDAL answers it at once.
bool beyond_transform_range(double ordinate);

// A vertex must be exactly a list: TypeError "Expected list, got <type>".
void require_vertex(PyObject* xyzm);

// The arguments of TransformPoint for a vertex (exactly a list): x and y
// scaled into the source units, x before y, then z and m as they are, with
// zeros for the missing ones up to three. An ordinate that cannot be scaled
// stops it there: nothing after it is multiplied.
Ref point_arguments(const Transform& t, PyObject* xyzm);

// The vertex of `n` ordinates (its length when its arguments were made)
// through TransformPoint with those arguments: as many transformed values as
// it has ordinates, any ordinate after the fourth carried through as its
// list holds it now, x and y scaled out of the target units.
Ref transform_arguments(const Transform& t, PyObject* xyzm, Py_ssize_t n, PyObject* args);

// One vertex through TransformPoint, the whole way in Python objects: the
// route of a transformer that cannot take batches, and the one that reports
// the exact error of a vertex that a batch could not transform.
Ref transform_point(const Transform& t, PyObject* xyzm);

}  // namespace projection
