// Geometry.loads: the dispatch on the exact type of the argument, structured
// input (dictionaries, collections, bare coordinate arrays typed by depth),
// shapely geometries, and the calls back through the class.
#include "geometry/bodies.h"
#include "geometry/decoding.h"
#include "geometry/names.h"
#include "geometry/shapely_bridge.h"
#include "runtime/compat.h"
#include "runtime/foreign_stack.h"
#include "runtime/globals.h"
#include "runtime/ints.h"
#include "runtime/messages.h"
#include "runtime/own_function.h"
#include "runtime/own_method.h"

#include <optional>

namespace geometry {
namespace decoding {
namespace {



PyObject* get_key(PyObject* dict, PyObject* key) {
    PyObject* v = PyDict_GetItemWithError(dict, key);
    if (!v && !PyErr_Occurred()) PyErr_SetObject(PyExc_KeyError, key);
    return require(v);
}

// Item 0 of an exact list, or the host's IndexError.
PyObject* first_item(PyObject* list) {
    if (PyList_GET_SIZE(list) == 0) msg::index_out_of_range();
    return PyList_GET_ITEM(list, 0);
}

// The nesting depth of a bare array, looking at item 0 of each level.
int array_depth(PyObject* c) {
    int depth = 1;
    for (PyObject* level = c; depth <= 4; ++depth) {
        PyObject* item = first_item(level);
        if (!PyList_CheckExact(item)) return depth;
        level = item;
    }
    return depth;
}

// A bare coordinate array (exactly a list) typed by its depth and the code.
Ref depth_typed(PyObject* c, PyObject* code) {
    switch (array_depth(c)) {
    case 1:
        if (PyList_GET_SIZE(c) < 2) msg::short_vertex();
        if (code != Py_None && !code_is(code, -1) && !code_is(code, 0)) code_error(code, "-1,0");
        return normalise(names::Point, c, code);
    case 2:
        if (code_is(code, 0)) return normalise(names::MultiPoint, c, code);
        if (code_is(code, 1) || code_is(code, -1)) return normalise(names::LineString, c, code);
        code_error(code, "-1,0,1");
    case 3:
        if (code_is(code, 1)) return normalise(names::MultiLineString, c, code);
        if (code_is(code, 2) || code_is(code, -1)) return normalise(names::Polygon, c, code);
        code_error(code, "-1,1,2");
    case 4:
        return normalise(names::MultiPolygon, c, code);
    default:
        msg::invalid("coordinates");
    }
}

Ref decode_members(PyObject* cls, PyObject* geometries) {
    if (!PyList_Check(geometries)) msg::invalid_type("coordinates", "list");
    Ref members = take(PyList_New(0));
    Ref it = take(PyObject_GetIter(geometries));
    while (PyObject* raw = PyIter_Next(it.get())) {
        Ref member = Ref::steal(raw);
        if (!PyDict_Check(member.get())) msg::invalid_type("coordinates", "dict");
        Ref decoded = call_loads(cls, member.get());
        require(PyList_Append(members.get(), decoded.get()));
    }
    if (PyErr_Occurred()) throw PyErrorSet{};
    return collection(members.get());
}

Ref structured_dict(PyObject* cls, PyObject* d, PyObject* code) {
    if (walk::has_key(d, names::coordinates)) {
        Ref coords = Ref::newref(get_key(d, names::coordinates));
        if (!PyList_CheckExact(coords.get())) msg::invalid_type("coordinates", "list");
        if (walk::has_key(d, names::type)) {
            Ref type = Ref::newref(get_key(d, names::type));
            if (type.get() != Py_None) return normalise(type.get(), coords.get(), code);
        }
        return depth_typed(coords.get(), code);
    }
    if (walk::has_key(d, names::geometries)) {
        Ref geometries = Ref::newref(get_key(d, names::geometries));
        return decode_members(cls, geometries.get());
    }
    msg::no_coordinates_member();
}

// Any other type: a shapely geometry (by its class's name) is read through
// cls.fromShapely and decoded again with the default code.
Ref other_input(PyObject* cls, PyObject* obj) {
    require_geometry_class_name(obj, "coordinates");
    Ref dict = from_shapely(cls, obj);
    return call_loads(cls, dict.get());
}

}  // namespace

Ref loads(PyObject* cls, PyObject* coordinates, PyObject* code) {
    RecursionGuard guard(" while decoding a geometry");
    if (PyList_CheckExact(coordinates)) return depth_typed(coordinates, code);
    if (PyDict_CheckExact(coordinates)) return structured_dict(cls, coordinates, code);
    if (PyUnicode_CheckExact(coordinates)) return read_text(cls, coordinates, code, text_branch(code));
    return other_input(cls, coordinates);
}


Ref call_loads(PyObject* cls, PyObject* obj) {
    if (reaches_own(cls, names::loads, &geometry::loads)) return loads(cls, obj, consts::minus_one);
    RecursionGuard guard(" while decoding a geometry");
    Ref method = take(PyObject_GetAttr(cls, names::loads));
    return take(PyObject_CallOneArg(method.get(), obj));
}

// A Python function in json.loads's place is given the C-level depth it
// would have if the caller's code called it (compat::PythonCallDepth): text
// nested as deep as json.loads reads for the caller reads here too.
Ref json_loads(PyObject* text) {
    Ref json = runtime::global(names::json);
    Ref loads = take(PyObject_GetAttr(json.get(), names::loads));
    std::optional<compat::PythonCallDepth> depth;
    if (PyFunction_Check(loads.get())) depth.emplace();
    require_json_text_room(text);
    return take(PyObject_CallOneArg(loads.get(), text));
}

bool host_json_reader() {
    PyObject* json = PyDict_GetItemWithError(runtime::dict(), names::json);
    if (!json && PyErr_Occurred()) throw PyErrorSet{};
    return own::host_json_reader(json);
}

Ref collection(PyObject* members) {
    Ref result = take(PyDict_New());
    require(PyDict_SetItem(result.get(), names::type, names::GeometryCollection));
    require(PyDict_SetItem(result.get(), names::geometries, members));
    return result;
}

bool code_is(PyObject* code, long v) {
    if (PyLong_CheckExact(code)) return ints::is(code, v);
    Ref value = take(PyLong_FromLong(v));
    return require(PyObject_RichCompareBool(code, value.get(), Py_EQ)) == 1;
}

void code_error(PyObject* code, const char* set) { msg::not_one_of(code, set, "code"); }

int text_branch(PyObject* code) {
    if (code_is(code, -1) || code == Py_None) return -1;
    for (long b = 0; b <= 2; ++b)
        if (code_is(code, b)) return static_cast<int>(b);
    code_error(code, "-1,0,1,2");
}

}  // namespace decoding

PyObject* loads(Args& a) {
    namespace P = param::loads;
    return decoding::loads(a.self, a.obj[P::coordinates], a.obj[P::code]).release();
}

}  // namespace geometry
