// The per-thread storage of the C++ runtime and of the module, made for the
// importing thread at start-up.
//
// The C++ runtime keeps the exceptions in flight of each thread in storage
// of that thread's own, which the C library makes at the thread's first
// throw. Where it cannot (an address-space limit that leaves no room), the C
// library ends the process ("cannot allocate memory for thread-local data")
// instead of letting the throw report the shortage. Every error the module
// raises passes through such a throw (PyErrorSet), and so do the engine's
// (GEOS throws std::bad_alloc where memory runs out): the first failing call
// of a thread near its limit would end the process where it should raise
// MemoryError. The module's own per-thread storage (the stack bounds of the
// recursion guard) is made the same way at its first use.
//
// Both are made here for the thread that imports the module; any other
// thread makes them at its first throw and first call.
#pragma once

namespace runtime {

// Start-up: makes both for the running thread.
void make_thread_storage();

}  // namespace runtime
