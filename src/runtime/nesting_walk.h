// The depth-first walk behind the nesting measures (runtime/nesting.cpp,
// geometry/foreign_depth.cpp): the height of a value's tree of containers,
// found on a stack of its own instead of the C stack.
//
// A container met again after its height is known (only one with more than
// one reference can be) takes that height, so a value that shares its parts
// is read in time linear in its size. A container met again while it is
// still being read closes a cycle. Code that goes round a cycle without end
// (Cycles::endless) passes any limit on it. The host's repr and json writer
// notice a cycle and stop there (Cycles::stop); how deep they go then
// depends on the path they came by, so the walk answers the number of
// containers it opened, which no path without a repeat can pass. The walk
// runs no Python code (the `next` it is given must not either), so no
// container can change while it is read.
//
// Use:
//     Py_ssize_t h = nesting_height(root, limit, Cycles::stop, [](NestingFrame& f) -> PyObject* {
//         ... return the next child of f.node to descend into, nullptr after the last
//     });
#pragma once
#include "runtime/ref.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

enum class Cycles : bool { stop, endless };

// One container being read: where its reading stands (for `next` to use as
// it sees fit) and the greatest height found below it so far.
struct NestingFrame {
    PyObject* node;
    bool started = false;
    PyObject* seq = nullptr;
    Py_ssize_t pos = 0;
    PyObject* value = nullptr;
    Py_ssize_t below = 0;
};

// The number of containers on the longest path down from `root` (itself
// counted), or limit + 1 once the path passes `limit`.
template <class Next>
Py_ssize_t nesting_height(PyObject* root, Py_ssize_t limit, Cycles cycles, Next&& next) {
    constexpr Py_ssize_t kOpen = -1;
    std::vector<NestingFrame> open{NestingFrame{root}};
    std::unordered_map<PyObject*, Py_ssize_t> known;
    if (Py_REFCNT(root) > 1) known[root] = kOpen;
    Py_ssize_t opened = 1;
    bool cyclic = false;
    for (;;) {
        if (static_cast<Py_ssize_t>(open.size()) > limit || (cyclic && opened > limit)) return limit + 1;
        PyObject* child = next(open.back());
        if (!child) {
            const NestingFrame done = open.back();
            open.pop_back();
            const Py_ssize_t height = done.below + 1;
            if (Py_REFCNT(done.node) > 1) known[done.node] = height;
            if (open.empty()) return cyclic ? opened : height;
            open.back().below = std::max(open.back().below, height);
            continue;
        }
        if (Py_REFCNT(child) > 1) {
            auto [it, fresh] = known.try_emplace(child, kOpen);
            if (!fresh && it->second == kOpen) {
                if (cycles == Cycles::endless) return limit + 1;
                cyclic = true;
                continue;
            }
            if (!fresh) {
                open.back().below = std::max(open.back().below, it->second);
                continue;
            }
        }
        open.push_back(NestingFrame{child});
        ++opened;
    }
}
