// See thread_storage.h.
#include "runtime/thread_storage.h"

#include "runtime/ref.h"

namespace runtime {
namespace {

struct FirstThrow {};

// A throw the compiler cannot see caught where it is thrown.
[[gnu::noinline]] void throw_once() { throw FirstThrow{}; }

}  // namespace

void make_thread_storage() {
    try {
        throw_once();
    } catch (const FirstThrow&) {
    }
    stack_room();
}

}  // namespace runtime
