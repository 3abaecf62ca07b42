// Bodies of ProjectionHelper.__init__ and ProjectionHelper.project: the
// coordinate transformer between two systems of GDAL's osr bindings, and the
// transformation of geometry dictionaries vertex by vertex.
#include "module/bodies.h"
#include "module/errors.h"
#include "module/globals.h"
#include "module/messages.h"
#include "module/names.h"
#include "module/pytext.h"
#include "projection/common.h"
#include "projection/crs_text.h"

#include <string_view>

namespace projection {

namespace {

// Metre-unit clauses of ESRI WKT, rewritten with the scale as their factor.
constexpr const char* kMeterUnit = R"re(UNIT\[[\s]*"Meter"[\s]*,[\s]*([\S]*?)[\s]*\])re";

Ref call_method(PyObject* obj, const char* name, PyObject* arg = nullptr) {
    Ref n = take(PyUnicode_InternFromString(name));
    if (arg) return take(PyObject_CallMethodOneArg(obj, n.get(), arg));
    return take(PyObject_CallMethodNoArgs(obj, n.get()));
}

void set_attr(PyObject* obj, PyObject* name, PyObject* value) { require(PyObject_SetAttr(obj, name, value)); }

bool equals_one(PyObject* value) {
    Ref one = take(PyLong_FromLong(1));
    return require(PyObject_RichCompareBool(value, one.get(), Py_EQ)) == 1;
}

// Refuses coordinate-system text that would make GDAL open a file or URL.
void screen_user_input(PyObject* value, const char* parameter) {
    if (!PyUnicode_Check(value)) return;  // the bindings take only text as user input
    Py_ssize_t n = 0;
    const char* s = PyUnicode_AsUTF8AndSize(value, &n);
    if (!s) {  // text the bindings cannot encode either: let them report it
        PyErr_Clear();
        return;
    }
    if (!crs_text::is_safe(std::string_view(s, static_cast<std::size_t>(n))))
        msg::invalid(parameter,
                     "Coordinate-system text must be WKT, PROJJSON, an AUTHORITY:CODE or URN form, or a PROJ string, "
                     "and may not name a file or URL.");
}

// A spatial reference in traditional GIS axis order from an EPSG code or
// from user input.
Ref spatial_reference(PyObject* osr, PyObject* definition, const char* parameter) {
    Ref srs = take(PyObject_CallMethod(osr, "SpatialReference", nullptr));
    if (PyLong_CheckExact(definition)) {
        call_method(srs.get(), "ImportFromEPSG", definition);
    } else {
        screen_user_input(definition, parameter);
        call_method(srs.get(), "SetFromUserInput", definition);
    }
    Ref order = take(PyObject_GetAttrString(osr, "OAMS_TRADITIONAL_GIS_ORDER"));
    call_method(srs.get(), "SetAxisMappingStrategy", order.get());
    return srs;
}

// The system's ESRI-flavoured WKT, its metre units rewritten by the scale.
void store_text(PyObject* self, PyObject* srs, PyObject* text_name, PyObject* scale_name) {
    Ref clone = call_method(srs, "Clone");
    call_method(clone.get(), "MorphToESRI");
    Ref wkt = call_method(clone.get(), "ExportToWkt");
    set_attr(self, text_name, wkt.get());
    Ref scale = take(PyObject_GetAttr(self, scale_name));
    if (equals_one(scale.get())) return;
    Ref re = module::global(names::re);
    Ref tmpl = take(PyUnicode_FromString("UNIT[\"Meter\",{}]"));
    Ref replacement = take(PyObject_CallMethod(tmpl.get(), "format", "O", scale.get()));
    Ref flags = take(PyNumber_Or(Ref(take(PyObject_GetAttrString(re.get(), "IGNORECASE"))).get(),
                                 Ref(take(PyObject_GetAttrString(re.get(), "MULTILINE"))).get()));
    Ref current = take(PyObject_GetAttr(self, text_name));
    Ref rewritten = take(PyObject_CallMethod(re.get(), "sub", "sOOiO", kMeterUnit, replacement.get(), current.get(), 0,
                                             flags.get()));
    set_attr(self, text_name, rewritten.get());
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
    Ref osr = module::global(names::osr);
    call_method(osr.get(), "UseExceptions");
    Ref sourceSrs = spatial_reference(osr.get(), source, "sourceProjection");
    store_text(self, sourceSrs.get(), names::sourceProjection, names::helper_sourceScale);
    Ref targetSrs = spatial_reference(osr.get(), target, "targetProjection");
    store_text(self, targetSrs.get(), names::targetProjection, names::helper_targetScale);
    Ref same = call_method(sourceSrs.get(), "IsSame", targetSrs.get());
    if (!require(PyObject_IsTrue(same.get()))) {
        Ref transformer = take(
            PyObject_CallMethod(osr.get(), "CoordinateTransformation", "OO", sourceSrs.get(), targetSrs.get()));
        set_attr(self, names::helper_transformer, transformer.get());
    }
    Py_RETURN_NONE;
}

namespace {

// What one call of project works with. The transformer's TransformPoint and
// the two scales are read from the instance at the first vertex, in the order
// a vertex uses them: a geometry without vertices never reads them.
class Transform {
public:
    Transform(PyObject* self, PyObject* transformer) : self_(self), transformer_(transformer) {}

