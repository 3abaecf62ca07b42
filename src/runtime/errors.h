// Error translation at the boundary: a Python error already set
// (PyErrorSet), a core's fault (core::RangeFault, core::hm::MathError) and
// C++ failures all end as a Python exception at each entry point.
#pragma once
#include "runtime/ref.h"

#include <initializer_list>

// Sets the Python exception for the C++ exception being handled, whatever
// its kind: PyErrorSet (already set), core::RangeFault (a core's value out of
// range), core::hm::MathError (a core's arithmetic error), std::exception (the
// C++ library's failures and the module's internal faults) or anything else.
// Called only from a catch block. The one mapping from C++ failures to the
// exceptions of CPython.
void set_current_error() noexcept;

// Runs f(); any failure becomes a set Python error and `fail` is returned.
// The one place where entry points catch.
template <class R, class F>
R guarded(R fail, F&& f) noexcept {
    try {
        return f();
    } catch (const PyErrorSet&) {  // already set: the common case, without a rethrow
    } catch (...) {
        set_current_error();
    }
    return fail;
}

// Runs f(); any failure is set as the Python error and thrown on as
// PyErrorSet, for a body that restates the error before it leaves.
template <class F>
auto python_error_of(F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const PyErrorSet&) {  // already set; a HandlerRaised stays one
        throw;
    } catch (...) {
        set_current_error();
    }
    throw PyErrorSet{};
}

// Runs f(); a failure of it becomes a set Python error, which `restate()`
// replaces with the module's own and throws, except the error a signal
// handler raised at a step of the interruption count: that one reaches the
// caller as the handler raised it.
template <class F, class Restate>
auto restating(F&& f, Restate&& restate) -> decltype(f()) {
    try {
        return python_error_of(f);
    } catch (const HandlerRaised&) {
        throw;
    } catch (const PyErrorSet&) {
        restate();
    }
    throw PyErrorSet{};  // restate() throws; kept for a restate that returns
}

// Runs f(), which reads at start-up what a direct road of the module needs
// (another package's functions, types, constants). Where the read fails with
// an error of one of the `expected` kinds (what another version of the
// package gives: a module or a name missing, a value of another form), the
// error is cleared and the road stays closed: `fail` is returned, and every
// call goes the ordinary way. Any other error (an interruption, MemoryError)
// is thrown on, and fails the import.
template <class R, class F>
R captured_or(R fail, std::initializer_list<PyObject*> expected, F&& f) {
    try {
        return f();
    } catch (const PyErrorSet&) {
        clear_expected(expected);
    }
    return fail;
}
