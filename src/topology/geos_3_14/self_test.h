// The reproduction of this folder against GEOS's own exported functions, on
// rows where builds of GEOS 3.14.1 may part: the orientation test at its
// floating-point filter's bound, at infinities and at NaN (another bound,
// another order of operations); the line intersector's rules; the
// point-to-segment distance where a product contracted into a fused
// multiply-add changes its last bit; and the order in which std::sort leaves
// ties (another C++ library's sort leaves them otherwise). Run once, when
// the tie to GEOS is first asked for (engine_tie.h).
//
// Plain C++ (no Python.h): the GEOS functions come as pointers, so that the
// tests can run the same rows against GEOS with parts of the reproduction
// built otherwise.
#pragma once
#include <functional>

namespace topology::geos_3_14 {

// The GEOS C functions the rows call, each in the context given
// (GEOSContextHandle_t); geometries are GEOS's own (GEOSGeometry*).
struct GeosCalls {
    void* context = nullptr;
    int (*orientation_index)(void*, double, double, double, double, double, double);  // GEOSOrientationIndex_r
    int (*segment_intersection)(void*, double, double, double, double, double, double, double, double, double*,
                                double*);                                   // GEOSSegmentIntersection_r
    void* (*sequence)(void*, const double*, unsigned, int, int);             // GEOSCoordSeq_copyFromBuffer_r
    void* (*point)(void*, void*);                                            // GEOSGeom_createPoint_r
    void* (*line)(void*, void*);                                             // GEOSGeom_createLineString_r
    void* (*collection)(void*, int, void**, unsigned);                       // GEOSGeom_createCollection_r
    void (*destroy)(void*, void*);                                           // GEOSGeom_destroy_r
    int (*distance)(void*, const void*, const void*, double*);               // GEOSDistance_r
    int (*normalize)(void*, void*);                                          // GEOSNormalize_r
    const void* (*member)(void*, const void*, int);                          // GEOSGetGeometryN_r
    int (*z)(void*, const void*, double*);                                   // GEOSGeomGetZ_r
};

// Fills every function of `calls` from `lookup` (a GEOS function by its C
// name, null where there is none); false where one is missing.
bool look_up(GeosCalls& calls, const std::function<void*(const char*)>& lookup);

// The parts of the reproduction that GEOS answers otherwise on some row.
enum Part : unsigned {
    kOrientation = 1,
    kIntersection = 2,
    kDistance = 4,
    kSort = 8,
};

// The parts (bits of Part) GEOS answers otherwise; 0 where it answers every
// row as the reproduction does.
unsigned parts_apart(const GeosCalls& geos);

}  // namespace topology::geos_3_14