    PyObject* transform_point() const {
        if (!transformPoint_) transformPoint_ = take(PyObject_GetAttr(transformer_, names::TransformPoint));
        return transformPoint_.get();
    }
    // The source scale when it is not 1, else nullptr.
    PyObject* source_scale() const { return scale(names::helper_sourceScale, sourceScale_, scaleSource_); }
    PyObject* target_scale() const { return scale(names::helper_targetScale, targetScale_, scaleTarget_); }

private:
    PyObject* scale(PyObject* name, Ref& value, bool& differs) const {
        if (!value) {
            value = take(PyObject_GetAttr(self_, name));
            differs = !equals_one(value.get());
        }
        return differs ? value.get() : nullptr;
    }

    PyObject* self_;
    PyObject* transformer_;
    mutable Ref transformPoint_, sourceScale_, targetScale_;
    mutable bool scaleSource_ = false, scaleTarget_ = false;
};

// One vertex: x and y scaled into the source units, at most four ordinates
// through the transformer (three when the vertex has fewer than four, so that
// no epoch is invented), x and y scaled out of the target units, and any
// ordinate after the fourth carried through unchanged.
Ref transform_point(const Transform& t, PyObject* xyzm) {
    if (!PyList_CheckExact(xyzm)) msg::expected("list", xyzm);
    Ref vertex = Ref::newref(xyzm);
    const Py_ssize_t n = PyList_GET_SIZE(vertex.get());
    const Py_ssize_t passed = n < 4 ? (n + 2 < 3 ? n + 2 : 3) : 4;
    Ref args = take(PyTuple_New(passed));
    PyObject* transformPoint = t.transform_point();
    for (Py_ssize_t i = 0; i < passed; ++i) {
        Ref v;
        if (i >= PyList_GET_SIZE(vertex.get()) || i >= n) {
            v = take(PyLong_FromLong(0));
        } else {
            v = Ref::newref(PyList_GET_ITEM(vertex.get(), i));
            PyObject* scale = i < 2 ? t.source_scale() : nullptr;
            if (scale) v = take(PyNumber_Multiply(v.get(), scale));
        }
        PyTuple_SET_ITEM(args.get(), i, v.release());
    }
    Ref result = take(PyObject_Call(transformPoint, args.get(), nullptr));
    Ref values = take(PySequence_List(result.get()));
    const Py_ssize_t kept = PyList_GET_SIZE(values.get()) < n ? PyList_GET_SIZE(values.get()) : n;
    Ref out = take(PyList_GetSlice(values.get(), 0, kept));
    for (Py_ssize_t i = 4; i < n && i < PyList_GET_SIZE(vertex.get()); ++i)
        require(PyList_Append(out.get(), PyList_GET_ITEM(vertex.get(), i)));
    if (PyObject* scale = t.target_scale()) {
        for (Py_ssize_t i = 0; i < 2 && i < PyList_GET_SIZE(out.get()); ++i) {
            Ref v = take(PyNumber_TrueDivide(PyList_GET_ITEM(out.get(), i), scale));
            require(PyList_SetItem(out.get(), i, v.release()));
        }
    }
    return out;
}

// A new list of f(item) over any iterable (lists and tuples by position).
template <class F>
Ref map_items(PyObject* container, F&& f) {
    // Lists and tuples are read in place; anything else is iterated into a
    // list, which raises the host's own TypeError for a non-iterable.
    Ref seq = PyList_Check(container) || PyTuple_Check(container) ? Ref::newref(container)
                                                                  : take(PySequence_List(container));
    Ref out = take(PyList_New(0));
    for (Py_ssize_t i = 0; i < PySequence_Fast_GET_SIZE(seq.get()); ++i) {
        Ref item = Ref::newref(PySequence_Fast_GET_ITEM(seq.get(), i));
        Ref mapped = f(item.get());
        require(PyList_Append(out.get(), mapped.get()));
    }
    return out;
}

Ref points(const Transform& t, PyObject* c) {
    return map_items(c, [&](PyObject* v) { return transform_point(t, v); });
}
Ref lines(const Transform& t, PyObject* c) {
    return map_items(c, [&](PyObject* l) { return points(t, l); });
}
Ref polygons(const Transform& t, PyObject* c) {
    return map_items(c, [&](PyObject* p) { return lines(t, p); });
}

bool type_is(PyObject* type, PyObject* name) { return require(PyObject_RichCompareBool(type, name, Py_EQ)) == 1; }

[[noreturn]] void invalid_geometry() { msg::invalid("geometry"); }

Ref transformed_coordinates(const Transform& t, PyObject* type, PyObject* c) {
    if (type_is(type, names::Point)) return transform_point(t, c);
    if (type_is(type, names::MultiPoint) || type_is(type, names::LineString)) return points(t, c);
    if (type_is(type, names::MultiLineString) || type_is(type, names::Polygon)) return lines(t, c);
    if (type_is(type, names::MultiPolygon)) return polygons(t, c);
    invalid_geometry();
}

Ref member_of_collection(PyObject* self, PyObject* member) {
    PyObject* args[] = {self, member};
    return take(PyObject_VectorcallMethod(names::project, args, 2, nullptr));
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

}  // namespace

PyObject* project(Args& a) {
    PyObject* self = a.self;
    PyObject* geometry = a.obj[param::project::geometry];
    Ref transformer = take(PyObject_GetAttr(self, names::helper_transformer));
    if (transformer.get() == Py_None) return Py_NewRef(geometry);
    Ref type = item_or_null(geometry, names::type);
    if (!type || !require(PyObject_IsTrue(type.get()))) invalid_geometry();
    if (Ref c = item_or_null(geometry, names::coordinates)) {
        const Transform t(self, transformer.get());
        Ref coordinates = transformed_coordinates(t, type.get(), c.get());
        return result_dict(type.get(), names::coordinates, coordinates.get()).release();
    }
    Ref members = item_or_null(geometry, names::geometries);
    if (!members || !type_is(type.get(), names::GeometryCollection) || !PyList_CheckExact(members.get()))
        invalid_geometry();
    RecursionGuard guard(" in ProjectionHelper.project");
    Ref projected = map_items(members.get(), [&](PyObject* m) { return member_of_collection(self, m); });
    return result_dict(type.get(), names::geometries, projected.get()).release();
}

}  // namespace projection
