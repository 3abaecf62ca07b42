#include "module/own_method.h"

#include <cstdint>
#include <unordered_map>

namespace {

// Strong references, kept for the life of the process: an entry deleted from
// its class must not be mistaken for a new object at the same address.
std::unordered_map<Body, PyObject*>& registry() {
    static auto* entries = new std::unordered_map<Body, PyObject*>();
    return *entries;
}

PyTypeObject* plain_class(PyObject* cls) {
    if (Py_TYPE(cls) != &PyType_Type) return nullptr;
    return reinterpret_cast<PyTypeObject*>(cls);
}

unsigned int valid_tag(PyTypeObject* type) {
    return PyType_HasFeature(type, Py_TPFLAGS_VALID_VERSION_TAG) ? type->tp_version_tag : 0;
}

bool lookup_is_own(PyObject* cls, PyObject* name, Body body) {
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

// Answers for classes of the plain metaclass, valid while the class keeps its
// version tag (any change to it or a base gives it a new one, and tags are
// never reused). No references are held: the keys are only compared.
struct Answer {
    PyTypeObject* type;
    PyObject* name;
    Body body;
    unsigned int tag;
    bool own;
};
constexpr std::size_t kAnswers = 64;
Answer answers[kAnswers] = {};

Answer& slot_for(PyTypeObject* type, PyObject* name) {
    auto h = (reinterpret_cast<std::uintptr_t>(type) >> 4) ^ (reinterpret_cast<std::uintptr_t>(name) >> 4) * 31u;
    return answers[h % kAnswers];
}

}  // namespace

void register_own_method(Body body, PyObject* entry) {
    PyObject*& slot = registry()[body];
    if (!slot) slot = Py_NewRef(entry);
}

bool reaches_own(PyObject* cls, PyObject* name, Body body) {
    if (!PyType_Check(cls)) return false;
    PyTypeObject* type = plain_class(cls);
    if (!type) return lookup_is_own(cls, name, body);
    Answer& a = slot_for(type, name);
    unsigned int tag = valid_tag(type);
    if (tag != 0 && a.tag == tag && a.type == type && a.name == name && a.body == body) return a.own;
    bool own = lookup_is_own(cls, name, body);
    tag = valid_tag(type);  // the lookup assigns a tag when the class can have one
    if (tag != 0) a = {type, name, body, tag, own};
    return own;
}

PyObject* class_lookup(PyObject* cls, PyObject* name) {
    PyTypeObject* type = plain_class(cls);
    return type ? _PyType_Lookup(type, name) : nullptr;
}

unsigned int class_version(PyObject* cls) {
    PyTypeObject* type = plain_class(cls);
    return type ? valid_tag(type) : 0;
}
