// Vertex keys and the list edits that follow from them; see vertex_key.h.
#include "geometry/vertex_key.h"
#include "runtime/compat.h"
#include "runtime/foreign_stack.h"
#include "runtime/messages.h"
#include "runtime/names.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

}  // namespace

bool text_equal(PyObject* a, PyObject* b) {
    int r = PyUnicode_Compare(a, b);
    if (r == -1 && PyErr_Occurred()) throw PyErrorSet{};
    return r == 0;
}

bool same_number_text(PyObject* a, PyObject* b) {
    if (a == b) return true;
    if (PyFloat_CheckExact(a) && PyFloat_CheckExact(b)) {
        double x = PyFloat_AS_DOUBLE(a), y = PyFloat_AS_DOUBLE(b);
        if (std::isnan(x) || std::isnan(y)) return std::isnan(x) && std::isnan(y);
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    if (PyLong_CheckExact(a) && PyLong_CheckExact(b)) {
        if (compat::long_is_compact(a) && compat::long_is_compact(b))
            return compat::long_compact_value(a) == compat::long_compact_value(b);
        return require(PyObject_RichCompareBool(a, b, Py_EQ)) == 1;
    }
    return false;
}

Ref first_two(PyObject* item) { return take(PyObject_GetItem(item, consts::up_to_two)); }

Ref vertex_first_two(PyObject* item) {
    PyMappingMethods* m = Py_TYPE(item)->tp_as_mapping;
    if (!m || !m->mp_subscript) msg::unsliceable(item);
    return first_two(item);
}

double float_of(PyObject* item) {
    if (PyFloat_CheckExact(item)) return PyFloat_AS_DOUBLE(item);
    if (PyLong_CheckExact(item)) {
        if (compat::long_is_compact(item)) return static_cast<double>(compat::long_compact_value(item));
    }
    Ref converted = take(PyNumber_Float(item));
    return PyFloat_AS_DOUBLE(converted.get());
}

void delete_indexes(PyObject* seq, const std::vector<Py_ssize_t>& ascending) {
    if (!deletes_as_list(seq)) return delete_one_by_one(seq, ascending);
    Py_ssize_t n = PyList_GET_SIZE(seq);
    Ref kept = take(PyList_New(n - std::min<Py_ssize_t>(n, static_cast<Py_ssize_t>(ascending.size()))));
    // Making the list may run a collection, and a finaliser may change seq.
    if (ascending.back() >= n || PyList_GET_SIZE(seq) != n) return delete_one_by_one(seq, ascending);
    // One compacting pass gives the same list as deleting one by one.
    Py_ssize_t out = 0;
    std::size_t skip = 0;
    for (Py_ssize_t i = 0; i < n; ++i) {
        if (skip < ascending.size() && ascending[skip] == i) {
            ++skip;
            continue;
        }
        PyList_SET_ITEM(kept.get(), out++, Py_NewRef(PyList_GET_ITEM(seq, i)));
    }
    require(PyList_SetSlice(seq, 0, n, kept.get()));
}

VertexKey VertexKey::of(PyObject* item) {
    VertexKey k;
    if (PyList_CheckExact(item)) {
        Py_ssize_t n = std::min<Py_ssize_t>(PyList_GET_SIZE(item), 2);
        bool plain = true;
        for (Py_ssize_t i = 0; i < n && plain; ++i) plain = is_plain_number(PyList_GET_ITEM(item, i));
        if (plain) {
            k.count_ = n;
            for (Py_ssize_t i = 0; i < n; ++i) k.items_[i] = Ref::newref(PyList_GET_ITEM(item, i));
            return k;
        }
    }
    Ref slice = vertex_first_two(item);
    return of_slice(slice.get());
}

VertexKey VertexKey::of_slice(PyObject* slice) {
    VertexKey k;
    k.text_ = checked_repr(slice);
    return k;
}

bool VertexKey::operator==(const VertexKey& o) const {
    if (!text_ && !o.text_) {
        if (count_ != o.count_) return false;
        for (Py_ssize_t i = 0; i < count_; ++i)
            if (!same_number_text(items_[i].get(), o.items_[i].get())) return false;
        return true;
    }
    return text_equal(text().get(), o.text().get());
}

Ref VertexKey::text() const {
    if (text_) return text_;
    Ref list = take(PyList_New(count_));
    for (Py_ssize_t i = 0; i < count_; ++i) PyList_SET_ITEM(list.get(), i, Ref(items_[i]).release());
    return checked_repr(list.get());
}

}  // namespace geometry
