// The vertices of one geometry gathered in chunks, each chunk sent to GDAL
// together and spread back into new vertex lists before the walk goes on.
#pragma once
#include "projection/vertex_transform.h"
#include "runtime/ref.h"

#include <vector>

namespace projection {

// Where the vertices for `transformer` go in batches: a private copy of it,
// when it is exactly an osr.CoordinateTransformation whose TransformPoint is
// the bindings' own, made by the GDAL library this module is linked with.
// Otherwise an empty Ref, and every vertex takes TransformPoint one by one.
// The copy is owned by the object returned (a capsule) as well as by the
// cache of copies: a batch holds it until it ends, so a callback that makes
// the cache drop or replace it (a nested project, a transformer released and
// its address reused) cannot destroy it under the batch.
Ref batch_handle(PyObject* transformer);

// Whether `transformer` is exactly an osr.CoordinateTransformation whose
// TransformPoint is the bindings' own (errors of the test count as no).
bool bindings_transformer(PyObject* transformer);

// Whether TransformPoint, as `transformer` resolves it, is the bindings' own
// function, whatever the transformer's class (a subclass of the bindings'
// class that keeps their TransformPoint hands its points to GDAL as well).
bool uses_bindings_transform_point(PyObject* transformer);

// An ordinate as the bindings read a double: a float (or a subclass) by its
// value, an int (a bool or a subclass too) rounded to the nearest double;
// false for anything else and for an int beyond the doubles.
bool bindings_ordinate(PyObject* value, double& out);

class VertexBatch {
public:
    // `copy` is what batch_handle gave, held for the batch's whole life.
    VertexBatch(const Transform& t, Ref copy);

    // Reads one vertex as TransformPoint would read it, for its result to be
    // put at list[i] (which must live until then) once its chunk is full or
    // at finish(); until then list[i] holds None, which is returned to be put
    // there. A vertex that must go through TransformPoint at once returns
    // its result instead. Raises what the vertex raises before the
    // transformation (it is no list, an ordinate is refused or its product
    // fails), or first, when the vertices before it are transformed before
    // it is read, the error of the first of them that fails.
    Ref add(PyObject* xyzm, PyObject* list, Py_ssize_t i);

    // Transforms every vertex added since the last full chunk and, when
    // `deliver`, puts a new list of its result in its place, in order. A
    // vertex whose ordinates the bindings would refuse, or that GDAL could
    // not transform, goes through TransformPoint on its own, which raises the
    // error (or gives the result) that vertex gives there. Without `deliver`
    // the lists may be gone (the walk that made them stopped with an error):
    // only the errors count.
    void finish(bool deliver);

private:
    struct Vertex {
        Ref source;        // the caller's vertex list
        Ref args;          // its TransformPoint arguments, when made (see foreign)
        PyObject* list;    // where its result goes: a new list of the result,
        Py_ssize_t i;      // owned by this call alone
        Py_ssize_t n;      // its number of ordinates when read
        Py_ssize_t at;     // its place in its group, or -1: TransformPoint alone
        bool fourD;
    };
    // Points of one form (3-D, or 4-D with the epoch) side by side, as GDAL
    // takes them.
    struct Group {
        std::vector<double> x, y, z, t;
        std::vector<int> codes;
        void transform(void* handle, bool fourD);
        void clear();
    };
    // Vertices go to GDAL in chunks of this many, so that the caller's
    // vertices, the arrays and the new lists of a chunk are still in the
    // processor's caches when its results are put in place.
    static constexpr std::size_t kChunk = 2048;

    // How a vertex reads: every ordinate a float or an int, and scaled in
    // the host's own arithmetic, into doubles GDAL takes (usable) or not
    // (unusable); or an ordinate that runs Python code on the way (foreign).
    enum class Reading { usable, unusable, foreign };
    Reading read(PyObject* source, Py_ssize_t n, double* c);
    bool ordinate(PyObject* value, PyObject* scale, double& out);
    Ref foreign(Ref source, Py_ssize_t n, PyObject* list, Py_ssize_t i);
    void enqueue(Ref source, Ref args, Py_ssize_t n, PyObject* list, Py_ssize_t i, const double* c);
    Ref alone(const Vertex& v);
    Ref result(const Vertex& v);
    void divide_xy(PyObject* list, Py_ssize_t count);

    const Transform& t_;
    Ref copy_;      // keeps the transformer copy alive
    void* handle_;  // the copy itself
    std::vector<Vertex> vertices_;
    Group three_, four_;
};

}  // namespace projection
