// NumPy's floating-point error state set for one step of the module's own
// and set back on every path: what `with numpy.errstate(**options):` does
// around that step, in one place for every step that needs it (the copies
// of spatial/wkb_copy.h, the unions of check/self_nodes.h, the buffer
// shortcut).
//
// With NumPy 2 the state is a context variable, set and set back as
// numpy.errstate sets it, with NumPy's own variable and state maker
// (compat::numpy_error_state): leaving runs no Python code and cannot fail.
// A NumPy that keeps its state otherwise is asked through numpy.errstate
// itself, as imported at start-up, entered and left as a with statement
// enters and leaves it.
//
// Use:
//     Ref copy = with_numpy_errstate(consts::all_ignored, [&] { return call(...); });
#pragma once
#include "runtime/errors.h"

namespace runtime::numpy_errstate {

// Finds NumPy's error state and numpy.errstate; at start-up. numpy.errstate
// missing fails the import.
void capture();

// The state numpy.errstate(**options) sets, made now from the state in
// force, to enter later (with_made_state); null where NumPy keeps its state
// otherwise.
Ref made(PyObject* options);

// NumPy's modes now, as numpy.geterr gives them (a dictionary naming the
// handling of "divide", "over", "under" and "invalid"), read with NumPy's
// own function; null where NumPy keeps its state otherwise.
Ref modes();

// One state entered: a token of the context variable, or the entered
// numpy.errstate.
struct Entered {
    Ref token;
    Ref manager;
};
Entered enter(PyObject* options);
Entered enter_made(PyObject* state);
// Sets the state back; PyErrorSet where that fails (numpy.errstate's own
// leaving, which runs Python code).
void leave(Entered& entered);
// Sets the state back after the step failed, its error set: that error
// stands, or, where leaving fails too, leaving's error with the step's as
// its context (as a with statement gives them).
void leave_failed(Entered& entered) noexcept;

// step() inside `entered`, which is left on every path.
template <class F>
Ref inside(Entered entered, F&& step) {
    Ref result;
    try {
        result = python_error_of(step);
    } catch (const PyErrorSet&) {
        leave_failed(entered);
        throw;
    }
    leave(entered);
    return result;
}

}  // namespace runtime::numpy_errstate

// step() (which returns a Ref) inside numpy.errstate(**options), `options`
// a dictionary.
template <class F>
Ref with_numpy_errstate(PyObject* options, F&& step) {
    namespace ne = runtime::numpy_errstate;
    return ne::inside(ne::enter(options), step);
}

// step() inside a state made earlier by numpy_errstate::made.
template <class F>
Ref with_made_numpy_errstate(PyObject* state, F&& step) {
    namespace ne = runtime::numpy_errstate;
    return ne::inside(ne::enter_made(state), step);
}
