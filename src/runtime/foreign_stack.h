// Stack room for foreign code that recurses over caller data.
//
// The host's json reader and writer and its repr, shapely's builder, GEOS's
// readers and writers, pygml's encoder, OGR's writers: each recurses once per
// level of the nesting it walks, without knowing how large the running
// thread's stack is. In a thread started after threading.stack_size(64 *
// 1024), a nesting that the host's recursion count lets through overflows the
// stack long before the count trips. So before caller data is handed to such
// code, its nesting is measured without recursion, and RecursionError is
// raised when that many levels do not fit in the room left on the stack at
// the code's cost per level (the table below); whenever they fit, the foreign
// code runs and decides alone. Where the host's own count (Python frames, or
// C-level recursion) stops the walk before the stack could run out, as in any
// thread with a stack of a few megabytes, nothing is measured at all. The
// host's hash of a tuple is counted by nothing: a value it hashes is measured
// in every thread, the main thread included.
//
// The measures of the host's containers and their cost are here; those of
// the geometry libraries, with their costs, in geometry/foreign_depth.h.
//
// Use:
//     require_stack_room(value, cost::host_containers, " while encoding a JSON object");
//     require_json_text_room(text);                          // before json.loads(text)
//     Ref text = checked_repr(value);                         // repr(value), room checked first
//     require_room(cost::wkb_reader, " while reading WKB",    // a cost of geometry/foreign_depth.h
//                  [&](Py_ssize_t limit) { return depth_of(x, limit); });
//     require_hash_room(key, " while hashing an object");     // before table.get(key)
//     BeyondRoom b = first_beyond_room(keys, Compared::keys); // before Counter(keys)
//     if (checked_truth(value)) ...                           // bool(value)
#pragma once
#include "runtime/ref.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

// The host's count that stops a recursion before the stack can run out, if any.
enum class HostCount : unsigned char {
    none,           // nothing: the nesting alone decides how deep it goes
    python_frames,  // each level runs a Python frame (sys.getrecursionlimit())
    c_calls,        // each level enters the host's count of C recursion
};

struct StackCost {
    std::size_t per_level;  // bytes of C stack per level of nesting, margin included
    HostCount count;
};

// The C stack one level of each foreign walk takes: measured on the libraries
// the module is built with from the deepest nesting that does not overflow
// threads of 64, 128 and 256 KB, with about half as much again as a margin
// (the factor given is the figure over the measure). The host's rows are
// here, measured on CPython 3.12.1; those of the geometry libraries stand
// beside their measures, in geometry/foreign_depth.h.
namespace cost {
// The host's json.loads, json.dumps and repr of lists, tuples, dicts and
// sets, one level per container (also pygml's encoder, which writes the
// members of a geometry with str()): 176 bytes measured, margin 1.55.
inline constexpr StackCost host_containers{272, HostCount::c_calls};
// The host's hash of a tuple, one level per tuple, counted by nothing (the
// hash of a slice, over its start, stop and step, and of a generic alias,
// over its origin and arguments, take less a level): 64 bytes measured,
// margin 1.5.
inline constexpr StackCost host_hash{96, HostCount::none};
// The host's == and ordering of nested containers, one level per container,
// as a dictionary, a set or collections.Counter compares a key with one of
// equal hash, and min and max compare their items: 289 bytes measured at
// most (slices, whose == compares tuples of their fields; frozensets 256,
// dictionaries 192, tuples and lists 176), margin 1.5.
inline constexpr StackCost host_comparison{432, HostCount::c_calls};
}  // namespace cost

// The deepest nesting that the foreign code of `cost` can walk from here
// without overflowing the running thread's stack; -1 when it can walk any
// nesting (the host's count stops it first, or the stack's bounds are not
// known, as on the stack of a coroutine library).
Py_ssize_t depth_limit(const StackCost& cost);

// RecursionError, "maximum recursion depth exceeded" and `where`, unless
// any depth fits at `cost` or depth(limit), a measure that may stop counting
// once past `limit`, stays within the limit.
template <class Depth>
void require_room(const StackCost& cost, const char* where, Depth&& depth) {
    const Py_ssize_t limit = depth_limit(cost);
    if (limit >= 0 && depth(limit) > limit) raise_stack_exhausted(where);
}

// How foreign code goes on at a container met again while inside it: round
// the cycle without end, or stopping there as the host's repr and json do.
enum class Cycles : bool { stop, endless };

// The nesting of lists, tuples, dictionaries (keys and values), sets and
// their subclasses, and slices, in `value`, read from their storage without
// running Python code: 0 for any other object, 1 for an empty list. Counting
// stops once `limit` is passed; a value that contains itself counts as
// nesting_height says.
Py_ssize_t nesting_depth(PyObject* value, Py_ssize_t limit, Cycles cycles);

// Objects of packages whose text walks a nesting of their own (geometries
// written as WKT), known to the subsystem that registers these at start-up:
//   ObjectNesting  the depth of such an object, up to `limit`, 0 for any
//                  other; it runs no Python code. nesting_depth counts it
//                  below every object it meets (whose repr it is).
//   TextRoom       raises RecursionError unless str(object) has room.
using ObjectNesting = Py_ssize_t (*)(PyObject* object, Py_ssize_t limit);
using TextRoom = void (*)(PyObject* object);
void set_object_nesting(ObjectNesting repr_depth, TextRoom text_room);

// The hash, == and truth of the same objects (a geometry's hash writes its
// WKB, its == compares it member by member, its truth asks whether it is
// empty) walk the nesting ObjectNesting gives at these costs per level;
// registered at start-up beside it. Until then such objects count as nothing.
void set_object_walk_costs(const StackCost& hash, const StackCost& compare, const StackCost& truth);

