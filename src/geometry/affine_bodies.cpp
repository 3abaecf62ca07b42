// Geometry.rotate, Geometry.scale, Geometry.skew and Geometry.translate: one
// body and a row per method. Each converts its geometry with cls.toShapely
// (no SRID) and returns what the matching shapely.affinity function gives;
// angles are degrees.
#include "geometry/bodies.h"
#include "geometry/encoding.h"
#include "geometry/names.h"
#include "geometry/shapely_bridge.h"

#include <vector>

namespace geometry {
namespace encoding {
namespace {

constexpr std::size_t kAbsent = ~std::size_t{0};

struct NumberKeyword {
    PyObject* const* name;
    std::size_t param;
};

// Which parameters reach the package function, and how: the number passed
// by position after the geometry (rotate's angle), the numbers passed by
// keyword, the origin, and use_radians=False where the function takes it.
struct AffineRow {
    PyObject* const* function;
    std::size_t geometry;
    std::size_t positional;
    NumberKeyword numbers[3];
    std::size_t origin;
    bool radians;
};

namespace R = param::rotate;
namespace S = param::scale;
namespace K = param::skew;
namespace T = param::translate;

const AffineRow kRotate{&names::rotate, R::geometry, R::angle, {}, R::origin, true};
const AffineRow kScale{&names::scale, S::geometry, kAbsent,
                       {{&names::xfact, S::xfact}, {&names::yfact, S::yfact}, {&names::zfact, S::zfact}}, S::origin, false};
const AffineRow kSkew{&names::skew, K::geometry, kAbsent, {{&names::xs, K::xs}, {&names::ys, K::ys}}, K::origin, true};
const AffineRow kTranslate{&names::translate, T::geometry, kAbsent,
                           {{&names::xoff, T::xoff}, {&names::yoff, T::yoff}, {&names::zoff, T::zoff}}, kAbsent, false};

PyObject* transform(Args& a, const AffineRow& row) {
    Ref function = take(PyObject_GetAttr(package_attr(names::shapely, names::affinity).get(), *row.function));
    Ref g = to_shapely(a.self, a.obj[row.geometry], Py_None);
    std::vector<Ref> floats;
    auto number = [&](std::size_t param) {
        floats.push_back(take(PyFloat_FromDouble(a.num[param])));
        return floats.back().get();
    };
    std::vector<PyObject*> args{g.get()};
    if (row.positional != kAbsent) args.push_back(number(row.positional));
    std::size_t npositional = args.size();
    std::vector<PyObject*> keywords;
    auto keyword = [&](PyObject* name, PyObject* value) {
        keywords.push_back(name);
        args.push_back(value);
    };
    for (const NumberKeyword& k : row.numbers)
        if (k.name) keyword(*k.name, number(k.param));
    if (row.origin != kAbsent) keyword(names::origin, a.obj[row.origin]);
    if (row.radians) keyword(names::use_radians, Py_False);
    return call(function.get(), args.data(), npositional, keywords.data(), keywords.size()).release();
}

}  // namespace
}  // namespace encoding

PyObject* rotate(Args& a) { return encoding::transform(a, encoding::kRotate); }
PyObject* scale(Args& a) { return encoding::transform(a, encoding::kScale); }
PyObject* skew(Args& a) { return encoding::transform(a, encoding::kSkew); }
PyObject* translate(Args& a) { return encoding::transform(a, encoding::kTranslate); }

}  // namespace geometry
