// The module's way in: multi-phase initialisation with a create and an exec
// slot. The module lives in one interpreter per process and is initialised
// once; a failed start-up leaves nothing behind.
#include "module/bodies.h"
#include "module/classes.h"
#include "module/docs.h"
#include "runtime/compat.h"
#include "runtime/errors.h"
#include "runtime/function.h"
#include "runtime/generator.h"
#include "runtime/interrupt.h"
#include "runtime/names.h"
#include "runtime/numpy_errstate.h"
#include "runtime/own_function.h"
#include "runtime/thread_storage.h"

#include <cstdint>

namespace runtime {
// Holds a strong reference to the module from the start of exec until a failed start-up clears it.
// Create and exec both read it to hand back or refuse a module.
extern PyObject* g_module;
}

namespace {

// These are compared in check_version against the major and minor numbers unpacked from the
// running interpreter's Py_Version.
constexpr int kBuiltMajor = 3;
constexpr int kBuiltMinor = 12;
// This is the sys.modules key that abandon removes after a failed start-up.
constexpr const char* kModuleKey = "models.ellipsoid";

int64_t g_interpreter = -1;  // the first interpreter that ran the create slot

// Copies spec.<attr> to module.<target>, skipping a missing attribute.
void copy_spec_attr(PyObject* spec, PyObject* moddict, const char* attr, const char* target, bool skip_none) {
    // Only AttributeError counts as "missing" and is cleared. Any other failure is left set and
    // thrown.
    PyObject* v = PyObject_GetAttrString(spec, attr);
    if (!v) {
        if (!PyErr_ExceptionMatches(PyExc_AttributeError)) throw PyErrorSet{};
        PyErr_Clear();
        return;
    }
    Ref value = Ref::steal(v);
    // `value` already owns `v`, so the early return still releases it. With skip_none, a None
    // submodule_search_locations leaves `__path__` unset.
    if (skip_none && v == Py_None) return;
    require(PyDict_SetItemString(moddict, target, v));
}

PyObject* create_module(PyObject* spec, PyModuleDef*) {
    // A result of -1 means the lookup failed with an error already set.
    int64_t id = PyInterpreterState_GetID(PyInterpreterState_Get());
    if (id == -1) return nullptr;
    // The first create records its interpreter. A later create from another one fails: for
    // example, ids 0 then 1 give ImportError.
    if (g_interpreter == -1) {
        g_interpreter = id;
    } else if (g_interpreter != id) {
        PyErr_SetString(PyExc_ImportError,
                        "Interpreter change detected - this module can only be loaded into one interpreter per process.");
        return nullptr;
    }
    // Once exec has run, the existing module is returned with a new reference. Exec then sees
    // g_module == m and returns 0 without starting again.
    if (runtime::g_module) return Py_NewRef(runtime::g_module);
    return guarded<PyObject*>(nullptr, [&]() -> PyObject* {
        Ref name = take(PyObject_GetAttrString(spec, "name"));
        Ref mod = take(PyModule_NewObject(name.get()));
        PyObject* moddict = PyModule_GetDict(mod.get());
        copy_spec_attr(spec, moddict, "loader", "__loader__", false);
        copy_spec_attr(spec, moddict, "origin", "__file__", false);
        copy_spec_attr(spec, moddict, "parent", "__package__", false);
        copy_spec_attr(spec, moddict, "submodule_search_locations", "__path__", true);
        // Ownership passes to the caller. If an earlier step throws, `mod` drops the half-built
        // module and `guarded` returns nullptr.
        return mod.release();
    });
}

void check_version() {
    // Py_Version keeps major in the top byte and minor in the next. For example, 0x030C00F0 gives
    // major 3 and minor 12.
    int major = static_cast<int>((Py_Version >> 24) & 0xff);
    int minor = static_cast<int>((Py_Version >> 16) & 0xff);
    if (major == kBuiltMajor && minor == kBuiltMinor) return;
    // A mismatch only warns. `require` throws if the warning filters turned the warning into an
    // error.
    require(PyErr_WarnFormat(PyExc_RuntimeWarning, 1,
                             "compile time Python version %d.%d of module '%.100s' %s runtime version %d.%d",
                             kBuiltMajor, kBuiltMinor, kModuleKey, "does not match", major, minor));
}

void set_attributes(PyObject* d) {
    Ref version = take(PyUnicode_FromString("2025.2.7"));
    Ref author = take(PyUnicode_FromString("The models.ellipsoid developers"));
    Ref copyright = take(PyUnicode_FromString("Copyright (c) 2026 The models.ellipsoid developers"));
    Ref all = take(Py_BuildValue("[ssssss]", "Geometry", "Topology", "MapGrid", "Projection", "ProjectionHelper",
                                 "Astronomy"));
    require(PyDict_SetItemString(d, "__version__", version.get()));
    require(PyDict_SetItemString(d, "__author__", author.get()));
    require(PyDict_SetItemString(d, "__copyright__", copyright.get()));
    require(PyDict_SetItemString(d, "__all__", all.get()));
}

struct Import {
    const char* package;
    std::initializer_list<const char*> names;  // empty: bind the package itself
};

// `from package import a, b`: attribute first, then sys.modules["package.a"].
void from_import(PyObject* d, const Import& imp) {
    Ref fromlist = take(PyList_New(0));
    for (const char* n : imp.names) require(PyList_Append(fromlist.get(), Ref(take(PyUnicode_FromString(n))).get()));
    Ref pkgname = take(PyUnicode_FromString(imp.package));
    // Passing the names as fromlist lets the import system load any of them that are submodules.
    // This is why the sys.modules fallback below can find them.
    Ref pkg = take(PyImport_ImportModuleLevelObject(pkgname.get(), d, nullptr, fromlist.get(), 0));
    for (const char* n : imp.names) {
        Ref name = take(PyUnicode_FromString(n));
        PyObject* v = PyObject_GetAttr(pkg.get(), name.get());
        if (!v) {
            if (!PyErr_ExceptionMatches(PyExc_AttributeError)) throw PyErrorSet{};
            PyErr_Clear();
            Ref full = take(PyUnicode_FromFormat("%s.%s", imp.package, n));
            // The dict returns a borrowed reference, so it is increfed before `value` steals it.
            // When nothing is found and no lookup error is pending, ImportError is raised.
            v = PyDict_GetItemWithError(PyImport_GetModuleDict(), full.get());
            if (!v) {
                if (!PyErr_Occurred()) PyErr_Format(PyExc_ImportError, "cannot import name %S", name.get());
                throw PyErrorSet{};
            }
            Py_INCREF(v);
        }
        Ref value = Ref::steal(v);
        require(PyDict_SetItem(d, name.get(), value.get()));
    }
}

void import_packages(PyObject* d) {
    // An empty name list binds the package object under its own name, like `import json`.
    // Otherwise only the listed names are bound, like `from heapq import heappop, heappush`.
    const Import imports[] = {
        {"collections", {}}, {"json", {}}, {"math", {}}, {"re", {}}, {"sys", {}},
        {"dataclasses", {"dataclass"}}, {"datetime", {"datetime"}}, {"heapq", {"heappop", "heappush"}},
        {"typing", {"Iterator", "Any"}}, {"pygml", {}}, {"pytz", {}}, {"shapely", {}},
        {"dateutil", {"tz", "parser"}}, {"lxml", {"etree"}}, {"osgeo", {"osr", "ogr"}},
    };
    for (const Import& imp : imports) {
        if (imp.names.size() == 0) {
            Ref name = take(PyUnicode_FromString(imp.package));
            // Level 0 is an absolute import resolved with the module dict as globals.
            Ref mod = take(PyImport_ImportModuleLevelObject(name.get(), d, nullptr, nullptr, 0));
            require(PyDict_SetItem(d, name.get(), mod.get()));
        } else {
            from_import(d, imp);
        }
    }
}

void init_subsystems(PyObject* m) {
    geometry::init(m);
    projection::init(m);
    topology::init(m);
    mapgrid::init(m);
    astronomy::init(m);
}

// Set once start-up reaches the sys.modules entry; failures from there on
// carry the traceback entry "init models.ellipsoid".
bool g_traceback_from_here = false;

// Start-up after the module object is recorded.
void start(PyObject* m, PyObject* d) {
    // This is cleared first, so a failure in check_version or in names/consts init adds no "init"
    // traceback entry.
    g_traceback_from_here = false;
    check_version();
    names::init();
    consts::init();
    g_traceback_from_here = true;
    PyObject* sys_modules = PyImport_GetModuleDict();
    // names::init must already have run, because module_name is one of the interned names. An
    // existing sys.modules entry under the key is never replaced.
    int present = require(PyDict_Contains(sys_modules, names::module_name));
    if (!present) require(PyDict_SetItem(sys_modules, names::module_name, m));
    function_type_init();
    generator_type_init();
    set_attributes(d);
    import_packages(d);
    own::capture();  // what the direct roads stand for, as the packages just imported made it
    runtime::numpy_errstate::capture();
    runtime::install_interrupt_check();
    runtime::make_thread_storage();
    init_subsystems(m);  // the subsystems' names and constants, which their class data uses
    create_classes(d);
}

// A failed start-up drops the module: no half-built module stays reachable,
// also under the fixed key when it was imported under another name.
void abandon(PyObject* m) {
    // The pending exception is taken out so the sys.modules lookup and deletion run with no error
    // set. Any error they raise is discarded, then the original is restored.
    PyObject* exc = PyErr_GetRaisedException();
    PyObject* sys_modules = PyImport_GetModuleDict();
    PyObject* entry = PyDict_GetItemString(sys_modules, kModuleKey);
    // The entry is deleted only when it is this very module, so another object under the key
    // stays.
    if (entry == m && PyDict_DelItemString(sys_modules, kModuleKey) < 0) PyErr_Clear();
    PyErr_Clear();
    PyErr_SetRaisedException(exc);
    if (g_traceback_from_here) compat::traceback_add("init models.ellipsoid", __FILE__, __LINE__);
    // Clearing g_module lets a later exec start again instead of being refused as a
    // re-initialisation.
    Py_CLEAR(runtime::g_module);
}

int exec_module(PyObject* m) {
    // A repeated exec for the same module succeeds without rerunning start. A different module
    // object is refused.
    if (runtime::g_module) {
        if (runtime::g_module == m) return 0;
        PyErr_SetString(PyExc_RuntimeError,
                        "Module 'ellipsoid' has already been imported. Re-initialisation is not supported.");
        return -1;
    }
    // This is set before start, so an exec of this same module nested inside start returns 0
    // rather than starting a second time.
    runtime::g_module = Py_NewRef(m);
    PyObject* d = PyModule_GetDict(m);
    PyObject* builtins = PyImport_AddModule("builtins");  // borrowed
    // Here no start-up step has run yet, so clearing g_module is all the undoing needed.
    if (!builtins || PyDict_SetItemString(d, "__builtins__", builtins) < 0) {
        Py_CLEAR(runtime::g_module);
        return -1;
    }
    bool ok = guarded<bool>(false, [&] {
        start(m, d);
        return true;
    });
    if (!ok) {
        abandon(m);
        return -1;
    }
    return 0;
}

// The import system runs the create slot, then the exec slot on the object it returned. The {0,
// nullptr} entry ends the list.
PyModuleDef_Slot kSlots[] = {
    {Py_mod_create, reinterpret_cast<void*>(create_module)},
    {Py_mod_exec, reinterpret_cast<void*>(exec_module)},
    {0, nullptr},
};

// An m_size of 0 gives no per-module state. The module's state lives in process globals, which is
// why create allows only one interpreter.
PyModuleDef kModuleDef = {
    .m_base = PyModuleDef_HEAD_INIT,
    .m_name = "ellipsoid",
    .m_doc = doc::module,
    .m_size = 0,
    .m_methods = nullptr,
    .m_slots = kSlots,
    .m_traverse = nullptr,
    .m_clear = nullptr,
    .m_free = nullptr,
};

}  // namespace

// This returns the definition for multi-phase initialisation; the module object itself is made
// later by the create slot.
extern "C" __attribute__((visibility("default"))) PyObject* PyInit_ellipsoid() {
    return PyModuleDef_Init(&kModuleDef);
}
