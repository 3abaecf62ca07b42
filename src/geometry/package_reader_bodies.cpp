// Readers of geometries that a package already decoded: shapely and OGR
// geometries by way of their GeoJSON text (a shapely geometry read from GEOS
// directly where that gives the same), GML 3.2 through pygml. None of
// them normalises; the values come back as the package that decoded them
// gives them.
#include "core/interrupt.h"
#include "geometry/bodies.h"
#include "geometry/decoding.h"
#include "geometry/foreign_depth.h"
#include "geometry/names.h"
#include "geometry/shapely_geojson.h"
#include "runtime/globals.h"
#include "runtime/list_items.h"
#include "runtime/unpack.h"

namespace geometry {
namespace {

Ref call_package(PyObject* package_name, PyObject* function, PyObject* arg) {
    Ref package = runtime::global(package_name);
    PyObject* args[] = {package.get(), arg};
    return take(PyObject_VectorcallMethod(function, args, 2 | PY_VECTORCALL_ARGUMENTS_OFFSET, nullptr));
}

// Tuples and lists become lists at every depth, sets and dicts are rebuilt
// from converted members, ints, floats and texts stay the same objects, and
// anything else becomes None.
Ref as_lists(PyObject* value);

Ref converted_items(PyObject* iterable, Ref into) {
    Ref it = take(PyObject_GetIter(iterable));
    while (PyObject* raw = PyIter_Next(it.get())) {
        Ref item = Ref::steal(raw);
        core::step();
        Ref c = as_lists(item.get());
        require(PySet_Check(into.get()) ? PySet_Add(into.get(), c.get()) : PyList_Append(into.get(), c.get()));
    }
    if (PyErr_Occurred()) throw PyErrorSet{};
    return into;
}

// `k, v = pair`: a dict subclass may give items() any entries.
std::pair<Ref, Ref> unpack_pair(PyObject* pair) {
    Ref parts[2];
    unpack(pair, parts, 2);
    return {std::move(parts[0]), std::move(parts[1])};
}

Ref converted_dict(PyObject* mapping) {
    Ref out = take(PyDict_New());
    Ref items = take(PyMapping_Items(mapping));
    runtime::ListItems each_item(items.get());
    while (PyObject* item = each_item.next()) {
        auto [k, v] = unpack_pair(item);
        Ref key = as_lists(k.get());
        Ref value = as_lists(v.get());
        require(PyDict_SetItem(out.get(), key.get(), value.get()));
    }
    return out;
}

Ref as_lists(PyObject* value) {
    RecursionGuard guard(" while converting GML coordinates");
    if (PyLong_Check(value) || PyFloat_Check(value) || PyUnicode_Check(value)) return Ref::newref(value);
    if (PySet_Check(value)) return converted_items(value, take(PySet_New(nullptr)));
    if (PyList_Check(value) || PyTuple_Check(value)) return converted_items(value, take(PyList_New(0)));
    if (PyDict_Check(value)) return converted_dict(value);
    return Ref::newref(Py_None);
}

// XML in any form pygml would parse itself (text, or any bytes-like object:
// bytes, bytearray, memoryview, array.array, ...): it is parsed here with
// the safe parser, so no entity is expanded and no DTD or URL is read,
// whatever the XML library's defaults.
bool is_xml_source(PyObject* v) { return PyUnicode_Check(v) || PyObject_CheckBuffer(v); }

}  // namespace

// The dictionary is built from GEOS directly where that gives what the text
// would (shapely_geojson.h); the nesting is measured before either road.
PyObject* fromShapely(Args& a) {
    PyObject* shape = a.obj[param::fromShapely::geometry];
    require_geojson_room(shape);
    if (Ref dict = decoding::shapely_geojson(shape)) return dict.release();
    Ref text = call_package(names::shapely, names::to_geojson, shape);
    return decoding::json_loads(text.get()).release();
}

PyObject* fromOgr(Args& a) {
    require_ogr_room(a.obj[param::fromOgr::geometry], cost::ogr_json_writer);
    Ref text = take(PyObject_CallMethodNoArgs(a.obj[param::fromOgr::geometry], names::ExportToJson));
    return decoding::json_loads(text.get()).release();
}

// XML in any form pygml would parse itself is parsed with the safe parser;
// pygml takes the element.
PyObject* fromGml(Args& a) {
    PyObject* geometry = a.obj[param::fromXml::geometry];
    Ref source = is_xml_source(geometry) ? decoding::parse_xml(geometry) : Ref::newref(geometry);
    Ref parsed = call_package(names::pygml, names::parse, source.get());
    Ref result = take(PyObject_GetAttr(parsed.get(), names::dunder_geo_interface));
    Ref coords = take(PyObject_GetItem(result.get(), names::coordinates));
    Ref lists = as_lists(coords.get());
    require(PyObject_SetItem(result.get(), names::coordinates, lists.get()));
    return result.release();
}

}  // namespace geometry
