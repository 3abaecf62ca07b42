// Room left on the C stack of the running thread.
//
// A recursion that passes through Python (a subclass's project calling the
// base method for every member of a collection) spends the C stack at every
// level, and the host's recursion limit counts levels, not bytes: in a thread
// with a small stack the bytes run out first. Checking the room left turns
// that case into RecursionError too.
#pragma once
#include <cstddef>

// True when fewer than `bytes` bytes of the thread's stack are left below
// the caller's frame (stacks grow downwards on the platforms built for).
// False when the thread's stack cannot be found.
bool stack_room_below(std::size_t bytes);
