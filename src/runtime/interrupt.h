// CPython's side of core/interrupt.h: the check that a long loop of the
// module's own makes every so many steps, so that a Ctrl-C (or any signal
// whose handler raises) stops a call within a small fraction of a second,
// as it stops CPython's own loops.
//
// The check runs the handlers of the signals that came (Python code, which
// may change what a loop reads: see core/interrupt.h for the two kinds of
// step) and throws whatever a handler raised as HandlerRaised (runtime/ref.h),
// which no region of the module restates as its own error.
#pragma once
#include "core/interrupt.h"

namespace runtime {

// Installs the check for the cores (start-up, before any class exists).
void install_interrupt_check();

}  // namespace runtime
