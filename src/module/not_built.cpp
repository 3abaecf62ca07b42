/*
 * Raises NotImplementedError naming the class and the method from the call's record, then returns
 * nullptr. The switch turns the record's ClassId into the class's name.
 */
#include "module/not_built.h"

#include "module/function.h"

PyObject* not_built(Args& a) {
    const char* cls = "";
    switch (a.rec->cls) {
    case ClassId::Geometry: cls = "Geometry"; break;
    case ClassId::Topology: cls = "Topology"; break;
    case ClassId::MapGrid: cls = "MapGrid"; break;
    case ClassId::Projection: cls = "Projection"; break;
    case ClassId::ProjectionHelper: cls = "ProjectionHelper"; break;
    case ClassId::Astronomy: cls = "Astronomy"; break;
    }
    PyErr_Format(PyExc_NotImplementedError, "%s.%s is not built yet", cls, a.rec->name);
    return nullptr;
}
