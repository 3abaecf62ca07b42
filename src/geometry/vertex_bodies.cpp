// Geometry.getXY and Geometry.swapXY: the vertices (or the end points of the
// lines and rings) of a geometry as tuples, and x and y exchanged in place.
//
// swapXY first gathers every vertex of the whole geometry, collection
// members included, checks that each one can be exchanged, and only then
// exchanges them, so a failure (an interruption too) leaves the caller's
// geometry as it was. A vertex list standing at two places (the closing
// vertex of a ring that loads closed, or a list the caller shares) is
// exchanged once.
#include "core/interrupt.h"
#include "geometry/bodies.h"
#include "geometry/collection_walk.h"
#include "geometry/encoding.h"
#include "geometry/geometry_content.h"
#include "geometry/names.h"
#include "geometry/walker.h"
#include "runtime/list_items.h"
#include "runtime/messages.h"
#include "runtime/own_method.h"

#include <unordered_set>
#include <vector>

namespace geometry {
namespace encoding {
namespace {

// v[i] = value, as CPython assigns an item.
void set_item(PyObject* v, long i, PyObject* value) {
    Ref index = take(PyLong_FromLong(i));
    require(PyObject_SetItem(v, index.get(), value));
}

// ---- getXY ---------------------------------------------------------------

class VertexList {
public:
    VertexList(PyObject* out, PyObject* endpoint) : out_(out), endpoint_(endpoint) {}

    // tuple(v): a tuple is taken itself, a list copied.
    void add(PyObject* v) {
        Ref t = PyTuple_CheckExact(v) ? Ref::newref(v) : take(PySequence_Tuple(v));
        require(PyList_Append(out_, t.get()));
    }

    void add_part(PyObject* part) {
        if (truth(endpoint_)) {
            add(walk::item(part, 0).get());
            add(walk::item(part, -1).get());
        } else {
            walk::for_each(part, [this](PyObject* v) { add(v); });
        }
    }

    void add_coordinates(PyObject* c, Shape s) {
        switch (s) {
        case Shape::point: return add(c);
        case Shape::multi_point: return walk::for_each(c, [this](PyObject* v) { add(v); });
        case Shape::other: msg::invalid_geometry_type();
        default: walk::for_each_at(c, depth_of(s) - 1, [this](PyObject* part) { add_part(part); });
        }
    }

    PyObject* out() const { return out_; }
    PyObject* endpoint() const { return endpoint_; }

private:
    PyObject* out_;
    PyObject* endpoint_;
};

// Walks collections for getXY; members reach cls.getXY with the same endpoint.
class ListWalk : public MemberWalk {
public:
    explicit ListWalk(VertexList& list) : list_(list) {}

    Ref enter(PyObject* cls, const Visit& at) {
        Ref g = input_dict(cls, at.stored);
        Content c = content_of(g.get());
        if (c.kind == Content::coordinates) list_.add_coordinates(c.value.get(), walk::coordinate_type_of(c.type.get()));
        return c.kind == Content::collection ? c.value : Ref();
    }
    bool own(PyObject* cls, const Visit&) { return reaches_own(cls, names::getXY, &geometry::getXY); }
    void foreign(PyObject* cls, const Visit& at) {
        PyObject* args[] = {cls, at.stored, list_.endpoint()};
        Ref part = take(PyObject_VectorcallMethod(names::getXY, args, 3 | PY_VECTORCALL_ARGUMENTS_OFFSET, nullptr));
        Ref joined = take(PySequence_InPlaceConcat(list_.out(), part.get()));
    }

private:
    VertexList& list_;
};

// ---- swapXY --------------------------------------------------------------

struct WriteBack {
    Ref list;
    Py_ssize_t index;
    Ref value;
};

class SwapPlan {
public:
    // Gathers the vertices of `c` (a geometry of shape `s`).
    void add_coordinates(PyObject* c, Shape s) {
        if (s == Shape::other) msg::invalid_geometry_type();
        if (s == Shape::point) return add(c, true);
        walk::for_each_at(c, depth_of(s) - 1, [this](PyObject* part) { add_part(part); });
    }

    void write_back(PyObject* list, Py_ssize_t index, Ref value) {
        writes_.push_back({Ref::newref(list), index, std::move(value)});
    }

    // Every vertex is checked before the first one changes. The exchanges
    // take no step of the interruption count: a signal stops the call
    // before them, and its every vertex stays as it was.
    void run() {
        if (!still_unique()) keep_first_of_each();
        std::size_t i = 0;
        for (const Ref& v : vertices_) {
            core::block_step(i++);
            check(v.get());
        }
        for (const Ref& v : vertices_) exchange(v.get());
        for (WriteBack& w : writes_) require(PySequence_SetItem(w.list.get(), w.index, w.value.get()));
    }

private:
    // A list item whose only reference is its place in that list stands
    // nowhere else, so only items with more references are looked up. No
    // Python code runs between the count of an item and its use: the
    // signal handlers run only at the step before each block of items.
    void add_part(PyObject* part) {
        if (!PyList_CheckExact(part)) return walk::for_each(part, [this](PyObject* v) { add(v, true); });
        runtime::all_in_blocks(part, [this](PyObject* v, Py_ssize_t) {
            add(v, Py_REFCNT(v) > 1);
            return true;
        });
    }

