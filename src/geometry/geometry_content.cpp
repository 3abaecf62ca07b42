// Dictionary reading of the writers and vertex operations.
#include "geometry/geometry_content.h"
#include "geometry/names.h"
#include "geometry/walker.h"

namespace geometry::encoding {

Content content_of(PyObject* g) {
    Content c{Content::false_type, walk::field(g, names::type), Ref()};
    // A false type, such as an empty string, ends the reading here, before either key is looked
    // at.
    if (!truth(c.type.get())) return c;
    // "coordinates" wins over "geometries", so a dictionary holding both reads as coordinates.
    if (walk::has_key(g, names::coordinates)) {
        c.kind = Content::coordinates;
        c.value = walk::field(g, names::coordinates);
        return c;
    }
    if (!walk::has_key(g, names::geometries)) {
        c.kind = Content::neither;
        return c;
    }
    c.value = walk::field(g, names::geometries);
    // A list subclass or a tuple of members, or a type no collection names, yields
    // not_a_collection.
    bool walkable = walk::is_collection(c.type.get()) && PyList_CheckExact(c.value.get());
    c.kind = walkable ? Content::collection : Content::not_a_collection;
    return c;
}

}  // namespace geometry::encoding
