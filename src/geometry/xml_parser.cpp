// The one XML parser for caller text: it resolves no entities, loads no DTD
// and opens no network connection, so a KML or GML text cannot make the
// module read files or fetch URLs.
#include "geometry/bodies.h"
#include "geometry/decoding.h"
#include "geometry/names.h"
#include "runtime/globals.h"

namespace geometry {
namespace {

PyObject* g_parser = nullptr;  // etree.XMLParser, kept for the life of the process

}  // namespace

namespace decoding {

void make_parser() {
    if (g_parser) return;
    Ref etree = runtime::global(names::etree);
    Ref factory = take(PyObject_GetAttrString(etree.get(), "XMLParser"));
    Ref kwargs = take(Py_BuildValue("{s:O,s:O,s:O}", "resolve_entities", Py_False, "load_dtd", Py_False,
                                    "no_network", Py_True));
    Ref noargs = take(PyTuple_New(0));
    g_parser = take(PyObject_Call(factory.get(), noargs.get(), kwargs.get())).release();
}

Ref parse_xml(PyObject* text) {
    Ref etree = runtime::global(names::etree);
    PyObject* args[] = {etree.get(), text, g_parser};
    Ref kwnames = take(Py_BuildValue("(O)", names::parser));
    return take(PyObject_VectorcallMethod(names::fromstring, args, 2 | PY_VECTORCALL_ARGUMENTS_OFFSET, kwnames.get()));
}

}  // namespace decoding

}  // namespace geometry
