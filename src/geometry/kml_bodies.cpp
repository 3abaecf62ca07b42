// Geometry.fromKml: one KML geometry element (text or an lxml element) read
// into a geometry dictionary, coordinates as floats in the order and number
// of ordinates of the text; nothing is normalised. Errors of lxml and of the
// host (a missing coordinates child, an ordinate that is no number) reach
// the caller unchanged.
#include "core/interrupt.h"
#include "geometry/bodies.h"
#include "geometry/decoding.h"
#include "geometry/names.h"
#include "geometry/walker.h"
#include "runtime/globals.h"
#include "runtime/messages.h"
#include "runtime/sized_list.h"

namespace geometry {
namespace {

// A list of float(part) for each part of `text` split by `sep` (None: runs of whitespace).
Ref floats(PyObject* text, PyObject* sep) {
    // Splitting with no limit gives every part, and each goes through the host's float(). For
    // example "1.5,2,3" split by "," gives [1.5, 2.0, 3.0], while "1,,2" yields an empty part
    // whose float() raises the host's ValueError unchanged.
    Ref parts = take(PyUnicode_Split(text, sep, -1));
    runtime::SizedList out(PyList_GET_SIZE(parts.get()));
    for (Py_ssize_t i = 0; i < PyList_GET_SIZE(parts.get()); ++i)
        out.append(take(PyNumber_Float(PyList_GET_ITEM(parts.get(), i))));
    return out.done();
}

// The "type" entry is set first, so it comes first in the dictionary's order, ahead of coordinates
// or geometries.
Ref dict2(PyObject* type, PyObject* key, PyObject* value) {
    Ref d = take(PyDict_New());
    require(PyDict_SetItem(d.get(), names::type, type));
    require(PyDict_SetItem(d.get(), key, value));
    return d;
}

// Reads through lxml's own find and findall, with the element names and
// paths of geometry/names.h; their results are walked as CPython iterates
// them (geometry/walker.h).
class KmlReader {
public:
    // The vertices of the element's coordinates child; None without one.
    Ref coordinates(PyObject* element) {
        Ref child = call_method(element, names::find, names::coordinates);
        // Without a coordinates child, find's None goes straight back to the caller.
        if (child.get() == Py_None) return child;
        // A coordinates child with no text gives None here, and the strip call on it raises the
        // host's AttributeError.
        Ref text = take(PyObject_GetAttr(child.get(), names::text));
        Ref stripped = take(PyObject_CallMethodNoArgs(text.get(), names::strip));
        // Vertices are separated by whitespace runs and ordinates by commas. For example " 1,2
        // 3,4\n" becomes ["1,2", "3,4"] and then [[1.0, 2.0], [3.0, 4.0]]; an empty text gives [].
        Ref tuples = take(PyUnicode_Split(stripped.get(), nullptr, -1));
        const Py_ssize_t n = PyList_GET_SIZE(tuples.get());  // a list of the module's own
        runtime::SizedList out(n);
        for (Py_ssize_t i = 0; i < n; ++i) {
            core::step();
            out.append(floats(PyList_GET_ITEM(tuples.get(), i), names::comma));
        }
        return out.done();
    }

    // Only item 0 of the coordinates is kept, so a Point whose text lists several vertices reads
    // as its first.
    Ref first_vertex(PyObject* element) {
        Ref coords = coordinates(element);
        return walk::item(coords.get(), 0);
    }

    // The outer ring comes first, then each inner ring in the order findall returns them.
    Ref rings(PyObject* polygon) {
        Ref out = take(PyList_New(0));
        Ref outer = call_method(polygon, names::find, names::outer_ring_path);
        Ref first = coordinates(outer.get());
        require(PyList_Append(out.get(), first.get()));
        Ref inner = call_method(polygon, names::findall, names::inner_ring_path);
        walk::for_each(inner.get(), [&](PyObject* ring) {
            Ref c = coordinates(ring);
            require(PyList_Append(out.get(), c.get()));
        });
        return out;
    }

