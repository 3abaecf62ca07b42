#include "module/own_method.h"

#include <unordered_map>

namespace {

// Strong references, kept for the life of the process: an entry deleted from
// its class must not be mistaken for a new object at the same address.
std::unordered_map<Body, PyObject*>& registry() {
    static auto* entries = new std::unordered_map<Body, PyObject*>();
    return *entries;
}

}  // namespace

void register_own_method(Body body, PyObject* entry) {
    PyObject*& slot = registry()[body];
    if (!slot) slot = Py_NewRef(entry);
}

bool resolves_to_own(PyObject* cls, PyObject* name, Body body) {
    if (!PyType_Check(cls)) return false;
    PyTypeObject* meta = Py_TYPE(cls);
    if (meta != &PyType_Type) {
        if (meta->tp_getattro != PyType_Type.tp_getattro) return false;
        PyObject* on_meta = _PyType_Lookup(meta, name);
        if (on_meta && Py_TYPE(on_meta)->tp_descr_set) return false;
    }
    auto it = registry().find(body);
    if (it == registry().end()) return false;
    return _PyType_Lookup(reinterpret_cast<PyTypeObject*>(cls), name) == it->second;
}
