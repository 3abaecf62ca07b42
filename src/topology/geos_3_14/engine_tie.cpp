// Whether the loaded GEOS is the build geos_3_14 reproduces; see
// engine_tie.h.
#include "topology/geos_3_14/engine_tie.h"

#include "geometry/geos_reader.h"
#include "topology/geos_3_14/self_test.h"

#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

// The platform of the wheel: x86_64 Linux with glibc (whose headers, read
// above, tell it).
#if defined(__x86_64__) && defined(__linux__) && defined(__GLIBC__)

#include <dlfcn.h>
#include <link.h>

namespace topology::geos_3_14 {
namespace {

// GEOS's version text begins with its release, followed by the version of
// its C interface ("3.14.1-CAPI-1.20.5"); the release alone decides, and
// only a whole one ("3.14.10" is another).
bool release_mirrored() {
    const char* v = geometry::geos::version();
    constexpr const char kRelease[] = "3.14.1";
    const std::size_t n = sizeof kRelease - 1;
    return std::strncmp(v, kRelease, n) == 0 && (v[n] == '\0' || v[n] == '-');
}

// A symbol of GEOS's C++ library: the orientation test
// (geos::algorithm::CGAlgorithmsDD::orientationIndex of three points).
constexpr char kCppSymbol[] = "_ZN4geos9algorithm14CGAlgorithmsDD16orientationIndexERKNS_4geom12CoordinateXYES5_S5_";

// The dynamic loader's record of the library that holds `symbol`; null
// where none does.
const link_map* library_of(const void* symbol) {
    Dl_info info;
    link_map* map = nullptr;
    if (!symbol || !dladdr1(symbol, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP)) return nullptr;
    return map;
}

// Whether the library was loaded from the folder shapely's wheel bundles its
// libraries in: shapely.libs, beside the folder of shapely.lib.
bool bundled(const link_map* library) {
    namespace fs = std::filesystem;
    if (!library || !library->l_name) return false;
    const fs::path wheel = fs::path(geometry::geos::shapely_library()).parent_path().parent_path() / "shapely.libs";
    std::error_code error;
    const bool same = fs::equivalent(fs::path(library->l_name).parent_path(), wheel, error);
    return same && !error;
}

// The address of an entry of the library's dynamic section: glibc makes the
// section's addresses absolute where the section is writable, as on x86_64;
// an address below the load address is an offset from it.
const char* address_in(const link_map* library, ElfW(Addr) address) {
    return reinterpret_cast<const char*>(address < library->l_addr ? library->l_addr + address : address);
}

// Whether the library names libstdc++.so.6 among the libraries it needs
// (its DT_NEEDED entries), and no libc++.
bool needs_libstdcxx(const link_map* library) {
    const char* names = nullptr;
    for (const ElfW(Dyn)* d = library->l_ld; d->d_tag != DT_NULL; ++d)
        if (d->d_tag == DT_STRTAB) names = address_in(library, d->d_un.d_ptr);
    if (!names) return false;
    bool libstdcxx = false;
    for (const ElfW(Dyn)* d = library->l_ld; d->d_tag != DT_NULL; ++d) {
        if (d->d_tag != DT_NEEDED) continue;
        const std::string_view name = names + d->d_un.d_val;
        if (name.starts_with("libc++")) return false;
        libstdcxx = libstdcxx || name == "libstdc++.so.6";
    }
    return libstdcxx;
}

bool tie_holds() {
    if (!release_mirrored()) return false;
    const link_map* c_interface = library_of(geometry::geos::symbol("GEOSversion"));
    const link_map* cpp_library = library_of(geometry::geos::symbol(kCppSymbol));
    if (!bundled(c_interface) || !bundled(cpp_library) || !needs_libstdcxx(cpp_library)) return false;
    GeosCalls calls;
    calls.context = geometry::geos::context();
    return look_up(calls, geometry::geos::symbol) && parts_apart(calls) == 0;
}

}  // namespace

bool mirrors_loaded_engine() {
    static const bool mirrored = tie_holds();
    return mirrored;
}

}  // namespace topology::geos_3_14

#else

// Compiled for another platform than the wheel's: no GEOS there is the one
// read.
bool topology::geos_3_14::mirrors_loaded_engine() { return false; }

#endif
