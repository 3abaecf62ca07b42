// The direct road from a plain geometry dictionary to a shapely geometry; see plain_shape.h.
#include "geometry/plain_shape.h"

#include "core/interrupt.h"
#include "geometry/encoding.h"
#include "geometry/geos_reader.h"
#include "geometry/names.h"
#include "geometry/walker.h"
#include "runtime/own_function.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace geometry::encoding {
namespace {

// ISO WKB codes; 1000 is added for geometries with z.
enum Code : std::uint32_t { kPoint = 1, kLine = 2, kPolygon = 3, kMultiPoint = 4, kMultiLine = 5, kMultiPolygon = 6 };

// Little-endian WKB in one buffer. Every step answers false, without
// touching Python state, when the input leaves the direct road.
class Writer {
public:
    Writer(Py_ssize_t dim, std::vector<double>* xy) : dim_(dim), xy_(xy) {}
    std::string out;

    bool geometry(Code code, PyObject* coords) {
        switch (code) {
        case kPoint: return header(kPoint) && vertex(coords);
        case kLine: return header(kLine) && vertices(coords, 2);
        case kPolygon: return polygon(coords);
        case kMultiPoint: return parts(kMultiPoint, coords);
        case kMultiLine: return parts(kMultiLine, coords);
        case kMultiPolygon: return parts(kMultiPolygon, coords);
        }
        return false;
    }

private:
    Py_ssize_t dim_;          // 2 or 3, for every vertex
    std::vector<double>* xy_;  // receives x and y of each vertex; may be null

    void u32(std::uint32_t v) {
        char b[4];
        for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xff);
        out.append(b, 4);
    }
    void f64(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, 8);
        char b[8];
        for (int i = 0; i < 8; ++i) b[i] = static_cast<char>((bits >> (8 * i)) & 0xff);
        out.append(b, 8);
    }
    bool header(Code code) {
        out.push_back('\1');  // little-endian
        u32(dim_ == 3 ? code + 1000 : code);
        return true;
    }

    bool vertex(PyObject* v) {
        if (!PyList_CheckExact(v)) return false;
        Py_ssize_t n = PyList_GET_SIZE(v);
        if (n != dim_) return false;
        for (Py_ssize_t i = 0; i < n; ++i) {
            double x;
            if (!plain_ordinate(PyList_GET_ITEM(v, i), x, PlainInts::exact_in_double)) return false;
            f64(x);
            if (xy_ && i < 2) xy_->push_back(x);
        }
        return true;
    }

    // A step of the interruption count; a list whose length its signal
    // handlers changed (at this step, or at one of a loop nested in this
    // one) leaves the road. The length is read every time: a handler may
    // have run at any step since the last one at this level.
    static bool unchanged(PyObject* list, Py_ssize_t n) {
        core::step();
        return PyList_GET_SIZE(list) == n;
    }

    bool vertices(PyObject* list, Py_ssize_t least) {
        if (!PyList_CheckExact(list)) return false;
        Py_ssize_t n = PyList_GET_SIZE(list);
        if (n < least) return false;
        u32(static_cast<std::uint32_t>(n));
        for (Py_ssize_t i = 0; i < n; ++i)
            if (!unchanged(list, n) || !vertex(PyList_GET_ITEM(list, i))) return false;
        return true;
    }

    // A ring the builder would neither close nor reject: at least four
    // vertices, the last the same bits as the first.
    bool ring(PyObject* list) {
        std::size_t start = out.size() + 4;
        if (!vertices(list, 4)) return false;
        std::size_t size = static_cast<std::size_t>(dim_) * 8;
        return std::memcmp(out.data() + start, out.data() + out.size() - size, size) == 0;
    }

    bool polygon(PyObject* rings) {
        if (!header(kPolygon) || !PyList_CheckExact(rings)) return false;
        Py_ssize_t n = PyList_GET_SIZE(rings);
        if (n < 1) return false;
        u32(static_cast<std::uint32_t>(n));
        for (Py_ssize_t i = 0; i < n; ++i) {
            if (!unchanged(rings, n)) return false;
            Ref ring_list = Ref::newref(PyList_GET_ITEM(rings, i));
            if (!ring(ring_list.get())) return false;
        }
        return true;
    }

    bool parts(Code code, PyObject* list) {
        if (!header(code) || !PyList_CheckExact(list)) return false;
        Py_ssize_t n = PyList_GET_SIZE(list);
        if (n < 1) return false;
        u32(static_cast<std::uint32_t>(n));
        Code member = static_cast<Code>(code - 3);
        for (Py_ssize_t i = 0; i < n; ++i) {
            if (!unchanged(list, n)) return false;
            Ref part = Ref::newref(PyList_GET_ITEM(list, i));
            if (!geometry(member, part.get())) return false;
        }
        return true;
    }
};

// The number of ordinates of the first vertex, reached through the first
// member at each level the type nests; 0 when the way there is not plain.
Py_ssize_t first_dimension(Code code, PyObject* coords) {
    static constexpr int kDepth[] = {0, 0, 1, 2, 1, 2, 3};
    for (int level = kDepth[code]; level > 0; --level) {
        if (!PyList_CheckExact(coords) || PyList_GET_SIZE(coords) == 0) return 0;
        coords = PyList_GET_ITEM(coords, 0);
    }
    return PyList_CheckExact(coords) ? PyList_GET_SIZE(coords) : 0;
}

// Only an exact text is read here, so CPython's == that walk::type_of uses
// runs no Python code and the order of the comparisons does not show.
Code code_of(PyObject* type) {
    if (!PyUnicode_CheckExact(type)) return Code(0);
    static constexpr Code kCodes[] = {kPoint, kMultiPoint, kLine, kMultiLine, kPolygon, kMultiPolygon};
    const walk::Type t = walk::coordinate_type_of(type);
    return t == walk::Type::other ? Code(0) : kCodes[static_cast<int>(t)];
}

}  // namespace

Ref plain_shape(PyObject* builder, PyObject* value, std::vector<double>* xy) {
    if (!PyDict_CheckExact(value) || !own::is(own::Fn::shape, builder)) return Ref();
    PyObject* type = stored_item(value, names::type);
    Code code = type ? code_of(type) : Code(0);
    if (code == Code(0)) return Ref();
    // Nothing below runs Python code until the buffer is complete but the
    // signal handlers at the steps of the interruption count: the lists are
    // held from one step to the next, and a vertex is read between two.
    PyObject* found = stored_item(value, names::coordinates);
    if (!found) return Ref();
    Ref coords = Ref::newref(found);
    Py_ssize_t dim = first_dimension(code, coords.get());
    if (dim != 2 && dim != 3) return Ref();
    std::vector<double> read;
    Writer w(dim, xy ? &read : nullptr);
    if (!w.geometry(code, coords.get())) return Ref();
    Ref shape = geos::from_wkb(reinterpret_cast<const unsigned char*>(w.out.data()), w.out.size());
    if (!shape) return Ref();  // the builder answers what GEOS would not read
    if (xy) *xy = std::move(read);
    return shape;
}

}  // namespace geometry::encoding
