// Owning and borrowing handles for Python references, and the error protocol.
//
// Ownership rules (every body follows them; no bare Py_INCREF/Py_DECREF there):
//  * Ref owns exactly one strong reference or nothing.
//      Ref::steal(p)  adopts a reference the caller already owns (a "new
//                     reference" returned by the C API);
//      Ref::newref(p) takes a fresh reference to a borrowed pointer;
//      release()      hands the reference to the caller (e.g. as a result);
//      get()          lends the pointer; the Ref keeps ownership.
//  * A borrowed PyObject* is only valid while its owner is alive and unchanged:
//    never keep one across a call back into Python (float(), repr(), a
//    subclass override, cls.loads), which may rewrite the container it came
//    from. Take a Ref first.
//  * PyErrorSet is thrown when a Python exception is already set. `take` and
//    `require` turn a failed C-API call into it; entry points catch it and
//    return NULL or -1. A handler's error at a step is HandlerRaised, one of
//    its kind; rethrow with `throw;` so that it stays one.
#pragma once
#define PY_SSIZE_T_CLEAN
#include <Python.h>
#include <cstddef>
#include <initializer_list>
#include <utility>

struct PyErrorSet {};
// The error a signal handler raised at a step of the interruption count
// (runtime/interrupt.h), set as the handler raised it: a region that
// restates errors as the module's own lets it pass (runtime/errors.h).
struct HandlerRaised : PyErrorSet {};

// A failed C-API call (NULL result, error set) becomes PyErrorSet.
inline PyObject* require(PyObject* p) {
    if (!p) throw PyErrorSet{};
    return p;
}
inline int require(int rc) {
    if (rc < 0) throw PyErrorSet{};
    return rc;
}
// A return value of -1 with an error set (PyFloat_AsDouble, PyLong_AsLong, ...).
inline double require_double(double v) {
    if (v == -1.0 && PyErr_Occurred()) throw PyErrorSet{};
    return v;
}
inline long long require_ll(long long v) {
    if (v == -1 && PyErr_Occurred()) throw PyErrorSet{};
    return v;
}

class Ref {
public:
    Ref() noexcept = default;
    static Ref steal(PyObject* p) noexcept { Ref r; r.p_ = p; return r; }
    static Ref newref(PyObject* p) noexcept { Py_XINCREF(p); return steal(p); }
    Ref(const Ref& o) noexcept : p_(o.p_) { Py_XINCREF(p_); }
    Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    Ref& operator=(Ref o) noexcept { std::swap(p_, o.p_); return *this; }
    ~Ref() { Py_XDECREF(p_); }

    PyObject* get() const noexcept { return p_; }
    PyObject* release() noexcept { return std::exchange(p_, nullptr); }
    void reset() noexcept { Py_CLEAR(p_); }
    explicit operator bool() const noexcept { return p_ != nullptr; }

private:
    PyObject* p_ = nullptr;
};

// A new reference from a C-API call, checked: throws PyErrorSet on NULL.
inline Ref take(PyObject* p) { return Ref::steal(require(p)); }

// obj.<name> for a name given as C text (for what start-up reads once).
inline Ref attribute(PyObject* obj, const char* name) { return take(PyObject_GetAttrString(obj, name)); }

// obj.<name>() and obj.<name>(arg), looked up on the object and called as the
// host calls a method.
inline Ref call_method(PyObject* obj, PyObject* name) { return take(PyObject_CallMethodNoArgs(obj, name)); }
inline Ref call_method(PyObject* obj, PyObject* name, PyObject* arg) {
    return take(PyObject_CallMethodOneArg(obj, name, arg));
}

// After a failed call whose error the caller expects and answers itself: an
// error of one of the `expected` kinds is cleared; any other (an
// interruption, MemoryError) is thrown on.
inline void clear_expected(std::initializer_list<PyObject*> expected) {
    for (PyObject* kind : expected)
        if (PyErr_ExceptionMatches(kind)) return PyErr_Clear();
    throw PyErrorSet{};
}

// Sets `type` with a formatted message and throws.
[[noreturn]] void raise(PyObject* type, const char* fmt, ...);
// The module's "value it cannot use" error: the base Exception, one line.
[[noreturn]] void raise_exception(const char* fmt, ...);

// Whether the running thread's C stack is nearly used up (stack_floor.cpp).
bool stack_nearly_full();
// The bytes of the running thread's C stack below the running frame; -1 when
// the frame is on a stack of unknown bounds (a coroutine library's).
std::ptrdiff_t stack_room();
// Sets RecursionError as CPython words it, with `where` appended, and throws.
[[noreturn]] void raise_stack_exhausted(const char* where);

// Guard for recursion over caller data: hostile nesting raises RecursionError.
// CPython's depth count alone assumes a large stack; a thread started with a
// small one (threading.stack_size) runs out of stack long before it, so the
// room left on the C stack is checked as well.
class RecursionGuard {
public:
    explicit RecursionGuard(const char* where) {
        if (stack_nearly_full()) raise_stack_exhausted(where);
        if (Py_EnterRecursiveCall(where)) throw PyErrorSet{};
    }
    ~RecursionGuard() { Py_LeaveRecursiveCall(); }
    RecursionGuard(const RecursionGuard&) = delete;
    RecursionGuard& operator=(const RecursionGuard&) = delete;
};
