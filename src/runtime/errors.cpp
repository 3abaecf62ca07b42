// One home for turning failures into the host's exceptions.
#include "runtime/errors.h"

#include "core/hostmath.h"
#include "core/range.h"
#include "runtime/messages.h"

#include <cerrno>
#include <cstdarg>
#include <new>
#include <stdexcept>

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

namespace {

// The host's exception and message for each arithmetic failure.
void set_math_error(const core::hm::MathError& e) {
    if (e.code == core::hm::MathErrc::power_overflow) {  // the host's float power reports it through errno
        errno = ERANGE;
        PyErr_SetFromErrno(PyExc_OverflowError);
        return;
    }
    struct Entry {
        core::hm::MathErrc code;
        PyObject** type;
        const char* message;
    };
    static const Entry table[] = {
        {core::hm::MathErrc::domain, &PyExc_ValueError, "math domain error"},
        {core::hm::MathErrc::range, &PyExc_OverflowError, "math range error"},
        {core::hm::MathErrc::div_zero, &PyExc_ZeroDivisionError, "float division by zero"},
        {core::hm::MathErrc::floordiv_zero, &PyExc_ZeroDivisionError, "float floor division by zero"},
        {core::hm::MathErrc::mod_zero, &PyExc_ZeroDivisionError, "float modulo"},
        {core::hm::MathErrc::int_infinity, &PyExc_OverflowError, "cannot convert float infinity to integer"},
        {core::hm::MathErrc::int_nan, &PyExc_ValueError, "cannot convert float NaN to integer"},
    };
    for (const Entry& entry : table) {
        if (entry.code == e.code) {
            PyErr_SetString(*entry.type, entry.message);
            return;
        }
    }
    PyErr_SetString(PyExc_SystemError, "unknown arithmetic error");
}

// No text of the C++ library reaches Python. A size that cannot be
// allocated (a reserve for the length a caller's __len__ claims, beyond
// what memory or the container can hold) is MemoryError, as a list of that
// length would give; anything else is an internal error.
void set_cpp_error(const std::exception& e) {
    if (dynamic_cast<const std::bad_alloc*>(&e) || dynamic_cast<const std::length_error*>(&e)) {
        PyErr_NoMemory();
    } else {
        PyErr_SetString(PyExc_SystemError, "internal error");
    }
}

// The message msg::check_between gives the same value in a body.
void set_range_fault(const core::RangeFault& f) {
    try {
        msg::not_between(f.name, f.value, f.limit);
    } catch (const PyErrorSet&) {
    }
}

}  // namespace

void set_current_error() noexcept {
    try {
        throw;
    } catch (const PyErrorSet&) {
    } catch (const core::RangeFault& f) {
        set_range_fault(f);
    } catch (const core::hm::MathError& e) {
        set_math_error(e);
    } catch (const std::exception& e) {
        set_cpp_error(e);
    } catch (...) {
        PyErr_SetString(PyExc_SystemError, "internal error");
    }
}
