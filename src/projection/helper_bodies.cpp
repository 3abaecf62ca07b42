// Bodies of ProjectionHelper.__init__ and ProjectionHelper.project: the
// coordinate transformer between two systems of GDAL's osr bindings, and the
// transformation of geometry dictionaries, nested collections followed by
// the collection walk and the vertices of each geometry sent to GDAL a chunk at a time.
#include "core/interrupt.h"
#include "crs/screen.h"
#include "geometry/collection_walk.h"
#include "geometry/walker.h"
#include "projection/bodies.h"
#include "projection/common.h"
#include "projection/gdal_batch.h"
#include "projection/names.h"
#include "projection/vertex_batch.h"
#include "projection/vertex_transform.h"
#include "runtime/compat.h"
#include "runtime/errors.h"
#include "runtime/foreign_stack.h"
#include "runtime/globals.h"
#include "runtime/messages.h"
#include "runtime/own_method.h"
#include "runtime/pytext.h"

#include <string_view>

namespace projection {

namespace {

void set_attr(PyObject* obj, PyObject* name, PyObject* value) { require(PyObject_SetAttr(obj, name, value)); }

bool equals_one(PyObject* value) {
    Ref one = take(PyLong_FromLong(1));
    return require(PyObject_RichCompareBool(value, one.get(), Py_EQ)) == 1;
}

// Refuses coordinate-system text that would make GDAL open a file or URL.
void screen_user_input(PyObject* value, const char* parameter) {
    if (!PyUnicode_Check(value)) return;  // the bindings take only text as user input
    Py_ssize_t n = 0;
    const char* s = utf8_or_null(value, n);
    if (!s) return;  // text the bindings cannot encode either: let them report it
    if (!crs::is_safe(std::string_view(s, static_cast<std::size_t>(n))))
        msg::invalid(parameter,
                     "Coordinate-system text must be WKT, PROJJSON, an AUTHORITY:CODE or URN form, or a PROJ string, "
                     "and may not name a file or URL.");
}

// A spatial reference in traditional GIS axis order from an EPSG code or
// from user input.
Ref spatial_reference(PyObject* osr, PyObject* definition, const char* parameter) {
    Ref srs = call_method(osr, names::SpatialReference);
    if (PyLong_CheckExact(definition)) {
        call_method(srs.get(), names::ImportFromEPSG, definition);
    } else {
        screen_user_input(definition, parameter);
        call_method(srs.get(), names::SetFromUserInput, definition);
    }
    Ref order = take(PyObject_GetAttr(osr, names::OAMS_TRADITIONAL_GIS_ORDER));
    call_method(srs.get(), names::SetAxisMappingStrategy, order.get());
    return srs;
}

// The system's ESRI-flavoured WKT, its metre units rewritten by the scale.
void store_text(PyObject* self, PyObject* srs, PyObject* text_name, PyObject* scale_name) {
    Ref clone = call_method(srs, names::Clone);
    call_method(clone.get(), names::MorphToESRI);
    Ref wkt = call_method(clone.get(), names::ExportToWkt);
    set_attr(self, text_name, wkt.get());
    Ref scale = take(PyObject_GetAttr(self, scale_name));
    if (equals_one(scale.get())) return;
    Ref re = runtime::global(names::re);
    Ref format = take(PyObject_GetAttr(names::meter_unit_template, names::format));
    // A tuple read back as the scale is spread into format's arguments.
    Ref replacement = PyTuple_Check(scale.get()) ? take(PyObject_Call(format.get(), scale.get(), nullptr))
                                                 : take(PyObject_CallOneArg(format.get(), scale.get()));
    Ref flags = take(PyNumber_Or(Ref(take(PyObject_GetAttr(re.get(), names::IGNORECASE))).get(),
                                 Ref(take(PyObject_GetAttr(re.get(), names::MULTILINE))).get()));
    Ref current = take(PyObject_GetAttr(self, text_name));
    Ref zero = take(PyLong_FromLong(0));
    Ref rewritten = take(PyObject_CallMethodObjArgs(re.get(), names::sub, names::meter_unit_pattern, replacement.get(),
                                                    current.get(), zero.get(), flags.get(), nullptr));
    set_attr(self, text_name, rewritten.get());
}

// GDAL hands a released transformer out again to the next request between
// the same two systems, with the failures it has counted, and words its
// errors differently past twenty: the new transformer would word a vertex's
// error as a released transformer's history dictates. The cached one is
// dropped first, so that every helper's transformer starts with no failures
// counted.
// Spatial references that are not this library's own (without the
// bindings' `this`) are left alone.
void forget_cached_transformer(PyObject* sourceSrs, PyObject* targetSrs) {
    void* handles[2] = {nullptr, nullptr};
    PyObject* srs[2] = {sourceSrs, targetSrs};
    for (int i = 0; i < 2; ++i) {
        Ref pointer = Ref::steal(PyObject_GetAttr(srs[i], names::swig_this));
        if (!pointer) return clear_expected({PyExc_AttributeError});
        handles[i] = compat::swig_pointer(pointer.get(), "OSRSpatialReferenceShadow *");
        if (!gdal_batch::same_library(handles[i])) return;
    }
    gdal_batch::forget_cached(handles[0], handles[1]);
}

// A scale denominator: values of 0 or less mean 1.
Ref positive_scale(PyObject* scale) {
    Ref zero = take(PyLong_FromLong(0));
    if (require(PyObject_RichCompareBool(scale, zero.get(), Py_LE))) return take(PyLong_FromLong(1));
    return Ref::newref(scale);
}

}  // namespace

PyObject* helperInit(Args& a) {
    PyObject* self = a.self;
    Ref epsg4326 = take(PyLong_FromLong(4326));
    namespace P = param::init;
    PyObject* source = a.obj[P::sourceProjection] == Py_None ? epsg4326.get() : a.obj[P::sourceProjection];
    PyObject* target = a.obj[P::targetProjection] == Py_None ? epsg4326.get() : a.obj[P::targetProjection];
    Ref sourceScale = positive_scale(a.obj[P::sourceScale]);
    Ref targetScale = positive_scale(a.obj[P::targetScale]);
    set_attr(self, names::helper_sourceScale, sourceScale.get());
    set_attr(self, names::helper_targetScale, targetScale.get());
    set_attr(self, names::sourceProjection, Py_None);
    set_attr(self, names::targetProjection, Py_None);
    set_attr(self, names::helper_transformer, Py_None);
    Ref osr = runtime::global(names::osr);
    call_method(osr.get(), names::UseExceptions);
    Ref sourceSrs = spatial_reference(osr.get(), source, "sourceProjection");
    store_text(self, sourceSrs.get(), names::sourceProjection, names::helper_sourceScale);
    Ref targetSrs = spatial_reference(osr.get(), target, "targetProjection");
    store_text(self, targetSrs.get(), names::targetProjection, names::helper_targetScale);
    Ref same = call_method(sourceSrs.get(), names::IsSame, targetSrs.get());
    if (!require(PyObject_IsTrue(same.get()))) {
        forget_cached_transformer(sourceSrs.get(), targetSrs.get());
        Ref transformer = take(PyObject_CallMethodObjArgs(osr.get(), names::CoordinateTransformation, sourceSrs.get(),
                                                          targetSrs.get(), nullptr));
        set_attr(self, names::helper_transformer, transformer.get());
    }
    Py_RETURN_NONE;
}

namespace {

// New nested lists of the shape of `c`, `depth` levels above its vertices,
// holding to.vertex(v, list, i) for each vertex v that lands at list[i].
// Lists and tuples are read in place, by position; anything else is
// iterated into a list, which raises CPython's own TypeError for a
// non-iterable. Iterating runs Python code: to.settle() first transforms the
// vertices met so far, as one vertex after the other would have it. Each
// item is a step of the interruption count; the vertices waiting in a batch
// when a signal stops the walk are transformed first, as their errors come
// before it.
template <class To>
Ref nested(PyObject* c, int depth, To& to, PyObject* list, Py_ssize_t i) {
    if (depth == 0) return to.vertex(c, list, i);
    Ref seq;
    if (PyList_Check(c) || PyTuple_Check(c)) {
        seq = Ref::newref(c);
    } else {
        to.settle();
        seq = take(PySequence_List(c));
    }
    Ref out = take(PyList_New(0));
    for (Py_ssize_t k = 0; k < PySequence_Fast_GET_SIZE(seq.get()); ++k) {
        if (core::asked_at_step() && k >= PySequence_Fast_GET_SIZE(seq.get())) break;
        Ref item = Ref::newref(PySequence_Fast_GET_ITEM(seq.get(), k));
        Ref mapped = nested(item.get(), depth - 1, to, out.get(), PyList_GET_SIZE(out.get()));
        require(PyList_Append(out.get(), mapped.get()));
    }
    return out;
}

[[noreturn]] void invalid_geometry() { msg::invalid("geometry"); }

// Each vertex through TransformPoint as it is met.
struct OneByOne {
    const Transform& t;
    Ref vertex(PyObject* v, PyObject*, Py_ssize_t) { return transform_point(t, v); }
    void settle() {}
};

// The vertices gathered into a batch.
struct Gathered {
    VertexBatch& batch;
    Ref vertex(PyObject* v, PyObject* list, Py_ssize_t i) { return batch.add(v, list, i); }
    void settle() { batch.finish(true); }
};

// The new coordinates. With a transformer that takes batches, the vertices
// are gathered on the way and go to GDAL a chunk at a time. An error met on
// the way (a vertex that is no list, a container that cannot be iterated)
// belongs after every vertex before it: those are transformed first, and the
// first of them that fails is reported instead.
Ref transformed_coordinates(const Transform& t, PyObject* type, PyObject* c) {
    const int depth = geometry::walk::depth_of(type);
    if (depth < 0) invalid_geometry();
    Ref copy = batch_handle(t.transformer());
    // The coordinates are built inside a holder, so that even a Point's
    // vertex has a list and a place to be put in.
    Ref holder = take(PyList_New(0));
    if (!copy) {
        OneByOne alone{t};
        return nested(c, depth, alone, holder.get(), 0);
    }
    VertexBatch batch(t, std::move(copy));
    Gathered gather{batch};
    try {
        Ref out = nested(c, depth, gather, holder.get(), 0);
        require(PyList_Append(holder.get(), out.get()));
    } catch (const PyErrorSet&) {
        Ref error = Ref::steal(PyErr_GetRaisedException());
        batch.finish(false);
        PyErr_SetRaisedException(error.release());
        throw;
    }
    batch.finish(true);
    return Ref::newref(PyList_GET_ITEM(holder.get(), 0));
}

Ref result_dict(PyObject* type, PyObject* key, PyObject* value) {
    Ref out = take(PyDict_New());
    require(PyDict_SetItem(out.get(), names::type, type));
    require(PyDict_SetItem(out.get(), key, value));
    return out;
}

Ref item_or_null(PyObject* dict, PyObject* key) {
    PyObject* v = PyDict_GetItemWithError(dict, key);
    if (!v && PyErr_Occurred()) throw PyErrorSet{};
    return Ref::newref(v);
}

// Whether `self.project`, looked up now, finds this body: the class resolves
// the name to it, and the instance neither holds a project of its own nor
// changes how its attributes are found.
bool project_is_own(PyObject* self) {
    PyTypeObject* cls = Py_TYPE(self);
    if (cls->tp_getattro != PyObject_GenericGetAttr) return false;
    if (!reaches_own(reinterpret_cast<PyObject*>(cls), names::project, &project)) return false;
    Ref dict = Ref::steal(PyObject_GenericGetDict(self, nullptr));
    if (!dict) {
        clear_expected({PyExc_AttributeError});
        return true;  // an instance without a namespace holds nothing of its own
    }
    return !require(PyDict_Contains(dict.get(), names::project));
}

using geometry::encoding::Visit;

// Walks collections for project, each new dictionary going into the
// "geometries" of the collection around it. A member goes through `project`
// looked up on the instance, as a call from Python would go; when that is
// this body with a dictionary, the member is taken in the same walk instead.
class ProjectWalk : public geometry::encoding::TreeWalk {
public:
    Ref enter(PyObject* self, const Visit& at) {
        Ref transformer = take(PyObject_GetAttr(self, names::helper_transformer));
        if (transformer.get() == Py_None) return add(at.stored);
        Ref type = item_or_null(at.stored, names::type);
        if (!type || !checked_truth(type.get())) invalid_geometry();
        if (Ref c = item_or_null(at.stored, names::coordinates)) {
            const Transform t(self, transformer.get());
            Ref coordinates = transformed_coordinates(t, type.get(), c.get());
            return add(result_dict(type.get(), names::coordinates, coordinates.get()).get());
        }
        Ref members = item_or_null(at.stored, names::geometries);
        if (!members || !geometry::walk::is_collection(type.get()) || !PyList_CheckExact(members.get()))
            invalid_geometry();
        Ref out = take(PyList_New(0));
        add(result_dict(type.get(), names::geometries, out.get()).get());
        open(out);
        return members;
    }
    bool own(PyObject* self, const Visit& at) { return PyDict_CheckExact(at.stored) && project_is_own(self); }
    void foreign(PyObject* self, const Visit& at) {
        PyObject* args[] = {self, at.stored};
        add(take(PyObject_VectorcallMethod(names::project, args, 2, nullptr)).get());
    }

private:
    // Puts a projected geometry in its place; no members follow it.
    Ref add(PyObject* projected) {
        place(projected, [](PyObject* list, PyObject* item) { require(PyList_Append(list, item)); });
        return Ref();
    }
};

}  // namespace

PyObject* project(Args& a) {
    ProjectWalk walk;
    geometry::encoding::walk_collections(a.self, a.obj[param::project::geometry], walk, " in ProjectionHelper.project");
    return walk.root().release();
}

}  // namespace projection
