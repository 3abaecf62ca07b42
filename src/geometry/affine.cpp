// Geometry.rotate, Geometry.scale, Geometry.skew and Geometry.translate: one
// body and a row per method. Each converts its geometry with cls.toShapely
// (no SRID) and returns what the matching shapely.affinity function gives;
// angles are degrees.
#include "geometry/encoding.h"
#include "module/bodies.h"
#include "module/names.h"

namespace geometry {
namespace encoding {
namespace {

// How a method's parameters (after `geometry`, in declaration order) reach
// its package function: `positional` numbers first, then the numbers named
// by `keywords`, then `origin` when the method has one; `radians` adds
// use_radians=False.
struct AffineRow {
    PyObject* const* function;
    int positional;
    PyObject* const* keywords[3];
    int nkeywords;
    bool origin;
    bool radians;
};

const AffineRow kRotate{&names::rotate, 1, {}, 0, true, true};
const AffineRow kScale{&names::scale, 0, {&names::xfact, &names::yfact, &names::zfact}, 3, true, false};
const AffineRow kSkew{&names::skew, 0, {&names::xs, &names::ys}, 2, true, true};
const AffineRow kTranslate{&names::translate, 0, {&names::xoff, &names::yoff, &names::zoff}, 3, false, false};

PyObject* transform(Args& a, const AffineRow& row) {
    Ref numbers[4];
    for (int i = 0; i < row.positional + row.nkeywords; ++i) numbers[i] = take(PyFloat_FromDouble(a.num[1 + i]));
    Ref function = take(PyObject_GetAttr(package_attr(names::shapely, names::affinity).get(), *row.function));
    Ref g = call_to_shapely(a.self, a.obj[0], Py_None);
    PyObject* args[8] = {g.get()};
    Ref kwnames = take(PyTuple_New(row.nkeywords + row.origin + row.radians));
    int n = 1, k = 0;
    for (int i = 0; i < row.positional; ++i) args[n++] = numbers[i].get();
    auto keyword = [&](PyObject* name, PyObject* value) {
        PyTuple_SET_ITEM(kwnames.get(), k++, Py_NewRef(name));
        args[n++] = value;
    };
    for (int i = 0; i < row.nkeywords; ++i) keyword(*row.keywords[i], numbers[row.positional + i].get());
    if (row.origin) keyword(names::origin, a.obj[1 + row.positional + row.nkeywords]);
    if (row.radians) keyword(names::use_radians, Py_False);
    return take(PyObject_Vectorcall(function.get(), args, 1 + row.positional, kwnames.get())).release();
}

}  // namespace
}  // namespace encoding

PyObject* rotate(Args& a) { return encoding::transform(a, encoding::kRotate); }
PyObject* scale(Args& a) { return encoding::transform(a, encoding::kScale); }
PyObject* skew(Args& a) { return encoding::transform(a, encoding::kSkew); }
PyObject* translate(Args& a) { return encoding::transform(a, encoding::kTranslate); }

}  // namespace geometry
