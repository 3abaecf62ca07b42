// How a subsystem declares its methods: once, in src/<subsystem>/methods.def,
// from which the method table row, the body's declaration and a named index
// per parameter are all generated.
//
// A methods.def holds three kinds of lines:
//
//   Parameter lists, one macro each, named <SUBSYSTEM>_PARAMS_<list>:
//     #define PROJECTION_PARAMS_zone(PARAM) PARAM(longitude, "float", required()) PARAM(zoneCode, "int", integer(6))
//   with PARAM(name, annotation, default): the Python name (also the C++
//   index name), the annotation text (nullptr: none) and the default, one of
//   required(), none(), boolean(b), integer(i), real(d), text("s"), zero3().
//   Common annotation texts are in `annotation::` (method.h).
//
//   The list of lists:
//     #define PROJECTION_PARAM_LISTS(LIST) LIST(PROJECTION, zone) LIST(PROJECTION, conic) ...
//
//   The methods, in class-namespace order, each row ending in the file that
//   defines its body (a /* */ comment: a // comment would swallow the
//   line continuation):
//     #define PROJECTION_METHODS(ROW) ROW(projection, Projection, zone, "zone", classmethod, zone, "int", projection::doc::zone, nullptr) /* zone_bodies.cpp */
//   ROW(namespace, class, body, "Python name", kind, parameter list,
//       "return annotation" or nullptr, documentation text (<subsystem>/docs.h) or nullptr, data):
//   the body is `PyObject* namespace::body(Args& a)`; kind is classmethod,
//   staticmethod, instancemethod or generator (a static method whose body
//   returns a generator); data is nullptr, or row(name) when the method is a
//   row of a family served by one body: the record's data slot then points
//   at `const namespace::Row namespace::rows::name`, declared here and
//   defined beside the body (a row left undefined fails the link), which the
//   body reads through `a.rec->data`. A subsystem with rows names their type
//   `Row` in its namespace before DECLARE_SUBSYSTEM.
//
// Files that define bodies are named <topic>_bodies.cpp; every other file of a subsystem
// holds helpers, its start-up (init.cpp) or a Python-free core.
//
// What is generated, in namespace <subsystem>::param::<list>: an index per
// parameter and `count`, so a body reads its arguments by name:
//     namespace P = param::zone;
//     double longitude = a.num[P::longitude];   PyObject* code = a.obj[P::zoneCode];
// and `table`, the Param array of the record. <subsystem>/bodies.h declares
// the subsystem's bodies and start-up; methods.cpp makes every row.
#pragma once
#include "runtime/method.h"

#define DECLARE_PARAM_INDEX(name, annotation, def) name,
#define DECLARE_PARAM_ROW(name, annotation, def) Param{#name, annotation, dflt::def},

// namespace <list> { enum { ...names..., count }; inline constexpr Param table[] = {...}; }
#define DECLARE_PARAM_LIST(SUBSYSTEM, list)                                                    \
    namespace list {                                                                           \
    enum : std::size_t { SUBSYSTEM##_PARAMS_##list(DECLARE_PARAM_INDEX) count };              \
    inline constexpr Param table[] = {SUBSYSTEM##_PARAMS_##list(DECLARE_PARAM_ROW)};          \
    static_assert(count <= kMaxParams, "too many parameters");                               \
    }

// data: nullptr declares nothing; row(name) declares the row and its address.
#define DECLARE_ROW_nullptr
#define DECLARE_ROW_row(row)                   \
    namespace rows {                           \
    extern const Row row;                      \
    inline constexpr const void* at_##row = &row; \
    }
#define DECLARE_ROW_AT_nullptr no_row
#define DECLARE_ROW_AT_row(row) rows::at_##row

#define DECLARE_BODY(ns, cls, body, name, kind, params, returns, doc, data) \
    PyObject* body(Args& a);                                                \
    DECLARE_ROW_##data

#define DECLARE_KIND_classmethod Kind::classmethod, false
#define DECLARE_KIND_staticmethod Kind::staticmethod, false
#define DECLARE_KIND_instancemethod Kind::instancemethod, false
#define DECLARE_KIND_generator Kind::staticmethod, true

#define DECLARE_RECORD(ns, cls, body, name, kind, params, returns, doc, data)                            \
    MethodRecord{ClassId::cls, name, DECLARE_KIND_##kind, ns::param::params::table,                     \
                 ns::param::params::count, returns, doc, &ns::body, ns::DECLARE_ROW_AT_##data},

// namespace <ns> { void init(PyObject*); namespace param { ...lists... } ...bodies... }
// init (<ns>/init.cpp) runs once at start-up, before the classes are created
// (their class data reads the subsystem's names and constants), and throws
// PyErrorSet on failure.
#define DECLARE_SUBSYSTEM(ns, PREFIX)                  \
    namespace ns {                                     \
    void init(PyObject* module);                       \
    inline constexpr const void* no_row = nullptr;     \
    namespace param {                                  \
    PREFIX##_PARAM_LISTS(DECLARE_PARAM_LIST)           \
    }                                                  \
    PREFIX##_METHODS(DECLARE_BODY)                     \
    }
