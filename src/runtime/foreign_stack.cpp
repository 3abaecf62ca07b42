// The nesting measures made against the room left on the running thread's
// C stack (stack_room, stack_floor.cpp) before foreign code walks caller data
// (foreign_stack.h).
#include "runtime/foreign_stack.h"

#include "runtime/compat.h"
#include "runtime/pytext.h"

#include <utility>

namespace {

// What foreign code takes besides its levels: its entry, the frames of the
// Python functions around the recursion, raising RecursionError when the
// host's count trips (9 KB measured at most).
constexpr std::size_t kForeignEntry = 16 * 1024;

// The levels the host's count still allows from here.
Py_ssize_t host_allowance(HostCount count) {
    switch (count) {
    case HostCount::python_frames: return compat::python_frames_left();
    case HostCount::c_calls: return compat::c_recursion_left();
    case HostCount::none: break;
    }
    return PY_SSIZE_T_MAX;
}

// ---- containers ------------------------------------------------------------

ObjectNesting g_object_nesting = nullptr;
TextRoom g_text_room = nullptr;

// Numbers and texts nest nothing.
bool plain(PyObject* o) { return PyFloat_Check(o) || PyLong_Check(o) || PyUnicode_Check(o); }

// The depth of a non-container by the registered measure.
Py_ssize_t object_depth(PyObject* o, Py_ssize_t limit) {
    return !g_object_nesting || plain(o) ? 0 : g_object_nesting(o, limit);
}

bool is_container(PyObject* o) { return PyList_Check(o) || PyTuple_Check(o) || PyDict_Check(o) || PyAnySet_Check(o); }

// The next item of f.node (borrowed), nullptr after the last: a
// dictionary's key, then its value.
PyObject* next_item(NestingFrame& f) {
    PyObject* node = f.node;
    if (PyList_Check(node)) return f.pos < PyList_GET_SIZE(node) ? PyList_GET_ITEM(node, f.pos++) : nullptr;
    if (PyTuple_Check(node)) return f.pos < PyTuple_GET_SIZE(node) ? PyTuple_GET_ITEM(node, f.pos++) : nullptr;
    if (PyDict_Check(node)) {
        if (PyObject* value = std::exchange(f.value, nullptr)) return value;
        PyObject* key = nullptr;
        return PyDict_Next(node, &f.pos, &key, &f.value) ? key : nullptr;
    }
    PyObject* key = nullptr;
    return compat::set_next(node, &f.pos, &key) ? key : nullptr;
}

// The nesting of JSON arrays and objects in text, outside strings; counting
// stops once `limit` is passed.
template <class C>
Py_ssize_t json_depth(const C* s, Py_ssize_t n, Py_ssize_t limit) {
    Py_ssize_t depth = 0, deepest = 0;
    bool in_string = false;
    for (Py_ssize_t i = 0; i < n; ++i) {
        const C c = s[i];
        if (in_string) {
            if (c == '\\') ++i;
            else if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

Py_ssize_t depth_limit(const StackCost& cost) {
    const std::ptrdiff_t room = stack_room();
    if (room < 0) return -1;
    const auto bytes = static_cast<std::size_t>(room);
    const std::size_t levels = bytes > kForeignEntry ? (bytes - kForeignEntry) / cost.per_level : 0;
    const auto fit = static_cast<Py_ssize_t>(levels);
    return host_allowance(cost.count) <= fit ? -1 : fit;
}

void set_object_nesting(ObjectNesting repr_depth, TextRoom text_room) {
    g_object_nesting = repr_depth;
    g_text_room = text_room;
}

// Objects other than containers count by their own depth below their container.
Py_ssize_t nesting_depth(PyObject* value, Py_ssize_t limit, Cycles cycles) {
    if (!is_container(value)) return object_depth(value, limit);
    return nesting_height(value, limit, cycles, [limit](NestingFrame& f) -> PyObject* {
        while (PyObject* item = next_item(f)) {
            if (is_container(item)) return item;
            f.below = std::max(f.below, object_depth(item, limit));
        }
        return nullptr;
    });
}

void require_stack_room(PyObject* value, const StackCost& cost, const char* where) {
    require_room(cost, where, [value](Py_ssize_t limit) { return nesting_depth(value, limit, Cycles::stop); });
}

void require_json_text_room(PyObject* text) {
    if (!PyUnicode_Check(text)) return;
    require_room(cost::host_containers, " while decoding JSON text", [text](Py_ssize_t limit) {
        return with_code_units(text, [limit](const auto* s, Py_ssize_t n) { return json_depth(s, n, limit); });
    });
}

Ref checked_repr(PyObject* value) {
    require_stack_room(value, cost::host_containers, " while getting the repr of an object");
    return take(PyObject_Repr(value));
}

void require_text_room(PyObject* value) {
    if (plain(value)) return;
    require_stack_room(value, cost::host_containers, " while getting the repr of an object");
    if (g_text_room) g_text_room(value);
}

Ref checked_str(PyObject* value) {
    require_text_room(value);
    return take(PyObject_Str(value));
}
