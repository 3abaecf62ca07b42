// The weak references of the memos; see object_memo.h.
#include "runtime/object_memo.h"

namespace runtime {
namespace {
constexpr const char* kMemoName = "models.ellipsoid.object_memo";
}  // namespace

Ref MemoWatch::watch(PyObject* obj) {
    if (!PyType_SUPPORTS_WEAKREFS(Py_TYPE(obj))) return Ref();
    static PyMethodDef gone_def = {"memo_entry_gone", &MemoWatch::gone, METH_O, nullptr};
    try {
        if (!callback_) {
            Ref self = take(PyCapsule_New(this, kMemoName, nullptr));
            callback_ = take(PyCFunction_New(&gone_def, self.get()));
        }
        return take(PyWeakref_NewRef(obj, callback_.get()));
    } catch (const PyErrorSet&) {
        clear_expected({PyExc_MemoryError});
        return Ref();
    }
}

// Called by CPython with the weak reference as its object goes.
PyObject* MemoWatch::gone(PyObject* self, PyObject* ref) {
    static_cast<MemoWatch*>(PyCapsule_GetPointer(self, kMemoName))->forget(ref);
    Py_RETURN_NONE;
}

}  // namespace runtime
