// The vertices of one geometry gathered, sent to GDAL together, and spread
// back into the new vertex lists.
#pragma once
#include "module/ref.h"
#include "projection/vertex_transform.h"

#include <vector>

namespace projection {

// Where the vertices for `transformer` go in batches: the handle of a
// private copy of it, when it is exactly an osr.CoordinateTransformation
// whose TransformPoint is the bindings' own, made by the GDAL library this
// module is linked with. Otherwise null, and every vertex takes
// TransformPoint one by one.
void* batch_handle(PyObject* transformer);

class VertexBatch {
public:
    VertexBatch(const Transform& t, void* handle) : t_(t), handle_(handle) {}

    // Reads one vertex as TransformPoint would read it and returns the new
    // list that will hold its result, still to be filled by finish(). Raises
    // what the vertex raises before the transformation: it is no list, or a
    // scale multiplication fails.
    Ref add(PyObject* xyzm);

    // Transforms every vertex added and fills its list, in order. A vertex
    // whose ordinates the bindings would refuse, or that GDAL could not
    // transform, goes through TransformPoint on its own, which raises the
    // error (or gives the result) that vertex gives there.
    void finish();

private:
    struct Vertex {
        Ref source;      // the caller's vertex list
        Ref result;      // the new list of its result
        Py_ssize_t n;    // its number of ordinates when read
        Py_ssize_t at;   // its place in its group, or -1: TransformPoint alone
        bool fourD;
    };
    // Points of one form (3-D, or 4-D with the epoch) side by side, as GDAL
    // takes them.
    struct Group {
        std::vector<double> x, y, z, t;
        std::vector<int> codes;
        void transform(void* handle, bool fourD);
    };

    bool ordinate(PyObject* value, PyObject* scale, double& out);
    void fill(const Vertex& v);
    void divide_xy(PyObject* list, Py_ssize_t count);

    const Transform& t_;
    void* handle_;
    std::vector<Vertex> vertices_;
    Group three_, four_;
};

}  // namespace projection
