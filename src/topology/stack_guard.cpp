/*
 * Measures how much of the calling thread's stack remains. StackGuard pairs a call-count guard
 * with that measure, and raises RecursionError when fewer than kStackReserve bytes are left.
 */
#include "topology/stack_guard.h"

#include <pthread.h>

namespace topology {

std::size_t stack_left() {
    thread_local const char* lowest = nullptr;  // the lowest address of this thread's stack
    if (!lowest) {
        pthread_attr_t attr;
        void* base = nullptr;
        std::size_t size = 0;
        if (pthread_getattr_np(pthread_self(), &attr) == 0) {
            pthread_attr_getstack(&attr, &base, &size);
            pthread_attr_destroy(&attr);
        }
        lowest = static_cast<const char*>(base);
    }
    char here;
    // If the stack base is unknown, or this frame lies below it, the function returns the largest
    // size_t, so the guard never fires.
    if (!lowest || &here < lowest) return static_cast<std::size_t>(-1);
    // The stack grows downward, so the distance from the lowest address to this frame is the space
    // left.
    return static_cast<std::size_t>(&here - lowest);
}

StackGuard::StackGuard(const char* where) : count_(where) {
    if (stack_left() < kStackReserve) {
        PyErr_Format(PyExc_RecursionError, "maximum recursion depth exceeded%s", where);
        throw PyErrorSet{};
    }
}

}  // namespace topology
