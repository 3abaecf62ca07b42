// What the MapGrid bodies share; see dispatch.h.
#include "mapgrid/dispatch.h"

#include "mapgrid/bodies.h"
#include "mapgrid/names.h"
#include "runtime/errors.h"
#include "runtime/messages.h"
#include "runtime/own_method.h"
#include "runtime/pytext.h"

namespace mapgrid {

PyObject* scale_number_table() {
    Ref table = Ref::steal(PyTuple_New(sheet::kScales));
    if (!table) return nullptr;
    for (int k = 0; k < sheet::kScales; ++k) {
        PyObject* number = PyLong_FromLongLong(sheet::kTable[k].denominator);
        if (!number) return nullptr;
        PyTuple_SET_ITEM(table.get(), k, number);
    }
    return table.release();
}

Ref method_of(PyObject* cls, PyObject* name) { return take(PyObject_GetAttr(cls, name)); }

namespace {

// The class alphabets, for one version of the class. The host gives a class a
// new version tag whenever an attribute of it or of a base changes, so while
// the tag stands the lookups would give the same objects; a map at 1:500
// reads them on seven levels. Only classes whose alphabets are exact texts
// are remembered, one at a time: reading or using such an alphabet runs no
// Python code, and releasing one cannot re-enter this view while it is being
// updated.
PyObject* const* alphabet_names[4] = {&names::mapcode, &names::mapword, &names::mapword5000, &names::scalecode};

// A plain pointer and strong references for the alphabets: the view
// outlives the interpreter and must not release anything at process exit.
struct ClassView {
    PyObject* cls;
    unsigned int version;
    PyObject* alphabets[4];
};
ClassView view = {};

const ClassView* view_of(PyObject* cls) {
    unsigned int version = class_version(cls);
    if (view.cls == cls && version != 0 && view.version == version) return &view;
    // Exact texts only: a descriptor could answer differently on each read,
    // a text subclass could do anything when searched or formatted, and a
    // missing alphabet leaves its error to the read that needs it.
    PyObject* alphabets[4];
    for (int k = 0; k < 4; ++k) {
        alphabets[k] = class_lookup(cls, *alphabet_names[k]);
        if (!alphabets[k] || !PyUnicode_CheckExact(alphabets[k])) return nullptr;
    }
    version = class_version(cls);
    if (version == 0) return nullptr;
    view.cls = cls;
    view.version = version;
    for (int k = 0; k < 4; ++k) Py_XSETREF(view.alphabets[k], Py_NewRef(alphabets[k]));
    return &view;
}

}  // namespace

unsigned int own_version(PyObject* cls) {
    const ClassView* v = view_of(cls);
    return v ? v->version : 0;
}

Ref alphabet(PyObject* cls, PyObject* name) {
    if (const ClassView* v = view_of(cls))
        for (int k = 0; k < 4; ++k)
            if (*alphabet_names[k] == name) return Ref::newref(v->alphabets[k]);
    return take(PyObject_GetAttr(cls, name));
}

void append_item(Code& out, PyObject* alphabet, long long i) {
    if (PyUnicode_CheckExact(alphabet) && i >= 0 && i < PyUnicode_GET_LENGTH(alphabet)) {
        out.push_back(PyUnicode_READ_CHAR(alphabet, static_cast<Py_ssize_t>(i)));
        return;
    }
    // alphabet[i] as the host subscripts: a mapping serves as well as a sequence
    Ref index = take(PyLong_FromLongLong(i));
    Ref item = take(PyObject_GetItem(alphabet, index.get()));
    append_str(out, item.get());
}

long long find_in(PyObject* alphabet, char32_t c) {
    if (PyUnicode_CheckExact(alphabet)) {
        Py_ssize_t n = PyUnicode_GET_LENGTH(alphabet);
        int kind = PyUnicode_KIND(alphabet);
        const void* data = PyUnicode_DATA(alphabet);
        for (Py_ssize_t i = 0; i < n; ++i)
            if (PyUnicode_READ(kind, data, i) == c) return i;
        return -1;
    }
    Ref ch = text_obj(Text(&c, 1));
    Ref r = take(PyObject_CallMethodOneArg(alphabet, names::find, ch.get()));
    return require_ll(PyLong_AsLongLong(r.get()));
}

Text read_code(PyObject* text, char32_t (&buffer)[kMaxCode]) {
    Py_ssize_t n = PyUnicode_GET_LENGTH(text);
    int kind = PyUnicode_KIND(text);
    const void* data = PyUnicode_DATA(text);
    for (Py_ssize_t i = 0; i < n; ++i) buffer[i] = PyUnicode_READ(kind, data, i);
    return Text(buffer, static_cast<std::size_t>(n));
}

namespace {
void append_chars(Code& out, PyObject* text) {
    Py_ssize_t n = PyUnicode_GET_LENGTH(text);
    int kind = PyUnicode_KIND(text);
    const void* data = PyUnicode_DATA(text);
    for (Py_ssize_t i = 0; i < n; ++i) out.push_back(PyUnicode_READ(kind, data, i));
}
}  // namespace

void append_str(Code& out, PyObject* object) {
    if (PyUnicode_CheckExact(object)) {
        append_chars(out, object);
        return;
    }
    Ref empty = take(PyUnicode_FromStringAndSize("", 0));
    Ref text = take(PyObject_Format(object, empty.get()));
    append_chars(out, text.get());
}

void append_int(Code& out, long long v, int width) {
    std::string digits = std::to_string(v);
    for (int k = static_cast<int>(digits.size()); k < width; ++k) out.push_back(U'0');
    for (char c : digits) out.push_back(static_cast<unsigned char>(c));
}

Ref text_obj(Text t) {
    return take(PyUnicode_FromKindAndData(PyUnicode_4BYTE_KIND, t.data(), static_cast<Py_ssize_t>(t.size())));
}

Ref int_obj(long long v) { return take(PyLong_FromLongLong(v)); }

Ref scale_number(long long denominator) {
    for (int k = 0; k < sheet::kScales; ++k)
        if (sheet::kTable[k].denominator == denominator) return Ref::newref(PyTuple_GET_ITEM(consts::scale_numbers, k));
    return int_obj(denominator);
}

Ref boundary_dict(PyObject* north, PyObject* south, PyObject* west, PyObject* east) {
    Ref d = take(PyDict_New());
    require(PyDict_SetItem(d.get(), names::north, north));
    require(PyDict_SetItem(d.get(), names::south, south));
    require(PyDict_SetItem(d.get(), names::west, west));
    require(PyDict_SetItem(d.get(), names::east, east));
    return d;
}

Ref int_boundary(sheet::Corner c) {
    return boundary_dict(int_obj(c.latitude + 4).get(), int_obj(c.latitude).get(), int_obj(c.longitude).get(),
                         int_obj(c.longitude + 6).get());
}

Ref float_boundary(const sheet::Box& b) {
    return boundary_dict(float_obj(b.north).get(), float_obj(b.south).get(), float_obj(b.west).get(),
                         float_obj(b.east).get());
}

}  // namespace mapgrid
