// The depth of a shapely geometry's nested collections; see geos_nesting.h.
#include "geometry/geos_nesting.h"

#include "geometry/foreign_depth.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace geometry {
namespace {

using Context = void*;
using Geom = const void*;

// GEOS's C interface as far as the walks need it, with a context of the
// module's own, and shapely's geometry type with the place in its objects
// of the GEOS pointer they keep. Made once, at start-up; null when any part
// is missing.
struct Geos {
    Context context;
    int (*type_id)(Context, Geom);
    int (*count)(Context, Geom);
    Geom (*member)(Context, Geom, int);
    int (*holes)(Context, Geom);
    Geom (*hole)(Context, Geom, int);
    char (*is_empty)(Context, Geom);
    PyTypeObject* type;  // strong, for the life of the process
    Py_ssize_t offset;   // of the pointer in a geometry object
};
const Geos* g_geos = nullptr;

// GEOS's type ids: 4 to 6 the multi-geometries, 7 the collection, 9 to 12
// the curved types made of parts (compound curve, curve polygon, multicurve,
// multisurface). Only a collection holds collections.
constexpr int kPolygon = 3;
constexpr int kCollection = 7;
bool has_parts(int type) { return (type >= 4 && type <= 6) || (type >= 9 && type <= 12); }

// The path of shapely's own extension module; "" when it cannot be read.
// Several copies of GEOS may be loaded (GDAL brings the system's, shapely
// its own), and only the copy shapely's module was linked with may touch its
// geometries: looked up through that module's handle, a GEOS function is
// found in the libraries it depends on, never in another copy.
std::string shapely_module_path() {
    Ref lib = Ref::steal(PyImport_ImportModule("shapely.lib"));
    Ref file = lib ? Ref::steal(PyObject_GetAttrString(lib.get(), "__file__")) : Ref();
    const char* path = file && PyUnicode_Check(file.get()) ? PyUnicode_AsUTF8(file.get()) : nullptr;
    std::string out = path ? path : "";
    PyErr_Clear();
    return out;
}

template <class F>
bool symbol(void* library, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(library, name));
    return out != nullptr;
}

// shapely.lib.Geometry (a new reference) and the offset of the GEOS pointer
// in its objects: its member `_geom`, an integer as wide as a pointer.
bool shapely_pointer(Ref& type, Py_ssize_t& offset) {
    Ref lib = Ref::steal(PyImport_ImportModule("shapely.lib"));
    if (lib) type = Ref::steal(PyObject_GetAttrString(lib.get(), "Geometry"));
    Ref name = Ref::steal(PyUnicode_FromString("_geom"));
    if (!type || !PyType_Check(type.get()) || !name) return false;
    PyObject* found = _PyType_Lookup(reinterpret_cast<PyTypeObject*>(type.get()), name.get());
    if (!found || Py_TYPE(found) != &PyMemberDescr_Type) return false;
    const PyMemberDef* member = reinterpret_cast<PyMemberDescrObject*>(found)->d_member;
    const int wide[] = {Py_T_PYSSIZET, Py_T_LONG, Py_T_ULONG, Py_T_LONGLONG, Py_T_ULONGLONG};
    if (std::find(std::begin(wide), std::end(wide), member->type) == std::end(wide)) return false;
    static_assert(sizeof(long) == sizeof(void*) && sizeof(Py_ssize_t) == sizeof(void*));
    offset = member->offset;
    return true;
}

const Geos* load() {
    Ref type;
    Py_ssize_t offset = 0;
    const bool found = shapely_pointer(type, offset);
    PyErr_Clear();
    const std::string path = shapely_module_path();
    if (!found || path.empty()) return nullptr;
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    Context (*init)() = nullptr;
    Geos g{};
    if (!library || !symbol(library, "GEOS_init_r", init) || !symbol(library, "GEOSGeomTypeId_r", g.type_id) ||
        !symbol(library, "GEOSGetNumGeometries_r", g.count) || !symbol(library, "GEOSGetGeometryN_r", g.member) ||
        !symbol(library, "GEOSGetNumInteriorRings_r", g.holes) || !symbol(library, "GEOSGetInteriorRingN_r", g.hole) ||
        !symbol(library, "GEOSisEmpty_r", g.is_empty))
        return nullptr;
    g.context = init();
    if (!g.context) return nullptr;
    g.type = reinterpret_cast<PyTypeObject*>(type.release());
    g.offset = offset;
    return new Geos(g);
}

// The GEOS geometry a shapely object keeps; null for any other object.
Geom pointer_of(const Geos& g, PyObject* shape) {
    if (!PyObject_TypeCheck(shape, g.type)) return nullptr;
    Geom p;
    std::memcpy(&p, reinterpret_cast<const char*>(shape) + g.offset, sizeof p);
    return p;
}

}  // namespace

void capture_geos() {
    g_geos = load();
    set_object_nesting(&shapely_collection_depth, &require_wkt_room);
}

// The collections still to open wait on a stack of their own, with the
// number of collections above their members.
Py_ssize_t shapely_collection_depth(PyObject* shape, Py_ssize_t limit) {
    const Geos* g = g_geos;
    Geom root = g ? pointer_of(*g, shape) : nullptr;
    if (!root) return 0;
    std::vector<std::pair<Geom, Py_ssize_t>> todo;
    Py_ssize_t deepest = 0;
    auto visit = [&](Geom x, Py_ssize_t above) {
        const int type = g->type_id(g->context, x);
        if (type == kCollection) todo.emplace_back(x, above + 1);
        if (type == kCollection || has_parts(type)) deepest = std::max(deepest, above + 1);
    };
    visit(root, 0);
    while (!todo.empty() && deepest <= limit) {
        const auto [x, above] = todo.back();
        todo.pop_back();
        const int n = g->count(g->context, x);
        for (int i = 0; i < n && deepest <= limit; ++i) visit(g->member(g->context, x, i), above);
    }
    return deepest;
}

bool shapely_has_empty_hole(PyObject* shape) {
    const Geos* g = g_geos;
    Geom root = g ? pointer_of(*g, shape) : nullptr;
    if (!root) return true;
    std::vector<Geom> todo{root};
    while (!todo.empty()) {
        Geom x = todo.back();
        todo.pop_back();
        const int type = g->type_id(g->context, x);
        if (type == kPolygon) {
            const int n = g->holes(g->context, x);
            for (int i = 0; i < n; ++i)
                if (g->is_empty(g->context, g->hole(g->context, x, i)) != 0) return true;
        } else if (type == kCollection || has_parts(type)) {
            const int n = g->count(g->context, x);
            for (int i = 0; i < n; ++i) todo.push_back(g->member(g->context, x, i));
        }
    }
    return false;
}

}  // namespace geometry
