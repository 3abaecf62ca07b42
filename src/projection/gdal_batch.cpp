// Whole arrays of points through an osr transformer; see gdal_batch.h.
#include "projection/gdal_batch.h"

#include <cpl_error.h>
#include <ogr_spatialref.h>
#include <ogr_srs_api.h>

#include <dlfcn.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace projection::gdal_batch {

namespace {

// The base address of the loaded object that holds `address`, or null.
const void* image_of(const void* address) {
    Dl_info info{};
    return dladdr(address, &info) ? info.dli_fbase : nullptr;
}

// Takes the place of GDAL's error handler while a batch runs: nothing is
// shown, and a failure reported on the way is noted.
void CPL_STDCALL note_failure(CPLErr level, CPLErrorNum, const char*) {
    if (level >= CE_Failure) *static_cast<bool*>(CPLGetErrorHandlerUserData()) = true;
}

// The transformer's own destructor, not OCTDestroyCoordinateTransformation,
// which would put it in GDAL's cache of transformers with its failure count.
void destroy_outright(OGRCoordinateTransformationH handle) { delete OGRCoordinateTransformation::FromHandle(handle); }

}  // namespace

bool same_library(const void* handle) {
    if (!handle) return false;
    // A C++ object's first word points to its class's table of virtual
    // functions, which lies in the library that made the object.
    // Finding the library of an address is slow; the tables found in ours
    // are remembered (one per class of transformer or spatial reference, a
    // handful at most).
    const void* table = *static_cast<const void* const*>(handle);
    static const void* const ours = image_of(reinterpret_cast<const void*>(&OCTTransform4DWithErrorCodes));
    static std::vector<const void*> known;
    if (std::find(known.begin(), known.end(), table) != known.end()) return true;
    if (!ours || image_of(table) != ours) return false;
    known.push_back(table);
    return true;
}

void* copy(void* handle) {
    CPLErrorStateBackuper state;
    CPLErrorHandlerPusher quiet(CPLQuietErrorHandler);
    return OCTClone(static_cast<OGRCoordinateTransformationH>(handle));
}

void destroy(void* copy) { destroy_outright(static_cast<OGRCoordinateTransformationH>(copy)); }

void forget_cached(void* source, void* target) {
    CPLErrorStateBackuper state;
    CPLErrorHandlerPusher quiet(CPLQuietErrorHandler);
    // Asking for a transformer takes the cached one out of the cache (or,
    // when there is none, makes one); either way it is then destroyed.
    auto* from = static_cast<OGRSpatialReferenceH>(source);
    auto* to = static_cast<OGRSpatialReferenceH>(target);
    if (OGRCoordinateTransformationH cached = OCTNewCoordinateTransformation(from, to)) destroy_outright(cached);
}

void transform(void* handle, std::size_t n, double* x, double* y, double* z, double* t, int* codes) {
    auto* ct = static_cast<OGRCoordinateTransformationH>(handle);
    // Messages logged on the way go nowhere, and the last error seen by the
    // bindings' users stays what it was.
    CPLErrorStateBackuper state;
    bool failure = false;
    CPLErrorHandlerPusher quiet(note_failure, &failure);
    for (std::size_t done = 0; done < n;) {
        const int count = static_cast<int>(std::min<std::size_t>(n - done, INT_MAX));
        std::fill(codes + done, codes + done + count, 0);
        failure = false;
        // The bindings raise for a point whenever a failure is reported while
        // it transforms, even when GDAL then finds another way and transforms
        // it (PROJ logs the failure of the first way). Such a report cannot be
        // tied to one point of a batch, and FALSE (no point transformed) may
        // come without codes: then every point is marked, for the bindings to
        // judge each on its own.
        const int any = OCTTransform4DWithErrorCodes(ct, count, x + done, y + done, z + done, t ? t + done : nullptr,
                                                     codes + done);
        if (!any || failure) std::fill(codes + done, codes + done + count, -1);
        done += static_cast<std::size_t>(count);
    }
}

}  // namespace projection::gdal_batch
