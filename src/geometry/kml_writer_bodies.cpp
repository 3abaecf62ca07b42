// Geometry.toKml: one geometry as an lxml element tree in no namespace
// (Point, LineString, Polygon with outerBoundaryIs and innerBoundaryIs
// rings, MultiGeometry for the multi types and collections), the element
// names that Geometry.fromKml reads back. Coordinates texts carry the host's
// text form of every stored ordinate: ordinates joined by ",", vertices by
// one blank.
//
// Lines and rings must be exactly lists and collection members exactly
// dictionaries; members are not decoded. Other levels may be any iterable.
#include "geometry/bodies.h"
#include "geometry/collection_walk.h"
#include "geometry/encoding.h"
#include "geometry/geometry_content.h"
#include "geometry/names.h"
#include "geometry/number_text.h"
#include "geometry/walker.h"
#include "runtime/foreign_stack.h"
#include "runtime/globals.h"
#include "runtime/messages.h"

namespace geometry {
namespace encoding {
namespace {

// In walk::Type's order, so that a type's Builder is its walk::Type.
enum Builder : long { point, multi_point, line, multi_line, polygon, multi_polygon, collection };

// The element a builder makes: the type's own name for the three simple
// types, MultiGeometry for the multi types and collections.
PyObject* tag_of(Builder b) {
    switch (b) {
    case point: return names::Point;
    case line: return names::LineString;
    case polygon: return names::Polygon;
    default: return names::MultiGeometry;
    }
}

// d.get(key, []) for an exact dictionary.
Ref get_or_empty(PyObject* d, PyObject* key) {
    PyObject* v = PyDict_GetItemWithError(d, key);
    if (v) return Ref::newref(v);
    if (PyErr_Occurred()) throw PyErrorSet{};
    return take(PyList_New(0));
}

class KmlBuilder {
public:
    KmlBuilder() {
        Ref etree = runtime::global(names::etree);
        factory_ = take(PyObject_GetAttr(etree.get(), names::Element));
    }

    Ref element(PyObject* tag) { return take(PyObject_CallOneArg(factory_.get(), tag)); }

    void append(PyObject* parent, PyObject* child) {
        Ref r = take(PyObject_CallMethodOneArg(parent, names::append, child));
    }

    // The builder a type value selects; only a missing table entry becomes
    // the module's message.
    Builder builder_of(PyObject* g) {
        if (!PyDict_CheckExact(g)) msg::expected("dict", g);
        PyObject* type = PyDict_GetItemWithError(g, names::type);
        if (!type && PyErr_Occurred()) throw PyErrorSet{};
        Ref type_ref = type ? Ref::newref(type) : take(PyUnicode_FromString(""));
        // A type value selects its builder by dictionary lookup (its hash,
        // then ==), not by walk::type_of's comparisons in order: an
        // unhashable value raises the host's TypeError, and a text subclass
        // is compared only with the name its hash selects. The table's keys
        // are texts, which no other value equals member by member, so only
        // the hash of a nested value (a tuple's recurses uncounted) needs
        // room.
        if (!PyUnicode_CheckExact(type_ref.get())) require_hash_room(type_ref.get(), " while hashing an object");
        PyObject* index = PyDict_GetItemWithError(consts::type_indexes, type_ref.get());
        if (index) return static_cast<Builder>(PyLong_AsLong(index));
        if (PyErr_Occurred()) throw PyErrorSet{};
        msg::not_a_type(msg::formatted(type_ref.get()).get(), "geometry");
    }

    // The tree of a geometry that is no collection.
    Ref simple(PyObject* g, Builder b) {
        Ref c = get_or_empty(g, names::coordinates);
        switch (b) {
        case point: return point_tree(c.get());
        case line: return line_tree(c.get());
        case polygon: return polygon_tree(c.get());
        default: break;
        }
        Ref multi = element(tag_of(collection));
        walk::for_each(c.get(), [&](PyObject* part) {
            Ref child = b == multi_point ? point_tree(part) : b == multi_line ? line_tree(part) : polygon_tree(part);
            append(multi.get(), child.get());
        });
        return multi;
    }

private:
    Ref text_element(PyObject* tag, const TextBuffer& text) {
        Ref e = element(tag);
        Ref value = text.text();
        require(PyObject_SetAttr(e.get(), names::text, value.get()));
        return e;
    }

    Ref wrapped(PyObject* tag, PyObject* child) {
        Ref e = element(tag);
        append(e.get(), child);
        return e;
    }

    // The coordinates element of a line or ring: vertex texts joined by " ".
    Ref vertex_list(PyObject* coords) {
        if (!PyList_CheckExact(coords)) msg::expected("list", coords);
        TextBuffer text;
        append_vertices(text, coords, ' ', ',');
        return text_element(names::coordinates, text);
    }

    Ref point_tree(PyObject* coords) {
        TextBuffer text;
        append_vertex(text, coords, ',');
        Ref c = text_element(names::coordinates, text);
        return wrapped(tag_of(point), c.get());
    }

    Ref line_tree(PyObject* coords) {
        Ref c = vertex_list(coords);
        return wrapped(tag_of(line), c.get());
    }

    Ref boundary(PyObject* tag, PyObject* ring) {
        Ref c = vertex_list(ring);
        Ref r = wrapped(names::LinearRing, c.get());
        return wrapped(tag, r.get());
    }

    Ref polygon_tree(PyObject* rings) {
        Ref outer_ring = walk::item(rings, 0);
        Ref outer = boundary(names::outerBoundaryIs, outer_ring.get());
        Ref holes = take(PyObject_GetItem(rings, consts::after_first));
        Ref p = wrapped(tag_of(polygon), outer.get());
        walk::for_each(holes.get(), [&](PyObject* hole) {
            Ref inner = boundary(names::innerBoundaryIs, hole);
            append(p.get(), inner.get());
        });
        return p;
    }

    Ref factory_;
};

// Walks nested collections; each MultiGeometry stays open while its members
// are built into it.
class KmlWalk : public TreeWalk {
public:
    Ref enter(PyObject* cls, const Visit& at) {
        Ref g = at.members ? Ref::newref(at.stored) : input_dict(cls, at.stored);
        Builder b = builder_.builder_of(g.get());
        if (b != collection) {
            Ref tree = builder_.simple(g.get(), b);
            attach(tree.get());
            return Ref();
        }
        Ref multi = builder_.element(tag_of(collection));
        attach(multi.get());
        open(multi);
        return get_or_empty(g.get(), names::geometries);
    }

private:
    void attach(PyObject* tree) {
        place(tree, [this](PyObject* parent, PyObject* child) { builder_.append(parent, child); });
    }

    KmlBuilder builder_;
};

}  // namespace
}  // namespace encoding

PyObject* toKml(Args& a) {
    encoding::KmlWalk walk;
    encoding::walk_collections(a.self, a.obj[param::geometry::geometry], walk);
    return walk.root().release();
}

}  // namespace geometry
