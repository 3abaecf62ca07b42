// The writers that hand the geometry to a package and pass on what it
// makes: Geometry.toWkb (shapely's extended WKB as hexadecimal text),
// Geometry.toGml (pygml's GML 3.2 element), Geometry.toOgr (an OGR geometry
// read from GeoJSON text) and Geometry.toSvg (shapely's SVG fragment in one
// svg element).
#include "crs/screen.h"
#include "geometry/bodies.h"
#include "geometry/collection_walk.h"
#include "geometry/encoding.h"
#include "geometry/foreign_depth.h"
#include "geometry/names.h"
#include "geometry/shapely_bridge.h"
#include "geometry/walker.h"
#include "runtime/globals.h"
#include "runtime/messages.h"
#include "runtime/pytext.h"

namespace geometry {
namespace encoding {
namespace {

Ref wkb_text(PyObject* shapely_geometry) {
    Ref one = take(PyLong_FromLong(1));
    return call(package_attr(names::shapely, names::to_wkb).get(), {shapely_geometry},
                {{names::hex, Py_True}, {names::byte_order, one.get()}, {names::include_srid, Py_True}});
}

// Whether the GML encoder reads the members of a dictionary whose "type" is
// `type` (nullptr when absent): it tests the type with == against the six
// coordinate types first, in this order, and reads "geometries" only when
// none of them matched and the type equals "GeometryCollection".
bool gml_reads_members(PyObject* type) {
    if (!type) return false;
    Ref held = Ref::newref(type);  // the comparisons may run Python code
    return walk::type_of(held.get()) == walk::Type::collection;
}

// A copy of a geometry dictionary for the GML encoder, which writes swapped
// coordinates back into the dictionaries it is given when the "crs" is
// latitude-first: the dictionary is copied, and so are the "geometries"
// list and its member dictionaries wherever the encoder goes on to them
// (a collection); the encoder never reads the "geometries" of any other
// type, so they are not followed. Coordinates are shared, since the
// encoder only reads them.
class GmlCopy : public TreeWalk {
public:
    Ref enter(PyObject*, const Visit& at) {
        Ref copy = PyDict_Check(at.stored) ? take(PyDict_Copy(at.stored)) : Ref::newref(at.stored);
        place(copy.get(), [](PyObject* list, PyObject* item) { require(PyList_Append(list, item)); });
        if (!PyDict_Check(at.stored) || !gml_reads_members(stored_item(copy.get(), names::type))) return Ref();
        PyObject* members = stored_item(copy.get(), names::geometries);
        if (!members || !PyList_Check(members)) return Ref();
        Ref held = Ref::newref(members);
        Ref copies = take(PyList_New(0));
        require(PyDict_SetItem(copy.get(), names::geometries, copies.get()));
        open(copies);
        return held;
    }
};

// OGR answers None both for text it cannot read and for some empty
// geometries ({"type": "Point", "coordinates": []}); only the latter is an
// empty geometry.
bool has_empty_coordinates(PyObject* g) {
    if (!PyDict_Check(g)) return false;
    PyObject* c = PyDict_GetItemWithError(g, names::coordinates);
    if (!c && PyErr_Occurred()) throw PyErrorSet{};
    return c && ((PyList_Check(c) && PyList_GET_SIZE(c) == 0) || (PyTuple_Check(c) && PyTuple_GET_SIZE(c) == 0));
}

// `color` with & < > " ' written as XML character references, so that it
// stays inside the attribute the fragment puts it in.
Ref escaped_color(PyObject* color) {
    if (color == Py_None) return Ref::newref(color);
    Ref escaped = Ref::newref(color);
    for (Py_ssize_t i = 0; i < PyTuple_GET_SIZE(consts::xml_escapes); ++i) {
        PyObject* pair = PyTuple_GET_ITEM(consts::xml_escapes, i);
        escaped = take(PyUnicode_Replace(escaped.get(), PyTuple_GET_ITEM(pair, 0), PyTuple_GET_ITEM(pair, 1), -1));
    }
    return escaped;
}

}  // namespace
}  // namespace encoding

PyObject* toWkb(Args& a) {
    Ref g = to_shapely(a.self, a.obj[param::geometrySrid::geometry], a.obj[param::geometrySrid::srid]);
    return encoding::wkb_text(g.get()).release();
}

PyObject* toGml(Args& a) {
    Ref g = encoding::input_dict(a.self, a.obj[param::geometry::geometry]);
    encoding::GmlCopy copy;
    encoding::walk_collections(a.self, g.get(), copy);
    require_encoder_room(copy.root().get());
    Ref encoder = encoding::package_attr(names::pygml, names::v32);
    return encoding::call(take(PyObject_GetAttr(encoder.get(), names::encode_v32)).get(),
                          {copy.root().get(), names::gml_identifier})
        .release();
}

// OGR resolves the "crs" member of each geometry it reads: a link or URL
// by fetching it, a name through GDAL's user-input reader, which opens the
// files a PROJ string names. Only null and a named system whose name
// passes the module's coordinate-system screen reach it. Text the bindings
// could not take either (no text, or text without UTF-8) is left for them
// to refuse.
PyObject* toOgr(Args& a) {
    Ref g = encoding::input_dict(a.self, a.obj[param::geometry::geometry]);
    Ref text = encoding::json_text(g.get());
    Py_ssize_t n = 0;
    const char* json = PyUnicode_Check(text.get()) ? utf8_or_null(text.get(), n) : nullptr;
    if (json && !crs::geojson_crs_is_safe(std::string_view(json, static_cast<std::size_t>(n))))
        msg::invalid("geometry");
    Ref result = encoding::call(encoding::package_attr(names::ogr, names::CreateGeometryFromJson).get(), {text.get()});
    if (result.get() == Py_None) {
        if (encoding::has_empty_coordinates(g.get())) return result.release();
        msg::invalid("geometry");
    }
    Ref empty = take(PyObject_CallMethodNoArgs(result.get(), names::IsEmpty));
    if (require(PyObject_IsTrue(empty.get()))) Py_RETURN_NONE;
    return result.release();
}

// An empty geometry gives None, as the other writers do.
PyObject* toSvg(Args& a) {
    namespace P = param::toSvg;
    Ref g = to_shapely(a.self, a.obj[P::geometry], Py_None);
    if (g.get() == Py_None) return g.release();
    require_shapely_room(g.get(), cost::svg_writer);
    Ref scale = take(PyFloat_FromDouble(a.num[P::scale_factor]));
    Ref color = encoding::escaped_color(a.obj[P::color]);
    Ref type = take(PyObject_GetAttr(g.get(), names::geom_type));
    bool collection = walk::is_collection(type.get());
    Ref svg = take(PyObject_GetAttr(g.get(), names::svg));
    Ref fragment = collection ? encoding::call(svg.get(), {scale.get(), color.get()})
                              : encoding::call(svg.get(), {scale.get(), color.get(), a.obj[P::opacity]});
    return take(PyUnicode_FromFormat("<svg xmlns=\"http://www.w3.org/2000/svg\">%S</svg>", fragment.get())).release();
}

}  // namespace geometry
