// A new list whose length is known before its items are made, filled in
// order while Python code may run between two items (the signal handlers
// at a step of the interruption count, a call, a collection). Until it is
// full it is kept out of CPython's collector (untracked): nothing refers to
// it but this builder, so no Python code can reach it, by gc.get_objects()
// or otherwise, while it has empty slots.
//
// Use:
//     runtime::SizedList out(n);
//     for (...) out.append(make_item());   // a new reference, stolen
//     return out.done();
#pragma once
#include "runtime/ref.h"

namespace runtime {

class SizedList {
public:
    explicit SizedList(Py_ssize_t n) : list_(take(PyList_New(n))), size_(n) { PyObject_GC_UnTrack(list_.get()); }

    // Puts `item` in the next empty slot; a list already full is left as it
    // is (the source grew under a handler: the length was the one read first).
    void append(Ref item) {
        if (filled_ < size_) PyList_SET_ITEM(list_.get(), filled_++, item.release());
    }

    Py_ssize_t filled() const { return filled_; }

    // The list of the items appended (fewer than announced where the source
    // shrank), in sight of the collector again.
    Ref done() {
        Py_SET_SIZE(list_.get(), filled_);
        PyObject_GC_Track(list_.get());
        return std::move(list_);
    }

private:
    Ref list_;  // untracked until done(); its empty slots are null, which freeing it skips
    Py_ssize_t size_;
    Py_ssize_t filled_ = 0;
};

}  // namespace runtime
