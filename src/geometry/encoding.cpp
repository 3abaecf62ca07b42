// The calls the encoding side makes into packages and back through the
// class (see encoding.h).
#include "geometry/encoding.h"
#include "geometry/decoding.h"
#include "geometry/names.h"
#include "runtime/foreign_stack.h"
#include "runtime/globals.h"

#include <vector>

namespace geometry::encoding {

PyObject* stored_item(PyObject* dict, PyObject* key) {
    PyObject* v = PyDict_GetItemWithError(dict, key);
    if (!v && PyErr_Occurred()) throw PyErrorSet{};
    return v;
}

Ref package_attr(PyObject* package, PyObject* name) {
    Ref p = runtime::global(package);
    return take(PyObject_GetAttr(p.get(), name));
}

Ref call(PyObject* f, PyObject* const* args, std::size_t npositional, PyObject* const* keywords,
         std::size_t nkeywords) {
    Ref kwnames;
    // Vectorcall takes a null tuple of keyword names when no keywords are given, so the tuple is
    // built only when there are some; it holds new references to the names.
    if (nkeywords) {
        kwnames = take(PyTuple_New(static_cast<Py_ssize_t>(nkeywords)));
        for (std::size_t k = 0; k < nkeywords; ++k) PyTuple_SET_ITEM(kwnames.get(), k, Py_NewRef(keywords[k]));
    }
    return take(PyObject_Vectorcall(f, args, npositional, kwnames.get()));
}

Ref call(PyObject* f, std::initializer_list<PyObject*> positional, std::initializer_list<Keyword> keywords) {
    // Keyword values go after the positional values, the layout vectorcall expects: call(f, {a},
    // {{k, v}}) gives args [a, v], one positional and the names ("k").
    std::vector<PyObject*> args(positional);
    std::vector<PyObject*> kwnames;
    for (const Keyword& kw : keywords) {
        kwnames.push_back(kw.first);
        args.push_back(kw.second);
    }
    return call(f, args.data(), positional.size(), kwnames.data(), kwnames.size());
}

Ref json_text(PyObject* geometry) {
    // The nesting is checked before json.dumps recurses over it, and raises before the host's
    // writer runs.
    require_stack_room(geometry, cost::host_containers, " while encoding a JSON object");
    return call(package_attr(names::json, names::dumps).get(), {geometry});
}

Ref input_dict(PyObject* cls, PyObject* geometry) {
    // Only an exact dictionary passes as it is, with a new reference; a dict subclass also goes
    // through cls.loads.
    if (PyDict_CheckExact(geometry)) return Ref::newref(geometry);
    return decoding::call_loads(cls, geometry);
}

}  // namespace geometry::encoding
