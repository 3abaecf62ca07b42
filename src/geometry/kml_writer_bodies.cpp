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
#include "runtime/globals.h"
#include "runtime/messages.h"

namespace geometry {
namespace encoding {
namespace {

// In walk::Type's order, so that a type's Builder is its walk::Type.
enum Builder : long { point, multi_point, line, multi_line, polygon, multi_polygon, collection };

// Element names and the builder table, made once and kept for the life of
// the process.
struct KmlNames {
    PyObject* tag[7];
    PyObject* coordinates;
    PyObject* linear_ring;
    PyObject* outer;
    PyObject* inner;
    PyObject* builders;  // {type name: Builder}
    PyObject* after_first;  // slice(1, None)

    static const KmlNames& get() {
        static const KmlNames* made = make();
        if (!made) throw PyErrorSet{};
        return *made;
    }

private:
    static const KmlNames* make() {
        auto* n = new KmlNames;
        const char* tags[] = {"Point", "MultiGeometry", "LineString", "MultiGeometry", "Polygon", "MultiGeometry",
                              "MultiGeometry"};
        // A type value selects its builder by dictionary lookup (its hash,
        // then ==), not by walk::type_of's comparisons in order: an
        // unhashable value raises the host's TypeError, and a text subclass
        // is compared only with the name its hash selects.
        n->builders = PyDict_New();
        if (!n->builders) return nullptr;
        for (long i = 0; i < 7; ++i) {
            n->tag[i] = PyUnicode_InternFromString(tags[i]);
            Ref index = Ref::steal(PyLong_FromLong(i));
            PyObject* type = walk::name_of(static_cast<walk::Type>(i));
            if (!n->tag[i] || !index || PyDict_SetItem(n->builders, type, index.get()) < 0) return nullptr;
        }
        n->coordinates = names::coordinates;
        n->linear_ring = PyUnicode_InternFromString("LinearRing");
        n->outer = PyUnicode_InternFromString("outerBoundaryIs");
        n->inner = PyUnicode_InternFromString("innerBoundaryIs");
        Ref one = Ref::steal(PyLong_FromLong(1));
        n->after_first = PySlice_New(one.get(), Py_None, Py_None);
        if (!n->linear_ring || !n->outer || !n->inner || !n->after_first) return nullptr;
        return n;
    }
};

// d.get(key, []) for an exact dictionary.
Ref get_or_empty(PyObject* d, PyObject* key) {
    PyObject* v = PyDict_GetItemWithError(d, key);
    if (v) return Ref::newref(v);
    if (PyErr_Occurred()) throw PyErrorSet{};
    return take(PyList_New(0));
}

class KmlBuilder {
public:
    KmlBuilder() : n_(KmlNames::get()) {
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
        PyObject* index = PyDict_GetItemWithError(n_.builders, type_ref.get());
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
        Ref multi = element(n_.tag[collection]);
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
        return text_element(n_.coordinates, text);
    }

    Ref point_tree(PyObject* coords) {
        TextBuffer text;
        append_vertex(text, coords, ',');
        Ref c = text_element(n_.coordinates, text);
        return wrapped(n_.tag[point], c.get());
    }

    Ref line_tree(PyObject* coords) {
        Ref c = vertex_list(coords);
        return wrapped(n_.tag[line], c.get());
    }

    Ref boundary(PyObject* tag, PyObject* ring) {
        Ref c = vertex_list(ring);
        Ref r = wrapped(n_.linear_ring, c.get());
        return wrapped(tag, r.get());
    }

    Ref polygon_tree(PyObject* rings) {
        Ref outer_ring = walk::item(rings, 0);
        Ref outer = boundary(n_.outer, outer_ring.get());
        Ref holes = take(PyObject_GetItem(rings, n_.after_first));
        Ref p = wrapped(n_.tag[polygon], outer.get());
        walk::for_each(holes.get(), [&](PyObject* hole) {
            Ref inner = boundary(n_.inner, hole);
            append(p.get(), inner.get());
        });
        return p;
    }

    const KmlNames& n_;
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
        Ref multi = builder_.element(KmlNames::get().tag[collection]);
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
