// The room left on the running thread's C stack.
//
// The host counts nesting levels against a fixed limit sized for the main
// thread's stack of several megabytes. A thread made after
// threading.stack_size(256 * 1024) holds a small fraction of that, and a
// recursion whose levels are a few hundred bytes each overflows it before the
// count trips. Each thread's stack bounds are read once; a guard then refuses
// to go deeper when less than a reserve is left, which covers the work done
// between two guards (a call back into Python, a conversion of a number).
// Foreign code that recurses over caller data is measured against the room
// itself (depth_limit, foreign_stack.h).
#include "runtime/foreign_stack.h"
#include "runtime/ref.h"

#include <pthread.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

constexpr std::size_t kReserve = 64 * 1024;
// What foreign code takes besides its levels: its entry, the frames of the
// Python functions around the recursion, raising RecursionError when the
// host's count trips (9 KB measured at most).
constexpr std::size_t kForeignEntry = 16 * 1024;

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

// The levels the host's count still allows from here.
Py_ssize_t host_allowance(HostCount count) {
    PyThreadState* ts = PyThreadState_Get();
    switch (count) {
    case HostCount::python_frames: return ts->py_recursion_remaining;
    case HostCount::c_calls: return ts->c_recursion_remaining;
    case HostCount::none: break;
    }
    return PY_SSIZE_T_MAX;
}

}  // namespace

bool stack_nearly_full() {
    const StackFloor& f = thread_floor();
    const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    // A frame outside the thread's stack runs on a stack of some coroutine
    // library, whose size is unknown here: the host's count alone decides.
    return f.low && here >= f.low && here < f.floor;
}

Py_ssize_t depth_limit(const StackCost& cost) {
    const StackFloor& f = thread_floor();
    const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    if (!f.low || here < f.low || here >= f.high) return -1;
    const std::size_t room = here - f.low;
    const std::size_t levels = room > kForeignEntry ? (room - kForeignEntry) / cost.per_level : 0;
    const auto fit = static_cast<Py_ssize_t>(levels);
    return host_allowance(cost.count) <= fit ? -1 : fit;
}

void raise_stack_exhausted(const char* where) {
    PyErr_Format(PyExc_RecursionError, "maximum recursion depth exceeded%s", where);
    throw PyErrorSet{};
}
