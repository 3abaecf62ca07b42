// Whole arrays of points through a transformer of the osr bindings, in C++.
//
// ProjectionHelper.project hands every vertex of a geometry to GDAL at once
// instead of calling the bindings' TransformPoint once per vertex. This file
// knows nothing of Python: it receives the transformer's own handle (found
// by the caller on the bindings' object) and plain arrays of doubles.
#pragma once
#include <cstddef>

namespace gdal_batch {

// True when `handle` is a coordinate transformation made by the very GDAL
// library this module is linked with (one loaded copy, one object layout).
// A handle from another copy of the library is never touched.
bool same_library(const void* handle);

// A private copy of the transformer behind `handle` (null if GDAL cannot
// make one), and its destruction. Batches run on such a copy: GDAL counts
// the failures of every point a transformer meets, reported or not, and
// words or drops its errors differently after twenty, so the caller's
// transformer must meet only the points that TransformPoint would show it.
void* copy(void* handle);
void destroy(void* copy);

// Transforms n points in place, as the bindings' TransformPoint would one at
// a time: the 3-D form when `t` is null (no epoch), the 4-D form otherwise.
// codes[i] is 0 for a point that transformed and non-zero for one that did
// not. Nothing is reported: GDAL's error handler, its last error and the
// transformer's count of reported failures are left as they were, so that a
// failure can afterwards be reported by the bindings exactly as a call of
// TransformPoint on that point alone would report it.
void transform(void* handle, std::size_t n, double* x, double* y, double* z, double* t, int* codes);

}  // namespace gdal_batch
