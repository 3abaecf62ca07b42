// Whether the GEOS that shapely's geometries live in is the very build the
// code of this folder was read from: GEOS 3.14.1 as the manylinux wheel of
// shapely 2.2.0 for x86_64 Linux bundles it, compiled by GCC against
// libstdc++ without fused multiply-adds. Asked once, at its first use; all
// of these must hold:
// - the release: GEOS's version text begins with "3.14.1" and no longer
//   release number;
// - the platform: the module was compiled for x86_64 Linux with glibc (a
//   process holds code of one architecture only, so GEOS is of it too);
// - the library: both GEOS libraries, its C interface (where GEOSversion
//   lies) and its C++ library (where CGAlgorithmsDD::orientationIndex lies),
//   were loaded from the folder shapely's wheel bundles them in, shapely.libs
//   beside the shapely package (not a system's or another distribution's
//   GEOS, which shapely built from source would use);
// - the C++ library: GEOS's C++ library names libstdc++.so.6 among the
//   libraries it needs, and no libc++;
// - the self-test (self_test.h): GEOS's own exported functions answer rows
//   chosen where builds part as the reproduction does.
// The ELF build id of the loaded library is not asked: every rebuild of the
// same sources by the same compiler has its own, so that a shapely release
// bundling an identical GEOS would be refused, while what a rebuild could
// change (the release, the C++ library's sort, the arithmetic) is asked
// directly.
//
// Where the tie does not hold, the code here stands for no GEOS: the relate
// guard refuses a collection it would have to reproduce, the simple-line
// proof counts only signs a sound filter settles, and the label search asks
// shapely for every distance.
#pragma once

namespace topology::geos_3_14 {

bool mirrors_loaded_engine();

}  // namespace topology::geos_3_14