    void add(PyObject* v, bool maybe_shared) {
        if (maybe_shared && !shared_.insert(v).second) return;
        if (!maybe_shared) unique_.push_back(vertices_.size());
        vertices_.push_back(Ref::newref(v));
    }

    // Code that ran later (a loads override, an iterator) may have put a
    // vertex taken as unique somewhere else too; held by its one place and
    // by this plan only, it still stands once.
    bool still_unique() const {
        for (std::size_t i : unique_)
            if (Py_REFCNT(vertices_[i].get()) != 2) return false;
        return true;
    }

    void keep_first_of_each() {
        std::unordered_set<PyObject*> seen;
        std::vector<Ref> kept;
        std::size_t i = 0;
        for (Ref& v : vertices_) {
            core::block_step(i++);
            if (seen.insert(v.get()).second) kept.push_back(std::move(v));
        }
        vertices_.swap(kept);
    }

    // What `v[0], v[1] = v[1], v[0]` would raise, without changing v: the
    // two reads, then an assignment to a type that takes none (which fails
    // before anything is written).
    static void check(PyObject* v) {
        if (PyList_CheckExact(v) && PyList_GET_SIZE(v) >= 2) return;
        Ref y = walk::item(v, 1);
        Ref x = walk::item(v, 0);
        PyMappingMethods* m = Py_TYPE(v)->tp_as_mapping;
        PySequenceMethods* s = Py_TYPE(v)->tp_as_sequence;
        if ((!m || !m->mp_ass_subscript) && (!s || !s->sq_ass_item)) set_item(v, 0, y.get());
    }

    static void exchange(PyObject* v) {
        if (PyList_CheckExact(v) && PyList_GET_SIZE(v) >= 2) {
            PyObject* x = PyList_GET_ITEM(v, 0);
            PyList_SET_ITEM(v, 0, PyList_GET_ITEM(v, 1));
            PyList_SET_ITEM(v, 1, x);
            return;
        }
        Ref y = walk::item(v, 1);
        Ref x = walk::item(v, 0);
        set_item(v, 0, y.get());
        set_item(v, 1, x.get());
    }

    std::vector<Ref> vertices_;
    std::unordered_set<PyObject*> shared_;  // held through vertices_
    std::vector<std::size_t> unique_;       // indexes of vertices taken as unique
    std::vector<WriteBack> writes_;
};

// Walks collections for swapXY, gathering into the plan. A member decoded
// from text or a shapely geometry is a new dictionary: it takes the member's
// place, so that the collection reads swapped throughout.
class SwapWalk : public MemberWalk {
public:
    explicit SwapWalk(SwapPlan& plan) : plan_(plan) {}

    Ref enter(PyObject* cls, const Visit& at) {
        Ref g = input_dict(cls, at.stored);
        if (!at.members) result_ = g;
        else if (replaced(at.stored)) plan_.write_back(at.members, at.index, g);
        Content c = content_of(g.get());
        if (c.kind == Content::coordinates) plan_.add_coordinates(c.value.get(), walk::coordinate_type_of(c.type.get()));
        else if (c.kind != Content::collection) msg::invalid_geometry_type();
        return c.kind == Content::collection ? c.value : Ref();
    }
    bool own(PyObject* cls, const Visit&) { return reaches_own(cls, names::swapXY, &geometry::swapXY); }
    void foreign(PyObject* cls, const Visit& at) {
        PyObject* args[] = {cls, at.stored};
        Ref swapped = take(PyObject_VectorcallMethod(names::swapXY, args, 2 | PY_VECTORCALL_ARGUMENTS_OFFSET, nullptr));
        if (replaced(at.stored)) require(PySequence_SetItem(at.members, at.index, swapped.get()));
    }

    Ref result() { return result_; }

private:
    static bool replaced(PyObject* stored) { return !PyDict_CheckExact(stored) && !PyList_CheckExact(stored); }

    SwapPlan& plan_;
    Ref result_;
};

}  // namespace
}  // namespace encoding

PyObject* getXY(Args& a) {
    Ref out = take(PyList_New(0));
    encoding::VertexList list(out.get(), a.obj[param::getXY::endpoint]);
    encoding::ListWalk walk(list);
    encoding::walk_collections(a.self, a.obj[param::getXY::geometry], walk);
    return out.release();
}

PyObject* swapXY(Args& a) {
    encoding::SwapPlan plan;
    encoding::SwapWalk walk(plan);
    encoding::walk_collections(a.self, a.obj[param::geometry::geometry], walk);
    plan.run();
    return walk.result().release();
}

}  // namespace geometry
