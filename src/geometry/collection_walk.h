// Depth-first walk of a geometry and the members of its collections, for
// the writers, vertex operations and transforms that handle each member as
// a geometry of its own (toWkt, toKml, toGml, swapXY, getXY,
// ProjectionHelper.project).
//
// While a member would reach this module's own code again, the walk goes on
// here instead of recursing on the C stack: the collections being walked
// wait on an explicit stack, and each level still counts against the host's
// recursion limit, so hostile nesting raises RecursionError at the depth
// where the calls would have, in any thread and with any stack size. A
// member whose method a subclass (or an instance) redefines is handed to
// the visitor, which calls the override, under a recursion guard: the
// override may call the method again on a deeper member, body and override
// taking turns on the C stack. Each member is a step of the interruption
// count (core/interrupt.h).
#pragma once
#include "core/interrupt.h"
#include "runtime/ref.h"

#include <vector>

namespace geometry::encoding {

// One geometry reached by the walk: the value as stored, and for a member
// the collection's member sequence and the member's index there.
struct Visit {
    PyObject* stored;
    PyObject* members;  // nullptr for the geometry handed to the method
    Py_ssize_t index;
};

// The visitor provides:
//   Ref enter(PyObject* cls, const Visit&)
//        handles one geometry; returns the members of a collection to walk
//        next (an exact list is indexed with its length re-read at each
//        step, anything else iterated), or an empty Ref;
//   void member(Py_ssize_t index)   before each member of the innermost collection;
//   void leave()                    after its last member;
//   bool own(PyObject* cls, const Visit&)   whether this member reaches the module's own code;
//   void foreign(PyObject* cls, const Visit&)   a member for a redefined method.
// `cls` is what the method was called on (a class, or an instance for an
// instance method); `where` ends the RecursionError's message.
template <class V>
void walk_collections(PyObject* cls, PyObject* geometry, V& v,
                      const char* where = " while walking a geometry collection") {
    struct Level {
        Ref members;
        Ref iterator;  // for members that are not exactly a list
        Py_ssize_t next = 0;
    };
    struct Stack {
        std::vector<Level> levels;
        ~Stack() {
            for (std::size_t i = 0; i < levels.size(); ++i) Py_LeaveRecursiveCall();
        }
        // The next member of the innermost collection; empty at its end.
        Ref next_member() {
            Level& top = levels.back();
            if (top.iterator) {
                Ref item = Ref::steal(PyIter_Next(top.iterator.get()));
                if (!item && PyErr_Occurred()) throw PyErrorSet{};
                return item;
            }
            if (top.next >= PyList_GET_SIZE(top.members.get())) return Ref();
            return Ref::newref(PyList_GET_ITEM(top.members.get(), top.next));
        }
    } stack;
    auto descend = [&](const Visit& at) {
        if (Py_EnterRecursiveCall(where)) throw PyErrorSet{};
        Level level;
        try {
            level.members = v.enter(cls, at);
            if (level.members && !PyList_CheckExact(level.members.get()))
                level.iterator = take(PyObject_GetIter(level.members.get()));
        } catch (...) {
            Py_LeaveRecursiveCall();
            throw;
        }
        if (level.members) stack.levels.push_back(std::move(level));
        else Py_LeaveRecursiveCall();
    };
    descend(Visit{geometry, nullptr, -1});
    while (!stack.levels.empty()) {
        core::step();
        Ref member = stack.next_member();
        if (!member) {
            stack.levels.pop_back();
            Py_LeaveRecursiveCall();
            v.leave();
            continue;
        }
        Ref members = stack.levels.back().members;
        Visit at{member.get(), members.get(), stack.levels.back().next++};
        v.member(at.index);
        if (v.own(cls, at)) {
            descend(at);
        } else {
            RecursionGuard guard(where);
            v.foreign(cls, at);
        }
    }
}

// Visitor defaults: nothing marks the members' bounds, and every member is
// handled here.
class MemberWalk {
public:
    void member(Py_ssize_t) {}
    void leave() {}
    bool own(PyObject*, const Visit&) { return true; }
    void foreign(PyObject*, const Visit&) {}
};

// The common part of visitors that build a tree as they walk: the first
// node made is the root, each later one goes into the innermost collection
// still open, and a collection stays open until its last member is in.
class TreeWalk : public MemberWalk {
public:
    void leave() { open_.pop_back(); }

    Ref root() const { return root_; }

protected:
    // `add(container, node)` puts a node into an open container.
    template <class Add>
    void place(PyObject* node, Add&& add) {
        if (open_.empty()) root_ = Ref::newref(node);
        else add(open_.back().get(), node);
    }
    void open(Ref container) { open_.push_back(std::move(container)); }

private:
    std::vector<Ref> open_;
    Ref root_;
};

}  // namespace geometry::encoding
