// Geometry.toWkt: OGC Well-known Text written by the module itself, into one
// buffer, with the host's text form of every stored ordinate. Nothing is
// rounded, reordered, closed or dropped; every ordinate a vertex holds is
// written, with no Z or M marker. Collection members go through cls.toWkt
// (and so through the input rule again); their texts stand side by side.
#include "geometry/bodies.h"
#include "geometry/collection_walk.h"
#include "geometry/encoding.h"
#include "geometry/geometry_content.h"
#include "geometry/names.h"
#include "geometry/number_text.h"
#include "geometry/walker.h"
#include "runtime/messages.h"
#include "runtime/own_method.h"

namespace geometry {
namespace encoding {
namespace {

const char* keyword(Shape s) {
    static const char* const words[] = {"POINT", "MULTIPOINT", "LINESTRING", "MULTILINESTRING", "POLYGON", "MULTIPOLYGON"};
    return words[static_cast<int>(s)];
}

class WktWriter {
public:
    Ref enter(PyObject* cls, const Visit& at) {
        Ref g = input_dict(cls, at.stored);
        Content c = content_of(g.get());
        switch (c.kind) {
        case Content::coordinates: {
            Shape s = walk::coordinate_type_of(c.type.get());
            if (s == Shape::other) msg::invalid_geometry_type();
            out_.append(keyword(s));
            out_.put(' ');
            body(c.value.get(), depth_of(s));
            return Ref();
        }
        case Content::collection:
            out_.append("GEOMETRYCOLLECTION (");
            return c.value;
        default:
            msg::invalid_geometry_type();
        }
    }

    void member(Py_ssize_t index) {
        if (index > 0) out_.put(',');
    }
    void leave() { out_.put(')'); }
    bool own(PyObject* cls, const Visit&) { return reaches_own(cls, names::toWkt, &geometry::toWkt); }

    // A redefined toWkt writes the member; its result joins the others as
    // text, as str.join would take it.
    void foreign(PyObject* cls, const Visit& at) {
        PyObject* args[] = {cls, at.stored};
        Ref text = take(PyObject_VectorcallMethod(names::toWkt, args, 2 | PY_VECTORCALL_ARGUMENTS_OFFSET, nullptr));
        if (!PyUnicode_Check(text.get())) msg::not_text_item(at.index, text.get());
        append_text(out_, text.get());
    }

    Ref text() const { return out_.text(); }

private:
    // "(" items joined by "," ")", `depth` list levels above the vertices
    // (0: `c` is the vertex itself).
    void body(PyObject* c, int depth) {
        out_.put('(');
        if (depth == 0) {
            append_vertex(out_, c, ' ');
        } else if (depth == 1) {
            append_vertices(out_, c, ',', ' ');
        } else {
            bool first = true;
            walk::for_each(c, [&](PyObject* item) {
                if (!first) out_.put(',');
                first = false;
                body(item, depth - 1);
            });
        }
        out_.put(')');
    }

    TextBuffer out_;
};

}  // namespace
}  // namespace encoding

PyObject* toWkt(Args& a) {
    encoding::WktWriter writer;
    encoding::walk_collections(a.self, a.obj[param::geometry::geometry], writer);
    return writer.text().release();
}

}  // namespace geometry
