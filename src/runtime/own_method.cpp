// Whether a call through a class still reaches the module's own method; see own_method.h.
#include "runtime/own_method.h"

#include "runtime/compat.h"
#include "runtime/function.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace {

// Strong references, kept for the life of the process: an entry deleted from
// its class must not be mistaken for a new object at the same address.
// A body may serve several methods (a family told apart by its data slot), so
// each body keeps one entry per name it is stored under.
struct Own {
    PyObject* name;
    PyObject* entry;
    FunctionObject* function;
};
std::unordered_map<Body, std::vector<Own>>& registry() {
    static auto* entries = new std::unordered_map<Body, std::vector<Own>>();
    return *entries;
}

// Names are exact str objects, so comparing them runs no Python code.
const Own* own_entry(Body body, PyObject* name) {
    auto it = registry().find(body);
    if (it == registry().end()) return nullptr;
    for (const Own& own : it->second)
        if (own.name == name || PyUnicode_Compare(own.name, name) == 0) return &own;
    return nullptr;
}

PyTypeObject* plain_class(PyObject* cls) {
    if (Py_TYPE(cls) != &PyType_Type) return nullptr;
    return reinterpret_cast<PyTypeObject*>(cls);
}

bool lookup_is_own(PyObject* cls, PyObject* name, Body body) {
    PyTypeObject* meta = Py_TYPE(cls);
    if (meta != &PyType_Type) {
        if (meta->tp_getattro != PyType_Type.tp_getattro) return false;
        PyObject* on_meta = compat::type_lookup(meta, name);
        if (on_meta && Py_TYPE(on_meta)->tp_descr_set) return false;
    }
    const Own* own = own_entry(body, name);
    return own && compat::type_lookup(reinterpret_cast<PyTypeObject*>(cls), name) == own->entry;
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

void register_own_method(Body body, PyObject* name, PyObject* entry, PyObject* function) {
    if (own_entry(body, name)) return;
    registry()[body].push_back(
        {Py_NewRef(name), Py_NewRef(entry), reinterpret_cast<FunctionObject*>(Py_NewRef(function))});
}

Ref call_through(PyObject* cls, PyObject* name, Body body, std::initializer_list<PyObject*> args) {
    constexpr std::size_t kMax = kMaxParams + 1;
    PyObject* v[kMax];
    std::size_t n = 0;
    v[n++] = cls;
    for (PyObject* arg : args)
        if (n < kMax) v[n++] = arg;
    if (reaches_own(cls, name, body)) {
        FunctionObject* f = own_entry(body, name)->function;
        const std::size_t skip = f->implicit ? 0 : 1;  // a static method takes no cls
        return take(function_call(f, v + skip, static_cast<Py_ssize_t>(n - skip), nullptr));
    }
    return take(PyObject_VectorcallMethod(name, v, n | PY_VECTORCALL_ARGUMENTS_OFFSET, nullptr));
}

bool reaches_own(PyObject* cls, PyObject* name, Body body) {
    if (!PyType_Check(cls)) return false;
    PyTypeObject* type = plain_class(cls);
    if (!type) return lookup_is_own(cls, name, body);
    Answer& a = slot_for(type, name);
    unsigned int tag = compat::type_version(type);
    if (tag != 0 && a.tag == tag && a.type == type && a.name == name && a.body == body) return a.own;
    bool own = lookup_is_own(cls, name, body);
    tag = compat::type_version(type);  // the lookup assigns a tag when the class can have one
    if (tag != 0) a = {type, name, body, tag, own};
    return own;
}

PyObject* class_lookup(PyObject* cls, PyObject* name) {
    PyTypeObject* type = plain_class(cls);
    return type ? compat::type_lookup(type, name) : nullptr;
}

unsigned int class_version(PyObject* cls) {
    PyTypeObject* type = plain_class(cls);
    return type ? compat::type_version(type) : 0;
}
