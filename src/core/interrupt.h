// How a long loop of the module's own gives the host a chance to stop it.
//
// A core knows nothing of the host: the host's check for a pending
// interruption (a Ctrl-C, or any signal whose handler raised) is installed
// here at start-up as a plain function, which throws the host's own error
// type when the host wants the call to end. A loop whose total grows with its
// input counts its steps, and every kSteps steps the host is asked, so that a
// pending interruption is seen within a small fraction of a second while the
// count costs one decrement per step.
//
// Every loop counts on one count. The loops of one call nest (the vertices
// of each of many short rings, the members of a long collection of points),
// and a count of each loop's own would let an inner loop of few steps, run
// again and again, never ask. The host's lock is held wherever a loop
// counts (the host's check needs it), so the one count is never touched by
// two threads at once.
//
// Whatever a loop holds is released as the throw unwinds it. The host's
// check runs the signal handlers, which are Python code: a loop that counts
// holds what it reads by strong references, or reads it again after a step
// that asked (step() tells), as it does around any other call back into
// Python. A loop that writes into its caller's data steps only where every
// list it has touched is wholly as before or wholly as after one of its own
// changes.
//
// Plain C++ (no Python.h).
#pragma once
#include <cstdint>

namespace core {

// Installed once by the host at start-up; nullptr (nothing asked) until
// then, as in a core's own tests.
inline void (*interrupt_check)() = nullptr;

// Asks the host at once.
inline void check_interrupt() {
    if (interrupt_check) interrupt_check();
}

// Steps between two checks: small enough that the costliest step any loop
// counts (a few hundred nanoseconds of arithmetic or one new list) keeps the
// wait well under a tenth of a second, large enough that the check's own
// cost vanishes. A step that does the work of many counts as many.
inline constexpr std::uint32_t kSteps = 1u << 12;

// The steps left before the next check, shared by every loop.
inline std::uint32_t steps_left = kSteps;

// The check at the end of a count, a call apart from the loops: a step
// built into a loop is a decrement and a test.
[[gnu::cold, gnu::noinline]] inline bool ask_host() {
    steps_left = kSteps;
    check_interrupt();
    return true;
}

// One step of a loop; every kSteps-th asks the host. `weight` counts a step
// that does the work of several. True when the host was asked and let the
// loop go on: a loop that reads its caller's data without references of its
// own reads it again then.
[[gnu::always_inline]] inline bool step(std::uint32_t weight = 1) {
    if (steps_left > weight) {
        steps_left -= weight;
        return false;
    }
    return ask_host();
}

// The same as a loop's own object, for a loop that reads better with one.
class Countdown {
public:
    bool step(std::uint32_t weight = 1) { return core::step(weight); }
};

}  // namespace core
