// See interrupt.h.
#include "runtime/interrupt.h"

#include "runtime/compat.h"

namespace runtime {
namespace {

// Runs the handlers of the signals that came since the last check (only in
// the main thread; elsewhere it returns at once); a handler that raised
// leaves its error set.
void check_signals() {
    if (compat::run_signal_handlers() < 0) throw HandlerRaised{};
}

}  // namespace

void install_interrupt_check() { core::interrupt_check = check_signals; }

}  // namespace runtime
