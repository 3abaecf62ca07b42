// Geometry.dumps: one geometry as text in a format chosen by name. GML and
// KML elements are written with lxml's tostring defaults (one line, no
// declaration); WKT and WKB are the writers' own texts; GeoJSON is the
// dictionary (after the input rule) written by json.dumps.
#include "geometry/bodies.h"
#include "geometry/encoding.h"
#include "geometry/names.h"
#include "runtime/messages.h"
#include "runtime/own_method.h"

namespace geometry {
namespace encoding {
namespace {

Ref element_text(Ref element) {
    Ref bytes = call(package_attr(names::etree, names::tostring).get(), {element.get()});
    return take(PyObject_CallMethodNoArgs(bytes.get(), names::decode));
}

bool named(PyObject* text, const char* name) { return PyUnicode_CompareWithASCIIString(text, name) == 0; }

}  // namespace
}  // namespace encoding

// The format is settled before the geometry is looked at.
PyObject* dumps(Args& a) {
    using namespace encoding;
    namespace P = param::dumps;
    PyObject* cls = a.self;
    PyObject* geometry = a.obj[P::geometry];
    Ref format = take(PyObject_CallMethodNoArgs(a.obj[P::format], names::lower));
    if (named(format.get(), "gml")) return element_text(call_through(cls, names::toGml, &toGml, {geometry})).release();
    if (named(format.get(), "kml")) return element_text(call_through(cls, names::toKml, &toKml, {geometry})).release();
    if (named(format.get(), "wkt")) return call_through(cls, names::toWkt, &toWkt, {geometry}).release();
    if (named(format.get(), "wkb")) return call_through(cls, names::toWkb, &toWkb, {geometry}).release();
    if (named(format.get(), "json") || named(format.get(), "geojson")) {
        Ref g = input_dict(cls, geometry);
        return json_text(g.get()).release();
    }
    msg::not_a_type(a.obj[P::format], "format");
}

}  // namespace geometry
