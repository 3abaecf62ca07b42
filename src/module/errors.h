// Error translation at the boundary: a Python error already set
// (PyErrorSet), a core's arithmetic error (core::hm::MathError) and C++ failures
// all end as a Python exception at each entry point.
#pragma once
#include "core/hostmath.h"
#include "module/ref.h"

#include <exception>
#include <new>

void set_math_error(const core::hm::MathError& e);
void set_cpp_error(const std::exception& e);
void set_unknown_error();

// Runs f(); any failure becomes a set Python error and `fail` is returned.
// The one place where entry points catch.
template <class R, class F>
R guarded(R fail, F&& f) noexcept {
    try {
        return f();
    } catch (const PyErrorSet&) {
    } catch (const core::hm::MathError& e) {
        set_math_error(e);
    } catch (const std::exception& e) {
        set_cpp_error(e);
    } catch (...) {
        set_unknown_error();
    }
    return fail;
}
