// The nesting measures made against the room left on the running thread's
// C stack (stack_room, stack_floor.cpp) before foreign code walks caller data
// (foreign_stack.h).
#include "runtime/foreign_stack.h"

#include "runtime/compat.h"
#include "runtime/pytext.h"

#include <utility>

namespace {

// What foreign code takes besides its levels: its entry, the frames of the
// Python functions around the recursion, raising RecursionError when the
// host's count trips (9 KB measured at most).
constexpr std::size_t kForeignEntry = 16 * 1024;

// The levels the host's count still allows from here.
Py_ssize_t host_allowance(HostCount count) {
    switch (count) {
    case HostCount::python_frames: return compat::python_frames_left();
    case HostCount::c_calls: return compat::c_recursion_left();
    case HostCount::none: break;
    }
    return PY_SSIZE_T_MAX;
}

// ---- containers ------------------------------------------------------------

ObjectNesting g_object_nesting = nullptr;
TextRoom g_text_room = nullptr;

// Numbers and texts nest nothing.
bool plain(PyObject* o) { return PyFloat_Check(o) || PyLong_Check(o) || PyUnicode_Check(o); }

// The depth of a non-container by the registered measure.
Py_ssize_t object_depth(PyObject* o, Py_ssize_t limit) {
    return !g_object_nesting || plain(o) ? 0 : g_object_nesting(o, limit);
}

// A slice counts with them: its repr and its == walk its start, stop and
// step as a tuple's walk its items.
bool is_container(PyObject* o) {
    return PyList_Check(o) || PyTuple_Check(o) || PyDict_Check(o) || PyAnySet_Check(o) || PySlice_Check(o);
}

// The levels a container counts for in the host's repr and json: three for
// a slice, whose repr formats its fields through a text builder (480 bytes a
// level measured, against the 272 of the host's cost).
Py_ssize_t written_levels(PyObject* o) { return PySlice_Check(o) ? 3 : 1; }

// The next item of f.node (borrowed), nullptr after the last: a
// dictionary's key, then its value; a slice's start, stop and step.
PyObject* next_item(NestingFrame& f) {
    PyObject* node = f.node;
    if (PyList_Check(node)) return f.pos < PyList_GET_SIZE(node) ? PyList_GET_ITEM(node, f.pos++) : nullptr;
    if (PyTuple_Check(node)) return f.pos < PyTuple_GET_SIZE(node) ? PyTuple_GET_ITEM(node, f.pos++) : nullptr;
    if (PyDict_Check(node)) {
        if (PyObject* value = std::exchange(f.value, nullptr)) return value;
        PyObject* key = nullptr;
        return PyDict_Next(node, &f.pos, &key, &f.value) ? key : nullptr;
    }
    if (PySlice_Check(node)) {
        const auto* slice = reinterpret_cast<PySliceObject*>(node);
        PyObject* const fields[] = {slice->start, slice->stop, slice->step};
        return f.pos < 3 ? fields[f.pos++] : nullptr;
    }
    PyObject* key = nullptr;
    return compat::set_next(node, &f.pos, &key) ? key : nullptr;
}

// The nesting of JSON arrays and objects in text, outside strings; counting
// stops once `limit` is passed.
template <class C>
Py_ssize_t json_depth(const C* s, Py_ssize_t n, Py_ssize_t limit) {
    Py_ssize_t depth = 0, deepest = 0;
    bool in_string = false;
    for (Py_ssize_t i = 0; i < n; ++i) {
        const C c = s[i];
        if (in_string) {
            if (c == '\\') ++i;
            else if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

// ---- keys --------------------------------------------------------------------

// The registered objects' hash and == per level, in levels of the host's own
// (0 until registered: such objects then count as nothing), and their truth.
Py_ssize_t g_hash_weight = 0;
Py_ssize_t g_compare_weight = 0;
StackCost g_truth_cost{0, HostCount::none};

// The host's union of types (int | None), whose type has no public name:
// made once, from two types, without running Python code. Only memory can
// fail it; that error is thrown, and the next call tries again.
PyTypeObject* union_type() {
    static PyTypeObject* const type = [] {
        Ref u = take(PyNumber_Or(reinterpret_cast<PyObject*>(&PyLong_Type), Py_None));
        return Py_TYPE(u.get());
    }();
    return type;
}

// The host's own objects whose hash and == go on into their members without
// a count (list[int] into its origin and arguments, int | None into its
// arguments, a bound method into its function); their members are read
// through their attributes, which these types keep as plain fields.
bool member_hashed(PyObject* o) {
    return Py_IS_TYPE(o, &Py_GenericAliasType) || Py_IS_TYPE(o, &PyMethod_Type) ||
           Py_IS_TYPE(o, union_type());
}

// The next member of such an object (borrowed: the object holds it).
PyObject* next_member(NestingFrame& f) {
    PyObject* node = f.node;
    if (PyMethod_Check(node)) return f.pos++ == 0 ? PyMethod_GET_FUNCTION(node) : nullptr;
    static const char* const alias_members[] = {"__origin__", "__args__", nullptr};
    static const char* const union_members[] = {"__args__", nullptr};
    const char* name = (Py_IS_TYPE(node, &Py_GenericAliasType) ? alias_members : union_members)[f.pos];
    if (!name) return nullptr;
    ++f.pos;
    Ref member = take(PyObject_GetAttrString(node, name));
    return member.get();  // still held by the node
}

// What one of the host's walks goes into: its hash into tuples (unless a
// subclass hashes them itself), slices and the objects of member_hashed;
// its == of keys into those and frozensets, the containers a hashable value
// can hold (a frozenset's hash is made of its members' stored hashes, but
// its == compares them); its other comparisons into every container.
enum class Walk { hash, key_compare, compare };

bool entered(Walk walk, PyObject* o) {
    if (PySlice_Check(o) || member_hashed(o)) return true;  // hashable, and every walk goes into it
    switch (walk) {
    case Walk::hash: return PyTuple_Check(o) && Py_TYPE(o)->tp_hash == PyTuple_Type.tp_hash;
    case Walk::key_compare: return PyTuple_Check(o) || PyFrozenSet_Check(o);
    case Walk::compare: return is_container(o);
    }
    return false;
}

// A value the host's hash refuses at once (TypeError "unhashable type").
bool unhashable(PyObject* o) { return Py_TYPE(o)->tp_hash == PyObject_HashNotImplemented; }

// One walk: its kind, the weight of registered objects in it, and what it met.
struct KeyWalk {
    Walk walk;
    Py_ssize_t weight;
    bool object = false;   // a registered object with a nesting of its own
    bool refused = false;  // a value the hash refuses, where the walk ends
};

// A registered object's nesting in levels of the walk's containers.
Py_ssize_t weighted_depth(PyObject* o, Py_ssize_t limit, KeyWalk& w) {
    if (w.weight == 0) return 0;
    const Py_ssize_t depth = object_depth(o, limit / w.weight + 1);
    if (depth > 0) w.object = true;
    return depth * w.weight;
}

// The height of the containers the walk enters in `value`, registered
// objects at their weight, or limit + 1 once past `limit`. The hash goes
// depth first in the order of the items and stops at the first value it
// refuses: only what it reaches before that counts.
Py_ssize_t walk_height(PyObject* value, Py_ssize_t limit, KeyWalk& w) {
    if (w.walk == Walk::hash && unhashable(value)) {
        w.refused = true;
        return 0;
    }
    if (!entered(w.walk, value)) return weighted_depth(value, limit, w);
    return nesting_height(value, limit, Cycles::endless, [&](NestingFrame& f) -> PyObject* {
        while (!w.refused) {
            PyObject* item = member_hashed(f.node) ? next_member(f) : next_item(f);
            if (!item) return nullptr;
            if (w.walk == Walk::hash && unhashable(item)) w.refused = true;
            else if (entered(w.walk, item)) return item;
            else f.below = std::max(f.below, weighted_depth(item, limit, w));
        }
        return nullptr;
    });
}

// The levels of `cost` that fit in the room left whatever the host counts
// (-1 when the stack's bounds are unknown), and whether the host's count
// stops a walk of the containers alone before that.
struct Room {
    Py_ssize_t fit;
    bool counted;
};

Room room_for(const StackCost& cost) {
    const Py_ssize_t fit = depth_limit(StackCost{cost.per_level, HostCount::none});
    return {fit, fit >= 0 && host_allowance(cost.count) <= fit};
}

// A walk `height` levels high overflows the room unless the host's count
// stops it first, which it does not for a registered object's own walk.
bool beyond(Py_ssize_t height, const Room& room, bool object) {
    return room.fit >= 0 && height > room.fit && (object || !room.counted);
}

bool overflows(PyObject* value, const Room& room, KeyWalk& w) {
    return room.fit >= 0 && beyond(walk_height(value, room.fit, w), room, w.object);
}

// A tuple of numbers and texts only (the points and end points counted by
// the thousand): one level for every walk.
bool flat_tuple(PyObject* o) {
    if (!PyTuple_CheckExact(o)) return false;
    for (Py_ssize_t i = 0; i < PyTuple_GET_SIZE(o); ++i) {
        PyObject* item = PyTuple_GET_ITEM(o, i);
        if (!PyFloat_CheckExact(item) && item != Py_None && !plain(item)) return false;
    }
    return true;
}

// The values of one run, measured in their order at the same point of the
// stack: the hash of each (for keys), and its comparison with the highest
// value before it.
class Run {
public:
    explicit Run(Compared compared) : compared_(compared) {}

    // nullptr when `value` fits, else the words for the RecursionError.
    const char* beyond_room(PyObject* value) {
        if (flat_tuple(value)) return flat_beyond_;
        if (plain(value)) return nullptr;
        if (compared_ == Compared::keys) {
            KeyWalk hashing{Walk::hash, g_hash_weight};
            if (overflows(value, hash_, hashing)) return kHashing;
            if (hashing.refused) return nullptr;  // the host's TypeError comes first
        }
        KeyWalk comparing{compared_ == Compared::keys ? Walk::key_compare : Walk::compare, g_compare_weight};
        const Py_ssize_t height = compare_.fit < 0 ? 0 : walk_height(value, compare_.fit, comparing);
        const bool deep = beyond(std::min(height, highest_), compare_, comparing.object || object_);
        highest_ = std::max(highest_, height);
        object_ = object_ || comparing.object;
        return deep ? kComparing : nullptr;
    }

private:
    static constexpr const char* kHashing = " while hashing an object";
    static constexpr const char* kComparing = " in comparison";
    Compared compared_;
    Room hash_ = room_for(cost::host_hash);
    Room compare_ = room_for(cost::host_comparison);
    Py_ssize_t highest_ = 0;  // of the values so far, up to compare_.fit + 1
    bool object_ = false;     // a registered object met in them
    // A flat tuple is one level for the hash and for ==, and no comparison
    // with it goes deeper.
    const char* flat_beyond_ = compared_ == Compared::keys && beyond(1, hash_, false) ? kHashing
                               : beyond(1, compare_, false)                         ? kComparing
                                                                                    : nullptr;
};

}  // namespace

Py_ssize_t depth_limit(const StackCost& cost) {
    const std::ptrdiff_t room = stack_room();
    if (room < 0) return -1;
    const auto bytes = static_cast<std::size_t>(room);
    const std::size_t levels = bytes > kForeignEntry ? (bytes - kForeignEntry) / cost.per_level : 0;
    const auto fit = static_cast<Py_ssize_t>(levels);
    return host_allowance(cost.count) <= fit ? -1 : fit;
}

void set_object_nesting(ObjectNesting repr_depth, TextRoom text_room) {
    g_object_nesting = repr_depth;
    g_text_room = text_room;
}

// Objects other than containers count by their own depth below their container.
Py_ssize_t nesting_depth(PyObject* value, Py_ssize_t limit, Cycles cycles) {
    if (!is_container(value)) return object_depth(value, limit);
    return nesting_height(
        value, limit, cycles,
        [limit](NestingFrame& f) -> PyObject* {
            while (PyObject* item = next_item(f)) {
                if (is_container(item)) return item;
                f.below = std::max(f.below, object_depth(item, limit));
            }
            return nullptr;
        },
        written_levels);
}

void set_object_walk_costs(const StackCost& hash, const StackCost& compare, const StackCost& truth) {
    const auto weight = [](const StackCost& object, const StackCost& host) {
        return static_cast<Py_ssize_t>((object.per_level + host.per_level - 1) / host.per_level);
    };
    g_hash_weight = weight(hash, cost::host_hash);
    g_compare_weight = weight(compare, cost::host_comparison);
    g_truth_cost = truth;
}

bool checked_truth(PyObject* value) {
    if (value == Py_True) return true;
    if (value == Py_False || value == Py_None) return false;
    if (g_truth_cost.per_level != 0 && !plain(value))
        require_room(g_truth_cost, " while testing the truth of an object",
                     [value](Py_ssize_t limit) { return object_depth(value, limit); });
    return require(PyObject_IsTrue(value)) == 1;
}

void require_hash_room(PyObject* value, const char* where) {
    if (plain(value)) return;
    KeyWalk w{Walk::hash, g_hash_weight};
    if (overflows(value, room_for(cost::host_hash), w)) raise_stack_exhausted(where);
}

BeyondRoom first_beyond_room(PyObject* values, Compared compared) {
    if (!PyList_CheckExact(values) && !PyTuple_CheckExact(values)) return {-1, nullptr};
    Run run(compared);
    for (Py_ssize_t i = 0; i < PySequence_Fast_GET_SIZE(values); ++i)
        if (const char* where = run.beyond_room(PySequence_Fast_GET_ITEM(values, i))) return {i, where};
    return {-1, nullptr};
}

void require_stack_room(PyObject* value, const StackCost& cost, const char* where) {
    require_room(cost, where, [value](Py_ssize_t limit) { return nesting_depth(value, limit, Cycles::stop); });
}

void require_json_text_room(PyObject* text) {
    if (!PyUnicode_Check(text)) return;
    require_room(cost::host_containers, " while decoding JSON text", [text](Py_ssize_t limit) {
        return with_code_units(text, [limit](const auto* s, Py_ssize_t n) { return json_depth(s, n, limit); });
    });
}

Ref checked_repr(PyObject* value) {
    require_stack_room(value, cost::host_containers, " while getting the repr of an object");
    return take(PyObject_Repr(value));
}

void require_text_room(PyObject* value) {
    if (plain(value)) return;
    require_stack_room(value, cost::host_containers, " while getting the repr of an object");
    if (g_text_room) g_text_room(value);
}

Ref checked_str(PyObject* value) {
    require_text_room(value);
    return take(PyObject_Str(value));
}