// The host's truth test of `value`, with room for a registered object's
// walk measured first (RecursionError when it would not fit).
bool checked_truth(PyObject* value);

// RecursionError, "maximum recursion depth exceeded" and `where`, unless the
// host's hash can walk `value` in the room left: for a lookup in a table
// whose keys are texts, which nothing else equals member by member. The hash
// walks tuples (not their subclasses' own hashes), slices, generic aliases,
// unions of types and bound methods; a value it refuses partway (a list
// inside a tuple) is measured up to there, where the host's TypeError comes
// before any overflow.
void require_hash_room(PyObject* value, const char* where);

// Values the host hashes or compares one after another, in the order of
// `values` (an exact list or tuple; anything else is not read):
//   keys    going into one dictionary, set or collections.Counter: each is
//           hashed, and compared with an earlier key of equal hash over the
//           containers a key can hold (tuples, frozensets, slices);
//   ranked  handed to min or max: each is compared with an earlier one over
//           every container.
// The index of the first whose hash, or whose comparison with one before it,
// would not fit in the room left, and the words for its RecursionError;
// index -1 when all fit. A comparison goes no deeper than the shallower of
// its two values, so one deep value among flat ones is never refused for
// it. Whatever the host would raise for the values before that one comes
// first, so the caller hands those to the host before it raises.
enum class Compared : bool { keys, ranked };
struct BeyondRoom {
    Py_ssize_t index;
    const char* where;
};
BeyondRoom first_beyond_room(PyObject* values, Compared compared);

// first_beyond_room acted on: where a value would not fit, `before` is
// handed a new list of the values ahead of it (for the host to do with them
// what it would, its errors first), then RecursionError is raised.
template <class Before>
void require_room_in_turn(PyObject* values, Compared compared, Before&& before) {
    const BeyondRoom beyond = first_beyond_room(values, compared);
    if (beyond.index < 0) return;
    Ref ahead = take(PySequence_GetSlice(values, 0, beyond.index));
    before(ahead.get());
    raise_stack_exhausted(beyond.where);
}

// require_room for walking the containers of `value` at `cost`, for the
// host's repr and json, which stop at a cycle.
void require_stack_room(PyObject* value, const StackCost& cost, const char* where);

// The same for json.loads(text) (`text` a str; anything else passes): the
// nesting of its arrays and objects, outside strings.
void require_json_text_room(PyObject* text);

// Room for str(value) or format(value, ""): the host's walk of nested
// containers, and the object's own text.
void require_text_room(PyObject* value);

// repr(value) and str(value), with the room checked first.
Ref checked_repr(PyObject* value);
Ref checked_str(PyObject* value);

// One container being read by nesting_height: where its reading stands (for
// `next` to use as it sees fit) and the greatest height found below it so far.
struct NestingFrame {
    PyObject* node;
    bool started = false;
    PyObject* seq = nullptr;
    Py_ssize_t pos = 0;
    PyObject* value = nullptr;
    Py_ssize_t below = 0;
};

// The number of containers on the longest path down from `root` (itself
// counted), or limit + 1 once the path passes `limit`; `next(frame)` gives
// the next child of frame.node to descend into, nullptr after the last, and
// runs no Python code (so no container changes while it is read). The path is
// followed depth first on a stack of its own instead of the C stack. A
// container met again after its height is known (only one with more than one
// reference can be) takes that height, so shared parts are read once. A
// container met again while it is still being read closes a cycle: with
// Cycles::endless the walk passes any limit; with Cycles::stop, how deep the
// host's writers go depends on the path they came by, so the walk answers the
// number of containers it opened, which no path without a repeat can pass.
//
// `levels(container)` gives the levels one container counts for, where the
// foreign code takes more stack on some containers than the cost per level
// allows (1 for every container when not given).
template <class Next, class Levels>
Py_ssize_t nesting_height(PyObject* root, Py_ssize_t limit, Cycles cycles, Next&& next, Levels&& levels) {
    constexpr Py_ssize_t kOpen = -1;
    std::vector<NestingFrame> open{NestingFrame{root}};
    std::unordered_map<PyObject*, Py_ssize_t> known;
    if (Py_REFCNT(root) > 1) known[root] = kOpen;
    Py_ssize_t depth = levels(root);  // of the containers open
    Py_ssize_t opened = depth;
    bool cyclic = false;
    for (;;) {
        if (depth > limit || (cyclic && opened > limit)) return limit + 1;
        PyObject* child = next(open.back());
        if (!child) {
            const NestingFrame done = open.back();
            open.pop_back();
            const Py_ssize_t own = levels(done.node);
            depth -= own;
            const Py_ssize_t height = done.below + own;
            if (Py_REFCNT(done.node) > 1) known[done.node] = height;
            if (open.empty()) return cyclic ? opened : height;
            open.back().below = std::max(open.back().below, height);
            continue;
        }
        if (Py_REFCNT(child) > 1) {
            auto [it, fresh] = known.try_emplace(child, kOpen);
            if (!fresh && it->second == kOpen) {
                if (cycles == Cycles::endless) return limit + 1;
                cyclic = true;
                continue;
            }
            if (!fresh) {
                open.back().below = std::max(open.back().below, it->second);
                continue;
            }
        }
        open.push_back(NestingFrame{child});
        const Py_ssize_t own = levels(child);
        depth += own;
        opened += own;
    }
}

template <class Next>
Py_ssize_t nesting_height(PyObject* root, Py_ssize_t limit, Cycles cycles, Next&& next) {
    return nesting_height(root, limit, cycles, std::forward<Next>(next), [](PyObject*) { return Py_ssize_t{1}; });
}
