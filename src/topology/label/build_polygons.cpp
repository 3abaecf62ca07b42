// Topology.build for polygons and multipolygons: the label search on the
// polygon itself, or on the member of greatest area after cls.area has
// measured (and rewritten) every member.
#include "geometry/walker.h"
#include "topology/host_ops.h"
#include "topology/label/build_branches.h"
#include "topology/label/polygon_label.h"
#include "topology/names.h"

namespace topology {
namespace {

Ref label_polygon(PyObject* type, PyObject* rings) {
    Ref polygon = host::dict_of({{names::type, type}, {names::coordinates, rings}});
    return polygon_label(polygon.get());
}

}  // namespace

Ref build_polygon(PyObject*, PyObject* type, PyObject* coords) {
    Ref result = label_polygon(type, coords);
    require(PyDict_SetItem(result.get(), names::type, type));
    return result;
}

Ref build_multipolygon(PyObject* cls, PyObject* type, PyObject* coords) {
    std::vector<Ref> results = members::measure_each(cls, names::area, coords);
    Ref boundary = members::union_box(results);
    Ref area = members::total(results, names::area);
    Ref perimeter = members::total(results, names::perimeter);
    Ref largest = members::greatest(results, names::area);
    Ref member = take(PyObject_GetItem(coords, PyTuple_GET_ITEM(largest.get(), 1)));
    Ref searched = label_polygon(names::Polygon, member.get());
    Ref label = geometry::walk::field(searched.get(), names::centroid);
    return host::dict_of({{names::type, type},
                          {names::centroid, label.get()},
                          {names::boundary, boundary.get()},
                          {names::perimeter, perimeter.get()},
                          {names::area, area.get()}});
}

}  // namespace topology
