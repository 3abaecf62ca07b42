#include "mapgrid/dispatch.h"

#include "module/bodies.h"
#include "module/function.h"
#include "module/names.h"
#include "module/pytext.h"

namespace mapgrid {

int init(PyObject*) { return 0; }  // nothing to prepare: the patterns are static tables

Ref method_of(PyObject* cls, PyObject* name) { return take(PyObject_GetAttr(cls, name)); }

bool is_native(PyObject* bound, PyObject* cls, Body body) {
    if (!PyMethod_Check(bound) || PyMethod_GET_SELF(bound) != cls) return false;
    PyObject* f = PyMethod_GET_FUNCTION(bound);
    return Py_TYPE(f) == &FunctionType && reinterpret_cast<FunctionObject*>(f)->rec->body == body;
}

Ref alphabet(PyObject* cls, PyObject* name) { return take(PyObject_GetAttr(cls, name)); }

void append_item(Code& out, PyObject* alphabet, long long i) {
    Ref item = take(PySequence_GetItem(alphabet, static_cast<Py_ssize_t>(i)));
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

Code code_of(PyObject* text) {
    Py_ssize_t n = PyUnicode_GET_LENGTH(text);
    int kind = PyUnicode_KIND(text);
    const void* data = PyUnicode_DATA(text);
    Code out(static_cast<std::size_t>(n), U'\0');
    for (Py_ssize_t i = 0; i < n; ++i) out[static_cast<std::size_t>(i)] = PyUnicode_READ(kind, data, i);
    return out;
}

void append_str(Code& out, PyObject* object) {
    if (PyUnicode_CheckExact(object)) {
        out += code_of(object);
        return;
    }
    Ref empty = take(PyUnicode_FromStringAndSize("", 0));
    Ref text = take(PyObject_Format(object, empty.get()));
    out += code_of(text.get());
}

void append_ascii(Code& out, const char* s) {
    while (*s) out.push_back(static_cast<unsigned char>(*s++));
}

void append_int(Code& out, long long v, int width) {
    std::string digits = std::to_string(v);
    for (int k = static_cast<int>(digits.size()); k < width; ++k) out.push_back(U'0');
    append_ascii(out, digits.c_str());
}

Ref text_obj(Text t) {
    return take(PyUnicode_FromKindAndData(PyUnicode_4BYTE_KIND, t.data(), static_cast<Py_ssize_t>(t.size())));
}

void fail(const Code& message) {
    Ref m = text_obj(message);
    PyErr_SetObject(PyExc_Exception, m.get());
    throw PyErrorSet{};
}

void fail(const char* message) {
    PyErr_SetString(PyExc_Exception, message);
    throw PyErrorSet{};
}

void fail_range(double v, int limit, const char* name) {
    Code msg = U"[";
    append_ascii(msg, float_repr(v).c_str());
    msg += U"] should be between [-";
    append_int(msg, limit);
    msg += U" ～ +";
    append_int(msg, limit);
    msg += U"] in [";
    append_ascii(msg, name);
    msg += U"] parameter.";
    fail(msg);
}

Ref int_obj(long long v) { return take(PyLong_FromLongLong(v)); }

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
