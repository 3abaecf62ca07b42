// Stack room for foreign code that recurses over caller data.
//
// The host's json reader and writer and its repr, shapely's builder, GEOS's
// readers and writers, OGR's writer: each recurses once per level of the
// nesting it walks, and none of them knows how large the running thread's
// stack is. In a thread started after threading.stack_size(64 * 1024), a
// nesting that the host's recursion count lets through overflows the stack
// long before the count trips. So before caller data is handed to such
// code, its nesting is measured without recursion, and RecursionError is
// raised when that many levels do not fit in the room left on the stack at
// the code's cost per level. Whenever they fit, the foreign code runs as
// before and decides alone.
//
// A cost is the C stack one level of the foreign code takes, measured on
// the libraries the module is built with (the deepest nesting that does not
// overflow threads of 64, 128 and 256 KB), with half as much again as a
// margin. When the host's own count stops the recursion first (Python
// frames, or its count of C-level recursion), no nesting takes more levels
// than that count still allows; where even that many fit, nothing is
// measured at all, as in any thread with a stack of a few megabytes. The
// costs of the geometry libraries are in geometry/foreign_depth.h.
//
// Use:
//     require_stack_room(value, cost::host_containers, " while encoding a JSON object");
//     require_json_text_room(text);                          // before json.loads(text)
//     Ref text = checked_repr(value);                         // repr(value), room checked first
// or, for a nesting measured some other way:
//     Py_ssize_t limit = depth_limit(some_cost);             // -1: any depth fits
//     if (limit >= 0 && depth_of(x, limit) > limit) raise_stack_exhausted(where);
#pragma once
#include "runtime/nesting_walk.h"
#include "runtime/ref.h"

#include <cstddef>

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

namespace cost {
// json.loads, json.dumps and repr of lists, tuples, dicts and sets: one
// level per container (176 bytes measured).
inline constexpr StackCost host_containers{272, HostCount::c_calls};
}  // namespace cost

// The deepest nesting that the foreign code of `cost` can walk from here
// without overflowing the running thread's stack; -1 when it can walk any
// nesting (the host's count stops it first, or the stack's bounds are not
// known, as on the stack of a coroutine library).
Py_ssize_t depth_limit(const StackCost& cost);

// The nesting of lists, tuples, dictionaries (keys and values), sets and
// their subclasses in `value`, read from their storage without running
// Python code: 0 for any other object, 1 for an empty list. Counting stops
// once `limit` is passed. A value that contains itself is as deep as code
// that stops at the repeat could go (Cycles::stop), or passes any limit
// (Cycles::endless); see runtime/nesting_walk.h.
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

// The nesting of JSON arrays and objects in `text` (a str), outside strings;
// counting stops once `limit` is passed.
Py_ssize_t json_text_depth(PyObject* text, Py_ssize_t limit);

// RecursionError, "maximum recursion depth exceeded" and `where`, unless
// walking the containers of `value` at `cost` fits; for the host's repr and
// json, which stop at a cycle.
void require_stack_room(PyObject* value, const StackCost& cost, const char* where);

// The same for json.loads(text) (`text` a str; anything else passes).
void require_json_text_room(PyObject* text);

// Room for str(value) or format(value, ""): the host's walk of nested
// containers, and the object's own text.
void require_text_room(PyObject* value);

// repr(value) and str(value), with the room checked first.
Ref checked_repr(PyObject* value);
Ref checked_str(PyObject* value);
