// Depth-first walk of a geometry and the members of its collections, for
// the methods that call themselves once per member (toWkt, swapXY, getXY).
//
// While a member would reach this module's own method again, the walk goes
// on here instead of recursing on the C stack: the collections being walked
// wait on an explicit stack, and each level still counts against the host's
// recursion limit, so hostile nesting raises RecursionError at the depth
// where the calls would have, in any thread and with any stack size. A
// member whose method a subclass redefines is handed to the visitor, which
// calls the override.
#pragma once
#include "geometry/encoding.h"

#include <vector>

namespace geometry::encoding {

// One geometry reached by the walk: the dictionary (after the input rule),
// and for a member the collection list, its index there and the member as
// stored (before decoding).
struct Visit {
    PyObject* g;
    PyObject* members;  // nullptr for the geometry handed to the method
    Py_ssize_t index;
    PyObject* stored;
};

// The visitor provides:
//   Ref enter(const Visit&)   handles a geometry; returns the member list
//                             (exactly a list) of a collection to walk
//                             next, or an empty Ref;
//   void member(Py_ssize_t)   before each member of the collection on top;
//   void leave()              after the last member of that collection;
//   void foreign(PyObject* cls, const Visit&)
//                             a member whose method is redefined (g is
//                             nullptr: the override applies its own input rule);
//   bool own(PyObject* cls)   whether members reach the module's own method.
template <class V>
void walk_collections(PyObject* cls, PyObject* geometry, V& v) {
    struct Level {
        Ref members;
        Py_ssize_t next;
    };
    struct Depth {
        std::vector<Level> stack;
        ~Depth() {
            for (std::size_t i = 0; i < stack.size(); ++i) Py_LeaveRecursiveCall();
        }
    } depth;
    auto descend = [&](PyObject* stored, PyObject* members, Py_ssize_t index) {
        if (Py_EnterRecursiveCall(" while walking a geometry collection")) throw PyErrorSet{};
        Ref level;
        try {
            Ref g = input_dict(cls, stored);
            level = v.enter(Visit{g.get(), members, index, stored});
        } catch (...) {
            Py_LeaveRecursiveCall();
            throw;
        }
        if (level) depth.stack.push_back({std::move(level), 0});
        else Py_LeaveRecursiveCall();
    };
    descend(geometry, nullptr, -1);
    while (!depth.stack.empty()) {
        Ref members = depth.stack.back().members;
        Py_ssize_t i = depth.stack.back().next++;
        if (i >= PyList_GET_SIZE(members.get())) {
            depth.stack.pop_back();
            Py_LeaveRecursiveCall();
            v.leave();
            continue;
        }
        Ref stored = Ref::newref(PyList_GET_ITEM(members.get(), i));
        v.member(i);
        if (v.own(cls)) descend(stored.get(), members.get(), i);
        else v.foreign(cls, Visit{nullptr, members.get(), i, stored.get()});
    }
}

}  // namespace geometry::encoding