    Ref multi_geometry(PyObject* element) {
        Ref points = call_method(element, names::findall, names::Point);
        Ref lines = call_method(element, names::findall, names::LineString);
        Ref polygons = call_method(element, names::findall, names::Polygon);
        // A single kind of child gives the matching Multi type. Mixed kinds give a
        // GeometryCollection, and no children give None.
        Py_ssize_t np = walk::length(points.get()), nl = walk::length(lines.get()), ng = walk::length(polygons.get());
        if (np && !nl && !ng) return dict2(names::MultiPoint, names::coordinates, mapped(points.get(), &KmlReader::first_vertex).get());
        if (nl && !np && !ng) return dict2(names::MultiLineString, names::coordinates, mapped(lines.get(), &KmlReader::coordinates).get());
        if (ng && !np && !nl) return dict2(names::MultiPolygon, names::coordinates, mapped(polygons.get(), &KmlReader::rings).get());
        // Collection members are grouped by kind, points then lines then polygons, whatever their
        // order in the document. For example a LineString followed by a Point yields the Point's
        // dictionary first.
        Ref members = take(PyList_New(0));
        add_members(members.get(), points.get(), names::Point, &KmlReader::first_vertex);
        add_members(members.get(), lines.get(), names::LineString, &KmlReader::coordinates);
        add_members(members.get(), polygons.get(), names::Polygon, &KmlReader::rings);
        if (PyList_GET_SIZE(members.get()) == 0) return Ref::newref(Py_None);
        return dict2(names::GeometryCollection, names::geometries, members.get());
    }

    Ref track(PyObject* element) {
        Ref coords = take(
            PyObject_CallMethodObjArgs(element, names::findall, names::gx_coord, consts::kml_namespaces, nullptr));
        if (walk::length(coords.get()) == 0) coords = call_method(element, names::findall, names::coord);
        Ref vertices = take(PyList_New(0));
        walk::for_each(coords.get(), [&](PyObject* c) {
            Ref text = take(PyObject_GetAttr(c, names::text));
            // Each coord text is split on whitespace, so "1 2 3" gives the vertex [1.0, 2.0, 3.0].
            // A track always reads as a LineString.
            Ref split = take(PyObject_CallMethodNoArgs(text.get(), names::split));
            Ref vertex = take(PyList_New(0));
            walk::for_each(split.get(), [&](PyObject* part) {
                Ref f = take(PyNumber_Float(part));
                require(PyList_Append(vertex.get(), f.get()));
            });
            require(PyList_Append(vertices.get(), vertex.get()));
        });
        return dict2(names::LineString, names::coordinates, vertices.get());
    }

    Ref read(PyObject* element) {
        Ref tag = take(PyObject_GetAttr(element, names::tag));
        // For the three simple types, the tag object itself becomes the dictionary's type value.
        if (equal(tag.get(), names::Point)) return dict2(tag.get(), names::coordinates, first_vertex(element).get());
        if (equal(tag.get(), names::LineString)) return dict2(tag.get(), names::coordinates, coordinates(element).get());
        if (equal(tag.get(), names::Polygon)) return dict2(tag.get(), names::coordinates, rings(element).get());
        if (equal(tag.get(), names::MultiGeometry)) return multi_geometry(element);
        if (equal(tag.get(), names::Track) || equal(tag.get(), names::gx_Track)) return track(element);
        // Any other tag reads as None rather than raising.
        return Ref::newref(Py_None);
    }

private:
    using Part = Ref (KmlReader::*)(PyObject*);

    // Tags are compared with the host's ==, so a comparison that raises propagates through
    // require.
    static bool equal(PyObject* a, PyObject* b) { return require(PyObject_RichCompareBool(a, b, Py_EQ)) == 1; }
    // Calls the given member function on each element and collects the results in iteration order.
    Ref mapped(PyObject* elements, Part part) {
        Ref out = take(PyList_New(0));
        walk::for_each(elements, [&](PyObject* e) { require(PyList_Append(out.get(), (this->*part)(e).get())); });
        return out;
    }
    void add_members(PyObject* members, PyObject* elements, PyObject* type, Part part) {
        walk::for_each(elements, [&](PyObject* e) {
            Ref d = dict2(type, names::coordinates, (this->*part)(e).get());
            require(PyList_Append(members, d.get()));
        });
    }

};

Ref element_of(PyObject* geometry) {
    // An exact str is parsed as XML text. Anything else must have exactly etree's Element class as
    // its type, so a subclass instance is rejected with the unsupported message.
    if (PyUnicode_CheckExact(geometry)) return decoding::parse_xml(geometry);
    Ref etree = runtime::global(names::etree);
    Ref element_type = take(PyObject_GetAttr(etree.get(), names::Element_class));
    if (reinterpret_cast<PyObject*>(Py_TYPE(geometry)) == element_type.get()) return Ref::newref(geometry);
    msg::unsupported("geometry");
}

}  // namespace

PyObject* fromKml(Args& a) {
    // The element is resolved before the reader exists, so a parse error or an unsupported input
    // raises before any reading starts.
    Ref element = element_of(a.obj[param::fromXml::geometry]);
    KmlReader reader;
    return reader.read(element.get()).release();
}

}  // namespace geometry
