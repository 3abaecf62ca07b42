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
#pragma once
#include "core/interrupt.h"
#include "runtime/ref.h"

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

}  // namespace runtime
