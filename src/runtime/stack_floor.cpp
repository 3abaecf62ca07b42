// The running thread's C stack: its bounds, read once per thread, and the
// room left below the running frame, for the recursion guard (RecursionGuard,
// ref.h) and the nesting measures of foreign code (foreign_stack.cpp).
//
// The host counts nesting levels against a fixed limit sized for the main
// thread's stack of several megabytes. A thread made after
// threading.stack_size(256 * 1024) holds a small fraction of that, and a
// recursion whose levels are a few hundred bytes each overflows it before the
// count trips. A guard refuses to go deeper when less than a reserve is left,
// which covers the work done between two guards (a call back into Python, a
// conversion of a number).
#include "runtime/ref.h"

#include <pthread.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

constexpr std::size_t kReserve = 64 * 1024;

struct StackFloor {
    std::uintptr_t low = 0;    // the stack's lowest address; 0: unknown
    std::uintptr_t high = 0;   // one past its highest
    std::uintptr_t floor = 0;  // lowest address a guard may be entered at
    bool read = false;
};

thread_local StackFloor tls_floor;

// Stacks grow downwards on every platform the module is built for.
StackFloor read_floor() {
    StackFloor f;
    f.read = true;
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) return f;
    void* low = nullptr;
    std::size_t size = 0;
    int rc = pthread_attr_getstack(&attr, &low, &size);
    pthread_attr_destroy(&attr);
    if (rc != 0 || !low) return f;
    f.low = reinterpret_cast<std::uintptr_t>(low);
    f.high = f.low + size;
    // A very small stack keeps most of itself for the recursion.
    f.floor = f.low + std::min(kReserve, size / 4);
    return f;
}

const StackFloor& thread_floor() {
    StackFloor& f = tls_floor;
    if (!f.read) f = read_floor();
    return f;
}

}  // namespace

bool stack_nearly_full() {
    const StackFloor& f = thread_floor();
    const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    // A frame outside the thread's stack runs on a stack of some coroutine
    // library, whose size is unknown here: the host's count alone decides.
    return f.low && here >= f.low && here < f.floor;
}

std::ptrdiff_t stack_room() {
    const StackFloor& f = thread_floor();
    const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    if (!f.low || here < f.low || here >= f.high) return -1;
    return static_cast<std::ptrdiff_t>(here - f.low);
}

void raise_stack_exhausted(const char* where) {
    PyErr_Format(PyExc_RecursionError, "maximum recursion depth exceeded%s", where);
    throw PyErrorSet{};
}
