// Topology.length: length and bounds of a line, or the total length and
// common bounds of several lines (a multiline, or a polygon's rings taken as
// lines). Segments are measured on the datum (segment_length.h) for a
// datum crs code, in the plane otherwise. Repeated vertices are deleted
// from the caller's lists; nothing else of them changes.
#include "core/fsum.h"
#include "core/hostmath.h"
#include "core/interrupt.h"
#include "geometry/walker.h"
#include "runtime/errors.h"
#include "runtime/messages.h"
#include "runtime/pytext.h"
#include "topology/bodies.h"
#include "topology/measure/measure_input.h"
#include "topology/measure/segment_length.h"
#include "topology/names.h"

namespace topology {

namespace {

using measure::Bounds;

struct Line {
    double length;
    Bounds boundary;
};

// A failure while measuring a segment is restated as Exception
// "[<its text>] in [coordinates] parameter.", the original kept as context.
[[noreturn]] void restate_segment_error() {
    if (!PyErr_ExceptionMatches(PyExc_Exception)) throw PyErrorSet{};
    Ref caught = Ref::steal(PyErr_GetRaisedException());
    try {
        Ref text = take(PyObject_Str(caught.get()));
        msg::restated(text.get(), "coordinates");
    } catch (const PyErrorSet&) {
        Ref raised = Ref::steal(PyErr_GetRaisedException());
        PyException_SetContext(raised.get(), caught.release());
        PyErr_SetRaisedException(raised.release());
        throw;
    }
}

// CPython's sum over the segment lengths, vertex i to vertex i + 1.
double segments_sum(const measure::Datum* datum, const measuring::Vertices& v) {
    core::FloatSum total;
    const std::size_t n = v.x.size();
    if (datum) {
        measure::SegmentMeter meter(*datum);
        for (std::size_t i = 0; i + 1 < n; ++i) {
            core::step();
            total.add(meter(v.x[i], v.y[i], v.x[i + 1], v.y[i + 1]));
        }
    } else {
        for (std::size_t i = 0; i + 1 < n; ++i) {
            core::step();
            total.add(core::hm::plane_distance(v.x[i + 1] - v.x[i], v.y[i + 1] - v.y[i]));
        }
    }
    return total.total();
}

Line measure_line(PyObject* line, const measure::Datum* datum) {
    measuring::Vertices v = measuring::scan_vertices(line);
    const Py_ssize_t count = v.settled ? static_cast<Py_ssize_t>(v.x.size()) : geometry::walk::length(line);
    if (count < 2) msg::too_few_vertices(2, "coordinates");
    return restating(
        [&]() -> Line {
            if (!v.settled) measuring::reread_vertices(line, v);
            return {segments_sum(datum, v), v.bounds};
        },
        restate_segment_error);
}

PyObject* result(const Line& line) {
    Ref d = take(PyDict_New());
    measuring::set_item(d.get(), names::length, float_obj(line.length));
    measuring::set_item(d.get(), names::boundary, measuring::boundary_dict(line.boundary));
    return d.release();
}

// Every member is measured before anything is totalled.
PyObject* several_lines(PyObject* lines, const measure::Datum* datum) {
    core::FloatSum total;
    std::vector<Bounds> boxes;
    measuring::for_each_member(lines, [&](PyObject* member) {
        const Line line = measure_line(member, datum);
        total.add(line.length);
        boxes.push_back(line.boundary);
    });
    return result({total.total(), measuring::joined(boxes)});
}

}  // namespace

PyObject* length(Args& a) {
    namespace P = param::measure;
    Ref array = measuring::coordinate_array(a.self, a.obj[P::coordinates], "[\"coordinates\" not found]");
    PyObject* arr = array.get();
    if (!PyList_CheckExact(arr) || PyList_GET_SIZE(arr) == 0 || !PyList_CheckExact(PyList_GET_ITEM(arr, 0)) ||
        PyList_GET_SIZE(PyList_GET_ITEM(arr, 0)) == 0)
        msg::invalid("coordinates");
    const measure::Datum* datum = measuring::datum_of_code(a.obj[P::crs]);
    if (PyList_CheckExact(PyList_GET_ITEM(PyList_GET_ITEM(arr, 0), 0))) return several_lines(arr, datum);
    return result(measure_line(arr, datum));
}

}  // namespace topology
