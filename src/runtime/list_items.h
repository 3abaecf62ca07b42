// `for item in items` over an exact list, as CPython runs it, for the long
// loops of the module over lists a caller handed in (or any list Python code
// can reach). Each item is a step of the interruption count
// (core/interrupt.h), whose signal handlers may change the list: the list
// is held, its length is read again before every item, and the item is held
// until the next one is asked for. A loop nested in another needs nothing
// more: the outer cursor reads its list's length again whatever the inner
// steps did.
//
// Use:
//     runtime::ListItems items(list);
//     while (PyObject* item = items.next()) { ... items.index() ... }
//
// Other sequences are iterated through iter() (geometry/walker.h).
//
// For a loop whose item costs a few nanoseconds and runs no Python code,
// all_in_blocks takes one step of the interruption count per block of items
// instead of one per item.
#pragma once
#include "core/interrupt.h"
#include "runtime/ref.h"

#include <algorithm>
#include <cstdint>

namespace runtime {

class ListItems {
public:
    // `weight`: the steps each item counts for.
    explicit ListItems(PyObject* list, std::uint32_t weight = 1) : list_(Ref::newref(list)), weight_(weight) {}

    // Steps, then the next item, held until the next call; null at the end.
    PyObject* next() {
        core::step(weight_);  // the length is read below whether it asked or not
        if (next_ >= PyList_GET_SIZE(list_.get())) {
            item_.reset();
            return nullptr;
        }
        item_ = Ref::newref(PyList_GET_ITEM(list_.get(), next_++));
        return item_.get();
    }

    // The index of the item last returned.
    Py_ssize_t index() const { return next_ - 1; }

    PyObject* list() const { return list_.get(); }

private:
    Ref list_;
    Ref item_;
    Py_ssize_t next_ = 0;
    std::uint32_t weight_;
};

// f(item, index) for the items of an exact list in order while f answers
// true, in blocks of core::kBlock items, each block one step of its size;
// whether f answered true to the end. The list's length is read again after
// every step; within a block no Python code runs, so f gets each item
// borrowed and must neither call back into Python nor free any object.
template <class F>
bool all_in_blocks(PyObject* list, F&& f) {
    Ref held = Ref::newref(list);
    for (Py_ssize_t i = 0; i < PyList_GET_SIZE(list);) {
        const Py_ssize_t block = std::min<Py_ssize_t>(PyList_GET_SIZE(list) - i, core::kBlock);
        if (core::asked_at_step(static_cast<std::uint32_t>(block))) continue;
        for (const Py_ssize_t end = i + block; i < end; ++i)
            if (!f(PyList_GET_ITEM(list, i), i)) return false;
    }
    return true;
}

}  // namespace runtime
