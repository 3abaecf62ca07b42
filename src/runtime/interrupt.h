// The host's side of core/interrupt.h: the check that a long loop of the
// module's own makes every so many steps, so that a Ctrl-C (or any signal
// whose handler raises) stops a call within a small fraction of a second,
// as it stops the host's own loops.
//
// Loops in runtime, geometry and the subsystems' bodies, which hold the
// interpreter, count their steps with a core::Countdown as the cores do; the
// check raises whatever the signal handler raised, as PyErrorSet.
#pragma once
#include "core/interrupt.h"

namespace runtime {

// Installs the check for the cores (start-up, before any class exists).
void install_interrupt_check();

}  // namespace runtime
