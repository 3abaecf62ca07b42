// Vertex keys and the list edits that follow from them; see vertex_key.h.
#include "geometry/vertex_key.h"
#include "runtime/foreign_stack.h"
#include "runtime/messages.h"
#include "runtime/names.h"

#include <algorithm>

namespace geometry {
namespace {

void delete_one_by_one(PyObject* seq, const std::vector<Py_ssize_t>& ascending) {
    for (auto it = ascending.rbegin(); it != ascending.rend(); ++it) {
        Ref index = take(PyLong_FromSsize_t(*it));
        require(PyObject_DelItem(seq, index.get()));
    }
}

// Whether `del seq[i]` is the list's own deletion: a list, or a list
// subclass that leaves item assignment and deletion (one slot) to list. Then
// nothing can tell one compacting pass from deletions one at a time, which
// cost a move of the tail each.
bool deletes_as_list(PyObject* seq) {
    if (PyList_CheckExact(seq)) return true;
    if (!PyList_Check(seq)) return false;
    PyMappingMethods* m = Py_TYPE(seq)->tp_as_mapping;
    return m && m->mp_ass_subscript == PyList_Type.tp_as_mapping->mp_ass_subscript;
}

// Moves the items at the ascending indexes to the end of the list, in their
// order, and the others forward in theirs; `moved` receives the moved
// items. No reference count changes.
void move_to_tail(PyObject* list, const std::vector<Py_ssize_t>& ascending, std::vector<PyObject*>* moved) {
    Py_ssize_t n = PyList_GET_SIZE(list), out = ascending.front();
    std::size_t next = 0;
    for (Py_ssize_t i = out; i < n; ++i) {
        PyObject* item = PyList_GET_ITEM(list, i);
        if (next < ascending.size() && ascending[next] == i) {
            moved->push_back(item);
            ++next;
        } else {
            PyList_SET_ITEM(list, out++, item);
        }
    }
    for (PyObject* item : *moved) PyList_SET_ITEM(list, out++, item);
}

// The inverse of move_to_tail.
void move_back(PyObject* list, const std::vector<Py_ssize_t>& ascending, const std::vector<PyObject*>& moved) {
    std::size_t left = moved.size();
    Py_ssize_t i = PyList_GET_SIZE(list) - 1, from = i - static_cast<Py_ssize_t>(left);
    for (; left > 0; --i) {
        bool was_moved = ascending[left - 1] == i;
        PyList_SET_ITEM(list, i, was_moved ? moved[--left] : PyList_GET_ITEM(list, from--));
    }
}

}  // namespace

bool text_equal(PyObject* a, PyObject* b) {
    int r = PyUnicode_Compare(a, b);
    if (r == -1 && PyErr_Occurred()) throw PyErrorSet{};
    return r == 0;
}

bool same_wide_int_text(PyObject* a, PyObject* b) { return require(PyObject_RichCompareBool(a, b, Py_EQ)) == 1; }

Ref first_two(PyObject* item) { return take(PyObject_GetItem(item, consts::up_to_two)); }

Ref vertex_first_two(PyObject* item) {
    PyMappingMethods* m = Py_TYPE(item)->tp_as_mapping;
    if (!m || !m->mp_subscript) msg::unsliceable(item);
    return first_two(item);
}

double float_of(PyObject* item) {
    double value;
    if (plain_float(item, &value)) return value;
    Ref converted = take(PyNumber_Float(item));
    return PyFloat_AS_DOUBLE(converted.get());
}

bool delete_indexes(PyObject* seq, const std::vector<Py_ssize_t>& ascending) {
    if (!deletes_as_list(seq) || ascending.back() >= PyList_GET_SIZE(seq)) {
        delete_one_by_one(seq, ascending);
        return false;
    }
    // One compacting pass in place gives the same list as deleting one by
    // one. The deleted items go to the tail, in their order, and the list's
    // own slice deletion cuts it off: it sizes the list's storage as
    // deletion does, and it releases the items last first, with the list
    // already whole, so a finaliser they set off sees the finished list.
    std::vector<PyObject*> deleted;
    deleted.reserve(ascending.size());
    Py_ssize_t n = PyList_GET_SIZE(seq);
    move_to_tail(seq, ascending, &deleted);
    if (PyList_SetSlice(seq, n - static_cast<Py_ssize_t>(deleted.size()), n, nullptr) < 0) {
        move_back(seq, ascending, deleted);
        throw PyErrorSet{};
    }
    return true;
}

bool frees_quietly(PyObject* o) {
    if (!PyList_CheckExact(o)) return false;
    for (Py_ssize_t i = 0; i < PyList_GET_SIZE(o); ++i)
        if (!is_plain_number(PyList_GET_ITEM(o, i))) return false;
    return true;
}

bool PlainKey::of(PyObject* vertex, PlainKey* key) {
    if (!PyList_CheckExact(vertex)) return false;
    key->count = std::min<Py_ssize_t>(PyList_GET_SIZE(vertex), 2);
    for (Py_ssize_t i = 0; i < key->count; ++i) {
        key->items[i] = PyList_GET_ITEM(vertex, i);
        if (!is_plain_number(key->items[i])) return false;
    }
    return true;
}

VertexKey VertexKey::of(PyObject* item) {
    PlainKey plain;
    if (!PlainKey::of(item, &plain)) {
        Ref slice = vertex_first_two(item);
        return of_slice(slice.get());
    }
    VertexKey k;
    k.count_ = plain.count;
    for (Py_ssize_t i = 0; i < plain.count; ++i) k.items_[i] = Ref::newref(plain.items[i]);
    return k;
}

VertexKey VertexKey::of_slice(PyObject* slice) {
    VertexKey k;
    k.text_ = checked_repr(slice);
    return k;
}

bool VertexKey::operator==(const VertexKey& o) const {
    if (!text_ && !o.text_) return plain() == o.plain();
    return text_equal(text().get(), o.text().get());
}

PlainKey VertexKey::plain() const {
    PlainKey k;
    k.count = count_;
    for (Py_ssize_t i = 0; i < count_; ++i) k.items[i] = items_[i].get();
    return k;
}

Ref VertexKey::text() const {
    if (text_) return text_;
    Ref list = take(PyList_New(count_));
    for (Py_ssize_t i = 0; i < count_; ++i) PyList_SET_ITEM(list.get(), i, Ref(items_[i]).release());
    return checked_repr(list.get());
}

}  // namespace geometry
