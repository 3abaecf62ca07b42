// Binding a call against a method record, before its body runs: arity,
// keywords, real-number conversion, exact-type tests; and the result test
// after it. The messages are the host's own argument-parsing messages.
#include "runtime/errors.h"
#include "runtime/function.h"
#include "runtime/messages.h"

namespace {

// The arity error. `qualifier` is "exactly", "at least" or "at most".
[[noreturn]] void arity_error(FunctionObject* f, const char* qualifier, Py_ssize_t expected, Py_ssize_t given) {
    raise(PyExc_TypeError, "%.200s() takes %.8s %zd positional argument%.1s (%zd given)",
          PyUnicode_AsUTF8(f->name), qualifier, expected, expected == 1 ? "" : "s", given);
}

const char* too_few(FunctionObject* f) { return f->min_args == f->max_args ? "exactly" : "at least"; }
const char* too_many(FunctionObject* f) { return f->min_args == f->max_args ? "exactly" : "at most"; }

bool same_name(PyObject* a, PyObject* b) {
    if (a == b) return true;
    if (!PyUnicode_Check(b)) return false;
    int eq = PyUnicode_Compare(a, b);
    if (eq == -1 && PyErr_Occurred()) throw PyErrorSet{};
    return eq == 0;
}

// Index of the keyword that is the object `name`, or -1.
Py_ssize_t find_keyword_object(PyObject* kwnames, Py_ssize_t nkw, PyObject* name) {
    for (Py_ssize_t j = 0; j < nkw; ++j)
        if (PyTuple_GET_ITEM(kwnames, j) == name) return j;
    return -1;
}

// Index of the keyword whose text is `name`'s, or -1.
Py_ssize_t find_keyword_text(PyObject* kwnames, Py_ssize_t nkw, PyObject* name) {
    for (Py_ssize_t j = 0; j < nkw; ++j)
        if (same_name(name, PyTuple_GET_ITEM(kwnames, j))) return j;
    return -1;
}

// Some keyword was taken by no parameter: report the first offender.
[[noreturn]] void bad_keyword(FunctionObject* f, PyObject* kwnames, Py_ssize_t nkw, Py_ssize_t nargs) {
    const char* fname = PyUnicode_AsUTF8(f->name);
    for (Py_ssize_t j = 0; j < nkw; ++j) {
        PyObject* key = PyTuple_GET_ITEM(kwnames, j);
        if (!PyUnicode_Check(key)) raise(PyExc_TypeError, "%.200s() keywords must be strings", fname);
        Py_ssize_t slot = -1;
        for (Py_ssize_t i = 0; i < f->max_args && slot < 0; ++i)
            if (same_name(f->slot_names[i], key)) slot = i;
        if (slot < 0) raise(PyExc_TypeError, "%s() got an unexpected keyword argument '%U'", fname, key);
        if (slot < nargs) raise(PyExc_TypeError, "%s() got multiple values for keyword argument '%U'", fname, key);
    }
    // Unreachable with a well-formed call; keep the host's generic message.
    raise(PyExc_TypeError, "%s() got an unexpected keyword argument", fname);
}

void bind_slots(FunctionObject* f, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames, PyObject** slots) {
    Py_ssize_t nkw = kwnames ? PyTuple_GET_SIZE(kwnames) : 0;
    if (nkw == 0) {
        if (nargs < f->min_args) arity_error(f, too_few(f), f->min_args, nargs);
        if (nargs > f->max_args) arity_error(f, too_many(f), f->max_args, nargs);
        for (Py_ssize_t i = 0; i < nargs; ++i) slots[i] = args[i];
        for (Py_ssize_t i = nargs; i < f->max_args; ++i) slots[i] = f->slot_defaults[i];
        return;
    }
    if (nargs > f->max_args) arity_error(f, too_many(f), f->max_args, nargs);
    for (Py_ssize_t i = 0; i < nargs; ++i) slots[i] = args[i];
    // A compiled call's keywords are the interned parameter names, found by
    // identity in a first pass. Texts are compared only for the slots left
    // open while some keyword is still unclaimed: the parameter names are
    // distinct, so a keyword that one slot has claimed names no other. Each
    // slot gets the keyword, and the first missing one the arity error, that
    // a search by identity and then by text, slot by slot, would give.
    Py_ssize_t used = 0;
    for (Py_ssize_t i = nargs; i < f->max_args; ++i) {
        Py_ssize_t j = find_keyword_object(kwnames, nkw, f->slot_names[i]);
        slots[i] = j >= 0 ? args[nargs + j] : nullptr;
        used += j >= 0;
    }
    for (Py_ssize_t i = nargs; i < f->max_args; ++i) {
        if (slots[i]) continue;
        Py_ssize_t j = used < nkw ? find_keyword_text(kwnames, nkw, f->slot_names[i]) : -1;
        if (j >= 0) {
            slots[i] = args[nargs + j];
            ++used;
        } else if (!f->slot_defaults[i]) {
            arity_error(f, too_few(f), f->min_args, i);
        } else {
            slots[i] = f->slot_defaults[i];
        }
    }
    if (used < nkw) bad_keyword(f, kwnames, nkw, nargs);
}

const char* expected_name(Check c) {
    switch (c) {
    case Check::exact_int: return "int";
    case Check::exact_float: return "float";
    case Check::exact_str: return "str";
    case Check::exact_list: return "list";
    case Check::exact_dict: return "dict";
    default: return "object";
    }
}

bool exact_type_ok(Check c, PyObject* v) {
    switch (c) {
    case Check::exact_int: return PyLong_CheckExact(v);
    case Check::exact_float: return PyFloat_CheckExact(v);
    case Check::exact_str: return PyUnicode_CheckExact(v);
    case Check::exact_list: return PyList_CheckExact(v);
    case Check::exact_dict: return PyDict_CheckExact(v);
    default: return true;
    }
}

void convert_and_test(FunctionObject* f, Args& a) {
    Py_ssize_t n = f->rec->nparams;
    for (Py_ssize_t i = 0; i < n; ++i) {  // conversions come first, in order
        if (f->checks[i] != Check::real) continue;
        PyObject* v = a.obj[i];
        a.num[i] = PyFloat_CheckExact(v) ? PyFloat_AS_DOUBLE(v) : require_double(PyFloat_AsDouble(v));
    }
    for (Py_ssize_t i = 0; i < n; ++i) {
        Check c = f->checks[i];
        if (c == Check::none || c == Check::real) continue;
        PyObject* v = a.obj[i];
        if (exact_type_ok(c, v) || (v == Py_None && f->default_none[i])) continue;
        raise(PyExc_TypeError, "Argument '%.200s' has incorrect type (expected %.200s, got %.200s)",
              f->rec->params[i].name, expected_name(c), Py_TYPE(v)->tp_name);
    }
}

// The result held to its method's ResultKind after the body.
PyObject* test_result(FunctionObject* f, PyObject* r) {
    if (!r || r == Py_None || f->result_kind == ResultKind::untested) return r;
    bool ok = false;
    const char* expected = "";
    switch (f->result_kind) {
    case ResultKind::untested: return r;
    case ResultKind::dict: ok = PyDict_CheckExact(r); expected = "dict"; break;
    case ResultKind::list: ok = PyList_CheckExact(r); expected = "list"; break;
    case ResultKind::str: ok = PyUnicode_CheckExact(r); expected = "unicode"; break;
    case ResultKind::integer: ok = PyLong_CheckExact(r); expected = "int"; break;
    }
    if (ok) return r;
    msg::set_expected(expected, r);
    Py_DECREF(r);
    return nullptr;
}

}  // namespace

// A body that calls back into Python (a subclass's override, cls.loads)
// may be entered again from there, body and override taking turns on the C
// stack with nothing of the module's own in between: every call therefore
// checks the room left on the stack first.
PyObject* function_call(FunctionObject* f, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    PyObject* r = guarded<PyObject*>(nullptr, [&]() -> PyObject* {
        if (stack_nearly_full()) raise_stack_exhausted(" while calling a Python object");
        PyObject* slots[kMaxParams + 1];
        bind_slots(f, args, nargs, kwnames, slots);
        Args a;
        a.rec = f->rec;
        a.self = f->implicit ? slots[0] : nullptr;
        for (std::size_t i = 0; i < f->rec->nparams; ++i) a.obj[i] = slots[f->implicit + i];
        convert_and_test(f, a);
        return f->rec->body(a);
    });
    return test_result(f, r);
}
