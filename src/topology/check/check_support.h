// What the line and ring checks of Topology.check share: vertex keys, the
// repeated-vertex scan, the intersection points found through
// cls.intersections, end-point counting and check records. The
// self-intersection nodes are self_nodes.h's.
#pragma once
#include "runtime/ref.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace topology::checking {

// The mask bits.
enum class Bit : unsigned { overlap = 1, dangle = 2, pseudo = 4, self_intersection = 8, intersection = 16 };

// One call's state: the class, the mask's low bits and the result.
struct Context {
    PyObject* cls;
    unsigned bits;
    Ref result;  // the check result dictionary
    bool on(Bit b) const { return (bits & static_cast<unsigned>(b)) != 0; }
};

// The vertex key: the first two items of a vertex (its own slice) turned
// into floats, compared as CPython prints the list of them. Two floats
// print alike when their bits are equal or both are NaN.
struct VertexKey {
    std::size_t n = 0;
    double v[2] = {0.0, 0.0};
    std::vector<double> extra;  // a slice of more than two items (a subclass's own)
    static VertexKey of(PyObject* vertex);
    bool operator==(const VertexKey& o) const;
    // The same place: equal as numbers, so 0.0 and -0.0 agree here though
    // their keys differ.
    bool same_place(const VertexKey& o) const;
};

// Key of the vertex at `index` of `line` (negative counts from the end).
VertexKey key_at(PyObject* line, Py_ssize_t index);

// Indexes of the vertices whose key equals that of the vertex kept before
// them; the length is read once, as range(len(line)) does.
std::vector<Py_ssize_t> repeated_vertices(PyObject* line);

// Appends line[i] for every repeated vertex i to `out`: those of `read`
// where they were read already (SelfNodes::repeats_read), else found.
void collect_repeats(PyObject* line, PyObject* out, const std::vector<Py_ssize_t>* read);

// cls.intersections of new {"type": "LineString", "coordinates": line}
// dictionaries, one per line of `lines` (iterated); the points as new lists,
// or an empty Ref when nothing intersects. `made`, when given, is a list of
// the shapely lines the conversion would make of them
// (SelfNodes::made_lines).
Ref common_points(Context& c, PyObject* lines, PyObject* made = nullptr);

// cls.intersections of those dictionaries itself: the optional shapely
// geometry.
Ref intersections_of_dicts(Context& c, PyObject* lines);

// cls.getXY(cls.fromShapely(geometry)).
Ref coordinate_tuples(Context& c, PyObject* geometry);

// collections.Counter(items).items() as (item, count) pairs, in the order
// of first occurrence.
std::vector<std::pair<Ref, long long>> counted(PyObject* items);

// list(t): a new list of a tuple's items.
Ref as_list(PyObject* tuple);

// {"flag": flag, "type": "Point", "coordinates": points[0]} for fewer than
// two points, else {"flag", "type": "MultiPoint", "coordinates": points}.
Ref record(const char* flag, PyObject* points);

// result.setdefault(key, []).
PyObject* records_under(Context& c, PyObject* key);

// Appends record(flag, points) under `list` when `points` is not empty.
void append_record(PyObject* list, const char* flag, PyObject* points);

// list.append(item) and len(list) != 0 for the accumulators.
void append(PyObject* list, PyObject* item);
bool non_empty(PyObject* list);

// The checks of the line and polygon layers; both read c.result.
void check_lines(Context& c, PyObject* polylines);
void check_polygons(Context& c, PyObject* polygons);

}  // namespace topology::checking
