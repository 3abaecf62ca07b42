// The depth-first walk behind the nesting measures (module/nesting.cpp,
// geometry/foreign_depth.cpp): the height of a value's tree of containers,
// found on a stack of its own instead of the C stack.
//
// A container met again (only one with more than one reference can be)
// takes the height found for it the first time, so a value that shares its
// parts is read in time linear in its size; one that contains itself is met
// again before its height is known, and so passes any limit. The walk runs
// no Python code (the `next` it is given must not either), so no container
// can change while it is read.
//
// Use:
//     Py_ssize_t h = nesting_height(root, limit, [](NestingFrame& f) -> PyObject* {
//         ... return the next child of f.node to descend into, nullptr after the last
//     });
#pragma once
#include "module/ref.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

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
Py_ssize_t nesting_height(PyObject* root, Py_ssize_t limit, Next&& next) {
    std::vector<NestingFrame> open{NestingFrame{root}};
    std::unordered_map<PyObject*, Py_ssize_t> known;
    for (;;) {
        if (static_cast<Py_ssize_t>(open.size()) > limit) return limit + 1;
        PyObject* child = next(open.back());
        if (!child) {
            const NestingFrame done = open.back();
            open.pop_back();
            const Py_ssize_t height = done.below + 1;
            if (open.empty()) return height;
            if (Py_REFCNT(done.node) > 1) known[done.node] = height;
            open.back().below = std::max(open.back().below, height);
            continue;
        }
        if (Py_REFCNT(child) > 1) {
            auto it = known.find(child);
            if (it != known.end()) {
                open.back().below = std::max(open.back().below, it->second);
                continue;
            }
        }
        open.push_back(NestingFrame{child});
    }
}
