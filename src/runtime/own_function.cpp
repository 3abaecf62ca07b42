// The package's own functions, told from any replacement; see own_function.h.
#include "runtime/own_function.h"

#include "runtime/compat.h"
#include "runtime/errors.h"
#include "runtime/names.h"

#include <string_view>
#include <utility>
#include <vector>

namespace own {
namespace {

struct Row {
    const char* module;
    const char* name;
    const char* compiled;
};
#define OWN_FUNCTION_ROW(id, module, name, compiled) {module, name, compiled},
constexpr Row kRows[] = {OWN_FUNCTIONS(OWN_FUNCTION_ROW)};
#undef OWN_FUNCTION_ROW
constexpr int kCount = static_cast<int>(Fn::count);

// What start-up found of one function.
struct Found {
    Ref function;       // what the defining module bound: the function its code made, or a decorator's around it
    Ref code;           // the code of `function`
    Ref made;           // the function the defining module's code made: `function` or the one in its closure
    Ref made_code;      // the code of `made`
    Ref cell;           // the closure cell of `function` holding `made`; null when they are one
    Ref module_dict;    // the defining module's namespace
    Ref compiled_name;  // the name of the universal function it calls
    Ref compiled;       // that universal function, as the compiled module's init made it
};

// Kept for the life of the process (never released, so nothing is left to
// release after the interpreter has gone).
const Found* g_found[kCount] = {};
PyObject* g_lib = nullptr;       // shapely.lib, the package's compiled module (strong)
PyObject* g_initial = nullptr;   // its namespace as its init left it (the interpreter's, borrowed)
PyObject* g_lib_name = nullptr;  // "lib", the global its Python modules reach it by (strong)
PyObject* g_decoder = nullptr;   // json._default_decoder as json made it (strong); null: none told
PyObject* g_decoder_name = nullptr;  // "_default_decoder" (strong)
bool g_captured = false;

// Whether the text attribute `name` of `object` is exactly `text`; false
// for anything that is no text.
bool text_is(PyObject* object, const char* name, PyObject* text) {
    Ref value = attribute(object, name);
    return PyUnicode_Check(value.get()) && PyUnicode_Check(text) && PyUnicode_Compare(value.get(), text) == 0;
}

// The module whose code made `f`, as `f` itself tells it without a file
// read: `f` is exactly a function, its globals are the namespace of the
// module sys.modules holds under the name they give, and its code was
// compiled from that module's file. Null otherwise.
Ref maker_of(PyObject* f) {
    if (!PyFunction_Check(f)) return Ref();
    PyObject* globals = PyFunction_GET_GLOBALS(f);
    PyObject* name = PyDict_GetItemWithError(globals, names::dunder_name);
    if (!name && PyErr_Occurred()) throw PyErrorSet{};
    if (!name || !PyUnicode_CheckExact(name)) return Ref();
    Ref module = Ref::steal(PyImport_GetModule(name));
    if (!module && PyErr_Occurred()) throw PyErrorSet{};
    if (!module || !PyModule_CheckExact(module.get()) || PyModule_GetDict(module.get()) != globals) return Ref();
    PyObject* file = PyDict_GetItemWithError(globals, names::dunder_file);
    if (!file && PyErr_Occurred()) throw PyErrorSet{};
    if (!file || !text_is(PyFunction_GET_CODE(f), "co_filename", file)) return Ref();
    return module;
}

// Whether `f` is the function `module`'s code made at its top level under
// `name`: its code carries that name as its own and qualified name (which a
// function's __name__ and __qualname__ do not change), and it closes over
// nothing.
bool made_by(PyObject* f, PyObject* module, PyObject* name) {
    Ref maker = maker_of(f);
    PyObject* code = maker ? PyFunction_GET_CODE(f) : nullptr;
    return maker.get() == module && !PyFunction_GET_CLOSURE(f) && text_is(code, "co_name", name) &&
           text_is(code, "co_qualname", name);
}

// The package a module belongs to: its name up to the first dot.
std::string_view package_of(PyObject* module_name) {
    const char* text = PyUnicode_AsUTF8(module_name);
    if (!text) throw PyErrorSet{};
    std::string_view name(text);
    return name.substr(0, name.find('.'));
}

// Whether modules `a` and `b` belong to one package.
bool one_package(PyObject* a, PyObject* b) {
    Ref first = take(PyModule_GetNameObject(a)), second = take(PyModule_GetNameObject(b));
    return package_of(first.get()) == package_of(second.get());
}

// The cell of f's closure that holds the function `module`'s code made
// under `name`, where `f` is made by the code of a module of the same
// package (one of its decorators); null otherwise.
Ref decorated_cell(PyObject* f, PyObject* module, PyObject* name) {
    Ref maker = maker_of(f);
    PyObject* closure = maker ? PyFunction_GET_CLOSURE(f) : nullptr;
    if (!closure || !PyTuple_Check(closure) || !one_package(maker.get(), module)) return Ref();
    Ref cells = Ref::newref(closure);
    for (Py_ssize_t i = 0; i < PyTuple_GET_SIZE(cells.get()); ++i) {
        Ref cell = Ref::newref(PyTuple_GET_ITEM(cells.get(), i));
        Ref inner = PyCell_Check(cell.get()) ? Ref::newref(PyCell_GET(cell.get())) : Ref();
        if (inner && made_by(inner.get(), module, name)) return cell;
    }
    return Ref();
}

// What the compiled module's init bound under `name` (borrowed); null
// where there is none.
PyObject* initial_entry(PyObject* name) {
    PyObject* entry = g_initial ? PyDict_GetItemWithError(g_initial, name) : nullptr;
    if (!entry && PyErr_Occurred()) throw PyErrorSet{};
    return entry;
}

const Found* find(const Row& row) {
    Ref module = take(PyImport_ImportModule(row.module));
    if (!PyModule_CheckExact(module.get())) return nullptr;
    Ref name = take(PyUnicode_InternFromString(row.name));
    Found found;
    found.module_dict = Ref::newref(PyModule_GetDict(module.get()));
    found.function = Ref::newref(PyDict_GetItemWithError(found.module_dict.get(), name.get()));
    if (!found.function) {
        if (PyErr_Occurred()) throw PyErrorSet{};
        return nullptr;
    }
    if (made_by(found.function.get(), module.get(), name.get())) {
        found.made = found.function;
    } else {
        found.cell = decorated_cell(found.function.get(), module.get(), name.get());
        if (!found.cell) return nullptr;
        found.made = Ref::newref(PyCell_GET(found.cell.get()));
    }
    found.code = Ref::newref(PyFunction_GET_CODE(found.function.get()));
    found.made_code = Ref::newref(PyFunction_GET_CODE(found.made.get()));
    if (row.compiled) {
        found.compiled_name = take(PyUnicode_InternFromString(row.compiled));
        found.compiled = Ref::newref(initial_entry(found.compiled_name.get()));
    }
    return new Found(std::move(found));
}

// shapely.lib and its namespace as its init left it.
void capture_compiled_module() {
    Ref lib = captured_or<Ref>(Ref(), {PyExc_ImportError}, [] { return take(PyImport_ImportModule("shapely.lib")); });
    g_initial = lib ? compat::module_as_initialised(lib.get()) : nullptr;
    if (g_initial) g_lib = lib.release();
    g_lib_name = require(PyUnicode_InternFromString("lib"));
}

const Found* found(Fn fn) { return g_found[static_cast<int>(fn)]; }

// Whether the instance attributes of `decoder` and `fresh` are the same
// names with equal values, but the scanner each made of its own.
bool same_settings(PyObject* decoder, PyObject* fresh) {
    Ref mine = take(PyObject_GenericGetDict(decoder, nullptr));
    Ref made = take(PyObject_GenericGetDict(fresh, nullptr));
    if (!PyDict_CheckExact(mine.get()) || PyDict_GET_SIZE(mine.get()) != PyDict_GET_SIZE(made.get())) return false;
    Ref items = take(PyDict_Items(made.get()));
    for (Py_ssize_t i = 0; i < PyList_GET_SIZE(items.get()); ++i) {
        PyObject* name = PyTuple_GET_ITEM(PyList_GET_ITEM(items.get(), i), 0);
        if (PyUnicode_Check(name) && PyUnicode_CompareWithASCIIString(name, "scan_once") == 0) continue;
        PyObject* value = PyDict_GetItemWithError(mine.get(), name);
        if (!value && PyErr_Occurred()) throw PyErrorSet{};
        Ref held = Ref::newref(value);
        PyObject* expected = PyTuple_GET_ITEM(PyList_GET_ITEM(items.get(), i), 1);
        if (!held || require(PyObject_RichCompareBool(held.get(), expected, Py_EQ)) != 1) return false;
    }
    return true;
}

// json._default_decoder where it holds json's own settings; null otherwise.
PyObject* default_decoder() {
    g_decoder_name = require(PyUnicode_InternFromString("_default_decoder"));
    Ref json = take(PyImport_ImportModule("json"));
    Ref decoder = attribute(json.get(), "_default_decoder");
    Ref decoders = take(PyImport_ImportModule("json.decoder"));
    Ref type = attribute(decoders.get(), "JSONDecoder");
    if (reinterpret_cast<PyObject*>(Py_TYPE(decoder.get())) != type.get()) return nullptr;
    Ref fresh = take(PyObject_CallNoArgs(type.get()));
    return same_settings(decoder.get(), fresh.get()) ? decoder.release() : nullptr;
}

}  // namespace

void capture() {
    if (g_captured) return;
    capture_compiled_module();
    // What a package not as this module knows it gives (a module or a name
    // missing, an attribute of a code object missing) leaves that function's
    // roads closed.
    for (int i = 0; i < kCount; ++i)
        g_found[i] = captured_or<const Found*>(nullptr, {PyExc_ImportError, PyExc_AttributeError},
                                               [&] { return find(kRows[i]); });
    g_decoder = captured_or<PyObject*>(nullptr, {PyExc_ImportError, PyExc_AttributeError, PyExc_TypeError},
                                       default_decoder);
    g_captured = true;
}

bool is(Fn fn, PyObject* candidate) {
    const Found* f = found(fn);
    if (!f || candidate != f->function.get() || PyFunction_GET_CODE(candidate) != f->code.get()) return false;
    if (!f->cell) return true;
    return PyCell_GET(f->cell.get()) == f->made.get() && PyFunction_GET_CODE(f->made.get()) == f->made_code.get();
}

PyObject* function(Fn fn) {
    const Found* f = found(fn);
    return f ? f->function.get() : nullptr;
}

bool reaches_compiled(Fn fn) {
    const Found* f = found(fn);
    if (!f || !f->compiled) return false;
    PyObject* lib = PyDict_GetItemWithError(f->module_dict.get(), g_lib_name);
    if (!lib && PyErr_Occurred()) throw PyErrorSet{};
    if (!lib || lib != g_lib) return false;
    PyObject* universal = PyDict_GetItemWithError(PyModule_GetDict(lib), f->compiled_name.get());
    if (!universal && PyErr_Occurred()) throw PyErrorSet{};
    return universal == f->compiled.get();
}

PyObject* compiled(Fn fn) {
    const Found* f = found(fn);
    return f ? f->compiled.get() : nullptr;
}

PyObject* as_initialised(const char* name) {
    Ref key = take(PyUnicode_FromString(name));
    return initial_entry(key.get());
}

bool host_json_reader(PyObject* json) {
    if (!g_decoder || !json || !PyModule_CheckExact(json)) return false;
    PyObject* names = PyModule_GetDict(json);
    PyObject* loads = PyDict_GetItemWithError(names, names::loads);
    PyObject* decoder = loads ? PyDict_GetItemWithError(names, g_decoder_name) : nullptr;
    if (!decoder && PyErr_Occurred()) throw PyErrorSet{};
    return decoder == g_decoder && is(Fn::loads, loads);
}

}  // namespace own
