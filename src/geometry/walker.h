// One way to walk the coordinate arrays of geometry dictionaries, for every
// body that reads or rewrites them (normalisation, writers, swaps,
// transforms, measures). The members of collections are walked with
// geometry/collection_walk.h.
//
// The rules it keeps, so that callers need not:
//  * every item is held by a strong reference while the caller's function
//    runs, and an exact list is re-read at each step (length included): a
//    call into Python (float(), repr(), a subclass override) may change the
//    caller's lists under the walk;
//  * other sequences are iterated as CPython iterates them (`for item in x`);
//  * coordinate arrays have a fixed depth per type, so walking them needs
//    no recursion guard;
//  * every item is a step of the interruption count (core/interrupt.h), so
//    a signal stops a long walk between two items.
//
// Use:
//     walk::Type t = walk::type_of(type);               // which of the seven type names
//     int depth = walk::depth_of(type);                 // Point 0 ... MultiPolygon 3, -1 other
//     walk::for_each(seq, [&](PyObject* item) { ... });   // one level
//     walk::for_each_at(coords, depth, [&](PyObject* vertex) { ... });   // every vertex
//     walk::for_each_at(coords, depth - 1, [&](PyObject* part) { ... }); // every line or ring
//     Ref copy = walk::map_at(coords, depth, [&](PyObject* vertex) { return Ref(...); });
#pragma once
#include "core/interrupt.h"
#include "runtime/list_items.h"
#include "runtime/ref.h"

namespace geometry::walk {

// The geometry types a "type" value may name, in the order the names are
// compared: the six coordinate types, then the collection.
enum class Type { point, multi_point, line, multi_line, polygon, multi_polygon, collection, other };

// Which type a "type" value names: compared with CPython's == (so a text
// subclass with the same characters counts, and its __eq__ runs) against
// "Point", "MultiPoint", "LineString", "MultiLineString", "Polygon",
// "MultiPolygon" and "GeometryCollection" in this order, stopping at the
// first match; `other` for any other value.
Type type_of(PyObject* type);
// The same over the six coordinate types only: "GeometryCollection" is
// never compared, and gives `other`.
Type coordinate_type_of(PyObject* type);
// The one comparison `type == "<name of t>"` (t not `other`).
bool is_type(PyObject* type, Type t);
// The interned name of t (t not `other`).
PyObject* name_of(Type t);
// A new dictionary {name_of(t): int(t)} over the seven types, for the
// constants list (geometry/names.h); NULL with an error set on failure.
PyObject* type_index_table();

// Nesting depth of the coordinate array of a coordinate type: Point 0,
// MultiPoint and LineString 1, MultiLineString and Polygon 2, MultiPolygon 3;
// -1 for the collection and `other`.
int depth_of(Type t);
// depth_of(coordinate_type_of(type)).
inline int depth_of(PyObject* type) { return depth_of(coordinate_type_of(type)); }

// len(seq), read anew at each call.
Py_ssize_t length(PyObject* seq);

// seq[i] as a strong reference (a negative i counts from the end, as
// CPython's subscript does); its IndexError beyond the ends.
Ref item(PyObject* seq, Py_ssize_t i);

// `for item in seq`, as CPython iterates: an exact list by position
// (runtime/list_items.h); anything else through iter(). Each item is a step
// of the interruption count, taken before the item is read, as a signal
// handler it runs may change the list.
template <class F>
void for_each(PyObject* seq, F&& f) {
    if (PyList_CheckExact(seq)) {
        runtime::ListItems items(seq);
        while (PyObject* item = items.next()) f(item);
        return;
    }
    Ref it = take(PyObject_GetIter(seq));
    while (true) {
        core::step();  // the iterator holds the sequence, and each item comes as a new reference
        Ref held = Ref::steal(PyIter_Next(it.get()));
        if (!held) break;
        f(held.get());
    }
    if (PyErr_Occurred()) throw PyErrorSet{};
}

// f(part) for every part `levels` levels below `coords`: with the depth of
// the type, every vertex; with levels 0, coords itself.
template <class F>
void for_each_at(PyObject* coords, int levels, F&& f) {
    if (levels <= 0) {
        f(coords);
        return;
    }
    for_each(coords, [&](PyObject* part) { for_each_at(part, levels - 1, f); });
}

// A new nested list of the same shape as `coords` (lists and tuples read by
// position, anything else iterated), whose parts `levels` below are
// replaced by f(part) (a Ref). With levels 0, f(coords) itself.
template <class F>
Ref map_at(PyObject* coords, int levels, F&& f) {
    if (levels <= 0) return f(coords);
    Ref out = take(PyList_New(0));
    for_each(coords, [&](PyObject* part) {
        Ref mapped = map_at(part, levels - 1, f);
        require(PyList_Append(out.get(), mapped.get()));
    });
    return out;
}

// Whether `type` names a GeometryCollection (CPython's ==, that one comparison).
inline bool is_collection(PyObject* type) { return is_type(type, Type::collection); }
// geometry[key] as CPython subscripts it, a strong reference.
Ref field(PyObject* geometry, PyObject* key);
// `key in geometry`: an exact dictionary's own lookup, anything else's
// __contains__.
bool has_key(PyObject* geometry, PyObject* key);

}  // namespace geometry::walk
