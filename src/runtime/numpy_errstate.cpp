// NumPy's floating-point error state for one step; see numpy_errstate.h.
#include "runtime/numpy_errstate.h"

#include "runtime/compat.h"

#include <cfenv>
#include <utility>

namespace runtime::numpy_errstate {
namespace {

// Kept for the life of the process (never released, so nothing is left to
// release after the interpreter has gone).
const compat::NumpyErrorState* g_state = nullptr;  // NumPy 2's variable and functions, when it has them
PyObject* g_errstate = nullptr;                     // numpy.errstate, as imported at start-up (strong)

// Sets back what `e` entered; false, with the error set, where that fails.
bool left(Entered& e) {
    if (e.token) return PyContextVar_Reset(g_state->variable.get(), std::exchange(e.token, Ref()).get()) == 0;
    Ref manager = std::exchange(e.manager, Ref());
    Ref done = Ref::steal(PyObject_CallMethod(manager.get(), "__exit__", "OOO", Py_None, Py_None, Py_None));
    return static_cast<bool>(done);
}

}  // namespace

void capture() {
    if (g_errstate) return;
    compat::NumpyErrorState state = compat::numpy_error_state();
    Ref numpy = take(PyImport_ImportModule("numpy"));
    g_errstate = attribute(numpy.get(), "errstate").release();
    if (state.variable) g_state = new compat::NumpyErrorState(std::move(state));
}

Ref made(PyObject* options) {
    if (!g_state) return Ref();
    return take(PyObject_VectorcallDict(g_state->make.get(), nullptr, 0, options));
}

Ref modes() {
    if (!g_state) return Ref();
    return take(PyObject_CallNoArgs(g_state->read.get()));
}

bool acts_on(int raised) {
    // The exceptions NumPy checks after a loop, with the names numpy.geterr
    // gives them.
    constexpr std::pair<int, const char*> kExceptions[] = {
        {FE_DIVBYZERO, "divide"}, {FE_OVERFLOW, "over"}, {FE_UNDERFLOW, "under"}, {FE_INVALID, "invalid"}};
    if (raised == 0) return false;
    Ref state = modes();
    if (!state || !PyDict_CheckExact(state.get())) return true;
    for (const auto& [flag, name] : kExceptions) {
        if (!(raised & flag)) continue;
        PyObject* mode = PyDict_GetItemString(state.get(), name);
        if (!mode || !PyUnicode_CheckExact(mode) || PyUnicode_CompareWithASCIIString(mode, "ignore") != 0) return true;
    }
    return false;
}

Entered enter_made(PyObject* state) { return {take(PyContextVar_Set(g_state->variable.get(), state)), Ref()}; }

Entered enter(PyObject* options) {
    if (g_state) return enter_made(made(options).get());
    Ref manager = take(PyObject_VectorcallDict(g_errstate, nullptr, 0, options));
    take(PyObject_CallMethod(manager.get(), "__enter__", nullptr));
    return {Ref(), std::move(manager)};
}

void leave(Entered& entered) {
    if (!left(entered)) throw PyErrorSet{};
}

void leave_failed(Entered& entered) noexcept {
    Ref failed = Ref::steal(PyErr_GetRaisedException());
    if (left(entered)) return PyErr_SetRaisedException(failed.release());
    Ref leaving = Ref::steal(PyErr_GetRaisedException());
    PyException_SetContext(leaving.get(), failed.release());
    PyErr_SetRaisedException(leaving.release());
}

}  // namespace runtime::numpy_errstate
