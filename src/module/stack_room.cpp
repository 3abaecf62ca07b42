// The room left on the running thread's C stack.
//
// The host counts nesting levels against a fixed limit sized for the main
// thread's stack of several megabytes. A thread made after
// threading.stack_size(256 * 1024) holds a small fraction of that, and a
// recursion whose levels are a few hundred bytes each overflows it before the
// count trips. Each thread's stack bounds are read once; a guard then refuses
// to go deeper when less than a reserve is left, which covers the work done
// between two guards (a call back into Python, the JSON reader, a repr).
#include "module/ref.h"

#include <pthread.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

constexpr std::size_t kReserve = 64 * 1024;

struct StackFloor {
    std::uintptr_t floor = 0;  // lowest address a guard may be entered at; 0: unknown
    bool read = false;
};

thread_local StackFloor tls_floor;

// Stacks grow downwards on every platform the module is built for.
std::uintptr_t read_floor() {
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) return 0;
    void* low = nullptr;
    std::size_t size = 0;
    int rc = pthread_attr_getstack(&attr, &low, &size);
    pthread_attr_destroy(&attr);
    if (rc != 0 || !low) return 0;
    // A very small stack keeps most of itself for the recursion.
    return reinterpret_cast<std::uintptr_t>(low) + std::min(kReserve, size / 4);
}

}  // namespace

bool stack_nearly_full() {
    StackFloor& f = tls_floor;
    if (!f.read) {
        f.floor = read_floor();
        f.read = true;
    }
    return f.floor && reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) < f.floor;
}

void raise_stack_exhausted(const char* where) {
    PyErr_Format(PyExc_RecursionError, "maximum recursion depth exceeded%s", where);
    throw PyErrorSet{};
}
