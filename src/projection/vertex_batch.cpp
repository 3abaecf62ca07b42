// The vertices of one geometry through GDAL a chunk at a time; see vertex_batch.h.
#include "projection/vertex_batch.h"

#include "projection/gdal_batch.h"
#include "projection/names.h"
#include "runtime/compat.h"
#include "runtime/globals.h"

#include <unordered_map>

namespace projection {

namespace {

// Whether TransformPoint, as `transformer` resolves it, is the function the
// bindings define: a method bound to the transformer itself whose function
// was made in the osr module under that name.
bool bindings_transform_point(PyObject* osr, PyObject* transformer) {
    // The function found to be the bindings' own, kept (never released) so
    // that no other object can take its address.
    static PyObject* known = nullptr;
    Ref method = take(PyObject_GetAttr(transformer, names::TransformPoint));
    if (!PyMethod_Check(method.get()) || PyMethod_GET_SELF(method.get()) != transformer) return false;
    PyObject* function = PyMethod_GET_FUNCTION(method.get());
    if (function == known) return true;
    if (!PyFunction_Check(function) || PyFunction_GET_GLOBALS(function) != PyModule_GetDict(osr)) return false;
    Ref qualname = take(PyObject_GetAttr(function, names::dunder_qualname));
    if (!PyUnicode_Check(qualname.get()) ||
        PyUnicode_CompareWithASCIIString(qualname.get(), "CoordinateTransformation.TransformPoint") != 0)
        return false;
    Py_XSETREF(known, Py_NewRef(function));
    return true;
}

}  // namespace

bool bindings_ordinate(PyObject* value, double& out) {
    if (PyFloat_Check(value)) {
        out = PyFloat_AS_DOUBLE(value);
        return true;
    }
    if (!PyLong_Check(value)) return false;
    out = PyLong_AsDouble(value);
    if (out == -1.0 && PyErr_Occurred()) {
        clear_expected({PyExc_OverflowError});  // too large for a double: TransformPoint words it
        return false;
    }
    return true;
}

namespace {

// The scale as the double that float arithmetic would turn it into, when
// that arithmetic can be done here: an exact int or float, not zero.
bool plain_scale(PyObject* scale, double& out) {
    if (!PyLong_CheckExact(scale) && !PyFloat_CheckExact(scale)) return false;
    return bindings_ordinate(scale, out) && out != 0.0;
}

// The private copy of each transformer of the bindings that has been given
// a batch, made at its first batch and dropped from here when the transformer
// goes (a weak reference tells). Keyed by the transformer's address, which no
// other object can take while the entry lives. The copy itself lives in a
// capsule, destroyed when the last holder (this cache or a running batch)
// lets go.
struct Copy {
    Ref watch;    // the weak reference to the transformer
    Ref pointer;  // the transformer's `this` that the copy was made from
    Ref capsule;  // owns the copy
};

constexpr const char* kCopyName = "models.ellipsoid.transformer_copy";

void destroy_copy(PyObject* capsule) { gdal_batch::destroy(PyCapsule_GetPointer(capsule, kCopyName)); }

std::unordered_map<const void*, Copy>& copies() {
    // Never destroyed: its references must not outlive the interpreter.
    static auto* all = new std::unordered_map<const void*, Copy>();
    return *all;
}

void forget(const void* key) {
    auto it = copies().find(key);
    if (it == copies().end()) return;
    Copy gone = std::move(it->second);
    copies().erase(it);
}

// Called with the weak reference when a transformer goes; `key` holds the
// transformer's address.
PyObject* transformer_gone(PyObject* key, PyObject*) {
    forget(PyLong_AsVoidPtr(key));
    Py_RETURN_NONE;
}

PyMethodDef transformer_gone_def = {"transformer_gone", transformer_gone, METH_O, nullptr};

// The copy for `transformer`, made from the transformer behind its `this`
// (`pointer`) unless that was done before; empty when there is no copy to be
// had. The pointer object is held by the entry, so the same object means the
// same transformer.
Ref copy_of(PyObject* transformer, PyObject* pointer) {
    auto it = copies().find(transformer);
    if (it != copies().end() && it->second.pointer.get() == pointer) return it->second.capsule;
    void* handle = compat::swig_pointer(pointer, "OSRCoordinateTransformationShadow *");
    if (!gdal_batch::same_library(handle)) return Ref();
    forget(transformer);  // its `this` was replaced
    Ref key = take(PyLong_FromVoidPtr(transformer));
    Ref gone = take(PyCFunction_New(&transformer_gone_def, key.get()));
    Ref watch = take(PyWeakref_NewRef(transformer, gone.get()));
    void* copy = gdal_batch::copy(handle);
    if (!copy) return Ref();
    Ref capsule = Ref::steal(PyCapsule_New(copy, kCopyName, destroy_copy));
    if (!capsule) {
        gdal_batch::destroy(copy);
        throw PyErrorSet{};
    }
    copies()[transformer] = {std::move(watch), Ref::newref(pointer), capsule};
    return capsule;
}

}  // namespace

// What cannot be told here (the module's `osr` gone, a name the bindings or
// the transformer lack) is left to TransformPoint, one vertex at a time;
// only those lookups' own errors are cleared.
bool uses_bindings_transform_point(PyObject* transformer) {
    try {
        Ref osr = runtime::global(names::osr);
        return bindings_transform_point(osr.get(), transformer);
    } catch (const PyErrorSet&) {
        clear_expected({PyExc_NameError, PyExc_AttributeError});
        return false;
    }
}

bool bindings_transformer(PyObject* transformer) {
    try {
        Ref osr = runtime::global(names::osr);
        Ref type = take(PyObject_GetAttr(osr.get(), names::CoordinateTransformation));
        if (reinterpret_cast<PyObject*>(Py_TYPE(transformer)) != type.get()) return false;
    } catch (const PyErrorSet&) {
        clear_expected({PyExc_NameError, PyExc_AttributeError});
        return false;
    }
    return uses_bindings_transform_point(transformer);
}

Ref batch_handle(PyObject* transformer) {
    if (!bindings_transformer(transformer)) return Ref();
    Ref pointer = Ref::steal(PyObject_GetAttr(transformer, names::swig_this));
    if (!pointer) {
        clear_expected({PyExc_AttributeError});
        return Ref();
    }
    return copy_of(transformer, pointer.get());
}

VertexBatch::VertexBatch(const Transform& t, Ref copy)
    : t_(t), copy_(std::move(copy)), handle_(PyCapsule_GetPointer(copy_.get(), kCopyName)) {}

namespace {

bool native_multiply(PyTypeObject* type) {
    const binaryfunc mul = type->tp_as_number ? type->tp_as_number->nb_multiply : nullptr;
    return mul && (mul == PyFloat_Type.tp_as_number->nb_multiply || mul == PyLong_Type.tp_as_number->nb_multiply);
}

// Whether the host multiplies `value` by `scale` in its own float or int
// arithmetic, with no Python code and no warning on the way.
bool native_product(PyObject* value, PyObject* scale) {
    return (PyLong_CheckExact(scale) || PyFloat_CheckExact(scale)) && native_multiply(Py_TYPE(value));
}

}  // namespace

VertexBatch::Reading VertexBatch::read(PyObject* source, Py_ssize_t n, double* c) {
    Reading reading = Reading::usable;
    for (Py_ssize_t k = 0; k < n && k < 4 && k < PyList_GET_SIZE(source); ++k) {
        Ref value = Ref::newref(PyList_GET_ITEM(source, k));
        if (!PyFloat_Check(value.get()) && !PyLong_Check(value.get())) return Reading::foreign;
        PyObject* scale = k < 2 ? t_.source_scale() : nullptr;
        if (scale && !native_product(value.get(), scale)) return Reading::foreign;
        if (!ordinate(value.get(), scale, c[k]) || (k < 2 && beyond_transform_range(c[k])))
            reading = Reading::unusable;  // fails alone, through TransformPoint
    }
    return reading;
}

// An ordinate read in the host's own arithmetic (see native_product).
bool VertexBatch::ordinate(PyObject* value, PyObject* scale, double& out) {
    if (!scale) return bindings_ordinate(value, out);
    double factor;
    if (PyFloat_CheckExact(value) && plain_scale(scale, factor)) {
        out = PyFloat_AS_DOUBLE(value) * factor;  // the host's float product
        return true;
    }
    Ref product = take(PyNumber_Multiply(value, scale));
    return bindings_ordinate(product.get(), out);
}

// x and y are scaled into the source units (z, m and the rest never are);
// a vertex of fewer than four ordinates goes in the 3-D form with zeros for
// the missing ones, a longer one in the 4-D form with its fourth ordinate as
// the epoch. The host's arithmetic on floats and ints runs no Python code,
// so such a vertex waits in its chunk; any other waits for the vertices
// before it (see foreign).
Ref VertexBatch::add(PyObject* xyzm, PyObject* list, Py_ssize_t i) {
    // A full chunk goes first: every place it fills holds its None by now.
    if (vertices_.size() == kChunk) finish(true);
    require_vertex(xyzm);
    Ref source = Ref::newref(xyzm);
    const Py_ssize_t n = PyList_GET_SIZE(xyzm);
    double c[4] = {0.0, 0.0, 0.0, 0.0};
    const Reading reading = read(source.get(), n, c);
    if (reading == Reading::foreign) return foreign(std::move(source), n, list, i);
    enqueue(std::move(source), Ref(), n, list, i, reading == Reading::usable ? c : nullptr);
    return Ref::newref(Py_None);
}

// The product of such an ordinate runs Python code or may warn (numpy's
// numbers, Decimal, a class's __mul__), and so does TransformPoint's reading
// of an ordinate that is no float or int: the vertices before it are
// transformed first, their errors raised, so that what it does comes after
// them, as one vertex after the other would have it. Its products are made
// once, x before y, and kept for TransformPoint should GDAL fail it; one
// that GDAL cannot be given as doubles goes through TransformPoint at once.
Ref VertexBatch::foreign(Ref source, Py_ssize_t n, PyObject* list, Py_ssize_t i) {
    finish(true);
    Ref args = point_arguments(t_, source.get());
    double c[4] = {0.0, 0.0, 0.0, 0.0};
    const Py_ssize_t passed = PyTuple_GET_SIZE(args.get());
    for (Py_ssize_t k = 0; k < passed; ++k) {
        PyObject* value = PyTuple_GET_ITEM(args.get(), k);
        if (!bindings_ordinate(value, c[k]) || (k < 2 && beyond_transform_range(c[k])))
            return transform_arguments(t_, source.get(), n, args.get());
    }
    enqueue(std::move(source), std::move(args), n, list, i, c);
    return Ref::newref(Py_None);
}

// A vertex waits for its chunk: its doubles go to its group unless `c` is
// null (it goes through TransformPoint alone).
void VertexBatch::enqueue(Ref source, Ref args, Py_ssize_t n, PyObject* list, Py_ssize_t i, const double* c) {
    const bool fourD = n >= 4;
    Py_ssize_t at = -1;
    if (c) {
        Group& g = fourD ? four_ : three_;
        at = static_cast<Py_ssize_t>(g.x.size());
        g.x.push_back(c[0]);
        g.y.push_back(c[1]);
        g.z.push_back(c[2]);
        if (fourD) g.t.push_back(c[3]);
    }
    vertices_.push_back({std::move(source), std::move(args), list, i, n, at, fourD});
}

void VertexBatch::Group::clear() {
    x.clear();
    y.clear();
    z.clear();
    t.clear();
    codes.clear();
}

void VertexBatch::Group::transform(void* handle, bool fourD) {
    codes.resize(x.size());
    if (!x.empty()) gdal_batch::transform(handle, x.size(), x.data(), y.data(), z.data(), fourD ? t.data() : nullptr,
                                          codes.data());
}

void VertexBatch::finish(bool deliver) {
    // Whatever happens below, these vertices are done with: an error raised
    // for one of them is the error of the whole walk.
    struct Done {
        VertexBatch& b;
        ~Done() {
            b.vertices_.clear();
            b.three_.clear();
            b.four_.clear();
        }
    } done{*this};
    three_.transform(handle_, false);
    four_.transform(handle_, true);
    for (Vertex& v : vertices_) {
        const Group& g = v.fourD ? four_ : three_;
        Ref out = v.at >= 0 && g.codes[static_cast<std::size_t>(v.at)] == 0 ? result(v) : alone(v);
        if (deliver) require(PyList_SetItem(v.list, v.i, out.release()));
    }
}

// A vertex GDAL was not given or could not transform, through
// TransformPoint with the products made for it, if any.
Ref VertexBatch::alone(const Vertex& v) {
    if (v.args) return transform_arguments(t_, v.source.get(), v.n, v.args.get());
    return transform_point(t_, v.source.get());
}

// The vertex keeps as many transformed values as it has ordinates (three or
// four come back), then its ordinates after the fourth as they stand in its
// list now; x and y are scaled out of the target units.
Ref VertexBatch::result(const Vertex& v) {
    const Group& g = v.fourD ? four_ : three_;
    const auto at = static_cast<std::size_t>(v.at);
    const double values[4] = {g.x[at], g.y[at], g.z[at], v.fourD ? g.t[at] : 0.0};
    Ref out = take(PyList_New(v.n));
    PyObject* list = out.get();
    const Py_ssize_t kept = v.fourD ? 4 : v.n;
    for (Py_ssize_t i = 0; i < kept; ++i) PyList_SET_ITEM(list, i, require(PyFloat_FromDouble(values[i])));
    Py_ssize_t size = kept;
    for (Py_ssize_t i = 4; i < v.n && i < PyList_GET_SIZE(v.source.get()); ++i)
        PyList_SET_ITEM(list, size++, Py_NewRef(PyList_GET_ITEM(v.source.get(), i)));
    if (size < v.n) require(PyList_SetSlice(list, size, v.n, nullptr));
    divide_xy(list, size < 2 ? size : 2);
    return out;
}

// The target scale is read even for a vertex without x and y, as the route
// through TransformPoint reads it.
void VertexBatch::divide_xy(PyObject* list, Py_ssize_t count) {
    PyObject* scale = t_.target_scale();
    if (!scale) return;
    double factor;
    const bool plain = plain_scale(scale, factor);
    for (Py_ssize_t i = 0; i < count; ++i) {
        PyObject* value = PyList_GET_ITEM(list, i);
        Ref quotient = plain ? take(PyFloat_FromDouble(PyFloat_AS_DOUBLE(value) / factor))
                             : take(PyNumber_TrueDivide(value, scale));
        require(PyList_SetItem(list, i, quotient.release()));
    }
}

}  // namespace projection
