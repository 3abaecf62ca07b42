// The host's side of core/interrupt.h: the check that a long loop of the
// module's own makes every so many steps, so that a Ctrl-C (or any signal
// whose handler raises) stops a call within a small fraction of a second,
// as it stops the host's own loops.
//
// Loops in runtime, geometry and the subsystems' bodies, which hold the
// interpreter, count their steps with core::step as the cores do; the check
// runs the handlers of the signals that came (Python code, which may change
// what the loop reads) and raises whatever a handler raised, as PyErrorSet.
#pragma once
#include "core/interrupt.h"

namespace runtime {

// Installs the check for the cores (start-up, before any class exists).
void install_interrupt_check();

}  // namespace runtime
