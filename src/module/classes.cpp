// Each class is made as a class statement would make it: bases looked up by
// name, the metaclass's namespace, __module__/__qualname__/__doc__ first,
// then the class-level data, which the class's subsystem provides
// (<subsystem>::class_data), then the methods in table order.
#include "module/classes.h"

#include "astronomy/bodies.h"
#include "mapgrid/bodies.h"
#include "module/docs.h"
#include "projection/bodies.h"
#include "runtime/function.h"
#include "runtime/globals.h"
#include "runtime/names.h"
#include "runtime/own_method.h"

#include <string>

namespace {

using Filler = void (*)(PyObject* ns);

// One row of the table in create_classes. The name and base are pointers to interned-name slots,
// read only inside make_class, so each row sees the interned objects as they stand when the
// classes are made.
struct ClassSpec {
    ClassId id;
    PyObject** name;         // interned class name
    // Looked up with runtime::global when the class is made, so the named base must already be
    // bound in the module namespace by the time its row is reached.
    PyObject** base;         // interned base class name among the module globals, or nullptr
    const char* doc;
    // Runs on the namespace after the dunder entries and before the methods, so a method stored
    // under the same key replaces the data entry.
    Filler data;             // the subsystem's class-level data, or nullptr
};

// Resolves base entries as the host does: a non-class offering
// __mro_entries__ is replaced by what it returns.
Ref resolve_bases(PyObject* bases, bool* changed) {
    *changed = false;
    // Entries are gathered in a list because one hook may yield several bases; the list becomes a
    // tuple at the end. For example, a single class base gives back a one-item tuple with changed
    // still false.
    Ref out = take(PyList_New(0));
    for (Py_ssize_t i = 0; i < PyTuple_GET_SIZE(bases); ++i) {
        PyObject* b = PyTuple_GET_ITEM(bases, i);
        Ref entries;
        if (!PyType_Check(b)) {
            // A lookup failure other than AttributeError propagates. An AttributeError only means
            // b has no hook and is kept as it is.
            Ref meth = Ref::steal(PyObject_GetAttr(b, names::dunder_mro_entries));
            if (!meth) {
                if (!PyErr_ExceptionMatches(PyExc_AttributeError)) throw PyErrorSet{};
                PyErr_Clear();
            } else {
                // The hook receives the whole original bases tuple, not just b, as the host passes
                // it.
                entries = take(PyObject_CallOneArg(meth.get(), bases));
                if (!PyTuple_Check(entries.get())) raise(PyExc_TypeError, "__mro_entries__ must return a tuple");
                *changed = true;
                // The returned entries are spliced in where b stood. An empty tuple drops b
                // altogether.
                for (Py_ssize_t j = 0; j < PyTuple_GET_SIZE(entries.get()); ++j)
                    require(PyList_Append(out.get(), PyTuple_GET_ITEM(entries.get(), j)));
                continue;
            }
        }
        // Classes, and non-classes without the hook, are kept unchanged.
        require(PyList_Append(out.get(), b));
    }
    return take(PyList_AsTuple(out.get()));
}

// The key under which a method is stored: private names get the class prefix.
Ref namespace_key(const char* method, PyObject* class_name) {
    std::string m(method);
    // A name is private when it starts with "__" and does not end with "__". For example,
    // "__corner1000000" under MapGrid becomes "_MapGrid__corner1000000", the text of
    // names::corner1000000. "__init__" and "map" are kept as given.
    bool is_private = m.size() > 2 && m.compare(0, 2, "__") == 0 && m.compare(m.size() - 2, 2, "__") != 0;
    if (!is_private) return take(PyUnicode_InternFromString(method));
    Ref key = take(PyUnicode_FromFormat("_%U%s", class_name, method));
    PyObject* k = key.release();
    // Interning may swap k for an existing string of the same text. Releasing first and stealing
    // after keeps the reference count right whichever object comes back.
    PyUnicode_InternInPlace(&k);
    return Ref::steal(k);
}

// Walks the whole shared method table and takes only this class's rows, keeping table order, so
// later rows overwrite earlier rows with the same key.
void add_methods(PyObject* ns, ClassId id, PyObject* class_name) {
    std::size_t count = 0;
    const MethodRecord* table = method_table(&count);
    for (std::size_t i = 0; i < count; ++i) {
        const MethodRecord* rec = &table[i];
        if (rec->cls != id) continue;
        Ref fn = make_function(rec, class_name);
        Ref wrapped;
        switch (rec->kind) {
        case Kind::classmethod: wrapped = take(PyClassMethod_New(fn.get())); break;
        case Kind::staticmethod: wrapped = take(PyStaticMethod_New(fn.get())); break;
        case Kind::instancemethod: wrapped = fn; break;
        }
        Ref key = namespace_key(rec->name, class_name);
        require(PyObject_SetItem(ns, key.get(), wrapped.get()));
        // Registered only after the wrapper is stored. It receives the stored key, the wrapper and
        // the bare function, so the body pointer is tied to the objects the namespace actually
        // holds.
        register_own_method(rec->body, key.get(), wrapped.get(), fn.get());
    }
}

Ref make_class(const ClassSpec& spec, PyObject* module_dict) {
    PyObject* name = *spec.name;
    // Without a base, the class is made by type with an empty bases tuple and a plain dict
    // namespace.
    Ref bases = take(PyTuple_New(0));
    Ref orig_bases;
    PyObject* meta = reinterpret_cast<PyObject*>(&PyType_Type);
    Ref ns;
    if (spec.base) {
        Ref base = runtime::global(*spec.base);
        orig_bases = take(PyTuple_Pack(1, base.get()));
        bool changed = false;
        bases = resolve_bases(orig_bases.get(), &changed);
        // __orig_bases__ is written only when resolution changed the bases, as a class statement
        // does.
        if (!changed) orig_bases.reset();
        // The metaclass is the type of the first resolved base. It falls back to type when that is
        // not a subclass of type.
        meta = reinterpret_cast<PyObject*>(Py_TYPE(PyTuple_GET_ITEM(bases.get(), 0)));
        if (!PyType_IsSubtype(reinterpret_cast<PyTypeObject*>(meta), &PyType_Type)) meta = reinterpret_cast<PyObject*>(&PyType_Type);
        // __prepare__ may return any mapping, which is why every later store goes through
        // PyObject_SetItem rather than PyDict_SetItem.
        ns = take(PyObject_CallMethodObjArgs(meta, names::dunder_prepare, name, bases.get(), nullptr));
    } else {
        ns = take(PyDict_New());
    }
    Ref doc = take(PyUnicode_FromString(spec.doc));
    require(PyObject_SetItem(ns.get(), names::dunder_module, names::module_name));
    require(PyObject_SetItem(ns.get(), names::dunder_qualname, name));
    require(PyObject_SetItem(ns.get(), names::dunder_doc, doc.get()));
    if (orig_bases) require(PyObject_SetItem(ns.get(), names::dunder_orig_bases, orig_bases.get()));
    if (spec.data) spec.data(ns.get());
    add_methods(ns.get(), spec.id, name);
    // Calling the metaclass with (name, bases, ns) creates the class. Hooks such as a base's
    // __init_subclass__ run here.
    Ref cls = take(PyObject_CallFunctionObjArgs(meta, name, bases.get(), ns.get(), nullptr));
    // Bound at once, so a later row can name this class as its base.
    require(PyDict_SetItem(module_dict, name, cls.get()));
    return cls;
}

}  // namespace

void create_classes(PyObject* module_dict) {
    // The order matters: Geometry precedes Topology and Projection precedes ProjectionHelper,
    // because each base must be bound before the row that names it.
    const ClassSpec specs[] = {
        {ClassId::Geometry, &names::Geometry, nullptr, doc::Geometry, nullptr},
        {ClassId::Topology, &names::Topology, &names::Geometry, doc::Topology, nullptr},
        {ClassId::MapGrid, &names::MapGrid, nullptr, doc::MapGrid, mapgrid::class_data},
        {ClassId::Projection, &names::Projection, nullptr, doc::Projection, projection::class_data},
        {ClassId::ProjectionHelper, &names::ProjectionHelper, &names::Projection, doc::ProjectionHelper, nullptr},
        {ClassId::Astronomy, &names::Astronomy, nullptr, doc::Astronomy, astronomy::class_data},
    };
    // The returned class is dropped; the module namespace holds the reference.
    for (const ClassSpec& spec : specs) make_class(spec, module_dict);
}
