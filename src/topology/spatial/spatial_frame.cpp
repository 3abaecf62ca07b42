// The frame every spatial operation runs in; see spatial_frame.h.
#include "topology/spatial/spatial_frame.h"

#include "geometry/encoding.h"
#include "geometry/geos_reader.h"
#include "geometry/shapely_bridge.h"
#include "runtime/messages.h"
#include "runtime/own_function.h"
#include "runtime/pytext.h"
#include "topology/names.h"
#include "topology/spatial/buffer_shortcut.h"
#include "topology/spatial/wkb_copy.h"

#include <utility>
#include <vector>

namespace topology::spatial {

namespace {

// The package functions the frame calls in a form of its own (by keyword)
// or passes over (the preparation), and the one test of each
// (runtime/own_function.h).
struct Recorded {
    PyObject* const* name;
    own::Fn function;
};
const Recorded kRecorded[] = {
    {&names::buffer, own::Fn::buffer},
    {&names::simplify, own::Fn::simplify},
    {&names::union_all, own::Fn::union_all},
    {&names::prepare, own::Fn::prepare},
};

// Gathers the x and y of every vertex a walk hands over.
class VertexReader final : public geometry::GeosReader {
public:
    explicit VertexReader(std::vector<double>& xy) : GeosReader(Reads::everything), xy_(xy) {}

