// shapely.buffer's universal function called directly; see buffer_shortcut.h.
#include "topology/spatial/buffer_shortcut.h"

#include "runtime/errors.h"
#include "runtime/numpy_errstate.h"
#include "runtime/own_function.h"
#include "topology/bodies.h"
#include "topology/names.h"
#include "topology/spatial/spatial_frame.h"

#include <cfenv>
#include <climits>
#include <utility>
#include <vector>

namespace topology::spatial {
namespace {

// A style's name and numpy.intc of its number.
using Styles = std::vector<std::pair<Ref, Ref>>;

// Everything kept at start-up, for the process's life once complete (a
// capture that fails partway releases what it took).
struct Kept {
    Ref intc;      // numpy.intc
    Ref eight;     // numpy.intc(8), quad_segs' default
    Ref truth[2];  // numpy.False_, numpy.True_
    Styles caps, joins;
    Ref ignoring;  // the state numpy.errstate(all="ignore") sets
};
const Kept* g_kept = nullptr;

Ref imported(const char* module) { return take(PyImport_ImportModule(module)); }

// The members of one of the package's style enumerations, by name, with
// numpy.intc of their numbers: what BufferCapStyle.get_value(name) gives,
// as the package's function converts it.
Styles styles(PyObject* shapely, const char* enumeration, PyObject* intc) {
    Ref members = attribute(attribute(shapely, enumeration).get(), "__members__");
    Ref items = take(PyMapping_Items(members.get()));
    Styles found;
    for (Py_ssize_t i = 0; i < PyList_GET_SIZE(items.get()); ++i) {
        PyObject* item = PyList_GET_ITEM(items.get(), i);
        Ref value = attribute(PyTuple_GET_ITEM(item, 1), "value");
        Ref number = take(PyObject_CallOneArg(intc, value.get()));
        found.emplace_back(Ref::newref(PyTuple_GET_ITEM(item, 0)), std::move(number));
    }
    return found;
}

// Null where NumPy keeps its error state in a form the shortcut cannot set
// for its call alone.
const Kept* capture() {
    Kept k;
    Ref shapely = imported("shapely"), numpy = imported("numpy");
    k.intc = attribute(numpy.get(), "intc");
    Ref eight = take(PyLong_FromLong(8));
    k.eight = take(PyObject_CallOneArg(k.intc.get(), eight.get()));
    k.truth[0] = attribute(numpy.get(), "False_");
    k.truth[1] = attribute(numpy.get(), "True_");
    k.caps = styles(shapely.get(), "BufferCapStyle", k.intc.get());
    k.joins = styles(shapely.get(), "BufferJoinStyle", k.intc.get());
    Ref options = take(Py_BuildValue("{s:s}", "all", "ignore"));
    k.ignoring = runtime::numpy_errstate::made(options.get());
    if (!k.ignoring) return nullptr;
    return new Kept(std::move(k));
}

// The NumPy number a style converts to, borrowed; null for anything but an
// exact text naming a style.
PyObject* style(const Styles& styles, PyObject* v) {
    if (!PyUnicode_CheckExact(v)) return nullptr;
    for (const auto& [name, number] : styles)
        if (PyUnicode_Compare(v, name.get()) == 0) return number.get();
    return nullptr;
}

// numpy.intc(v) for an exact int that fits a C int; null for anything else.
Ref c_int(const Kept& k, PyObject* v) {
    if (!PyLong_CheckExact(v)) return Ref();
    int overflow = 0;
    const long long n = PyLong_AsLongLongAndOverflow(v, &overflow);
    if (overflow || n < INT_MIN || n > INT_MAX) return Ref();
    if (n == 8) return k.eight;
    return take(PyObject_CallOneArg(k.intc.get(), v));
}

// Whether numpy.errstate, as it now stands, may act on any of the
// exceptions `raised` (a set of FE_ flags).
bool reported(int raised) { return runtime::numpy_errstate::acts_on(raised); }

// The universal function on `args` with NumPy's floating-point handling
// switched off; `raised` receives the processor's exception flags NumPy
// checks that came up meanwhile. The state is set back whatever happened.
Ref ignoring_call(const Kept& k, PyObject* const* args, std::size_t nargs, int& raised) {
    return with_made_numpy_errstate(k.ignoring.get(), [&] {
        std::feclearexcept(FE_ALL_EXCEPT);
        Ref answer = take(PyObject_Vectorcall(own::compiled(own::Fn::buffer), args, nargs, nullptr));
        raised = std::fetestexcept(FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW | FE_INVALID);
        return answer;
    });
}

}  // namespace

// A shapely or NumPy of another version (a name missing, a value of
// another form) leaves the shortcut closed.
void capture_buffer_shortcut() {
    g_kept = captured_or<const Kept*>(
        nullptr, {PyExc_ImportError, PyExc_AttributeError, PyExc_TypeError, PyExc_ValueError}, capture);
}

bool buffer_shortcut(const Call& c, Ref& answer) {
    namespace P = param::buffer;
    const Kept* k = g_kept;
    if (!k || !c.moderate || !own::reaches_compiled(own::Fn::buffer)) return false;
    PyObject* cap = style(k->caps, c.args[P::cap_style]);
    PyObject* join = style(k->joins, c.args[P::join_style]);
    PyObject* single = c.args[P::single_sided];
    if (!cap || !join || !PyBool_Check(single)) return false;
    Ref quad = c_int(*k, c.args[P::quad_segs]);
    if (!quad) return false;
    PyObject* args[] = {c.args[P::geometry], c.args[P::distance], quad.get(), cap, join, c.args[P::mitre_limit],
                        k->truth[single == Py_True].get()};
    int raised = 0;
    Ref made = ignoring_call(*k, args, 7, raised);
    if (raised && reported(raised)) return false;
    answer = std::move(made);
    return true;
}

}  // namespace topology::spatial
