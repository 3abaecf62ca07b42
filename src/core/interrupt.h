// How a long loop of a numeric core gives the host a chance to stop it.
//
// A core knows nothing of the host: the host's check for a pending
// interruption (a Ctrl-C whose handler raised) is installed here at start-up
// as a plain function, which throws the host's own error type when the host
// wants the call to end. A loop counts its steps with a Countdown and asks
// every kSteps steps, so that a pending interruption is seen within a small
// fraction of a second while the count costs one decrement per step.
// Whatever the loop holds is released as the throw unwinds it; a core that
// writes into its caller's data writes nothing the caller sees until its
// loop is done.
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
// counts (a few hundred nanoseconds of arithmetic) keeps the wait well under
// a tenth of a second, large enough that the check's own cost vanishes.
inline constexpr std::uint32_t kSteps = 1u << 12;

class Countdown {
public:
    // One step of the loop; every kSteps-th asks the host. `weight` counts a
    // step that does the work of several.
    void step(std::uint32_t weight = 1) {
        if (left_ > weight) {
            left_ -= weight;
            return;
        }
        left_ = kSteps;
        check_interrupt();
    }

private:
    std::uint32_t left_ = kSteps;
};

}  // namespace core
