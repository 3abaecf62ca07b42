// A recursion guard that also watches the thread's stack.
//
// The host's recursion limit counts calls, not bytes: a chain that goes from
// a body back into Python and into a body again (cls.build on a text that an
// override of loads decodes into another text; collections nested in each
// other) spends far more stack per level than the host's own calls, and a
// thread started with a small stack (256 KB) overflows long before the count
// is reached. This guard raises the host's RecursionError as well when less
// than kStackReserve bytes of the thread's stack remain.
#pragma once
#include "module/ref.h"

#include <cstddef>

namespace topology {

constexpr std::size_t kStackReserve = 64 * 1024;

// Bytes of the current thread's stack left below the caller's frame.
std::size_t stack_left();

class StackGuard {
public:
    explicit StackGuard(const char* where);
    ~StackGuard() = default;
    StackGuard(const StackGuard&) = delete;
    StackGuard& operator=(const StackGuard&) = delete;

private:
    RecursionGuard count_;
};

}  // namespace topology
