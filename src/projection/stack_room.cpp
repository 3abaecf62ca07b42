// Room left on the C stack of the running thread; see stack_room.h.
#include "projection/stack_room.h"

#include <pthread.h>

namespace {

// The lowest address of the running thread's stack, found once per thread;
// null when the thread library cannot tell.
const char* stack_floor() {
    thread_local const char* floor = nullptr;
    thread_local bool known = false;
    if (!known) {
        known = true;
        pthread_attr_t attr;
        if (pthread_getattr_np(pthread_self(), &attr) == 0) {
            void* base = nullptr;
            std::size_t size = 0;
            if (pthread_attr_getstack(&attr, &base, &size) == 0) floor = static_cast<const char*>(base);
            pthread_attr_destroy(&attr);
        }
    }
    return floor;
}

}  // namespace

bool stack_room_below(std::size_t bytes) {
    const char* floor = stack_floor();
    const auto* here = static_cast<const char*>(__builtin_frame_address(0));
    return floor && here > floor && static_cast<std::size_t>(here - floor) < bytes;
}
