// How a long loop of the module's own gives CPython a chance to stop it.
//
// A core knows nothing of CPython: its check for a pending interruption (a
// Ctrl-C, or any signal whose handler raised) is installed here at start-up
// as a plain function, which throws when a handler raised. A loop whose
// total grows with its input counts its steps, and every kSteps steps
// CPython is asked, so that a pending interruption is seen within a small
// fraction of a second while the count costs one decrement per step.
//
// Every loop counts on one count. The loops of one call nest (the vertices
// of each of many short rings, the members of a long collection of points),
// and a count of each loop's own would let an inner loop of few steps, run
// again and again, never ask. CPython's lock is held wherever a loop counts
// (its check needs it), so the one count is never touched by two threads at
// once.
//
// Asking runs the signal handlers, which are Python code: they may change
// any list a caller handed in, or read any object through the collector.
// So there are two kinds of step:
//  * step() for a loop over the module's own C++ data (vectors, a buffer it
//    holds), which no Python code can reach;
//  * asked_at_step(), whose answer a loop over Python objects must use: after
//    a step that asked, what the loop holds borrowed may be gone, and the
//    loop (and every loop around it) reads lengths and items again. Most
//    such loops are runtime::ListItems (runtime/list_items.h), which does
//    that by itself.
// Whatever a loop holds is released as a throw unwinds it.
//
// Plain C++ (no Python.h).
#pragma once
#include <cstddef>
#include <cstdint>

namespace core {

// Installed once at start-up by runtime/interrupt.cpp; nullptr (nothing
// asked) until then, as in a core's own tests.
inline void (*interrupt_check)() = nullptr;

// Steps between two checks: small enough that the costliest step any loop
// counts (a few hundred nanoseconds of arithmetic or one new list) keeps the
// wait well under a tenth of a second, large enough that the check's own
// cost vanishes. A step that does the work of many counts as many.
inline constexpr std::uint32_t kSteps = 1u << 12;

// The steps left before the next check, shared by every loop.
inline std::uint32_t steps_left = kSteps;

// How many times CPython was asked: a loop or a cache that keeps what it
// read of Python objects compares this number to tell whether any step,
// its own or a nested loop's, may have run Python code since.
inline std::uint64_t times_asked = 0;

// Asks CPython at once.
inline void check_interrupt() {
    ++times_asked;
    if (interrupt_check) interrupt_check();
}

// The check at the end of a count, a call apart from the loops: a step
// built into a loop is a decrement and a test.
[[gnu::cold, gnu::noinline]] inline void ask_host() {
    steps_left = kSteps;
    check_interrupt();
}

// Whether the next step of `weight` asks CPython: for a loop that leaves
// what it writes in a caller's list whole before Python code may look.
[[gnu::always_inline]] inline bool next_step_asks(std::uint32_t weight = 1) { return steps_left <= weight; }

// One step of a loop over Python objects: true when CPython was asked
// (and let the loop go on), after which the loop reads again what it holds
// borrowed.
[[nodiscard, gnu::always_inline]] inline bool asked_at_step(std::uint32_t weight = 1) {
    if (steps_left > weight) {
        steps_left -= weight;
        return false;
    }
    ask_host();
    return true;
}

// One step of a loop over the module's own data; every kSteps-th asks
// CPython. `weight` counts a step that does the work of several.
[[gnu::always_inline]] inline void step(std::uint32_t weight = 1) { (void)asked_at_step(weight); }

// Items per step of a loop whose item costs a few nanoseconds: one step of
// the block's weight, so that the count (a decrement kept in memory, which
// the next item's must wait for) costs nothing beside the items.
inline constexpr std::size_t kBlock = 256;

// The step of a cheap loop over the module's own data at its item i: one
// step of kBlock's weight at every kBlock-th item (0, kBlock, ...), none at
// the others.
[[gnu::always_inline]] inline void block_step(std::size_t i) {
    if (i % kBlock == 0) step(static_cast<std::uint32_t>(kBlock));
}

}  // namespace core
