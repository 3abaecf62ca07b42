// The method type: construction from a record, attributes, descriptor
// binding and signature introspection.
#include "runtime/function.h"

#include "runtime/errors.h"
#include "runtime/names.h"
#include "runtime/type_slots.h"

#include <cstring>

namespace {

// Stored into each object by make_function as its vectorcall pointer; PyVectorcall_NARGS strips
// the arguments-offset flag from nargsf, so function_call gets the plain positional count.
PyObject* function_vectorcall(PyObject* callable, PyObject* const* args, size_t nargsf, PyObject* kwnames) {
    return function_call(reinterpret_cast<FunctionObject*>(callable), args, PyVectorcall_NARGS(nargsf), kwnames);
}

FunctionObject* as_function(PyObject* o) { return reinterpret_cast<FunctionObject*>(o); }

// Uses XDECREF because an object can be freed after make_function fails partway, when later fields
// are still null from the zeroed allocation.
void function_dealloc(PyObject* self) {
    FunctionObject* f = as_function(self);
    Py_XDECREF(f->name);
    Py_XDECREF(f->qualname);
    Py_XDECREF(f->doc);
    Py_XDECREF(f->annotations);
    Py_XDECREF(f->defaults);
    Py_XDECREF(f->signature);
    // Walks the whole array, so unused entries past max_args must stay null. slot_defaults is not
    // released because its entries are borrowed from defaults.
    for (PyObject* n : f->slot_names) Py_XDECREF(n);
    Py_TYPE(self)->tp_free(self);
}

// Like a Python function: bare access through a class gives the function,
// access through an instance (or a class, under classmethod) a bound method.
PyObject* function_descr_get(PyObject* self, PyObject* obj, PyObject*) {
    // None counts as no instance, so this path never binds a method to None; it returns the
    // function itself instead.
    if (obj == nullptr || obj == Py_None) return Py_NewRef(self);
    return PyMethod_New(self, obj);
}

PyObject* function_repr(PyObject* self) {
    // qualname is built in make_function, so a method m of class Cls shows as "<function Cls.m at
    // 0x...>".
    return PyUnicode_FromFormat("<function %U at %p>", as_function(self)->qualname, self);
}

PyObject* get_name(PyObject* self, void*) { return Py_NewRef(as_function(self)->name); }
PyObject* get_qualname(PyObject* self, void*) { return Py_NewRef(as_function(self)->qualname); }
// Every method reports the same module, read from names::module_name rather than stored per
// object.
PyObject* get_module(PyObject*, void*) { return Py_NewRef(names::module_name); }
PyObject* get_doc(PyObject* self, void*) { return Py_NewRef(as_function(self)->doc); }
PyObject* get_annotations(PyObject* self, void*) { return Py_NewRef(as_function(self)->annotations); }
PyObject* get_defaults(PyObject* self, void*) { return Py_NewRef(as_function(self)->defaults); }
// build_signature makes no keyword-only parameters, so there are never keyword defaults to report.
PyObject* get_kwdefaults(PyObject*, void*) { Py_RETURN_NONE; }

// inspect.Signature with every parameter positional-or-keyword.
Ref build_signature(FunctionObject* f) {
    Ref inspect = take(PyImport_ImportModule("inspect"));
    Ref parameter = take(PyObject_GetAttrString(inspect.get(), "Parameter"));
    Ref signature = take(PyObject_GetAttrString(inspect.get(), "Signature"));
    Ref kind = take(PyObject_GetAttrString(parameter.get(), "POSITIONAL_OR_KEYWORD"));
    Ref params = take(PyList_New(0));
    // Makes one Parameter per slot, including the implicit self or cls in slot 0. An instance
    // method declaring (a, b) therefore gets the signature (self, a, b).
    for (Py_ssize_t i = 0; i < f->max_args; ++i) {
        Ref kwargs = take(PyDict_New());
        // A null slot default marks a required slot, so no default keyword is passed and inspect
        // leaves that parameter without a default.
        if (f->slot_defaults[i]) require(PyDict_SetItemString(kwargs.get(), "default", f->slot_defaults[i]));
        // A null result means either no entry or a lookup error, and PyErr_Occurred tells the two
        // apart. The implicit self or cls never has an annotation entry.
        PyObject* ann = PyDict_GetItemWithError(f->annotations, f->slot_names[i]);
        if (ann) require(PyDict_SetItemString(kwargs.get(), "annotation", ann));
        else if (PyErr_Occurred()) throw PyErrorSet{};
        Ref args = take(PyTuple_Pack(2, f->slot_names[i], kind.get()));
        Ref p = take(PyObject_Call(parameter.get(), args.get(), kwargs.get()));
        require(PyList_Append(params.get(), p.get()));
    }
    Ref kwargs = take(PyDict_New());
    // The return annotation sits under names::ret, the key fill_parameters stores it under. If
    // there is none, Signature keeps its own empty default.
    PyObject* ret = PyDict_GetItemWithError(f->annotations, names::ret);
    if (ret) require(PyDict_SetItemString(kwargs.get(), "return_annotation", ret));
    else if (PyErr_Occurred()) throw PyErrorSet{};
    Ref args = take(PyTuple_Pack(1, params.get()));
    return take(PyObject_Call(signature.get(), args.get(), kwargs.get()));
}

// Building runs inspect's Python code, which may ask for the signature
// again: the first one finished is kept.
PyObject* get_signature(PyObject* self, void*) {
    FunctionObject* f = as_function(self);
    if (!f->signature) {
        // guarded returns the fallback nullptr when building fails, and the next line passes the
        // error on to the caller.
        PyObject* made = guarded<PyObject*>(nullptr, [&] { return build_signature(f).release(); });
        if (!made) return nullptr;
        // A nested request may already have stored a signature. The one made here is then dropped,
        // so every caller sees one object.
        if (f->signature) Py_DECREF(made);
        else f->signature = made;
    }
    return Py_NewRef(f->signature);
}

// Every setter is null, so these attributes are read-only on method objects.
PyGetSetDef function_getset[] = {
    {"__name__", get_name, nullptr, nullptr, nullptr},
    {"__qualname__", get_qualname, nullptr, nullptr, nullptr},
    {"__module__", get_module, nullptr, nullptr, nullptr},
    {"__doc__", get_doc, nullptr, nullptr, nullptr},
    {"__annotations__", get_annotations, nullptr, nullptr, nullptr},
    {"__defaults__", get_defaults, nullptr, nullptr, nullptr},
    {"__kwdefaults__", get_kwdefaults, nullptr, nullptr, nullptr},
    {"__signature__", get_signature, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

// Converts a record's default into a host object. absent gives an empty Ref, but fill_parameters
// calls this only for parameters that have a default. zero3 gives the tuple (0, 0, 0).
Ref default_object(const Default& d) {
    switch (d.tag) {
    case Default::none: return Ref::newref(Py_None);
    case Default::boolean: return Ref::newref(d.i ? Py_True : Py_False);
    case Default::integer: return take(PyLong_FromLongLong(d.i));
    case Default::real: return take(PyFloat_FromDouble(d.d));
    case Default::text: return take(PyUnicode_InternFromString(d.s));
    case Default::zero3: return take(Py_BuildValue("(iii)", 0, 0, 0));
    case Default::absent: break;
    }
    return Ref();
}

// is_real is tried before the name comparisons, so a parameter it accepts gets Check::real
// whatever its annotation text. Unrecognised annotation names get no check.
Check check_of(const Param& p) {
    if (!p.annotation) return Check::none;
    if (is_real(p)) return Check::real;
    if (!std::strcmp(p.annotation, "float")) return Check::exact_float;
    if (!std::strcmp(p.annotation, "int")) return Check::exact_int;
    if (!std::strcmp(p.annotation, "str")) return Check::exact_str;
    if (!std::strcmp(p.annotation, "list")) return Check::exact_list;
    if (!std::strcmp(p.annotation, "dict")) return Check::exact_dict;
    return Check::none;
}

// Only four annotation names are recognised; "float" or any other name gives untested, just like
// no annotation.
ResultKind result_kind_of(const char* ann) {
    if (!ann) return ResultKind::untested;
    if (!std::strcmp(ann, "dict")) return ResultKind::dict;
    if (!std::strcmp(ann, "list")) return ResultKind::list;
    if (!std::strcmp(ann, "str")) return ResultKind::str;
    if (!std::strcmp(ann, "int")) return ResultKind::integer;
    return ResultKind::untested;
}

void fill_parameters(FunctionObject* f, const MethodRecord* rec) {
    // Static methods reserve no slot. Class and instance methods keep slot 0 for cls or self.
    f->implicit = rec->kind == Kind::staticmethod ? 0 : 1;
    // For example, an instance method declaring three parameters has implicit 1 and max_args 4.
    f->max_args = f->implicit + static_cast<Py_ssize_t>(rec->nparams);
    // Starts at the implicit slot count and rises to one past the last slot that has no default.
    f->min_args = f->implicit;
    if (f->implicit) f->slot_names[0] = Py_NewRef(rec->kind == Kind::classmethod ? names::cls : names::self);
    Ref defaults = take(PyList_New(0));
    f->annotations = require(PyDict_New());
    // checks and default_none are indexed by declared parameter i. slot_names and slot_defaults
    // are indexed by slot, which is i plus implicit.
    for (std::size_t i = 0; i < rec->nparams; ++i) {
        const Param& p = rec->params[i];
        Py_ssize_t slot = f->implicit + static_cast<Py_ssize_t>(i);
        f->slot_names[slot] = require(PyUnicode_InternFromString(p.name));
        f->checks[i] = check_of(p);
        f->default_none[i] = p.def.tag == Default::none;
        if (p.def.tag == Default::absent) {
            f->min_args = slot + 1;
        } else {
            // Defaults are collected in declaration order, so they become the __defaults__ tuple.
            Ref d = default_object(p.def);
            require(PyList_Append(defaults.get(), d.get()));
        }
        if (p.annotation) {
            Ref ann = take(PyUnicode_FromString(p.annotation));
            require(PyDict_SetItem(f->annotations, f->slot_names[slot], ann.get()));
        }
    }
    if (rec->returns) {
        Ref ann = take(PyUnicode_FromString(rec->returns));
        require(PyDict_SetItem(f->annotations, names::ret, ann.get()));
    }
    // With no defaults, __defaults__ is None rather than an empty tuple, as it is for a Python
    // function.
    if (PyList_GET_SIZE(defaults.get()) == 0) {
        f->defaults = Py_NewRef(Py_None);
    } else {
        f->defaults = require(PyList_AsTuple(defaults.get()));
        // Defaults line up with the trailing slots. For an instance method (a, b=1, c=2), max_args
        // is 4 and there are 2 defaults, so first is 2 and slots 2 and 3 get 1 and 2.
        Py_ssize_t first = f->max_args - PyTuple_GET_SIZE(f->defaults);
        for (Py_ssize_t s = first; s < f->max_args; ++s) f->slot_defaults[s] = PyTuple_GET_ITEM(f->defaults, s - first);
    }
    f->result_kind = result_kind_of(rec->returns);
}

}  // namespace

// tp_call goes through the pointer at tp_vectorcall_offset. METHOD_DESCRIPTOR lets the interpreter
// pass the instance as the first argument without creating a bound method.
BEGIN_TYPE_SLOTS
PyTypeObject FunctionType = {
    .ob_base = PyVarObject_HEAD_INIT(nullptr, 0)
    .tp_name = "models.ellipsoid.function",
    .tp_basicsize = sizeof(FunctionObject),
    .tp_dealloc = function_dealloc,
    .tp_vectorcall_offset = offsetof(FunctionObject, vectorcall),
    .tp_repr = function_repr,
    .tp_call = PyVectorcall_Call,
    .tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_HAVE_VECTORCALL | Py_TPFLAGS_METHOD_DESCRIPTOR,
    .tp_doc = "Method of a models.ellipsoid class.",
    .tp_getset = function_getset,
    .tp_descr_get = function_descr_get,
};
END_TYPE_SLOTS

void function_type_init() {
    // A repeated call returns at once once the type is ready.
    if (FunctionType.tp_flags & Py_TPFLAGS_READY) return;
    require(PyType_Ready(&FunctionType));
}

Ref make_function(const MethodRecord* rec, PyObject* class_name) {
    // GenericAlloc zeroes the object, so signature starts null and is built on first request. If
    // any later step fails, releasing obj runs function_dealloc over the null fields.
    Ref obj = take(PyType_GenericAlloc(&FunctionType, 0));
    FunctionObject* f = as_function(obj.get());
    // Must be set before the object is called, since tp_call dispatches through this pointer.
    f->vectorcall = function_vectorcall;
    f->rec = rec;
    f->name = require(PyUnicode_FromString(rec->name));
    // For example, class_name "Cls" and a record named "m" give "Cls.m".
    f->qualname = require(PyUnicode_FromFormat("%U.%s", class_name, rec->name));
    f->doc = rec->doc ? require(PyUnicode_FromString(rec->doc)) : Py_NewRef(Py_None);
    fill_parameters(f, rec);
    return obj;
}
