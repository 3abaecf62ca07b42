// Whole arrays of points through a transformer of the osr bindings, in C++.
//
// ProjectionHelper.project hands the vertices of a geometry to GDAL a chunk
// at a time instead of calling the bindings' TransformPoint once per vertex.
// This file knows nothing of Python: it receives the transformer's own
// handle (found by the caller on the bindings' object) and plain arrays of
// doubles, and calls GDAL's C interface.
//
// GDAL keeps the transformers it is asked to destroy in a cache and hands
// each out again to the next request between the same two systems, with the
// count of failures it has met: past twenty, GDAL words the errors of that
// transformer differently or drops them. The copies made here never go back
// into that cache, and forget_cached keeps a new transformer from coming out
// of it with another's count.
#pragma once
#include <cstddef>

namespace projection::gdal_batch {

// True when `handle` is a coordinate transformation or a spatial reference
// made by the very GDAL library this module is linked with (one loaded copy
// of it).
// A handle from another copy of the library is never touched.
bool same_library(const void* handle);

// A private copy of the transformer behind `handle` (null if GDAL cannot
// make one), and its destruction. Batches run on such a copy: GDAL counts
// the failures of every point a transformer meets, reported or not, and
// words or drops its errors differently after twenty, so the caller's
// transformer must meet only the points that TransformPoint would show it.
// The copy is destroyed outright, never put in GDAL's cache, where the
// failures of a batch would pass to a later transformer.
void* copy(void* handle);
void destroy(void* copy);

// Destroys outright the transformer that GDAL's cache holds from the spatial
// reference `source` to `target` (handles made by this library), if it holds
// one, so that the next transformer asked for between them is made afresh,
// with no failures counted. GDAL's errors on the way are not shown and its
// last error stays as it was.
void forget_cached(void* source, void* target);

// Transforms n points in place, as the bindings' TransformPoint would one at
// a time: the 3-D form when `t` is null (no epoch), the 4-D form otherwise.
// codes[i] is 0 for a point that transformed and non-zero for one that did
// not, or for every point of a batch during which a failure was reported.
// Nothing is shown, and GDAL's last error stays as it was: a failure is
// reported afterwards by the bindings, as TransformPoint reports it for that
// point alone on the caller's transformer.
void transform(void* handle, std::size_t n, double* x, double* y, double* z, double* t, int* codes);

}  // namespace projection::gdal_batch