    bool geometry(const geometry::GeosGeometry&) override { return true; }
    void vertices(geometry::GeosRun& run, std::uint32_t) override {
        if (run.empty()) return;
        const double* p = run.xy();
        xy_.insert(xy_.end(), p, p + 2 * run.size());
    }

private:
    std::vector<double>& xy_;
};

bool is_recorded(PyObject* name, PyObject* function) {
    for (const Recorded& r : kRecorded)
        if (*r.name == name) return own::is(r.function, function);
    return false;
}

Ref package_function(PyObject* name) { return geometry::encoding::package_attr(names::shapely, name); }

Ref vectorcall(PyObject* function, PyObject* const* args, std::size_t nargs, PyObject* kwnames) {
    std::size_t positional = nargs - (kwnames ? PyTuple_GET_SIZE(kwnames) : 0);
    return take(PyObject_Vectorcall(function, args, positional, kwnames));
}

// The tuple of the names `keywords` lists, made at its first use and kept
// for the life of the process.
Ref keyword_tuple(Keywords keywords) {
    static std::vector<std::pair<Keywords, PyObject*>> made;
    for (const auto& [listed, names] : made)
        if (listed == keywords) return Ref::newref(names);
    Py_ssize_t n = 0;
    while (keywords[n]) ++n;
    Ref names = take(PyTuple_New(n));
    for (Py_ssize_t i = 0; i < n; ++i) PyTuple_SET_ITEM(names.get(), i, Py_NewRef(*keywords[i]));
    made.emplace_back(keywords, Ref::newref(names.get()).release());
    return names;
}

}  // namespace

Ref call(PyObject* name, PyObject* const* args, std::size_t nargs, PyObject* kwnames) {
    Ref function = package_function(name);
    return vectorcall(function.get(), args, nargs, kwnames);
}

bool is_package_function(PyObject* name) {
    Ref function = package_function(name);
    return is_recorded(name, function.get());
}

const std::vector<double>* written_xy(const Call& c, std::size_t i) {
    if (i >= 2 || c.xy[i].empty() || c.written[i].get() != c.args[i]) return nullptr;
    return &c.xy[i];
}

Coordinates::Coordinates(PyObject* g) {
    VertexReader reader(xy_);
    geometry::read_shapely(g, reader);
}

void prepare(PyObject* geometry) { call(names::prepare, &geometry, 1); }

bool is_empty(PyObject* value) {
    Ref answer = call(names::is_empty, &value, 1);
    return require(PyObject_IsTrue(answer.get())) == 1;
}

bool engine_error(PyObject* err) {
    try {
        Ref type = geometry::encoding::package_attr(names::shapely, names::GEOSException);
        return PyErr_GivenExceptionMatches(err, type.get()) && PyErr_GivenExceptionMatches(err, PyExc_Exception);
    } catch (const PyErrorSet&) {
        Ref lookup = Ref::steal(PyErr_GetRaisedException());
        PyException_SetContext(lookup.get(), Ref::newref(err).release());
        PyErr_SetRaisedException(lookup.release());
        throw;
    }
}

Ref parts(PyObject* collection) {
    Ref members = take(PyObject_GetAttr(collection, names::geoms));
    return take(PySequence_List(members.get()));
}

Ref Call::invoke() const {
    switch (via) {
    case Via::function: {
        Ref function = package_function(name);
        const bool own = is_recorded(name, function.get());
        Ref answer;
        if (own && shortcut && shortcut(*this, answer)) return answer;
        Ref kwnames = keywords && own ? keyword_tuple(keywords) : Ref();
        return vectorcall(function.get(), args, nargs, kwnames.get());
    }
    case Via::method:
        // None has no geometry methods: an empty first geometry fails here
        // as an attribute read on None does, whatever the method's name.
        if (args[0] == Py_None) msg::no_attribute(Py_None, name);
        return take(PyObject_VectorcallMethod(name, args, nargs, nullptr));
    case Via::attribute:
        break;
    }
    return take(PyObject_GetAttr(args[0], name));
}

namespace {

// The members are converted one by one into a new list, in list order, each
// in its linear form; the caller's list is read afresh at each step, since a
// conversion may run a caller's override that changes it.
Ref converted_members(PyObject* cls, PyObject* geometries, PyObject* srid) {
    Ref members = take(PyList_New(0));
    for (Py_ssize_t i = 0; i < PyList_GET_SIZE(geometries); ++i) {
        Ref member = Ref::newref(PyList_GET_ITEM(geometries, i));
        Ref shape = linear_form(geometry::to_shapely(cls, member.get(), srid).get(), "geometry");
        require(PyList_Append(members.get(), shape.get()));
    }
    return members;
}

// Whether preparing the first geometry could show nowhere: see
// Operation::prepared_for_caller and the header's opening note.
bool preparation_unseen(const Operation& op, const Call& c) {
    if (!op.prepared_for_caller || !written_xy(c, 0)) return false;
    Ref prepare = package_function(names::prepare);
    Ref function = package_function(*op.name);
    return is_recorded(names::prepare, prepare.get()) && own::reaches_compiled(own::Fn::prepare) &&
           is_recorded(*op.name, function.get());
}

// Converts the leading parameters (one or two geometries, or one list of
// them) into the call's leading arguments, held by it, each in its linear
// form (a geometry written from a plain dictionary is linear already),
// preparing the first where the operation does; answers how many there are.
std::size_t convert_leading(Args& a, const Operation& op, Call& c) {
    if (op.geometries == 0) {
        c.held[0] = converted_members(a.self, a.obj[0], op.srid < 0 ? Py_None : a.obj[op.srid]);
        c.args[0] = c.held[0].get();
        return 1;
    }
    for (std::size_t i = 0; i < op.geometries; ++i) {
        geometry::CurvesSeen curves = geometry::CurvesSeen::unread;
        c.held[i] = geometry::to_shapely_fresh(a.self, a.obj[i], c.xy[i], curves);
        if (!c.xy[i].empty()) c.written[i] = Ref::newref(c.held[i].get());
        else c.held[i] = linear_form(c.held[i].get(), "geometry", curves);
        c.args[i] = c.held[i].get();
        if (i == 0 && op.prepare_first && !preparation_unseen(op, c)) prepare(c.args[0]);
    }
    return op.geometries;
}

}  // namespace

PyObject* apply(Args& a, const Operation& op) {
    // The leading arguments head the parameter list and the later parameters
    // follow in order (the SRID of a list's members, if any, comes last), so
    // a parameter's index is its place in the package call.
    Call c{*op.name, op.via, op.keywords, op.shortcut};
    c.nargs = convert_leading(a, op, c);
    std::size_t end = op.srid < 0 ? a.rec->nparams : static_cast<std::size_t>(op.srid);
    for (; c.nargs < end; ++c.nargs) {
        if (is_real(a.rec->params[c.nargs])) {
            c.held[c.nargs] = float_obj(a.num[c.nargs]);
            c.args[c.nargs] = c.held[c.nargs].get();
        } else {
            c.args[c.nargs] = a.obj[c.nargs];
        }
    }
    if (op.guard) op.guard(c);
    Ref answer = c.invoke();
    return (op.finish ? op.finish(std::move(answer), c) : std::move(answer)).release();
}

}  // namespace topology::spatial
