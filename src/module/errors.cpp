// One home for turning failures into the host's exceptions.
#include "module/errors.h"

#include <cstdarg>

// Formats the message into a pending exception of `type`, then throws PyErrorSet, so the enclosing
// `guarded` returns its fail value without setting a second error; it never returns normally.
void raise(PyObject* type, const char* fmt, ...) {
    va_list va;
    va_start(va, fmt);
    PyErr_FormatV(type, fmt, va);
    va_end(va);
    throw PyErrorSet{};
}

void raise_exception(const char* fmt, ...) {
    va_list va;
    va_start(va, fmt);
    PyErr_FormatV(PyExc_Exception, fmt, va);
    va_end(va);
    throw PyErrorSet{};
}

// Maps each MathErrc code to the exception type and message that the host's own float arithmetic
// gives. For example, div_zero becomes ZeroDivisionError("float division by zero").
void set_math_error(const hm::MathError& e) {
    switch (e.code) {
    case hm::MathErrc::domain:
        PyErr_SetString(PyExc_ValueError, "math domain error");
        break;
    case hm::MathErrc::range:
        PyErr_SetString(PyExc_OverflowError, "math range error");
        break;
    case hm::MathErrc::div_zero:
        PyErr_SetString(PyExc_ZeroDivisionError, "float division by zero");
        break;
    case hm::MathErrc::floordiv_zero:
        PyErr_SetString(PyExc_ZeroDivisionError, "float floor division by zero");
        break;
    case hm::MathErrc::mod_zero:
        PyErr_SetString(PyExc_ZeroDivisionError, "float modulo");
        break;
    case hm::MathErrc::int_infinity:
        PyErr_SetString(PyExc_OverflowError, "cannot convert float infinity to integer");
        break;
    case hm::MathErrc::int_nan:
        PyErr_SetString(PyExc_ValueError, "cannot convert float NaN to integer");
        break;
    }
}

// A std::bad_alloc becomes MemoryError. Any other std::exception becomes SystemError carrying its
// what() text.
void set_cpp_error(const std::exception& e) {
    if (dynamic_cast<const std::bad_alloc*>(&e)) {
        PyErr_NoMemory();
    } else {
        PyErr_Format(PyExc_SystemError, "internal error: %s", e.what());
    }
}

// Used outside `guarded`: the error is set first, then the throw makes the caller's `guarded` pass
// it through untouched.
[[noreturn]] void raise_math_error(const hm::MathError& e) {
    set_math_error(e);
    throw PyErrorSet{};
}
