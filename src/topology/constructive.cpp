// Constructive operations: a new geometry built from one geometry (snap:
// from two) by one step of the package, and the Delaunay triangulation and
// Voronoi diagram of a geometry's vertices, returned as lists of their parts.
#include "module/bodies.h"
#include "geometry/encoding.h"
#include "module/names.h"
#include "module/pytext.h"
#include "topology/spatial_frame.h"

namespace topology {
namespace {

using spatial::Operation;
using spatial::Via;

constexpr Operation kBuffer{&names::buffer, Via::function, 1, true, "fooofo", nullptr};
constexpr Operation kClip{&names::clip_by_rect, Via::function, 1, false, "ffff", nullptr};
constexpr Operation kConvexHull{&names::convex_hull, Via::attribute, 1, false, "", nullptr};
constexpr Operation kRectangle{&names::minimum_rotated_rectangle, Via::attribute, 1, false, "", nullptr};
constexpr Operation kRepair{&names::make_valid, Via::function, 1, false, "", nullptr};
constexpr Operation kSimplify{&names::simplify, Via::function, 1, true, "fo", nullptr};
constexpr Operation kSnap{&names::snap, Via::function, 2, false, "f", nullptr};

// shapely.<name>(geometry, tolerance=..., [extend_to=...,] only_edges=...).
Ref structure(PyObject* name, Args& a, PyObject* geometry, PyObject* extend_to, std::size_t tolerance_at,
              std::size_t edges_at) {
    Ref tolerance = float_obj(a.num[tolerance_at]);
    if (!extend_to) {
        PyObject* args[] = {geometry, tolerance.get(), a.obj[edges_at]};
        Ref kw = take(PyTuple_Pack(2, names::tolerance, names::only_edges));
        return spatial::call(name, args, 3, kw.get());
    }
    PyObject* args[] = {geometry, tolerance.get(), extend_to, a.obj[edges_at]};
    Ref kw = take(PyTuple_Pack(3, names::tolerance, names::extend_to, names::only_edges));
    return spatial::call(name, args, 4, kw.get());
}

// Whether the error now set is the package's engine error (read from the
// package as the error is handled). Only Exception subclasses count, so an
// interruption or an exit passes through whatever the package binds there.
bool engine_error(PyObject* err) {
    Ref type = geometry::encoding::package_attr(names::shapely, names::GEOSException);
    return PyErr_GivenExceptionMatches(err, type.get()) && PyErr_GivenExceptionMatches(err, PyExc_Exception);
}

// Restates an engine error of the Voronoi step as ValueError caused by it;
// any other error is set again unchanged.
[[noreturn]] void restate_voronoi_error(double tolerance) {
    Ref err = Ref::steal(PyErr_GetRaisedException());
    bool engine = false;
    try {
        engine = engine_error(err.get());
    } catch (const PyErrorSet&) {
        // The engine error type could not be read: the lookup's error stands,
        // with the package's error as its context.
        Ref lookup = Ref::steal(PyErr_GetRaisedException());
        PyException_SetContext(lookup.get(), err.release());
        PyErr_SetRaisedException(lookup.release());
        throw;
    }
    if (!engine) {
        PyErr_SetRaisedException(err.release());
        throw PyErrorSet{};
    }
    Ref text = take(PyObject_Str(err.get()));
    Ref message = take(PyUnicode_FromFormat("Could not create Voronoi Diagram with the specified inputs (%U).%s",
                                            text.get(),
                                            tolerance != 0 ? " Try running again with default tolerance value." : ""));
    Ref restated = take(PyObject_CallOneArg(PyExc_ValueError, message.get()));
    PyException_SetContext(restated.get(), Ref::newref(err.get()).release());
    PyException_SetCause(restated.get(), err.release());
    PyErr_SetRaisedException(restated.release());
    throw PyErrorSet{};
}

}  // namespace

PyObject* buffer(Args& a) { return spatial::apply(a, kBuffer); }
PyObject* clip(Args& a) { return spatial::apply(a, kClip); }
PyObject* convexHull(Args& a) { return spatial::apply(a, kConvexHull); }
PyObject* rectangle(Args& a) { return spatial::apply(a, kRectangle); }
PyObject* repair(Args& a) { return spatial::apply(a, kRepair); }
PyObject* simplify(Args& a) { return spatial::apply(a, kSimplify); }
PyObject* snap(Args& a) { return spatial::apply(a, kSnap); }

PyObject* triangulate(Args& a) {
    Ref geometry = spatial::convert(a.self, a.obj[0]);
    Ref collection = structure(names::delaunay_triangles, a, geometry.get(), nullptr, 1, 2);
    return spatial::parts(collection.get()).release();
}

PyObject* voronoiDiagram(Args& a) {
    Ref geometry = spatial::convert(a.self, a.obj[0]);
    Ref result;
    try {
        result = structure(names::voronoi_polygons, a, geometry.get(), a.obj[1], 2, 3);
    } catch (const PyErrorSet&) {
        restate_voronoi_error(a.num[2]);
    }
    if (result.get() == Py_None) return result.release();
    return spatial::parts(result.get()).release();
}

}  // namespace topology
