// Nesting depths of caller data, measured without recursion, and the checks
// made with them before the host's own recursive readers and writers run
// (see foreign_stack.h).
#include "runtime/foreign_stack.h"
#include "runtime/nesting_walk.h"
#include "runtime/pytext.h"

#include <algorithm>
#include <utility>

namespace {

// Both are set by set_object_nesting; while null, every non-container measures depth 0 and
// require_text_room makes no extra call.
ObjectNesting g_object_nesting = nullptr;
TextRoom g_text_room = nullptr;

// Numbers and texts nest nothing.
bool plain(PyObject* o) { return PyFloat_Check(o) || PyLong_Check(o) || PyUnicode_Check(o); }

// The depth of a non-container by the registered measure.
Py_ssize_t object_depth(PyObject* o, Py_ssize_t limit) {
    // Numbers and texts skip the registered measure, which gets the same limit as the walk.
    return !g_object_nesting || plain(o) ? 0 : g_object_nesting(o, limit);
}

bool is_container(PyObject* o) { return PyList_Check(o) || PyTuple_Check(o) || PyDict_Check(o) || PyAnySet_Check(o); }

// The next item of f.node (borrowed), nullptr after the last: a
// dictionary's key, then its value.
PyObject* next_item(NestingFrame& f) {
    PyObject* node = f.node;
    // f.pos advances past each item returned, so reading resumes where it stopped when the walk
    // comes back to this frame.
    if (PyList_Check(node)) return f.pos < PyList_GET_SIZE(node) ? PyList_GET_ITEM(node, f.pos++) : nullptr;
    if (PyTuple_Check(node)) return f.pos < PyTuple_GET_SIZE(node) ? PyTuple_GET_ITEM(node, f.pos++) : nullptr;
    if (PyDict_Check(node)) {
        // After PyDict_Next yields a key, its value waits in f.value and is returned by the next
        // call, before the next pair is read; std::exchange clears it so it comes out once.
        if (PyObject* value = std::exchange(f.value, nullptr)) return value;
        PyObject* key = nullptr;
        return PyDict_Next(node, &f.pos, &key, &f.value) ? key : nullptr;
    }
    // Any container that reaches here is a set or frozenset, since is_container admits no other
    // kind.
    PyObject* key = nullptr;
    Py_hash_t hash;
    return _PySet_NextEntry(node, &f.pos, &key, &hash) ? key : nullptr;
}

}  // namespace

void set_object_nesting(ObjectNesting repr_depth, TextRoom text_room) {
    g_object_nesting = repr_depth;
    g_text_room = text_room;
}

// Objects other than containers count by their own depth below their container.
Py_ssize_t nesting_depth(PyObject* value, Py_ssize_t limit, Cycles cycles) {
    if (!is_container(value)) return object_depth(value, limit);
    // A non-container item raises the frame's height below by its own depth: a list holding one
    // object of depth 2 measures 2 + 1 = 3.
    return nesting_height(value, limit, cycles, [limit](NestingFrame& f) -> PyObject* {
        while (PyObject* item = next_item(f)) {
            if (is_container(item)) return item;
            f.below = std::max(f.below, object_depth(item, limit));
        }
        return nullptr;
    });
}

namespace {

template <class C>
Py_ssize_t json_depth(const C* s, Py_ssize_t n, Py_ssize_t limit) {
    Py_ssize_t depth = 0, deepest = 0;
    bool in_string = false;
    for (Py_ssize_t i = 0; i < n; ++i) {
        const C c = s[i];
        if (in_string) {
            // A backslash skips the next code unit, so an escaped quote does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            // Brackets inside strings are ignored: [{"a":"["}] reaches depth 2. The scan stops
            // once depth passes limit, because callers only compare the result with limit.
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A closing bracket with no opener is ignored, so depth never goes below zero.
            --depth;
        }
    }
    return deepest;
}

}  // namespace

Py_ssize_t json_text_depth(PyObject* text, Py_ssize_t limit) {
    if (!PyUnicode_Check(text)) return 0;
    return with_code_units(text, [limit](const auto* s, Py_ssize_t n) { return json_depth(s, n, limit); });
}

void require_stack_room(PyObject* value, const StackCost& cost, const char* where) {
    const Py_ssize_t limit = depth_limit(cost);
    // A negative limit skips the check; Cycles::stop follows the host's repr, which stops at a
    // cycle.
    if (limit >= 0 && nesting_depth(value, limit, Cycles::stop) > limit) raise_stack_exhausted(where);
}

void require_json_text_room(PyObject* text) {
    const Py_ssize_t limit = depth_limit(cost::host_containers);
    if (limit >= 0 && json_text_depth(text, limit) > limit) raise_stack_exhausted(" while decoding JSON text");
}

Ref checked_repr(PyObject* value) {
    require_stack_room(value, cost::host_containers, " while getting the repr of an object");
    return take(PyObject_Repr(value));
}

void require_text_room(PyObject* value) {
    // Numbers and texts pass with neither the depth check nor the text_room hook.
    if (plain(value)) return;
    require_stack_room(value, cost::host_containers, " while getting the repr of an object");
    // After the depth check, the registered text_room hook, when set, gets the value too.
    if (g_text_room) g_text_room(value);
}

Ref checked_str(PyObject* value) {
    require_text_room(value);
    return take(PyObject_Str(value));
}
