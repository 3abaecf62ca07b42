// The module's generator type; see generator.h.
#include "runtime/generator.h"

#include "runtime/errors.h"
#include "runtime/type_slots.h"

#include <utility>

namespace {

// running is true only while a step is in progress, to refuse re-entry. started becomes true at
// the first step and is read by send.
struct GeneratorObject {
    PyObject_HEAD
    GenBody* body;      // nullptr once finished
    bool started;
    bool running;
    PyObject* name;
    PyObject* qualname;
};

GeneratorObject* as_gen(PyObject* o) { return reinterpret_cast<GeneratorObject*>(o); }

// The body is taken from the generator before it is freed: freeing it
// releases the caller's objects it holds, whose finalizers may come back to
// the generator (next, close), which must find it finished.
void finish(GeneratorObject* g) {
    // The pointer is nulled before delete runs, so re-entry during the delete finds the generator
    // finished.
    delete std::exchange(g->body, nullptr);
}

int gen_traverse(PyObject* self, visitproc visit, void* arg) {
    GeneratorObject* g = as_gen(self);
    // A finished generator holds nothing to visit.
    return g->body ? g->body->traverse(visit, arg) : 0;
}

int gen_clear(PyObject* self) {
    GeneratorObject* g = as_gen(self);
    // A running body is left in place, since deleting it under its own next() would free what that
    // call is using.
    if (!g->running) finish(g);
    return 0;
}

void gen_dealloc(PyObject* self) {
    GeneratorObject* g = as_gen(self);
    // Untracks first, so the collector cannot traverse the object while its body is being freed.
    PyObject_GC_UnTrack(self);
    finish(g);
    Py_CLEAR(g->name);
    Py_CLEAR(g->qualname);
    Py_TYPE(self)->tp_free(self);
}

// A generator re-entered from its own step (through code its body calls)
// must not touch the body that is running.
bool refuse_if_running(GeneratorObject* g) {
    if (!g->running) return false;
    PyErr_SetString(PyExc_ValueError, "generator already executing");
    return true;
}

// One step; nullptr without an error set means exhausted.
PyObject* gen_step(GeneratorObject* g) {
    // Returns null with no error, so tp_iternext reports exhaustion and send turns it into
    // StopIteration.
    if (!g->body) return nullptr;
    if (refuse_if_running(g)) return nullptr;
    g->started = true;
    g->running = true;
    // guarded gives nullptr both when next() throws and when it returns an empty Ref; the two
    // differ only by whether an error is set.
    PyObject* item = guarded<PyObject*>(nullptr, [&] { return g->body->next().release(); });
    g->running = false;
    // After an error or the end, every later step reports exhaustion, as the host's generators do.
    if (!item) finish(g);  // an exception or the end: the generator is done
    return item;
}

PyObject* gen_iternext(PyObject* self) { return gen_step(as_gen(self)); }

PyObject* gen_send(PyObject* self, PyObject* value) {
    GeneratorObject* g = as_gen(self);
    // send(5) before the first step raises TypeError, while send(None) acts like next(). A
    // finished generator skips this test and raises StopIteration.
    if (!g->started && g->body && value != Py_None) {
        PyErr_SetString(PyExc_TypeError, "can't send non-None value to a just-started generator");
        return nullptr;
    }
    PyObject* item = gen_step(g);
    // The caller of send expects an exception rather than a silent null, so exhaustion is raised
    // as StopIteration.
    if (!item && !PyErr_Occurred()) PyErr_SetNone(PyExc_StopIteration);
    return item;
}

// The body has no handler of its own, so a thrown exception ends the
// generator and propagates to the caller, as it would from a plain
// generator function.
PyObject* gen_throw(PyObject* self, PyObject* const* args, Py_ssize_t nargs) {
    if (refuse_if_running(as_gen(self))) return nullptr;
    if (nargs < 1 || nargs > 3) {
        PyErr_Format(PyExc_TypeError, "throw expected at least 1 argument, got %zd", nargs);
        return nullptr;
    }
    PyObject* typ = args[0];
    PyObject* val = nargs > 1 ? args[1] : Py_None;
    PyObject* tb = nargs > 2 ? args[2] : Py_None;
    if (tb != Py_None && !PyTraceBack_Check(tb)) {
        PyErr_SetString(PyExc_TypeError, "throw() third argument must be a traceback object");
        return nullptr;
    }
    Ref exc;
    // A class argument is used as is when val is already an instance of it. Otherwise it is
    // called: throw(ValueError, "x") raises ValueError("x").
    if (PyExceptionClass_Check(typ)) {
        exc = (val != Py_None && PyObject_TypeCheck(val, reinterpret_cast<PyTypeObject*>(typ)))
                  ? Ref::newref(val)
                  : Ref::steal(val == Py_None ? PyObject_CallNoArgs(typ) : PyObject_CallOneArg(typ, val));
        if (!exc) return nullptr;
        if (!PyExceptionInstance_Check(exc.get())) {
            PyErr_Format(PyExc_TypeError, "calling %R should have returned an instance of BaseException, not %s",
                         typ, Py_TYPE(exc.get())->tp_name);
            return nullptr;
        }
    } else if (PyExceptionInstance_Check(typ)) {
        // An exception instance can only come alone, since a separate value would have nowhere to
        // go.
        if (val != Py_None) {
            PyErr_SetString(PyExc_TypeError, "instance exception may not have a separate value");
            return nullptr;
        }
        exc = Ref::newref(typ);
    } else {
        PyErr_Format(PyExc_TypeError, "exceptions must be classes or instances deriving from BaseException, not %s",
                     Py_TYPE(typ)->tp_name);
        return nullptr;
    }
    // The traceback is attached before anything is freed; if this fails, the generator stays
    // unfinished.
    if (tb != Py_None && PyException_SetTraceback(exc.get(), tb) < 0) return nullptr;
    // The body is freed before the exception is set, so finalizers its release runs do not find
    // that exception pending.
    finish(as_gen(self));
    PyErr_SetRaisedException(exc.release());
    return nullptr;
}

PyObject* gen_close(PyObject* self, PyObject*) {
    // Closing just drops the body, so closing a finished generator again returns None with no
    // effect.
    if (refuse_if_running(as_gen(self))) return nullptr;
    finish(as_gen(self));
    Py_RETURN_NONE;
}

PyObject* gen_repr(PyObject* self) {
    return PyUnicode_FromFormat("<generator object %U at %p>", as_gen(self)->qualname, self);
}

PyObject* get_name(PyObject* self, void*) { return Py_NewRef(as_gen(self)->name); }
PyObject* get_qualname(PyObject* self, void*) { return Py_NewRef(as_gen(self)->qualname); }
// True only while a step is running, such as when code the body calls reads it.
PyObject* get_running(PyObject* self, void*) { return PyBool_FromLong(as_gen(self)->running); }

// throw takes fast-call arguments, so its function pointer is cast through void(*)() to fit
// PyCFunction.
PyMethodDef gen_methods[] = {
    {"send", gen_send, METH_O, "send(arg) -> send 'arg' into generator,\nreturn next yielded value or raise StopIteration."},
    {"throw", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(gen_throw)), METH_FASTCALL,
     "throw(value)\nthrow(type[,value[,tb]])\n\nRaise exception in generator."},
    {"close", gen_close, METH_NOARGS, "close() -> raise GeneratorExit inside generator."},
    {nullptr, nullptr, 0, nullptr},
};

PyGetSetDef gen_getset[] = {
    {"__name__", get_name, nullptr, nullptr, nullptr},
    {"__qualname__", get_qualname, nullptr, nullptr, nullptr},
    {"gi_running", get_running, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

// Needs GC support because a body can hold the caller's objects, including the generator itself.
BEGIN_TYPE_SLOTS
PyTypeObject GeneratorType = {
    .ob_base = PyVarObject_HEAD_INIT(nullptr, 0)
    .tp_name = "models.ellipsoid.generator",
    .tp_basicsize = sizeof(GeneratorObject),
    .tp_dealloc = gen_dealloc,
    .tp_repr = gen_repr,
    .tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_HAVE_GC,
    .tp_doc = "Generator of a models.ellipsoid method.",
    .tp_traverse = gen_traverse,
    .tp_clear = gen_clear,
    .tp_iter = PyObject_SelfIter,
    .tp_iternext = gen_iternext,
    .tp_methods = gen_methods,
    .tp_getset = gen_getset,
};
END_TYPE_SLOTS

}  // namespace

PyObject* make_generator(std::unique_ptr<GenBody> body, PyObject* name, PyObject* qualname) {
    // GC_New does not zero memory, so every field is set below. On allocation failure the body
    // stays in its unique_ptr and is freed.
    GeneratorObject* g = PyObject_GC_New(GeneratorObject, &GeneratorType);
    if (!g) throw PyErrorSet{};
    g->body = body.release();
    g->started = false;
    g->running = false;
    g->name = Py_NewRef(name);
    g->qualname = Py_NewRef(qualname);
    // Tracked only after every field is set, since the collector may traverse the object from then
    // on.
    PyObject_GC_Track(g);
    return reinterpret_cast<PyObject*>(g);
}

void generator_type_init() {
    // PyType_Ready runs only once, but the registration call runs on every call.
    if (!(GeneratorType.tp_flags & Py_TPFLAGS_READY)) require(PyType_Ready(&GeneratorType));
    Ref abc = take(PyImport_ImportModule("collections.abc"));
    Ref generator = take(PyObject_GetAttrString(abc.get(), "Generator"));
    // Registering makes isinstance with collections.abc.Generator true for these objects. The Ref
    // result is discarded and only guards against failure.
    take(PyObject_CallMethod(generator.get(), "register", "O", reinterpret_cast<PyObject*>(&GeneratorType)));
}
